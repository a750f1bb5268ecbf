// UTF-8 validation, CP932 decoding (iconv) and UTF-16 coding for texts read from the settings file.
#include "TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace kobaltix {

namespace {

constexpr std::string_view ReplacementChar = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at s[i], or 0 when none starts there. allowSurrogates admits the
// three-byte forms of U+D800 to U+DFFF, which UTF-8 forbids but the lossless form of UTF-16 text needs.
size_t SequenceLength(std::string_view s, size_t i, bool allowSurrogates) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED && !allowSurrogates) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() - i < len) return 0;
  const auto second = static_cast<unsigned char>(s[i + 1]);
  if (second < lo || second > hi) return 0;
  for (size_t k = 2; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if (b < 0x80 || b > 0xBF) return 0;
  }
  return len;
}

// The code point of the well-formed sequence of length len at s[i].
uint32_t CodePoint(std::string_view s, size_t i, size_t len) {
  static constexpr unsigned char LeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  uint32_t cp = static_cast<unsigned char>(s[i]) & LeadMask[len];
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
  return cp;
}

bool IsSurrogate(uint32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

void AppendUtf8(uint32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const size_t len = SequenceLength(s, i, false);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string ToValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t len = SequenceLength(s, i, true);
    if (len == 0 || (len == 3 && IsSurrogate(CodePoint(s, i, len)))) {
      out += ReplacementChar;
      i += len == 0 ? 1 : len;
    } else {
      out.append(s.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::string DecodeUtf8OrCp932(std::string_view value) {
  if (IsValidUtf8(value)) return std::string(value);
  iconv_t cd = ::iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return ToValidUtf8(value);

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

// iconv would refuse a lone surrogate, and a player's file must come back byte for byte, so UTF-16 is coded here.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  const size_t units = bytes.size() / 2;
  auto unit = [&](size_t u) -> uint32_t {
    const auto first = static_cast<unsigned char>(bytes[2 * u]);
    const auto second = static_cast<unsigned char>(bytes[2 * u + 1]);
    return bigEndian ? (uint32_t{first} << 8) | second : (uint32_t{second} << 8) | first;
  };
  std::string out;
  out.reserve(units * 3 / 2);
  for (size_t u = 0; u < units; ++u) {
    uint32_t cp = unit(u);
    if (cp >= 0xD800 && cp <= 0xDBFF && u + 1 < units) {
      const uint32_t low = unit(u + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        ++u;
      }
    }
    AppendUtf8(cp, out);  // a lone surrogate in its three-byte form
  }
  return out;
}

void AppendUtf16(std::string_view text, bool bigEndian, std::string& out) {
  auto unit = [&](uint32_t u) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  out.reserve(out.size() + text.size() * 2);
  for (size_t i = 0; i < text.size();) {
    const size_t len = SequenceLength(text, i, true);
    if (len == 0) {
      unit(0xFFFD);
      ++i;
      continue;
    }
    const uint32_t cp = CodePoint(text, i, len);
    if (cp >= 0x10000) {
      unit(0xD800 + ((cp - 0x10000) >> 10));
      unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      unit(cp);
    }
    i += len;
  }
}

}  // namespace kobaltix
