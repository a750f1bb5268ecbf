// The real kobaltix executable in a test: a copy of the built game folder, started on the offscreen platform
// with a home and runtime folder of the test's own, its signal masks, and waits for its states.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace kobaltix::testing {

// The game's folder of this build: ui_tests lives in <build>/tests/ui, the game in <build>/bin.
std::filesystem::path BuiltGameFolder();

// Copies the built game folder to folder, without a settings file.
void CopyGameFolder(const std::filesystem::path& folder);

// Where a started game keeps what is not in its folder.
struct GameEnvironment {
  std::filesystem::path Home;                          // HOME; made private (Qt wants that of its runtime folder)
  std::optional<std::filesystem::path> RuntimeFolder;  // XDG_RUNTIME_DIR; unset when empty
  std::optional<std::filesystem::path> TempFolder;     // TMPDIR; as the test's when empty
  bool HangUpIgnored = false;                          // started as nohup starts a program
};

// Starts ./kobaltix in gameFolder, on the offscreen platform, in environment. Returns its process id.
pid_t StartGame(const std::filesystem::path& gameFolder, const GameEnvironment& environment);

// A signal mask of /proc/<pid>/status ("SigCgt", "SigIgn", ...), and whether signal is in it.
unsigned long long SignalMask(pid_t pid, const std::string& name);
bool InMask(unsigned long long mask, int signal);

// True once the game catches SIGTERM and SIGINT: it installs the handlers once its windows exist, so the
// copy is running its event loop, past every check at start-up.
bool CatchesShutdownSignals(pid_t pid);

// Waits up to a minute (a sanitizer build starts slowly) for the game to catch the signals, or to end; false
// when it ended or never got there.
bool WaitUntilRunning(pid_t pid);

// Waits up to a minute for the process to end and returns its wait status; kills it and returns nothing if
// it does not.
std::optional<int> WaitForEnd(pid_t pid);

// The whole file, or "" when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace kobaltix::testing
