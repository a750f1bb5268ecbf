// Whole-file replacement: writing through symbolic links, and clearing the leftovers of cut-off saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

#include "SafeFileReplace.h"
#include "StoreTestFiles.h"

using namespace kobaltix;
using kobaltix::testing::ReadWholeFile;
using kobaltix::testing::TempDir;
using kobaltix::testing::WriteWholeFile;
namespace fs = std::filesystem;

namespace {

// Hands ReplaceFileSafely a callback that writes all of text to the descriptor it receives. The
// result is 0 on success, otherwise an errno value such as the ENOENT and ELOOP expected below.
int Replace(const std::string& path, const std::string& text) {
  return ReplaceFileSafely(path, [&](int fd) { return WriteAllBytes(fd, text); });
}

// Counts the folder's direct entries, links and subfolders included, without descending; a
// default-constructed iterator marks the end.
size_t EntryCount(const std::string& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
}

// Uses lstat so that the link itself is examined: a dangling or looping link still counts as one,
// while a missing path gives false.
bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Sets a path's modification time (not following a link) to secondsAgo before now.
void Age(const std::string& path, time_t secondsAgo) {
  // utimensat takes the access time first and the modification time second.
  const timespec times[2] = {{std::time(nullptr) - secondsAgo, 0}, {std::time(nullptr) - secondsAgo, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(SafeFileReplace, WritesThroughLinksAndKeepsThem) {
  struct Case {
    const char* Label;
    const char* LinkText;  // what the link in the game's folder holds; "own/" is another folder
  };
  // A null LinkText stands for the target's absolute path, which is known only once the case has
  // its temporary folder. Relative texts resolve from the link's folder, so from game/ the third
  // one climbs out and comes back to game/own/real.ini.
  const Case cases[] = {
      {"absolute", nullptr}, {"relative", "own/real.ini"}, {"relative with ..", "../game/own/real.ini"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    TempDir temp;
    fs::create_directories(temp.Path("game/own"));
    const std::string target = temp.Path("game/own/real.ini");
    const std::string link = temp.Path("game/Kobaltix.ini");
    WriteWholeFile(target, "old\n");
    // 0640 is set explicitly so that the check after the replacement can tell whether the new file
    // took over the old one's mode.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(::symlink(c.LinkText != nullptr ? c.LinkText : target.c_str(), link.c_str()), 0);

    ASSERT_EQ(Replace(link, "new\n"), 0);
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(ReadWholeFile(target), "new\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode and leaves the permission and special bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The temporary file was made beside the target and renamed onto it; nothing is left in either folder.
    EXPECT_EQ(EntryCount(temp.Path("game")), 2u);
    EXPECT_EQ(EntryCount(temp.Path("game/own")), 1u);
  }
}

TEST(SafeFileReplace, FollowsAChainOfLinks) {
  TempDir temp;
  WriteWholeFile(temp.Path("real.ini"), "old\n");
  ASSERT_EQ(::symlink("real.ini", temp.Path("second").c_str()), 0);
  // The path is now Kobaltix.ini -> second -> real.ini. Stopping after one step would replace the
  // link "second" with a plain file.
  ASSERT_EQ(::symlink("second", temp.Path("Kobaltix.ini").c_str()), 0);
  ASSERT_EQ(Replace(temp.Path("Kobaltix.ini"), "new\n"), 0);
  EXPECT_TRUE(IsLink(temp.Path("Kobaltix.ini")));
  EXPECT_TRUE(IsLink(temp.Path("second")));
  EXPECT_EQ(ReadWholeFile(temp.Path("real.ini")), "new\n");
}

TEST(SafeFileReplace, ADanglingLinkGetsItsTargetCreated) {
  TempDir temp;
  fs::create_directory(temp.Path("own"));
  ASSERT_EQ(::symlink("own/real.ini", temp.Path("Kobaltix.ini").c_str()), 0);
  ASSERT_EQ(Replace(temp.Path("Kobaltix.ini"), "new\n"), 0);
  EXPECT_TRUE(IsLink(temp.Path("Kobaltix.ini")));
  EXPECT_EQ(ReadWholeFile(temp.Path("own/real.ini")), "new\n");

  // A link into a folder that does not exist cannot be written, and stays as it was.
  ASSERT_EQ(::symlink("nowhere/real.ini", temp.Path("other.ini").c_str()), 0);
  EXPECT_EQ(Replace(temp.Path("other.ini"), "new\n"), ENOENT);
  EXPECT_TRUE(IsLink(temp.Path("other.ini")));
}

TEST(SafeFileReplace, ALoopOfLinksFailsAndChangesNothing) {
  TempDir temp;
  ASSERT_EQ(::symlink("b", temp.Path("a").c_str()), 0);
  ASSERT_EQ(::symlink("a", temp.Path("b").c_str()), 0);
  // a leads to b and b back to a, so no real file is ever reached.
  EXPECT_EQ(Replace(temp.Path("a"), "new\n"), ELOOP);
  EXPECT_TRUE(IsLink(temp.Path("a")));
  EXPECT_TRUE(IsLink(temp.Path("b")));
  // Just the two links remain, so the failed call left no temporary file either.
  EXPECT_EQ(EntryCount(temp.Dir()), 2u);
}

// Every way to the same settings file names it alike: through links to it and to its folders, with "..",
// from the current folder, and before the file or its folders exist.
TEST(SafeFileReplace, ReplacedFilePathIsTheSameForEveryWayToTheFile) {
  TempDir temp;
  fs::create_directories(temp.Path("game/own"));
  WriteWholeFile(temp.Path("game/own/real.ini"), "[A]\n");
  ASSERT_EQ(::symlink("own/real.ini", temp.Path("game/Kobaltix.ini").c_str()), 0);
  ASSERT_EQ(::symlink("game", temp.Path("shortcut").c_str()), 0);
  ASSERT_EQ(::symlink("own/later.ini", temp.Path("game/dangling.ini").c_str()), 0);
  const std::string root = fs::canonical(temp.Dir()).string();

  const std::string real = root + "/game/own/real.ini";
  EXPECT_EQ(ReplacedFilePath(temp.Path("game/own/real.ini")), real);
  EXPECT_EQ(ReplacedFilePath(temp.Path("game/Kobaltix.ini")), real);
  EXPECT_EQ(ReplacedFilePath(temp.Path("shortcut/own/../Kobaltix.ini")), real);
  EXPECT_EQ(ReplacedFilePath(temp.Path("game/dangling.ini")), root + "/game/own/later.ini");
  // An installed game's first run: neither the file nor its folder exists yet.
  EXPECT_EQ(ReplacedFilePath(temp.Path("shortcut/config/kobaltix/Kobaltix.ini")),
            root + "/game/config/kobaltix/Kobaltix.ini");

  const fs::path before = fs::current_path();
  fs::current_path(temp.Path("game"));
  EXPECT_EQ(ReplacedFilePath("Kobaltix.ini"), real);
  EXPECT_EQ(ReplacedFilePath("./own/../own/real.ini"), real);
  fs::current_path(before);
}

TEST(SafeFileReplace, RemovesOnlyItsOwnLeftoversOlderThanAMinute) {
  struct Case {
    const char* Name;
    time_t SecondsOld;
    bool Removed;
  };
  // The names to be removed are the settings file's name, ".tmp-", digits, "-" and digits, with
  // nothing after. Ages of 120 seconds and 400 days lie past the one-minute limit; 0 and 30
  // seconds do not.
  const Case cases[] = {
      {"Kobaltix.ini.tmp-123-0", 120, true},   {"Kobaltix.ini.tmp-4194304-99", 3600 * 24 * 400, true},
      {"Kobaltix.ini.tmp-124-0", 0, false},  // maybe a save running in another instance
      {"Kobaltix.ini.tmp-125-1", 30, false},   {"Kobaltix.ini.tmp-x-0", 120, false},  // not a name the game gives
      {"Kobaltix.ini.tmp-12", 120, false},     {"Kobaltix.ini.tmp-12-", 120, false},
      {"Kobaltix.ini.tmp-12-3x", 120, false},  {"Kobaltix.ini.bak", 120, false},
      {"Other.ini.tmp-123-0", 120, false},  // another file's
      {"xKobaltix.ini.tmp-123-0", 120, false},
  };
  TempDir temp;
  WriteWholeFile(temp.Path("Kobaltix.ini"), "[A]\n");
  for (const Case& c : cases) {
    WriteWholeFile(temp.Path(c.Name), "left over");
    // Ageing has to follow the write, which sets the modification time to now.
    Age(temp.Path(c.Name), c.SecondsOld);
  }
  // A folder and a link with the game's pattern are not its own files either.
  fs::create_directory(temp.Path("Kobaltix.ini.tmp-200-0"));
  // With a matching name and enough age, only being a folder keeps this entry.
  Age(temp.Path("Kobaltix.ini.tmp-200-0"), 120);
  // The link points at an existing regular file that is also 120 seconds old, so a check that
  // followed links would take it for a leftover.
  ASSERT_EQ(::symlink("Other.ini.tmp-123-0", temp.Path("Kobaltix.ini.tmp-201-0").c_str()), 0);
  Age(temp.Path("Kobaltix.ini.tmp-201-0"), 120);

  RemoveStaleReplaceFiles(temp.Path("Kobaltix.ini"));
  for (const Case& c : cases) EXPECT_EQ(fs::exists(temp.Path(c.Name)), !c.Removed) << c.Name;
  EXPECT_TRUE(fs::is_directory(temp.Path("Kobaltix.ini.tmp-200-0")));
  EXPECT_TRUE(IsLink(temp.Path("Kobaltix.ini.tmp-201-0")));
  EXPECT_EQ(ReadWholeFile(temp.Path("Kobaltix.ini")), "[A]\n");
}

TEST(SafeFileReplace, LeftoversAreLookedForBesideTheLinkAndItsTarget) {
  TempDir temp;
  fs::create_directory(temp.Path("own"));
  WriteWholeFile(temp.Path("own/real.ini"), "[A]\n");
  ASSERT_EQ(::symlink("own/real.ini", temp.Path("Kobaltix.ini").c_str()), 0);
  // Each leftover carries the name of the file it lies beside: real.ini at the target,
  // Kobaltix.ini at the link. Finding both takes a search of two folders with two different name
  // prefixes.
  for (const char* name : {"own/real.ini.tmp-1-0", "Kobaltix.ini.tmp-1-0"}) {
    WriteWholeFile(temp.Path(name), "left over");
    Age(temp.Path(name), 120);
  }
  RemoveStaleReplaceFiles(temp.Path("Kobaltix.ini"));
  EXPECT_FALSE(fs::exists(temp.Path("own/real.ini.tmp-1-0")));
  EXPECT_FALSE(fs::exists(temp.Path("Kobaltix.ini.tmp-1-0")));
  EXPECT_TRUE(IsLink(temp.Path("Kobaltix.ini")));
  EXPECT_EQ(ReadWholeFile(temp.Path("own/real.ini")), "[A]\n");
}

}  // namespace
