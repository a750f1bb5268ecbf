// Telling UTF-8 from the CP932 text of settings files written on Windows, and decoding the latter.
#pragma once

#include <string>
#include <string_view>

namespace kobaltix {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// text unchanged when it is valid UTF-8, else text decoded from CP932 into UTF-8, each byte that is not
// CP932 either (or a lead byte cut off at the end) becoming U+FFFD.
std::string DecodeUtf8OrCp932(std::string_view text);

}  // namespace kobaltix
