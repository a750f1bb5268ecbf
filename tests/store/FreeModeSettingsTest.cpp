// Free Mode's best times in Kobaltix.ini: the [FreeMode] section in every form of the file, and what a bad
// value reads as.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "Settings.h"
#include "StoreTestFiles.h"

using namespace kobaltix;
using kobaltix::testing::ReadWholeFile;
using kobaltix::testing::TempDir;
using kobaltix::testing::Utf16Bytes;
using kobaltix::testing::WriteWholeFile;

namespace {

// UTF-8 of text (characters of the basic plane only, as the files below hold).
std::string Utf8Of(std::u16string_view text) {
  std::string out;
  for (const char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The forms a settings file comes in: as the game writes it, as Windows editors save it, as the game wrote it
// on Windows.
enum class Form { Utf8, Utf8WithMark, Utf16Le, Utf16Be, Cp932 };

std::string Encode(Form form, std::u16string_view text) {
  switch (form) {
    case Form::Utf8: return Utf8Of(text);
    case Form::Utf8WithMark: return "\xEF\xBB\xBF" + Utf8Of(text);
    case Form::Utf16Le: return "\xFF\xFE" + Utf16Bytes(text, false);
    case Form::Utf16Be: return "\xFE\xFF" + Utf16Bytes(text, true);
    case Form::Cp932: {
      // The one Japanese name of the files below, 山田, in code page 932.
      std::string bytes = Utf8Of(text);
      for (size_t at; (at = bytes.find("山田")) != std::string::npos;) bytes.replace(at, 6, "\x8E\x52\x93\x63");
      return bytes;
    }
  }
  return {};
}

std::u16string Lines(std::u16string_view eol, std::initializer_list<std::u16string_view> lines) {
  std::u16string text;
  for (const std::u16string_view line : lines) text.append(line).append(eol);
  return text;
}

// A file of an earlier version: every other entry, and a section of the player's own at the end.
std::u16string OlderFile(std::u16string_view eol) {
  std::u16string text = Lines(
      eol, {u"[Position]", u"xpos=40", u"ypos=50", u"[Folder]", u"pict=/p/", u"[Rank]", u"name0=山田", u"score0=12"});
  for (char16_t k = u'1'; k <= u'9'; ++k) {
    text += Lines(eol, {u"name" + std::u16string(1, k) + u"=(none)", u"score" + std::u16string(1, k) + u"=0"});
  }
  return text + Lines(eol, {u"default=山田", u"[Mine]", u"keep=1"});
}

struct FileForm {
  const char* Label;
  Form Read;
  Form Written;  // a CP932 file's names come back in UTF-8
  const char16_t* Eol;
};

const FileForm FileForms[] = {
    {"UTF-8, LF", Form::Utf8, Form::Utf8, u"\n"},
    {"UTF-8, CR LF", Form::Utf8, Form::Utf8, u"\r\n"},
    {"UTF-8 with its mark", Form::Utf8WithMark, Form::Utf8WithMark, u"\n"},
    {"UTF-16LE with its mark, CR LF", Form::Utf16Le, Form::Utf16Le, u"\r\n"},
    {"UTF-16BE with its mark, LF", Form::Utf16Be, Form::Utf16Be, u"\n"},
    {"CP932 names, CR LF", Form::Cp932, Form::Utf8, u"\r\n"},
};

// Two runs on a file of an earlier version: the section joins the end of the file in the file's own form (the
// window's after it), and the next run's bests replace their lines in place, a first date joining the end of the
// section.
TEST(FreeModeSettings, BestTimesRoundTripInEveryFormOfTheFile) {
  for (const FileForm& form : FileForms) {
    SCOPED_TRACE(form.Label);
    TempDir temp;
    const std::string path = temp.Path("Kobaltix.ini");
    const std::u16string older = OlderFile(form.Eol);
    WriteWholeFile(path, Encode(form.Read, older));
    SettingsValues v = LoadSettings(temp.Dir());
    EXPECT_EQ(v.FreeBests, FreeModeBests{});
    EXPECT_EQ(v.Ranks.RankNames[0], "山田");

    ASSERT_TRUE(RecordFreeModeTime(v.FreeBests, 3, 834, {2027, 1, 2}));
    ASSERT_TRUE(RecordFreeModeTime(v.FreeBests, 5, 36000, {2028, 2, 29}));
    SaveSettings(temp.Dir(), v);
    EXPECT_EQ(ReadWholeFile(path),
              Encode(form.Written, older + Lines(form.Eol, {u"[FreeMode]", u"best3=834", u"date3=2027-01-02",
                                                            u"best4=0", u"best5=36000", u"date5=2028-02-29",
                                                            u"[Window]", u"zoom=100", u"fullscreen=0"})));
    EXPECT_EQ(LoadSettings(temp.Dir()).FreeBests, v.FreeBests);

    ASSERT_TRUE(RecordFreeModeTime(v.FreeBests, 3, 833, {2027, 3, 5}));
    ASSERT_TRUE(RecordFreeModeTime(v.FreeBests, 4, 90, {2027, 3, 4}));
    ASSERT_FALSE(RecordFreeModeTime(v.FreeBests, 5, 36000, {2027, 3, 4}));
    SaveSettings(temp.Dir(), v);
    EXPECT_EQ(
        ReadWholeFile(path),
        Encode(form.Written, older + Lines(form.Eol, {u"[FreeMode]", u"best3=833", u"date3=2027-03-05", u"best4=90",
                                                      u"best5=36000", u"date5=2028-02-29", u"date4=2027-03-04",
                                                      u"[Window]", u"zoom=100", u"fullscreen=0"})));
    const SettingsValues back = LoadSettings(temp.Dir());
    EXPECT_EQ(back.FreeBests, v.FreeBests);
    EXPECT_EQ(BestOf(back.FreeBests, 4), (FreeModeBest{90, CalendarDay{2027, 3, 4}}));
  }
}

TEST(FreeModeSettings, AFileMadeFromNothingHoldsTheSectionAfterTheTables) {
  TempDir temp;
  SettingsValues v;
  v.PictureFolder = "/p/";
  v.Ranks = FreshRankTables();
  BestOf(v.FreeBests, 4) = {834, CalendarDay{2027, 1, 2}};
  SaveSettings(temp.Dir(), v);
  const std::string text = ReadWholeFile(temp.Path("Kobaltix.ini"));
  EXPECT_EQ(text.substr(text.find("default=")),
            "default=(none)\n[FreeMode]\nbest3=0\nbest4=834\ndate4=2027-01-02\nbest5=0\n[Window]\nzoom=100\n"
            "fullscreen=0\n");
}

// Every other entry, which a save of the values they read as leaves as it is.
const std::string OtherEntries = [] {
  std::string text = "[Position]\nxpos=1\nypos=2\n[Folder]\npict=/f/\n[Rank]\n";
  for (int k = 0; k < RankEntryCount; ++k) {
    text += "name" + std::to_string(k) + "=(none)\nscore" + std::to_string(k) + "=0\n";
  }
  return text + "default=(none)\n[Window]\nzoom=100\nfullscreen=0\n";
}();

// A section as a player or another program may leave it, the bests it reads as, and the section after the
// game saved them back.
struct StoredSection {
  const char* Label;
  const char* Before;
  FreeModeBests Bests;
  const char* After;
};

const CalendarDay Day{2027, 1, 2};

const StoredSection StoredSections[] = {
    {"as the game writes it",
     "[FreeMode]\nbest3=834\ndate3=2027-01-02\nbest4=0\nbest5=0\n",
     {{FreeModeBest{834, Day}, FreeModeBest{}, FreeModeBest{}}},
     "[FreeMode]\nbest3=834\ndate3=2027-01-02\nbest4=0\nbest5=0\n"},
    {"no section", "", {}, "[FreeMode]\nbest3=0\nbest4=0\nbest5=0\n"},
    {"a date beside no best is not read, and stays",
     "[FreeMode]\nbest3=0\ndate3=2027-01-02\n",
     {},
     "[FreeMode]\nbest3=0\ndate3=2027-01-02\nbest4=0\nbest5=0\n"},
    {"out of range",
     "[FreeMode]\nbest3=36001\nbest4=-5\nbest5=-2147483648\n",
     {},
     "[FreeMode]\nbest3=0\nbest4=0\nbest5=0\n"},
    {"not a whole number",
     "[FreeMode]\nbest3=\nbest4=834.5\nbest5=12abc\n",
     {},
     "[FreeMode]\nbest3=0\nbest4=0\nbest5=0\n"},
    {"beyond 32 bits",
     "[FreeMode]\nbest3=99999999999\nbest4=0x10\nbest5=1e3\n",
     {},
     "[FreeMode]\nbest3=0\nbest4=0\nbest5=0\n"},
    {"the edges of the range; unreadable dates show none and stay as they stand",
     "[FreeMode]\nbest3=1\ndate3=2028-02-29\nbest4=36000\ndate4=2027-02-29\nbest5=+90\ndate5=2027-1-2\n",
     {{FreeModeBest{1, CalendarDay{2028, 2, 29}}, FreeModeBest{36000, std::nullopt}, FreeModeBest{90, std::nullopt}}},
     "[FreeMode]\nbest3=1\ndate3=2028-02-29\nbest4=36000\ndate4=2027-02-29\nbest5=90\ndate5=2027-1-2\n"},
    {"letter case, blanks and a second key of the name",
     "[freemode]\n BEST3 = 834 \nDate3= 2027-01-02 \nbest3=100\n",
     {{FreeModeBest{834, Day}, FreeModeBest{}, FreeModeBest{}}},
     "[freemode]\n BEST3 = 834\nDate3= 2027-01-02\nbest3=100\nbest4=0\nbest5=0\n"},
    {"a best without a date is given none, before another section",
     "[FreeMode]\n; mine\nbest4=120\n\n[Extra]\nx=1\n",
     {{FreeModeBest{}, FreeModeBest{120, std::nullopt}, FreeModeBest{}}},
     "[FreeMode]\n; mine\nbest4=120\nbest3=0\nbest5=0\n\n[Extra]\nx=1\n"},
};

TEST(FreeModeSettings, BadValuesReadAsNoneAndAreWrittenBackAsNone) {
  for (const StoredSection& section : StoredSections) {
    SCOPED_TRACE(section.Label);
    TempDir temp;
    const std::string path = temp.Path("Kobaltix.ini");
    WriteWholeFile(path, OtherEntries + section.Before);
    const SettingsValues v = LoadSettings(temp.Dir());
    EXPECT_EQ(v.FreeBests, section.Bests);
    SaveSettings(temp.Dir(), v);
    EXPECT_EQ(ReadWholeFile(path), OtherEntries + section.After);
    EXPECT_EQ(LoadSettings(temp.Dir()).FreeBests, section.Bests);
  }
}

}  // namespace
