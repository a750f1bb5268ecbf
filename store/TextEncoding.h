// Telling UTF-8 from the CP932 text of settings files written on Windows, decoding the latter, and UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace kobaltix {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// text unchanged when it is valid UTF-8, else text decoded from CP932 into UTF-8, each byte that is not
// CP932 either (or a lead byte cut off at the end) becoming U+FFFD.
std::string DecodeUtf8OrCp932(std::string_view text);

// UTF-16 code units (two bytes each, in the given order, without a byte order mark) as UTF-8. A lone
// surrogate becomes its three-byte form (ED A0 80 to ED BF BF, "WTF-8"), which UTF-8 forbids but which lets
// EncodeUtf16 give the same units back. An odd last byte is left out: bytes.size() / 2 units are decoded.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian);

// Appends text, UTF-8 with lone surrogates in their three-byte form, to out as UTF-16 code units in the
// given order. Each byte that starts no such sequence becomes U+FFFD. Appending DecodeUtf16(b) gives back
// every b of even length.
void AppendUtf16(std::string_view text, bool bigEndian, std::string& out);

// text with each lone surrogate's three-byte form, and each byte that starts no UTF-8 sequence, replaced by
// U+FFFD: valid UTF-8 (a text decoded from UTF-16 as the game hands it on).
std::string ToValidUtf8(std::string_view text);

}  // namespace kobaltix
