// Kobaltix.ini: the entries, their defaults and order, old files, links, leftovers, a save that stops half-way.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <vector>

#include "IniFile.h"
#include "Settings.h"
#include "StoreTestFiles.h"

using namespace kobaltix;
using kobaltix::testing::ReadWholeFile;
using kobaltix::testing::TempDir;
using kobaltix::testing::WriteWholeFile;

namespace {

void ExpectSameSettings(const SettingsValues& a, const SettingsValues& b) {
  EXPECT_EQ(a.WindowTop, b.WindowTop);
  EXPECT_EQ(a.WindowLeft, b.WindowLeft);
  EXPECT_EQ(a.PictureFolder, b.PictureFolder);
  EXPECT_EQ(a.Ranks.RankNames, b.Ranks.RankNames);
  EXPECT_EQ(a.Ranks.RankScores, b.Ranks.RankScores);
  EXPECT_EQ(a.Ranks.DefaultRankName, b.Ranks.DefaultRankName);
  EXPECT_EQ(a.FreeBests, b.FreeBests);
  EXPECT_EQ(a.ZoomPercent, b.ZoomPercent);
  EXPECT_EQ(a.FullScreen, b.FullScreen);
}

// Distinct values: top 1, left 2, folder "/f/", names "A" … "J", values 10 … 19, default "Z", zoom 150, full
// screen.
SettingsValues Sample() {
  SettingsValues v;
  v.WindowTop = 1;
  v.WindowLeft = 2;
  v.PictureFolder = "/f/";
  for (int k = 0; k < RankEntryCount; ++k) {
    v.Ranks.RankNames[static_cast<size_t>(k)] = std::string(1, static_cast<char>('A' + k));
    v.Ranks.RankScores[static_cast<size_t>(k)] = 10 + k;
  }
  v.Ranks.DefaultRankName = "Z";
  v.ZoomPercent = 150;
  v.FullScreen = true;
  return v;
}

// The lines of Sample() as a file created from nothing holds them.
const std::vector<std::string> SampleLines = {
    "[Position]", "xpos=1",    "ypos=2",    "[Folder]",  "pict=/f/",  "[Rank]",      "name0=A",
    "score0=10",  "name1=B",   "score1=11", "name2=C",   "score2=12", "name3=D",     "score3=13",
    "name4=E",    "score4=14", "name5=F",   "score5=15", "name6=G",   "score6=16",   "name7=H",
    "score7=17",  "name8=I",   "score8=18", "name9=J",   "score9=19", "default=Z",   "[FreeMode]",
    "best3=0",    "best4=0",   "best5=0",   "[Window]",  "zoom=150",  "fullscreen=1"};

TEST(Settings, PathAndDefaultFolder) {
  EXPECT_EQ(SettingsFilePath("/opt/kobaltix/"), "/opt/kobaltix/Kobaltix.ini");
  EXPECT_EQ(DefaultPictureFolder("/opt/kobaltix/"), "/opt/kobaltix/pict/");
}

TEST(Settings, NoFileGivesTheDefaults) {
  TempDir temp;
  SettingsValues v = LoadSettings(temp.Dir());
  EXPECT_EQ(v.WindowTop, 0);
  EXPECT_EQ(v.WindowLeft, 0);
  EXPECT_EQ(v.PictureFolder, temp.Dir() + "pict/");
  const RankTables fresh = FreshRankTables();
  EXPECT_EQ(v.Ranks.RankNames, fresh.RankNames);
  EXPECT_EQ(v.Ranks.RankScores, fresh.RankScores);
  EXPECT_EQ(v.Ranks.DefaultRankName, "(none)");
  for (const std::string& name : v.Ranks.RankNames) EXPECT_EQ(name, "(none)");
  EXPECT_FALSE(v.PositionStored);
  EXPECT_EQ(v.ZoomPercent, 100);
  EXPECT_FALSE(v.FullScreen);
  EXPECT_FALSE(std::filesystem::exists(temp.Path("Kobaltix.ini")));
}

TEST(Settings, FileCreatedFromNothingHoldsTheEntriesInOrder) {
  TempDir temp;
  SaveSettings(temp.Dir(), Sample());
  std::string expected;
  for (const std::string& line : SampleLines) expected += line + "\n";
  EXPECT_EQ(ReadWholeFile(temp.Path("Kobaltix.ini")), expected);
}

TEST(Settings, RoundTripOfAllEntries) {
  TempDir temp;
  SettingsValues v;
  v.WindowTop = -120;
  v.WindowLeft = INT32_MAX;
  v.PictureFolder = temp.Dir() + "my pictures/写真/";
  v.Ranks.RankNames = {"山田太郎",  "",  "a = b", "[Rank]", ";not a comment", "=x", "名前の長い長いプレイヤー",
                       "Bob Smith", "0", "ﾃｽﾄ"};
  v.Ranks.RankScores = {INT32_MIN, -1, 0, 1, 999999, 1000000, INT32_MAX, 12345, 7, 42};
  v.Ranks.DefaultRankName = "";
  v.ZoomPercent = 400;
  v.FullScreen = true;
  SaveSettings(temp.Dir(), v);
  ExpectSameSettings(LoadSettings(temp.Dir()), v);
}

// The zoom the player chose, in whole per cent: 100 … 400 as stored, anything else (or nothing) actual size;
// full screen only as "1". A position counts as stored when either edge is in the file.
TEST(Settings, TheWindowsZoomAndFullScreenAndWhetherAPositionIsStored) {
  struct Case {
    const char* Text;
    int32_t Zoom;
    bool FullScreen;
    bool PositionStored;
  };
  const Case cases[] = {
      {"[Window]\nzoom=150\nfullscreen=0\n", 150, false, false},
      {"[Window]\nzoom=100\nfullscreen=1\n", 100, true, false},
      {"[Window]\nzoom=400\n", 400, false, false},
      {"[Window]\nzoom=137\n", 137, false, false},
      {"[Window]\nzoom=99\nfullscreen=2\n", 100, false, false},
      {"[Window]\nzoom=401\nfullscreen=yes\n", 100, false, false},
      {"[Window]\nzoom=-150\n", 100, false, false},
      {"[Window]\nzoom=150%\n", 100, false, false},
      {"[Window]\nzoom=\n", 100, false, false},
      {"[Position]\nxpos=0\n", 100, false, true},
      {"[Position]\nypos=7\n", 100, false, true},
      {"[Position]\nxpos=\n", 100, false, true},
      {"[Position]\nother=1\n[Window]\nxpos=1\n", 100, false, false},
  };
  for (const Case& c : cases) {
    TempDir temp;
    WriteWholeFile(temp.Path("Kobaltix.ini"), c.Text);
    const SettingsValues v = LoadSettings(temp.Dir());
    EXPECT_EQ(v.ZoomPercent, c.Zoom) << c.Text;
    EXPECT_EQ(v.FullScreen, c.FullScreen) << c.Text;
    EXPECT_EQ(v.PositionStored, c.PositionStored) << c.Text;
  }
}

// An old file without the section gets it at its end; a section that is there keeps its place and its other
// lines, the two keys replaced in place or added at its end.
TEST(Settings, TheWindowSectionIsAppendedWhenMissingAndKeptInPlace) {
  TempDir temp;
  const std::string path = temp.Path("Kobaltix.ini");
  WriteWholeFile(path, "[Position]\nxpos=1\nypos=2\n; the end\n");
  SettingsValues v = LoadSettings(temp.Dir());
  v.ZoomPercent = 175;
  SaveSettings(temp.Dir(), v);
  std::string text = ReadWholeFile(path);
  ASSERT_GE(text.size(), 31u);
  EXPECT_EQ(text.substr(text.size() - 31), "[Window]\nzoom=175\nfullscreen=0\n");

  WriteWholeFile(path, "[Window]\n; the player's note\nfullscreen=1\ntheme=dark\n\n[Position]\nxpos=1\n");
  v = LoadSettings(temp.Dir());
  EXPECT_TRUE(v.FullScreen);
  v.ZoomPercent = 250;
  v.FullScreen = false;
  SaveSettings(temp.Dir(), v);
  text = ReadWholeFile(path);
  EXPECT_EQ(text.substr(0, 63), "[Window]\n; the player's note\nfullscreen=0\ntheme=dark\nzoom=250\n\n");
  EXPECT_EQ(text.find("[Window]", 1), std::string::npos);
}

TEST(Settings, XposIsTheTopEdgeAndYposTheLeftEdge) {
  TempDir temp;
  WriteWholeFile(temp.Path("Kobaltix.ini"), "[Position]\nxpos=100\nypos=300\n");
  SettingsValues v = LoadSettings(temp.Dir());
  EXPECT_EQ(v.WindowTop, 100);
  EXPECT_EQ(v.WindowLeft, 300);
  SaveSettings(temp.Dir(), v);
  IniFile ini(temp.Path("Kobaltix.ini"));
  EXPECT_EQ(ini.ReadInteger("Position", "xpos", 0), 100);
  EXPECT_EQ(ini.ReadInteger("Position", "ypos", 0), 300);
}

TEST(Settings, EntriesAreTakenUnchecked) {
  TempDir temp;
  WriteWholeFile(temp.Path("Kobaltix.ini"),
                 "[Folder]\npict=/no/separator\n"
                 "[Rank]\nname3=\nscore3=letters\nscore4=\nname0=a name far longer than twelve\n"
                 "score5=1\nscore6=5\nscore7=3\nscore8=2\nscore9=0\n");
  SettingsValues v = LoadSettings(temp.Dir());
  EXPECT_EQ(v.PictureFolder, "/no/separator");
  EXPECT_EQ(v.Ranks.RankNames[3], "");  // empty, not "(none)"
  EXPECT_EQ(v.Ranks.RankScores[3], 0);
  EXPECT_EQ(v.Ranks.RankScores[4], 0);
  EXPECT_EQ(v.Ranks.RankNames[0], "a name far longer than twelve");
  EXPECT_EQ(v.Ranks.RankNames[1], "(none)");
  EXPECT_EQ(v.Ranks.DefaultRankName, "(none)");
  const std::array<int32_t, 5> stage = {v.Ranks.RankScores[5], v.Ranks.RankScores[6], v.Ranks.RankScores[7],
                                        v.Ranks.RankScores[8], v.Ranks.RankScores[9]};
  EXPECT_EQ(stage, (std::array<int32_t, 5>{1, 5, 3, 2, 0}));  // not sorted

  SaveSettings(temp.Dir(), v);
  SettingsValues again = LoadSettings(temp.Dir());
  ExpectSameSettings(again, v);
}

TEST(Settings, SaveKeepsUnknownSectionsAndKeys) {
  TempDir temp;
  WriteWholeFile(temp.Path("Kobaltix.ini"),
                 "; written by hand\r\n"
                 "[Window]\r\nmaximized=1\r\n"
                 "[Rank]\r\nname0=old\r\nextra=keep\r\n"
                 "[Position]\r\nypos=9\r\n");
  SaveSettings(temp.Dir(), Sample());
  std::string expected =
      "; written by hand\r\n"
      "[Window]\r\nmaximized=1\r\nzoom=150\r\nfullscreen=1\r\n"
      "[Rank]\r\nname0=A\r\nextra=keep\r\n";
  for (size_t i = 7; SampleLines[i] != "[FreeMode]"; ++i) expected += SampleLines[i] + "\r\n";
  // The sections the file lacked follow, in the order first written; its own "[Window]" takes the zoom.
  expected +=
      "[Position]\r\nypos=2\r\nxpos=1\r\n[Folder]\r\npict=/f/\r\n[FreeMode]\r\nbest3=0\r\nbest4=0\r\nbest5=0\r\n";
  EXPECT_EQ(ReadWholeFile(temp.Path("Kobaltix.ini")), expected);
}

TEST(Settings, OldShiftJisFileLoadsItsJapaneseNames) {
  TempDir temp;
  // 山田 and ソフト表示 in code page 932, as the game wrote them on Windows, with CR LF.
  WriteWholeFile(temp.Path("Kobaltix.ini"),
                 "[Position]\r\nxpos=40\r\nypos=50\r\n[Folder]\r\npict=C:\\Games\\pict\\\r\n"
                 "[Rank]\r\nname0=\x8E\x52\x93\x63\r\nscore0=12\r\n"
                 "name5=\x83\x5C\x83\x74\x83\x67\x95\x5C\x8E\xA6\r\nscore5=3456\r\n"
                 "default=\x8E\x52\x93\x63\r\n");
  SettingsValues v = LoadSettings(temp.Dir());
  EXPECT_EQ(v.Ranks.RankNames[0], "山田");
  EXPECT_EQ(v.Ranks.RankNames[5], "ソフト表示");
  EXPECT_EQ(v.Ranks.DefaultRankName, "山田");
  EXPECT_EQ(v.Ranks.RankScores[5], 3456);
  EXPECT_EQ(v.PictureFolder, "C:\\Games\\pict\\");
  // Saved back, the names are UTF-8 and read the same.
  SaveSettings(temp.Dir(), v);
  EXPECT_NE(ReadWholeFile(temp.Path("Kobaltix.ini")).find("name5=ソフト表示\r\n"), std::string::npos);
  ExpectSameSettings(LoadSettings(temp.Dir()), v);
}

// A "pict" value that is not UTF-8 reads as CP932, unless only its bytes name an existing folder; either
// way a save writes the bytes back as they were until the folder changes.
TEST(Settings, APictureFolderThatIsNotUtf8KeepsItsBytes) {
  struct Case {
    const char* Label;
    const char* Value;     // after the game folder's path
    const char* ReadsAs;   // the same
    bool MakeRawFolder;    // a folder named by the value's bytes
    bool MakeCp932Folder;  // a folder named by the value's CP932 reading
  };
  const Case cases[] = {
      // \xFF and \xFE are neither UTF-8 nor CP932.
      {"only the bytes name a folder", "pic\xFF\xFE/", "pic\xFF\xFE/", true, false},
      {"no folder either way", "pic\xFF\xFE/", "pic\xEF\xBF\xBD\xEF\xBF\xBD/", false, false},
      // 写真 in CP932, as the game wrote it on Windows.
      {"only the CP932 reading names a folder", "\x8E\xCA\x90\x5E/", "写真/", false, true},
      {"both name a folder: the CP932 reading wins", "\x8E\xCA\x90\x5E/", "写真/", true, true},
      {"no folder for a CP932 value", "\x8E\xCA\x90\x5E/", "写真/", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    TempDir temp;
    const std::string value = temp.Dir() + c.Value;
    if (c.MakeRawFolder) {
      ASSERT_EQ(::mkdir(value.c_str(), 0700), 0);
    }
    if (c.MakeCp932Folder) {
      ASSERT_EQ(::mkdir((temp.Dir() + "写真").c_str(), 0700), 0);
    }
    const std::string file = "[Folder]\npict=" + value + "\n[Rank]\nname0=A\n";
    WriteWholeFile(temp.Path("Kobaltix.ini"), file);

    SettingsValues loaded = LoadSettings(temp.Dir());
    EXPECT_EQ(loaded.PictureFolder, temp.Dir() + c.ReadsAs);
    SaveSettings(temp.Dir(), loaded);
    const std::string saved = ReadWholeFile(temp.Path("Kobaltix.ini"));
    EXPECT_NE(saved.find("\npict=" + value + "\n"), std::string::npos) << saved;
    EXPECT_EQ(LoadSettings(temp.Dir()).PictureFolder, loaded.PictureFolder);

    // A folder the player chose is written as chosen.
    loaded.PictureFolder = temp.Dir() + "other/";
    SaveSettings(temp.Dir(), loaded);
    EXPECT_NE(ReadWholeFile(temp.Path("Kobaltix.ini")).find("\npict=" + temp.Dir() + "other/\n"), std::string::npos);
  }
}

// Windows Notepad's "Unicode" and "Unicode big endian": the same file in UTF-16 with its mark loads whole,
// and a save keeps it in that form, so that Notepad and the game both go on reading it.
TEST(Settings, NotepadUnicodeFileLoadsAndStaysUtf16) {
  using kobaltix::testing::Utf16Bytes;
  const std::u16string text =
      u"[Position]\r\nxpos=40\r\nypos=50\r\n[Folder]\r\npict=C:\\Games\\写真\\\r\n"
      u"[Rank]\r\nname0=山田\r\nscore0=12\r\nname5=ミオ \xD83D\xDE00\r\nscore5=3456\r\ndefault=山田\r\n";
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    TempDir temp;
    const std::string mark = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    WriteWholeFile(temp.Path("Kobaltix.ini"), mark + Utf16Bytes(text, bigEndian));
    SettingsValues v = LoadSettings(temp.Dir());
    EXPECT_EQ(v.WindowTop, 40);
    EXPECT_EQ(v.WindowLeft, 50);
    EXPECT_EQ(v.PictureFolder, "C:\\Games\\写真\\");
    EXPECT_EQ(v.Ranks.RankNames[0], "山田");
    EXPECT_EQ(v.Ranks.RankNames[5], "ミオ \xF0\x9F\x98\x80");
    EXPECT_EQ(v.Ranks.RankScores[5], 3456);
    EXPECT_EQ(v.Ranks.DefaultRankName, "山田");
    EXPECT_EQ(v.Ranks.RankNames[1], "(none)");
    // Saved back, the changed and the missing entries join the file in its own form (the missing ones at
    // the end of their section).
    v.WindowTop = 41;
    SaveSettings(temp.Dir(), v);
    std::u16string saved = text;
    saved.replace(saved.find(u"xpos=40"), 7, u"xpos=41");
    for (char16_t k = u'1'; k <= u'9'; ++k) {
      if (k != u'5') saved += u"name" + std::u16string(1, k) + u"=(none)\r\nscore" + std::u16string(1, k) + u"=0\r\n";
    }
    saved += u"[FreeMode]\r\nbest3=0\r\nbest4=0\r\nbest5=0\r\n[Window]\r\nzoom=100\r\nfullscreen=0\r\n";
    EXPECT_EQ(ReadWholeFile(temp.Path("Kobaltix.ini")), mark + Utf16Bytes(saved, bigEndian));
    ExpectSameSettings(LoadSettings(temp.Dir()), v);
  }
}

TEST(Settings, NameWithLineBreaksCannotInjectEntries) {
  TempDir temp;
  SettingsValues v = Sample();
  v.Ranks.RankNames[0] = "x\n[Rank]\nscore0=999999";
  v.Ranks.DefaultRankName = "y\r\nscore9=5\r\n[Position]";
  SaveSettings(temp.Dir(), v);
  const std::string text = ReadWholeFile(temp.Path("Kobaltix.ini"));
  EXPECT_EQ(text.find("\n[Rank]\n"), text.rfind("\n[Rank]\n"));  // one [Rank] line only
  EXPECT_EQ(text.find("\nscore0=999999"), std::string::npos);
  EXPECT_EQ(text.find("\nscore9=5"), std::string::npos);
  SettingsValues back = LoadSettings(temp.Dir());
  EXPECT_EQ(back.Ranks.RankNames[0], "x [Rank] score0=999999");
  EXPECT_EQ(back.Ranks.RankScores[0], 10);
  EXPECT_EQ(back.Ranks.RankScores[9], 19);
  EXPECT_EQ(back.Ranks.DefaultRankName, "y  score9=5  [Position]");
}

TEST(Settings, SavingWhatTheFileHoldsLeavesItUntouched) {
  TempDir temp;
  const std::string path = temp.Path("Kobaltix.ini");
  SaveSettings(temp.Dir(), Sample());
  const std::string before = ReadWholeFile(path) + "; note without newline";
  WriteWholeFile(path, before);
  kobaltix::testing::WriteLock lock(path);
  if (!lock.Holds()) GTEST_SKIP() << "no way to make a file read-only here";
  EXPECT_NO_THROW(SaveSettings(temp.Dir(), LoadSettings(temp.Dir())));
  EXPECT_EQ(ReadWholeFile(path), before);
  // A change still has to reach the file, and says so when it cannot.
  SettingsValues moved = Sample();
  moved.WindowLeft = 3;
  EXPECT_THROW(SaveSettings(temp.Dir(), moved), IniWriteError);
  EXPECT_EQ(ReadWholeFile(path), before);
}

TEST(Settings, FailedSaveNamesTheFile) {
  TempDir temp;
  const std::string missing = temp.Dir() + "gone/";
  try {
    SaveSettings(missing, Sample());
    ADD_FAILURE() << "saving into a missing folder should fail";
  } catch (const IniWriteError& e) {
    EXPECT_STREQ(e.what(), (missing + "Kobaltix.ini に書き込めません").c_str());
  }
}

// The file system lets the new file grow only part of the way: the save fails with the write error and
// leaves nothing of itself, not even the entries that would have fitted.
TEST(Settings, FailedSaveLeavesNoPartOfIt) {
  std::string whole;
  for (const std::string& line : SampleLines) whole += line + "\n";
  for (size_t room : {size_t{0}, size_t{1}, size_t{20}, whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE(room);
    TempDir temp;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap = old;
    cap.rlim_cur = room;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cap), 0);
    std::string message;
    try {
      SaveSettings(temp.Dir(), Sample());
    } catch (const IniWriteError& e) {
      message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message, temp.Path("Kobaltix.ini") + " に書き込めません");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Dir()), {}), 0);  // no file, no temp file
  }
}

// A settings file kept elsewhere and linked into the game's folder stays linked, and gets the new values.
TEST(Settings, SaveWritesThroughALinkedFile) {
  TempDir temp;
  std::filesystem::create_directories(temp.Path("mine"));
  std::filesystem::create_directories(temp.Path("game"));
  WriteWholeFile(temp.Path("mine/Kobaltix.ini"), "[Mine]\nkeep=1\n");
  ASSERT_EQ(::symlink("../mine/Kobaltix.ini", temp.Path("game/Kobaltix.ini").c_str()), 0);
  SaveSettings(temp.Path("game/"), Sample());
  struct stat st {};
  ASSERT_EQ(::lstat(temp.Path("game/Kobaltix.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ExpectSameSettings(LoadSettings(temp.Path("mine/")), Sample());
  EXPECT_EQ(ReadWholeFile(temp.Path("mine/Kobaltix.ini")).substr(0, 16), "[Mine]\nkeep=1\n[P");
}

TEST(Settings, SaveClearsTheLeftoversOfCutOffSaves) {
  TempDir temp;
  const std::string stale = temp.Path("Kobaltix.ini.tmp-4242-0");
  const std::string fresh = temp.Path("Kobaltix.ini.tmp-4243-0");
  WriteWholeFile(stale, "[Position]\n");
  WriteWholeFile(fresh, "[Position]\n");
  const timespec twoMinutesAgo[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), twoMinutesAgo, 0), 0);
  // Also when the save has nothing to change.
  SaveSettings(temp.Dir(), Sample());
  SaveSettings(temp.Dir(), Sample());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(fresh));  // perhaps another instance saving right now
  ExpectSameSettings(LoadSettings(temp.Dir()), Sample());
}

// A full disk: the file system takes only part of the new file. The save fails with the write error and
// the old file stays as it was. Run in a child, so that the size limit cannot touch the test's own files.
TEST(Settings, FullDiskLeavesTheOldFileWhole) {
  TempDir temp;
  SettingsValues old = Sample();
  SaveSettings(temp.Dir(), old);
  const std::string before = ReadWholeFile(temp.Path("Kobaltix.ini"));
  SettingsValues next = Sample();
  next.PictureFolder = "/" + std::string(500, 'n') + "/";
  const std::string expected = temp.Path("Kobaltix.ini") + " に書き込めません";

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap{};
    ::getrlimit(RLIMIT_FSIZE, &cap);
    cap.rlim_cur = before.size() / 2;  // the new file stops half-way through its first write
    if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) ::_exit(3);
    try {
      SaveSettings(temp.Dir(), next);
    } catch (const IniWriteError& e) {
      ::_exit(e.what() == expected && e.SystemError() == EFBIG ? 0 : 1);
    }
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: another error, 2: no error, 3: no size limit";
  EXPECT_EQ(ReadWholeFile(temp.Path("Kobaltix.ini")), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Dir()), {}), 1);
}

}  // namespace
