// UTF-8 validation and CP932 decoding (iconv) for texts read from the settings file.
#include "TextEncoding.h"

#include <iconv.h>

#include <cerrno>

namespace kobaltix {

namespace {

constexpr std::string_view ReplacementChar = "\xEF\xBF\xBD";

// Each byte that does not start valid UTF-8 becomes U+FFFD; used only where iconv is missing.
std::string ReplaceInvalidUtf8(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    size_t len = 1;
    for (size_t l = 1; l <= 4 && i + l <= s.size(); ++l) {
      if (IsValidUtf8(s.substr(i, l))) {
        len = l;
        break;
      }
      len = 0;
    }
    if (len == 0) {
      out += ReplacementChar;
      ++i;
    } else {
      out.append(s.substr(i, len));
      i += len;
    }
  }
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (n - i < len) return false;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < lo || second > hi) return false;
    for (size_t k = 2; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (b < 0x80 || b > 0xBF) return false;
    }
    i += len;
  }
  return true;
}

std::string DecodeUtf8OrCp932(std::string_view value) {
  if (IsValidUtf8(value)) return std::string(value);
  iconv_t cd = ::iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return ReplaceInvalidUtf8(value);

  std::string input(value);  // iconv takes a non-const pointer
  std::string out;
  std::string buffer(input.size() * 3 + 16, '\0');  // a CP932 byte never needs more than 3 UTF-8 bytes
  char* in = input.data();
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* outPtr = buffer.data();
    size_t outLeft = buffer.size();
    size_t rc = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer.data(), buffer.size() - outLeft);
    if (rc == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // Not CP932 either (or cut short at the end): one replacement character per bad byte.
      out += ReplacementChar;
      ++in;
      --inLeft;
      ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  ::iconv_close(cd);
  return out;
}

}  // namespace kobaltix
