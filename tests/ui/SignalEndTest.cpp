// SIGTERM, SIGINT and SIGHUP against the real kobaltix executable on the offscreen platform: the run ends in
// order and Kobaltix.ini is written, keeping what it held. SIGQUIT keeps its default, and a SIGHUP that the
// starter ignores (nohup) stays ignored.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "GameProcess.h"
#include "TempFolder.h"

namespace kobaltix::testing {
namespace {

namespace fs = std::filesystem;

class SignalEnd : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(BuiltGameFolder() / "kobaltix")) << BuiltGameFolder();
    CopyGameFolder(Work / "game");
  }

  // Starts the game, waits until it catches the signals, sends signal, and returns its exit status. check
  // runs on the process while it waits.
  int RunAndSignal(int signal, bool hangUpIgnored = false, const std::function<void(pid_t)>& check = {}) {
    const pid_t pid = StartGame(Work / "game", {Work / "home", Work / "home", std::nullopt, hangUpIgnored});
    EXPECT_GT(pid, 0);
    const bool ready = WaitUntilRunning(pid);
    EXPECT_TRUE(ready) << "the game never installed its signal handlers";
    if (ready && check) check(pid);
    ::kill(pid, ready ? signal : SIGKILL);
    const std::optional<int> status = WaitForEnd(pid);
    EXPECT_TRUE(status.has_value()) << "the game did not end after the signal";
    return status.value_or(0);
  }

  test::TempFolder Folder;
  const fs::path Work = Folder.Path();
};

TEST_P(SignalEnd, EndsInOrderAndWritesTheSettings) {
  const fs::path ini = Work / "game" / "Kobaltix.ini";
  // A file from an earlier run: its table and an unknown section must survive.
  {
    std::ofstream out(ini, std::ios::binary);
    out << "[Position]\nxpos=12\nypos=34\n[Rank]\nname0=ミオ\nscore0=7\n[Mine]\nkeep=me\n";
  }
  const int status = RunAndSignal(GetParam());
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const std::string text = ReadWholeFile(ini);
  std::istringstream lines(text);
  int entries = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find('=') != std::string::npos && line != "keep=me") ++entries;
  }
  EXPECT_EQ(entries, 29) << text;
  EXPECT_NE(text.find("name0=ミオ\nscore0=7\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Mine]\nkeep=me\n"), std::string::npos) << text;
  EXPECT_NE(text.find("pict=" + (Work / "game" / "pict").string() + "/\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEnd, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "SIG" + std::string(sigabbrev_np(info.param));
                         });

using SignalDefaults = SignalEnd;

TEST_F(SignalDefaults, QuitKeepsItsDefaultAndAHangUpIgnoredByTheStarterStaysIgnored) {
  for (const bool hangUpIgnored : {false, true}) {
    SCOPED_TRACE(hangUpIgnored ? "started with SIGHUP ignored" : "started as usual");
    const int status = RunAndSignal(SIGTERM, hangUpIgnored, [&](pid_t pid) {
      EXPECT_FALSE(InMask(SignalMask(pid, "SigCgt"), SIGQUIT));
      EXPECT_FALSE(InMask(SignalMask(pid, "SigIgn"), SIGQUIT));
      EXPECT_EQ(InMask(SignalMask(pid, "SigCgt"), SIGHUP), !hangUpIgnored);
      EXPECT_EQ(InMask(SignalMask(pid, "SigIgn"), SIGHUP), hangUpIgnored);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

}  // namespace
}  // namespace kobaltix::testing
