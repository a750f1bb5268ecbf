// A save writes the settings file once, with exactly the bytes that writing its entries one by one gives.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "IniFile.h"
#include "SafeFileReplace.h"
#include "Settings.h"
#include "StoreTestFiles.h"

using namespace kobaltix;
using kobaltix::testing::ReadWholeFile;
using kobaltix::testing::TempDir;
using kobaltix::testing::Utf16Bytes;
using kobaltix::testing::WriteWholeFile;

namespace {

// The reference: how a save wrote the file before it took one write, each entry replacing the file on its
// own, in the order of the entries.
void SaveEntryByEntry(const std::string& path, const SettingsValues& v) {
  IniFile ini(path);
  ini.WriteInteger("Position", "xpos", v.WindowTop);
  ini.WriteInteger("Position", "ypos", v.WindowLeft);
  ini.WriteString("Folder", "pict", v.PictureFolder);
  for (size_t k = 0; k < v.Ranks.RankNames.size(); ++k) {
    ini.WriteString("Rank", "name" + std::to_string(k), v.Ranks.RankNames[k]);
    ini.WriteInteger("Rank", "score" + std::to_string(k), v.Ranks.RankScores[k]);
  }
  ini.WriteString("Rank", "default", v.Ranks.DefaultRankName);
  for (int32_t grid = 3; grid <= 5; ++grid) {
    const FreeModeBest& best = BestOf(v.FreeBests, grid);
    const bool held = IsBestTime(best.Tenths);
    ini.WriteInteger("FreeMode", "best" + std::to_string(grid), held ? best.Tenths : 0);
    if (held && best.Day) ini.WriteString("FreeMode", "date" + std::to_string(grid), IsoDayText(*best.Day));
  }
  ini.WriteInteger("Window", "zoom", v.ZoomPercent);
  ini.WriteInteger("Window", "fullscreen", v.FullScreen ? 1 : 0);
}

// Counts how often a file in a folder gets new contents: renamed into place, or closed after a write in place.
class ContentWrites {
 public:
  ContentWrites(const std::string& folder, std::string name) : Name(std::move(name)) {
    Fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (Fd >= 0) ::inotify_add_watch(Fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~ContentWrites() {
    if (Fd >= 0) ::close(Fd);
  }
  ContentWrites(const ContentWrites&) = delete;
  ContentWrites& operator=(const ContentWrites&) = delete;

  bool Works() const { return Fd >= 0; }

  // The writes since the last call.
  int Take() {
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(Fd, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && Name == event->name) ++count;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return count;
  }

 private:
  std::string Name;
  int Fd = -1;
};

// Starting files: what players and other programs leave in Kobaltix.ini.
struct StartFile {
  const char* Label;
  std::optional<std::string> Text;  // none: no file
};

std::vector<StartFile> StartFiles() {
  return {
      {"no file", std::nullopt},
      {"empty file", ""},
      {"unknown sections and comments",
       "; settings of Kobaltix\n[Window]\nmaximized=1\n# theme=dark\n\n[Rank]\nname0=old\nextra=keep\n"
       "; end of the table\n\n\n[Sound]\nvolume=3\n"},
      {"CR LF, unknown keys, entries out of order",
       "[Rank]\r\nscore3=7\r\nname3=Ann\r\nother=1\r\n[Position]\r\nypos=9\r\n[Folder]\r\npict=C:\\pict\\\r\n"},
      {"odd spacing and case, no newline at the end",
       "  [ position ]  \n  XPOS   =   5  \n\n\t[RANK]\t\n\tName0\t=\tx \n score0= 12\n\n[folder]\npict =/p/"},
      {"mixed and doubled line ends", "[Position]\nxpos=1\r\nypos=2\r\r\n[Rank]\rname1=y\n\n"},
      {"duplicate sections and keys", "[Rank]\nname0=first\nname0=second\n[Position]\n[Rank]\nname1=later\n"},
      {"CP932 names, as written on Windows",
       "[Position]\r\nxpos=40\r\nypos=50\r\n[Rank]\r\nname0=\x8E\x52\x93\x63\r\nscore0=12\r\n"
       "name5=\x83\x5C\x83\x74\x83\x67\x95\x5C\x8E\xA6\r\ndefault=\x8E\x52\x93\x63\r\n"},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF[Rank]\nname0=山田太郎\nscore0=5\n[Folder]\npict=/写真/\n"},
      {"UTF-16LE with its mark, as Notepad saves",
       "\xFF\xFE" + Utf16Bytes(u"[Rank]\r\nname0=山田\r\nscore0=5\r\n; メモ\r\n[Position]\r\nxpos=3\r\n", false)},
      {"UTF-16BE with its mark, a lone surrogate and an odd last byte",
       "\xFE\xFF" + Utf16Bytes(u"[Rank]\nname1=\xD800x\n[Folder]\npict=/p/", true) + "\x01"},
      {"the 24 entries of a game without Free Mode's bests or zoom already saved",
       "[Position]\nxpos=1\nypos=2\n[Folder]\npict=/f/\n[Rank]\nname0=A\nscore0=10\nname1=B\nscore1=11\n"
       "name2=C\nscore2=12\nname3=D\nscore3=13\nname4=E\nscore4=14\nname5=F\nscore5=15\nname6=G\nscore6=16\n"
       "name7=H\nscore7=17\nname8=I\nscore8=18\nname9=J\nscore9=19\ndefault=Z\n; kept\n"},
      {"the 27 entries of a game without zoom already saved",
       "[Position]\nxpos=1\nypos=2\n[Folder]\npict=/f/\n[Rank]\nname0=A\nscore0=10\nname1=B\nscore1=11\n"
       "name2=C\nscore2=12\nname3=D\nscore3=13\nname4=E\nscore4=14\nname5=F\nscore5=15\nname6=G\nscore6=16\n"
       "name7=H\nscore7=17\nname8=I\nscore8=18\nname9=J\nscore9=19\ndefault=Z\n; kept\n"
       "[FreeMode]\nbest3=834\ndate3=2027-01-02\nbest4=0\nbest5=0\n"},
      {"every entry already saved",
       "[Position]\nxpos=1\nypos=2\n[Folder]\npict=/f/\n[Rank]\nname0=A\nscore0=10\nname1=B\nscore1=11\n"
       "name2=C\nscore2=12\nname3=D\nscore3=13\nname4=E\nscore4=14\nname5=F\nscore5=15\nname6=G\nscore6=16\n"
       "name7=H\nscore7=17\nname8=I\nscore8=18\nname9=J\nscore9=19\ndefault=Z\n; kept\n"
       "[FreeMode]\nbest3=834\ndate3=2027-01-02\nbest4=0\nbest5=0\n[Window]\nzoom=100\nfullscreen=0\n"},
      {"Free Mode first, with bad values and a date beside no best",
       "[FreeMode]\r\nbest5=36001\r\ndate5=2027-01-02\r\nbest3=abc\r\ndate4=someday\r\nbest4=90\r\n\r\n"
       "[Rank]\r\nname0=x\r\n"},
      {"the window's section first, then the others out of order",
       "[Window]\nfullscreen=1\nzoom=175\n[Rank]\nname0=x\n[FreeMode]\nbest4=90\n"},
  };
}

// Distinct values: top 1, left 2, folder "/f/", names "A" … "J", values 10 … 19, default "Z".
SettingsValues Plain() {
  SettingsValues v;
  v.WindowTop = 1;
  v.WindowLeft = 2;
  v.PictureFolder = "/f/";
  for (size_t k = 0; k < v.Ranks.RankNames.size(); ++k) {
    v.Ranks.RankNames[k] = std::string(1, static_cast<char>('A' + k));
    v.Ranks.RankScores[k] = 10 + static_cast<int32_t>(k);
  }
  v.Ranks.DefaultRankName = "Z";
  v.FreeBests.Grids[0] = {834, CalendarDay{2027, 1, 2}};
  return v;
}

SettingsValues Awkward() {
  SettingsValues v = Plain();
  v.WindowTop = -2147483647 - 1;
  v.PictureFolder = "/home/ミオ/my pictures/";
  v.Ranks.RankNames = {"山田", "", " padded ", "a\r\nb", "[Rank]", "x=y", "ﾃｽﾄ", "A", "\xEF\xBB\xBF", ";"};
  v.Ranks.DefaultRankName = "ミオ";
  // A best without a day, one of the whole hour, and one beyond it (none).
  v.FreeBests.Grids = {FreeModeBest{1, std::nullopt}, FreeModeBest{36000, CalendarDay{9999, 12, 31}},
                       FreeModeBest{36001, CalendarDay{2027, 1, 2}}};
  v.ZoomPercent = 250;
  v.FullScreen = true;
  return v;
}

TEST(SettingsSaveBytes, OneWriteGivesTheBytesOfEntryByEntryWrites) {
  for (const StartFile& start : StartFiles()) {
    // The values a game keeps when nothing changed in the run, and two sets that change entries.
    TempDir probe;
    if (start.Text) WriteWholeFile(probe.Path("Kobaltix.ini"), *start.Text);
    const std::pair<const char*, SettingsValues> valueSets[] = {
        {"as loaded", LoadSettings(probe.Dir())}, {"plain", Plain()}, {"awkward", Awkward()}};
    for (const auto& [valuesLabel, values] : valueSets) {
      SCOPED_TRACE(std::string(start.Label) + ", " + valuesLabel);
      TempDir reference;
      TempDir saved;
      if (start.Text) {
        WriteWholeFile(reference.Path("Kobaltix.ini"), *start.Text);
        WriteWholeFile(saved.Path("Kobaltix.ini"), *start.Text);
      }
      ContentWrites referenceWrites(reference.Dir(), "Kobaltix.ini");
      ContentWrites savedWrites(saved.Dir(), "Kobaltix.ini");
      ASSERT_TRUE(referenceWrites.Works() && savedWrites.Works());

      // Up to 29 synced replacements would only slow the reference down; its bytes are the same in place.
      SetDurableReplace(false);
      SaveEntryByEntry(reference.Path("Kobaltix.ini"), values);
      SetDurableReplace(true);
      SaveSettings(saved.Dir(), values);

      ASSERT_EQ(std::filesystem::exists(saved.Path("Kobaltix.ini")),
                std::filesystem::exists(reference.Path("Kobaltix.ini")));
      EXPECT_EQ(ReadWholeFile(saved.Path("Kobaltix.ini")), ReadWholeFile(reference.Path("Kobaltix.ini")));
      // Once when any entry changed, not at all when none did.
      EXPECT_EQ(savedWrites.Take(), referenceWrites.Take() > 0 ? 1 : 0);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saved.Dir()), {}), 1);  // no temp file left
    }
  }
}

// A file of mixed line ends is written back with the ending of its first line throughout; the bytes are
// written out by hand, not by the code under test.
TEST(SettingsSaveBytes, MixedLineEndsTakeTheFirstLinesEnding) {
  struct Case {
    const char* Label;
    std::string Before;
    std::string After;
  };
  const Case cases[] = {
      {"LF first, then CR LF, a doubled CR and a lone CR", "[Position]\nxpos=1\r\nypos=2\r\r\n[Rank]\rname1=y\n\n",
       "[Position]\nxpos=1\nypos=2\n[Rank]\rname1=y\nname0=A\nscore0=10\nname1=B\nscore1=11\nname2=C\nscore2=12\n"
       "name3=D\nscore3=13\nname4=E\nscore4=14\nname5=F\nscore5=15\nname6=G\nscore6=16\nname7=H\nscore7=17\n"
       "name8=I\nscore8=18\nname9=J\nscore9=19\ndefault=Z\n\n[Folder]\npict=/f/\n"
       "[FreeMode]\nbest3=834\ndate3=2027-01-02\nbest4=0\nbest5=0\n[Window]\nzoom=100\nfullscreen=0\n"},
      {"CR LF first, then LF", "[Rank]\r\nname0=old\nscore0=1\r\n; kept\n",
       "[Rank]\r\nname0=A\r\nscore0=10\r\n; kept\r\nname1=B\r\nscore1=11\r\nname2=C\r\nscore2=12\r\n"
       "name3=D\r\nscore3=13\r\nname4=E\r\nscore4=14\r\nname5=F\r\nscore5=15\r\nname6=G\r\nscore6=16\r\n"
       "name7=H\r\nscore7=17\r\nname8=I\r\nscore8=18\r\nname9=J\r\nscore9=19\r\ndefault=Z\r\n"
       "[Position]\r\nxpos=1\r\nypos=2\r\n[Folder]\r\npict=/f/\r\n"
       "[FreeMode]\r\nbest3=834\r\ndate3=2027-01-02\r\nbest4=0\r\nbest5=0\r\n"
       "[Window]\r\nzoom=100\r\nfullscreen=0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    TempDir temp;
    WriteWholeFile(temp.Path("Kobaltix.ini"), c.Before);
    SaveSettings(temp.Dir(), Plain());
    EXPECT_EQ(ReadWholeFile(temp.Path("Kobaltix.ini")), c.After);
  }
}

}  // namespace
