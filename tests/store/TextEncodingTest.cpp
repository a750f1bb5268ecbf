// Telling UTF-8 from CP932 (the decoding of CP932 values is tested through the INI reader), and UTF-16 both ways.
#include <gtest/gtest.h>

#include <string>

#include "StoreTestFiles.h"
#include "TextEncoding.h"

using namespace kobaltix;
using kobaltix::testing::Utf16Bytes;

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

TEST(TextEncoding, Utf16ComesBackUnitForUnitAndReadsAsValidUtf8) {
  struct Case {
    std::u16string_view Units;
    std::string_view Read;  // the decoded text as the game takes it
  };
  const Case cases[] = {
      {u"", ""},
      {u"name0=山田", "name0=山田"},
      {u"ﾃｽﾄ\\é", "ﾃｽﾄ\\é"},
      {u"\xD83D\xDE00 ok", "\xF0\x9F\x98\x80 ok"},  // a pair: one character
      {u"a\xD800", "a\xEF\xBF\xBD"},                // a high surrogate at the end
      {u"\xD800"
       u"a\xDBFF\xDBFF",
       "\xEF\xBF\xBD"
       "a\xEF\xBF\xBD\xEF\xBF\xBD"},                  // hex escapes end before "a"
      {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // low before high is no pair
      {u"\xDFFF x", "\xEF\xBF\xBD x"},
      {std::u16string_view(u"\0\xFEFF\xFFFF\r\n", 5), std::string_view("\0\xEF\xBB\xBF\xEF\xBF\xBF\r\n", 9)},
  };
  for (const bool bigEndian : {false, true}) {
    for (const Case& c : cases) {
      const std::string bytes = Utf16Bytes(c.Units, bigEndian);
      SCOPED_TRACE(::testing::PrintToString(bytes) + (bigEndian ? " BE" : " LE"));
      const std::string text = DecodeUtf16(bytes, bigEndian);
      std::string back;
      AppendUtf16(text, bigEndian, back);
      EXPECT_EQ(back, bytes);
      EXPECT_EQ(ToValidUtf8(text), c.Read);
      EXPECT_TRUE(IsValidUtf8(ToValidUtf8(text)));
      // An odd last byte is no unit.
      EXPECT_EQ(DecodeUtf16(bytes + "\x41", bigEndian), text);
    }
  }
}

TEST(TextEncoding, BytesThatAreNoUtf8BecomeReplacementCharacters) {
  // CP932 山 and a cut-off sequence, written to UTF-16 or handed on: one U+FFFD per bad byte.
  std::string units;
  AppendUtf16("\x8E\x52x\xE3\x81", false, units);
  EXPECT_EQ(units, Utf16Bytes(u"\xFFFDRx\xFFFD\xFFFD", false));
  EXPECT_EQ(ToValidUtf8("\x8E\x52x\xE3\x81"), "\xEF\xBF\xBDRx\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
