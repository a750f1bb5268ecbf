// A process killed at any moment of a save leaves the old settings file or the new one, each whole; in a
// folder that takes no new file, at worst the new bytes' first part over the old file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "SafeFileReplace.h"
#include "Settings.h"
#include "StoreTestFiles.h"

using namespace kobaltix;
using kobaltix::testing::ReadWholeFile;
using kobaltix::testing::TempDir;

namespace {

// Two sets that differ in every entry, with long texts so that each write takes a while.
SettingsValues Set(int which) {
  SettingsValues v;
  v.WindowTop = which == 0 ? 11 : -22;
  v.WindowLeft = which == 0 ? 33 : -44;
  v.PictureFolder = "/" + std::string(3000, which == 0 ? 'p' : 'q') + "/";
  for (int k = 0; k < RankEntryCount; ++k) {
    v.Ranks.RankNames[static_cast<size_t>(k)] = std::string(200, static_cast<char>((which == 0 ? 'a' : 'A') + k));
    v.Ranks.RankScores[static_cast<size_t>(k)] = (which == 0 ? 1000 : 2000) + k;
  }
  v.Ranks.DefaultRankName = which == 0 ? "zero" : "one";
  return v;
}

// A file the player keeps other things in, which each save has to carry over whole.
const std::string HandWritten =
    "; Kobaltix settings\r\n[Window]\r\nmaximized=1\r\n\r\n[Rank]\r\nname0=old\r\nextra=keep\r\n";

// True when text is what a save writing next over old in place, from the start, can leave: next's first
// bytes over the rest of old (the file not yet cut to next's length), or next's first bytes alone once they
// reach past old's end.
bool IsNewOverOld(const std::string& text, const std::string& old, const std::string& next) {
  size_t same = 0;  // how far text begins as next does
  while (same < text.size() && same < next.size() && text[same] == next[same]) ++same;
  if (text.size() <= next.size() && same == text.size() && text.size() >= old.size()) return true;
  if (text.size() != old.size()) return false;
  size_t oldFrom = text.size();  // from where text ends as old does
  while (oldFrom > 0 && text[oldFrom - 1] == old[oldFrom - 1]) --oldFrom;
  return oldFrom <= same;
}

// Saves the two sets in turn in a child and kills it at moments spread over a save; after each kill the
// file must be one that accept allows.
template <typename Accept>
void KillSavesAndCheck(bool inPlace, const Accept& accept) {
  TempDir temp;
  const std::string dir = temp.Dir();
  const std::string path = dir + "Kobaltix.ini";
  kobaltix::testing::WriteWholeFile(path, HandWritten);
  // Every file the save would create is refused, as in a chmod 555 folder: the save goes in place.
  if (inPlace) {
    SetSaveFaultInjector(
        [](SaveCall& call) { return call.Step == SaveStep::Open && (call.OpenFlags & O_CREAT) != 0 ? EACCES : 0; });
  }
  // One save's duration sets how far apart the kills are spread, so that they land all over a save.
  const auto start = std::chrono::steady_clock::now();
  SaveSettings(dir, Set(0));
  const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  // The only two whole files: one set saved whole, or the other.
  std::string whole[2];
  whole[0] = ReadWholeFile(path);
  SaveSettings(dir, Set(1));
  whole[1] = ReadWholeFile(path);
  ASSERT_NE(whole[0], whole[1]);
  SaveSettings(dir, Set(0));
  const int rounds = 20;

  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 1;; ++i) {
        try {
          SaveSettings(dir, Set(i % 2));
        } catch (...) {
          ::_exit(2);
        }
      }
    }
    // Spread over one and a half saves, so that kills land in every part of the first save and in the second.
    std::this_thread::sleep_for(saveTime * 3 * round / (2 * rounds) + std::chrono::microseconds(round * 37));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself";

    const std::string text = ReadWholeFile(path);
    EXPECT_TRUE(accept(text, whole)) << "a save was cut off inside the file:\n" << text;
    // The next child starts again from the first set's bytes. Not by a save: a save keeps the lines it does not
    // know, and an in-place kill may have left the old file's tail after the new bytes, which a save would carry
    // into every later file.
    kobaltix::testing::WriteWholeFile(path, whole[0]);
  }
  SetSaveFaultInjector(nullptr);
}

TEST(SettingsKill, KilledSaveLeavesTheOldFileOrTheNewOneWhole) {
  KillSavesAndCheck(false, [](const std::string& text, const std::string(&whole)[2]) {
    return text == whole[0] || text == whole[1];
  });
}

// In place, the file never becomes empty or shorter than the old one: the new bytes go over the old ones,
// and only then is the file cut to their length.
TEST(SettingsKill, KilledSaveInPlaceLeavesAtWorstTheNewBytesOverTheOld) {
  KillSavesAndCheck(true, [](const std::string& text, const std::string(&whole)[2]) {
    return text == whole[0] || text == whole[1] || IsNewOverOld(text, whole[0], whole[1]) ||
           IsNewOverOld(text, whole[1], whole[0]);
  });
}

}  // namespace
