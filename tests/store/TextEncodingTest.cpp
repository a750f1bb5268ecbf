// Telling UTF-8 from CP932 (the decoding of CP932 values is tested through the INI reader).
#include <gtest/gtest.h>

#include "TextEncoding.h"

using namespace kobaltix;

namespace {

TEST(TextEncoding, Utf8CheckIsStrict) {
  // Overlong "/", a surrogate and a code point above U+10FFFF are not UTF-8, so they go through CP932
  // and never come back unchanged.
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE3\x81"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    EXPECT_NE(DecodeUtf8OrCp932(bad), bad);
  }
  for (const char* good : {"", "abc", "é", "山田", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD"}) {
    EXPECT_TRUE(IsValidUtf8(good)) << good;
    EXPECT_EQ(DecodeUtf8OrCp932(good), good);
  }
}

}  // namespace
