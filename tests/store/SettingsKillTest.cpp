// A process killed at any moment of a save leaves a complete settings file: no torn or empty writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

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

// The 24 entries in writing order, each as 0 or 1 for the set it matches, or -1 for neither.
std::vector<int> EntrySources(const SettingsValues& v) {
  const SettingsValues sets[2] = {Set(0), Set(1)};
  auto source = [&](auto get) {
    for (int s = 0; s < 2; ++s) {
      if (get(v) == get(sets[s])) return s;
    }
    return -1;
  };
  std::vector<int> out;
  out.push_back(source([](const SettingsValues& x) { return std::to_string(x.WindowTop); }));
  out.push_back(source([](const SettingsValues& x) { return std::to_string(x.WindowLeft); }));
  out.push_back(source([](const SettingsValues& x) { return x.PictureFolder; }));
  for (size_t k = 0; k < RankEntryCount; ++k) {
    out.push_back(source([k](const SettingsValues& x) { return x.Ranks.RankNames[k]; }));
    out.push_back(source([k](const SettingsValues& x) { return std::to_string(x.Ranks.RankScores[k]); }));
  }
  out.push_back(source([](const SettingsValues& x) { return x.Ranks.DefaultRankName; }));
  return out;
}

TEST(SettingsKill, KilledSaveLeavesAWholeFile) {
  TempDir temp;
  const std::string dir = temp.Dir();
  // One save's duration sets how far apart the kills are spread, so that they land all over a save.
  const auto start = std::chrono::steady_clock::now();
  SaveSettings(dir, Set(0));
  const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  const size_t lineCount = 27;  // three section lines and 24 entries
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

    const std::string text = ReadWholeFile(dir + "Kobaltix.ini");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), lineCount);
    // Every entry comes from one of the two sets, and the file is the start of one save over the end of
    // the one before it: the newer set up to some entry, the older one after it.
    const std::vector<int> sources = EntrySources(LoadSettings(dir));
    int changes = 0;
    for (size_t e = 0; e < sources.size(); ++e) {
      EXPECT_NE(sources[e], -1) << "entry " << e;
      if (e > 0 && sources[e] != sources[e - 1]) ++changes;
    }
    EXPECT_LE(changes, 1);
    // The next child starts again from a file that holds the first set whole.
    SaveSettings(dir, Set(0));
  }
}

}  // namespace
