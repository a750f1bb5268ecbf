// The INI layer: what reads give, how writes edit the file in place, encodings, and failed writes.
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>

#include "IniFile.h"
#include "StoreTestFiles.h"

using namespace kobaltix;
using kobaltix::testing::ReadWholeFile;
using kobaltix::testing::TempDir;
using kobaltix::testing::WriteLock;
using kobaltix::testing::WriteWholeFile;

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  std::string File(const std::string& text) {
    WriteWholeFile(Path, text);
    return Path;
  }
  TempDir Temp;
  const std::string Path = Temp.Path("test.ini");
};

TEST_F(IniFileTest, ReadsValuesAndFallsBackWhenAbsent) {
  IniFile ini(File("[A]\nkey=value\nempty=\n[B]\nother=1\n"));
  EXPECT_EQ(ini.ReadString("A", "key", "d"), "value");
  EXPECT_EQ(ini.ReadString("A", "empty", "d"), "");  // present but empty: not the default
  EXPECT_EQ(ini.ReadString("A", "missing", "d"), "d");
  EXPECT_EQ(ini.ReadString("C", "key", "d"), "d");
  EXPECT_EQ(ini.ReadString("B", "key", "d"), "d");  // keys belong to their own section only

  IniFile none(Temp.Path("absent.ini"));
  EXPECT_EQ(none.ReadString("A", "key", "d"), "d");
  EXPECT_EQ(none.ReadInteger("A", "key", -3), -3);
  EXPECT_FALSE(std::filesystem::exists(Temp.Path("absent.ini")));  // reading creates nothing
}

TEST_F(IniFileTest, IntegerParsing) {
  struct Case {
    const char* value;
    int32_t expected;
  };
  // Blanks around a value are dropped, a leading "+" is allowed; anything else that is not a whole
  // 32-bit decimal gives the default (here 42).
  const Case cases[] = {
      {"100", 100},
      {"-5", -5},
      {"letters", 42},
      {"", 42},
      {"2147483648", 42},
      {"  7", 7},
      {"7  ", 7},
      {"+7", 7},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483649", 42},
      {"007", 7},
      {"7x", 42},
      {"1 2", 42},
      {"0x10", 42},
      {"+-5", 42},
      {"-", 42},
      {"+", 42},
      {"99999999999999999999", 42},
      {"1.5", 42},
  };
  std::string text = "[N]\n";
  for (size_t i = 0; i < std::size(cases); ++i) text += "k" + std::to_string(i) + "=" + cases[i].value + "\n";
  IniFile ini(File(text));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ini.ReadInteger("N", "k" + std::to_string(i), 42), cases[i].expected) << '"' << cases[i].value << '"';
  }
}

TEST_F(IniFileTest, NamesIgnoreCaseAndBlanksValuesLoseOuterBlanks) {
  IniFile ini(File("[ Rank ]\n  Name0 =  Alice Smith \r\nSCORE0\t=\t12\n"));
  EXPECT_EQ(ini.ReadString("rank", "name0", "d"), "Alice Smith");
  EXPECT_EQ(ini.ReadString("RANK", "NAME0", "d"), "Alice Smith");
  EXPECT_EQ(ini.ReadInteger("Rank", "score0", 0), 12);
  // A key is matched whole: "name" is not "name0", "name0x" is not "name0".
  EXPECT_EQ(ini.ReadString("Rank", "name", "d"), "d");
}

TEST_F(IniFileTest, FirstDuplicateWinsForReadingAndWriting) {
  IniFile ini(File("[S]\nk=first\nk=second\n[S]\nk=third\nj=only-here\n"));
  EXPECT_EQ(ini.ReadString("S", "k", "d"), "first");
  EXPECT_EQ(ini.ReadString("S", "j", "d"), "d");  // the second [S] is not searched
  ini.WriteString("S", "k", "new");
  ini.WriteString("S", "j", "added");
  EXPECT_EQ(ReadWholeFile(Path), "[S]\nk=new\nk=second\nj=added\n[S]\nk=third\nj=only-here\n");
}

TEST_F(IniFileTest, WriteReplacesInPlaceAndKeepsEverythingElse) {
  const std::string before =
      "; kept comment\n"
      "[Position]\n"
      "xpos = 5\n"
      "# another comment\n"
      "ypos=6\n"
      "\n"
      "[Unknown]\n"
      "foo=bar\n"
      "garbage line without equals\n"
      "\n"
      "[Rank]\n"
      "name0=old\n";
  IniFile ini(File(before));
  ini.WriteInteger("Position", "xpos", 100);
  ini.WriteString("Rank", "name0", "new");
  EXPECT_EQ(ReadWholeFile(Path),
            "; kept comment\n"
            "[Position]\n"
            "xpos = 100\n"
            "# another comment\n"
            "ypos=6\n"
            "\n"
            "[Unknown]\n"
            "foo=bar\n"
            "garbage line without equals\n"
            "\n"
            "[Rank]\n"
            "name0=new\n");
}

TEST_F(IniFileTest, MissingKeyGoesToEndOfItsSectionMissingSectionToEndOfFile) {
  IniFile ini(File("[Position]\nxpos=1\n\n\n[Folder]\npict=/p/\n[Tail]\nz=9"));
  ini.WriteInteger("Position", "ypos", 2);
  ini.WriteString("Folder", "extra", "e");
  ini.WriteString("Rank", "name0", "n");
  ini.WriteString("Tail", "y", "8");  // the last line had no newline
  EXPECT_EQ(ReadWholeFile(Path),
            "[Position]\nxpos=1\nypos=2\n\n\n[Folder]\npict=/p/\nextra=e\n[Tail]\nz=9\ny=8\n[Rank]\nname0=n\n");
}

TEST_F(IniFileTest, CreatesTheFileWhenAbsent) {
  IniFile ini(Path);
  ini.WriteInteger("A", "x", -7);
  EXPECT_EQ(ReadWholeFile(Path), "[A]\nx=-7\n");
  ini.WriteString("B", "y", "text");
  EXPECT_EQ(ReadWholeFile(Path), "[A]\nx=-7\n[B]\ny=text\n");
}

TEST_F(IniFileTest, EachWriteIsInTheFileBeforeTheNext) {
  IniFile ini(Path);
  ini.WriteInteger("A", "x", 1);
  IniFile reader(Path);
  EXPECT_EQ(reader.ReadInteger("A", "x", 0), 1);
  ini.WriteInteger("A", "y", 2);
  IniFile reader2(Path);
  EXPECT_EQ(reader2.ReadInteger("A", "x", 0), 1);
  EXPECT_EQ(reader2.ReadInteger("A", "y", 0), 2);
}

TEST_F(IniFileTest, SetChangesOnlyMemoryUntilCommitWritesAllAtOnce) {
  const std::string before = "[A]\nx=1\n";
  IniFile ini(File(before));
  ini.SetInteger("A", "x", 2);
  ini.SetString("A", "y", "new key");
  ini.SetString("B", "z", "new section");
  EXPECT_EQ(ReadWholeFile(Path), before);
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 2);
  EXPECT_EQ(ini.ReadString("B", "z", ""), "new section");
  ini.Commit();
  EXPECT_EQ(ReadWholeFile(Path), "[A]\nx=2\ny=new key\n[B]\nz=new section\n");
  // Nothing left to write: a file that cannot be written is no error then.
  ini.SetInteger("A", "x", 2);
  WriteLock lock(Path);
  if (!lock.Holds()) GTEST_SKIP() << "no way to make a file read-only here";
  EXPECT_NO_THROW(ini.Commit());
}

TEST_F(IniFileTest, CrLfFileStaysCrLfAndBomIsKept) {
  IniFile ini(File("\xEF\xBB\xBF[A]\r\nx=1\r\n; note\r\n"));
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
  ini.WriteInteger("A", "x", 2);
  ini.WriteInteger("B", "y", 3);
  EXPECT_EQ(ReadWholeFile(Path), "\xEF\xBB\xBF[A]\r\nx=2\r\n; note\r\n[B]\r\ny=3\r\n");
  IniFile again(Path);
  EXPECT_EQ(again.ReadInteger("A", "x", 0), 2);  // the mark does not hide the first section
}

// The first line's ending alone decides how the file is written back; the bytes are written out by hand.
TEST_F(IniFileTest, TheFirstLineEndingDecidesTheWholeFilesEndings) {
  struct Case {
    const char* Label;
    std::string Before;
    std::string After;  // once x=2 is written
  };
  const Case cases[] = {
      {"LF first, CR LF later", "[A]\nx=1\r\n; note\r\n[B]\ny=1\r\n", "[A]\nx=2\n; note\n[B]\ny=1\n"},
      {"LF first, every other line CR LF", "; top\n[A]\r\nx=1\r\n", "; top\n[A]\nx=2\n"},
      {"CR LF first, LF later", "[A]\r\nx=1\n; note\n", "[A]\r\nx=2\r\n; note\r\n"},
      {"an empty first line ending in CR LF", "\r\n[A]\nx=1\n", "\r\n[A]\r\nx=2\r\n"},
      {"a lone CR ends no line", "[A]\rq=0\nx=1\r\n", "[A]\rq=0\nx=2\n"},
      {"a last line that ends in CR without LF", "[A]\r", "[A]\nx=2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    IniFile ini(File(c.Before));
    ini.WriteInteger("A", "x", 2);
    EXPECT_EQ(ReadWholeFile(Path), c.After);
  }
}

TEST_F(IniFileTest, LineBreaksInValuesCannotAddLines) {
  IniFile ini(File("[Rank]\nname0=a\nscore0=5\n"));
  ini.WriteString("Rank", "name0", "evil\n[Rank]\r\nscore0=999999\rname1=x");
  ini.WriteString("Rank", "name1", "\n");
  EXPECT_EQ(ReadWholeFile(Path), "[Rank]\nname0=evil [Rank]  score0=999999 name1=x\nscore0=5\nname1= \n");
  IniFile again(Path);
  EXPECT_EQ(again.ReadInteger("Rank", "score0", 0), 5);
  EXPECT_EQ(again.ReadString("Rank", "name1", "d"), "");
}

TEST_F(IniFileTest, Cp932ValuesAreDecodedUtf8KeptAsIs) {
  // 山田, ソフト表示 (trail bytes 0x5C, the backslash), half-width ﾃｽﾄ (starts like UTF-8 "ý"),
  // a lead byte cut off at the end, and bytes that are neither encoding.
  IniFile ini(
      File("[Rank]\n"
           "name0=\x8E\x52\x93\x63\n"
           "name1=\x83\x5C\x83\x74\x83\x67\x95\x5C\x8E\xA6\n"
           "name2=\xC3\xBD\xC4\n"
           "name3=ab\x82\n"
           "name4=\xFF\xFD\n"
           "name5=山田 ok\n"));
  EXPECT_EQ(ini.ReadString("Rank", "name0", ""), "山田");
  EXPECT_EQ(ini.ReadString("Rank", "name1", ""), "ソフト表示");
  EXPECT_EQ(ini.ReadString("Rank", "name2", ""), "ﾃｽﾄ");
  EXPECT_EQ(ini.ReadString("Rank", "name3", ""), "ab\xEF\xBF\xBD");
  EXPECT_EQ(ini.ReadString("Rank", "name4", ""), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(ini.ReadString("Rank", "name5", ""), "山田 ok");
}

// The text in another character set, by iconv.
std::string Converted(const std::string& utf8, const char* charset) {
  iconv_t cd = ::iconv_open(charset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "iconv cannot make " + std::string(charset);
  std::string in = utf8;
  std::string out(utf8.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t rc = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  ::iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return "iconv failed on " + utf8;
  out.resize(out.size() - outLeft);
  return out;
}

// One file in each character set a player's file can come in: read alike, and edited in its own set (a CP932
// file takes its new lines in UTF-8, as the game has always written).
TEST_F(IniFileTest, EachCharacterSetReadsAlikeAndKeepsItsForm) {
  struct Charset {
    const char* Name;  // for iconv
    std::string Mark;
    bool NewLinesInIt;
  };
  const Charset charsets[] = {
      {"UTF-8", "", true},
      {"UTF-8", "\xEF\xBB\xBF", true},
      {"CP932", "", false},
      {"UTF-16LE", "\xFF\xFE", true},
      {"UTF-16BE", "\xFE\xFF", true},
  };
  // Notepad's line ends; the second name's trail bytes in CP932 are backslashes.
  const std::vector<std::string> before = {"[Rank]",     "name0=山田", "name1=ソフト表示", "score0=12",
                                           "; コメント", "[Other]",    "keep = ﾃｽﾄ "};
  const std::vector<std::pair<std::string, bool>> after = {
      {"[Rank]", false},      {"name0=ミオ", true},  {"name1=ソフト表示", false},
      {"score0=12", false},   {"; コメント", false}, {"[Other]", false},
      {"keep = ﾃｽﾄ ", false}, {"[Added]", true},     {"x=表", true}};
  for (const Charset& charset : charsets) {
    SCOPED_TRACE(std::string(charset.Name) + (charset.Mark.empty() ? "" : " with its mark"));
    std::string file = charset.Mark;
    for (const std::string& line : before) file += Converted(line + "\r\n", charset.Name);
    IniFile ini(File(file));
    EXPECT_EQ(ini.ReadString("Rank", "name0", ""), "山田");
    EXPECT_EQ(ini.ReadString("Rank", "name1", ""), "ソフト表示");
    EXPECT_EQ(ini.ReadInteger("Rank", "score0", 0), 12);
    EXPECT_EQ(ini.ReadString("Other", "keep", ""), "ﾃｽﾄ");

    ini.WriteString("Rank", "name0", "ミオ");
    ini.WriteString("Added", "x", "表");
    std::string expected = charset.Mark;
    for (const auto& [line, isNew] : after) {
      expected += Converted(line + "\r\n", isNew && !charset.NewLinesInIt ? "UTF-8" : charset.Name);
    }
    EXPECT_EQ(ReadWholeFile(Path), expected);
    IniFile again(Path);
    EXPECT_EQ(again.ReadString("Rank", "name0", ""), "ミオ");
    EXPECT_EQ(again.ReadString("Rank", "name1", ""), "ソフト表示");
    EXPECT_EQ(again.ReadString("Added", "x", ""), "表");
  }
}

// UTF-16 files cut short, with lone surrogates, with nothing but their mark, or with UTF-8 entries after the
// UTF-16 text (left by games that could not read the file): each reads what it can, and a write adds its
// lines without changing or dropping one byte of the rest.
TEST_F(IniFileTest, DamagedUtf16FilesLoseNothing) {
  using kobaltix::testing::Utf16Bytes;
  struct Case {
    const char* Label;
    bool BigEndian;
    std::u16string Units;                                    // after the mark; ends with a line end
    std::string Tail;                                        // bytes after the units
    std::vector<std::pair<std::string, std::string>> Reads;  // key in [A] and the value it reads
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"the mark alone", false, u"", "", {{"k", "(none)"}}},
      {"the mark alone, big-endian", true, u"", "", {{"k", "(none)"}}},
      {"an odd byte at the end", false, u"[A]\nk=v\n", "\x41", {{"k", "v"}}},
      {"cut inside a unit, big-endian", true, u"[A]\r\nk=v\r\n", std::string(1, '\0'), {{"k", "v"}}},
      {"lone surrogates",
       false,
       u"[A]\nk=\xD800"
       u"a\xDC00\nj=\xD83D\n",
       "",
       {{"k", fffd + "a" + fffd}, {"j", fffd}}},
      {"lone surrogates, big-endian", true, u"[A]\nk=\xDBFF\xDBFF\n", "\x12", {{"k", fffd + fffd}}},
      {"UTF-8 entries after the text", false, u"[A]\r\nk=5\r\n", "[A]\nk=0\n", {{"k", "5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string mark = c.BigEndian ? "\xFE\xFF" : "\xFF\xFE";
    const std::string file = mark + Utf16Bytes(c.Units, c.BigEndian) + c.Tail;
    for (int round = 0; round < 2; ++round) {  // a file once written reads the same
      IniFile ini(round == 0 ? File(file) : Path);
      for (const auto& [key, value] : c.Reads) EXPECT_EQ(ini.ReadString("A", key, "(none)"), value) << key;
    }
    IniFile ini(Path);
    ini.WriteInteger("Z", "x", 1);
    const std::u16string eol = c.Units.find(u'\r') == std::u16string::npos ? u"\n" : u"\r\n";
    std::string expected = mark + Utf16Bytes(c.Units, c.BigEndian);
    // UTF-8 bytes after the text decode to one line of other characters, which gets its line end.
    if (c.Tail.size() > 1) expected += c.Tail + Utf16Bytes(eol, c.BigEndian);
    expected += Utf16Bytes(u"[Z]" + eol + u"x=1" + eol, c.BigEndian);
    if (c.Tail.size() == 1) expected += c.Tail;
    EXPECT_EQ(ReadWholeFile(Path), expected);
  }
}

TEST_F(IniFileTest, HugeLinesAndFilesStayIntact) {
  const std::string longLine = "blob=" + std::string(1 << 20, 'x');
  std::string filler = "[Filler]\n";
  for (int i = 0; i < 100000; ++i) filler += "f" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  const std::string before = "[Big]\n" + longLine + "\n" + filler + "[Rank]\nscore0=1\n";
  IniFile ini(File(before));
  EXPECT_EQ(ini.ReadString("Big", "blob", "").size(), size_t{1} << 20);
  EXPECT_EQ(ini.ReadInteger("Filler", "f99999", 0), 99999);
  ini.WriteInteger("Rank", "score0", 2);
  ini.WriteString("Rank", "name0", std::string(1 << 20, 'n'));
  EXPECT_EQ(ReadWholeFile(Path),
            "[Big]\n" + longLine + "\n" + filler + "[Rank]\nscore0=2\nname0=" + std::string(1 << 20, 'n') + "\n");
}

TEST_F(IniFileTest, WriteKeepsTheFilesPermissions) {
  File("[A]\nx=1\n");
  ASSERT_EQ(::chmod(Path.c_str(), 0640), 0);
  IniFile ini(Path);
  ini.WriteInteger("A", "x", 2);
  struct stat st {};
  ASSERT_EQ(::stat(Path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// --- Writes that cannot be carried out ---

void ExpectWriteError(IniFile& ini, const std::string& path) {
  try {
    ini.WriteInteger("A", "x", 2);
    ADD_FAILURE() << "the write should have failed";
  } catch (const IniWriteError& e) {
    EXPECT_STREQ(e.what(), (path + " に書き込めません").c_str());
    EXPECT_EQ(e.Path(), path);
  }
}

TEST_F(IniFileTest, MissingFolderFails) {
  const std::string path = Temp.Path("no-such-folder/test.ini");
  IniFile ini(path);
  ExpectWriteError(ini, path);
  EXPECT_FALSE(std::filesystem::exists(Temp.Path("no-such-folder")));
}

TEST_F(IniFileTest, FolderInPlaceOfTheFileFails) {
  std::filesystem::create_directory(Path);
  IniFile ini(Path);
  EXPECT_EQ(ini.ReadInteger("A", "x", 5), 5);
  ExpectWriteError(ini, Path);
  EXPECT_TRUE(std::filesystem::is_directory(Path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Temp.Dir()), {}), 1);  // no temp file left
}

TEST_F(IniFileTest, FileThatCannotBeReadIsNeverReplaced) {
  // A pipe in the file's place: reading must neither hang nor pretend the file is empty and overwrite it.
  ASSERT_EQ(::mkfifo(Path.c_str(), 0600), 0);
  IniFile ini(Path);
  EXPECT_EQ(ini.ReadString("A", "x", "d"), "d");
  ExpectWriteError(ini, Path);
  struct stat st {};
  ASSERT_EQ(::lstat(Path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(IniFileTest, ReadOnlyFileFailsAndStaysWhole) {
  const std::string before = "[A]\nx=1\n[Other]\nkeep=me\n";
  File(before);
  WriteLock lock(Path);
  if (!lock.Holds()) GTEST_SKIP() << "no way to make a file read-only here";
  IniFile ini(Path);
  ExpectWriteError(ini, Path);
  EXPECT_EQ(ReadWholeFile(Path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Temp.Dir()), {}), 1);
}

TEST_F(IniFileTest, ReadOnlyFolderWritesTheWritableFileInPlace) {
  File("[A]\nx=1\n[Other]\nkeep=me\n");
  WriteLock lock(Temp.Dir());
  if (!lock.Holds()) GTEST_SKIP() << "no way to make a folder read-only here";
  IniFile ini(Path);
  ini.WriteInteger("A", "x", 2);
  ini.WriteInteger("B", "y", 3);
  EXPECT_EQ(ReadWholeFile(Path), "[A]\nx=2\n[Other]\nkeep=me\n[B]\ny=3\n");
}

TEST_F(IniFileTest, ReadOnlyFolderWithoutTheFileFails) {
  WriteLock lock(Temp.Dir());
  if (!lock.Holds()) GTEST_SKIP() << "no way to make a folder read-only here";
  IniFile ini(Path);
  ExpectWriteError(ini, Path);
  EXPECT_FALSE(std::filesystem::exists(Path));
}

TEST_F(IniFileTest, FailedWriteLeavesTheObjectMatchingTheFile) {
  File("[A]\nx=1\n");
  IniFile ini(Path);
  {
    WriteLock lock(Path);
    if (!lock.Holds()) GTEST_SKIP() << "no way to make a file read-only here";
    ExpectWriteError(ini, Path);                                 // replacing a value
    EXPECT_THROW(ini.WriteInteger("A", "y", 1), IniWriteError);  // adding a key
    EXPECT_THROW(ini.WriteInteger("B", "z", 1), IniWriteError);  // adding a section
  }
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
  EXPECT_EQ(ini.ReadInteger("A", "y", 0), 0);
  ini.WriteInteger("C", "w", 4);
  EXPECT_EQ(ReadWholeFile(Path), "[A]\nx=1\n[C]\nw=4\n");
}

TEST_F(IniFileTest, FailedCommitTakesBackEveryChange) {
  const std::string before = "[A]\nx=1\nq=0\n\n[C]\n";
  IniFile ini(File(before));
  {
    WriteLock lock(Path);
    if (!lock.Holds()) GTEST_SKIP() << "no way to make a file read-only here";
    ini.SetInteger("A", "x", 2);  // replaced
    ini.SetInteger("A", "y", 3);  // added to a section
    ini.SetInteger("B", "z", 4);  // a new section
    ini.SetInteger("B", "w", 5);  // added to the new section
    ini.SetInteger("A", "x", 6);  // replaced again
    ini.SetInteger("C", "v", 7);  // added to the last section
    EXPECT_THROW(ini.Commit(), IniWriteError);
  }
  EXPECT_EQ(ReadWholeFile(Path), before);
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
  EXPECT_EQ(ini.ReadInteger("A", "y", 0), 0);
  EXPECT_EQ(ini.ReadInteger("B", "z", 0), 0);
  EXPECT_EQ(ini.ReadInteger("C", "v", 0), 0);
  ini.SetInteger("A", "q", 8);
  ini.Commit();
  EXPECT_EQ(ReadWholeFile(Path), "[A]\nx=1\nq=8\n\n[C]\n");
}

}  // namespace
