// SIGTERM and SIGINT against the real kobaltix executable on the offscreen platform: the run ends in order
// and Kobaltix.ini is written, keeping what it held.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The game's folder of this build: ui_tests lives in <build>/tests/ui, the game in <build>/bin.
fs::path BinFolder() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() / "bin"; }

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// True once the process has handlers for both signals: the game installs them after its windows exist.
bool CatchesShutdownSignals(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
      return (mask >> (SIGTERM - 1) & 1) != 0 && (mask >> (SIGINT - 1) & 1) != 0;
    }
  }
  return false;
}

class SignalEnd : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const fs::path bin = BinFolder();
    ASSERT_TRUE(fs::exists(bin / "kobaltix")) << bin;
    fs::copy(bin, Work / "game", fs::copy_options::recursive);
    fs::remove(Work / "game" / "Kobaltix.ini");
    fs::create_directories(Work / "home");
    fs::permissions(Work / "home", fs::perms::owner_all);  // Qt wants its runtime folder private
  }

  // Starts the game, waits until it catches the signals, sends signal, and returns its exit status.
  int RunAndSignal(int signal) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      ::setenv("HOME", (Work / "home").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", (Work / "home").c_str(), 1);
      if (::chdir((Work / "game").c_str()) != 0) ::_exit(126);
      ::execl("./kobaltix", "kobaltix", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    EXPECT_GT(pid, 0);
    bool ready = false;
    for (int i = 0; i < 600 && !ready; ++i) {  // up to a minute for a sanitizer build to start
      ready = CatchesShutdownSignals(pid);
      if (!ready) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(ready) << "the game never installed its signal handlers";
    ::kill(pid, ready ? signal : SIGKILL);
    int status = 0;
    for (int i = 0; i < 600; ++i) {
      if (::waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ADD_FAILURE() << "the game did not end after the signal";
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return status;
  }

  kobaltix::test::TempFolder Folder;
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

  const std::string text = ReadWhole(ini);
  std::istringstream lines(text);
  int entries = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.find('=') != std::string::npos && line != "keep=me") ++entries;
  }
  EXPECT_EQ(entries, 26) << text;
  EXPECT_NE(text.find("name0=ミオ\nscore0=7\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Mine]\nkeep=me\n"), std::string::npos) << text;
  EXPECT_NE(text.find("pict=" + (Work / "game" / "pict").string() + "/\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEnd, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
