// Choosing between the portable and the installed layout, and the XDG configuration folder.
#include "GamePaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Settings.h"

namespace kobaltix {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  // The error_code overload makes a missing or unreachable path count as "no folder" instead of
  // throwing.
  return fs::is_directory(path, ec);
}

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string WithSlash(fs::path folder) {
  // Normalising works on the text alone: "/usr/bin/" joined with "../share/kobaltix" becomes
  // "/usr/share/kobaltix", and the slash is added after it.
  std::string text = folder.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string HomeFromPasswordDatabase() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry gives result 0 with found still null, so both are checked. The strings
  // of entry lie in buffer, so pw_dir must be copied out before returning.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return found->pw_dir != nullptr ? found->pw_dir : "";
}

}  // namespace

GamePaths PortablePaths(const std::string& directory) {
  GamePaths paths;
  paths.Layout = GameLayout::Portable;
  paths.SettingsFile = SettingsFilePath(directory);
  paths.DefaultPictureFolder = DefaultPictureFolder(directory);
  // Plain concatenation: "/game" without its final slash would give "/gamehelp/".
  paths.HelpFolder = directory + "help/";
  return paths;
}

GamePaths FindGamePaths(const std::string& exeDirectory, const std::string& dataFromExecutable,
                        const char* xdgConfigHome, const std::string& home) {
  const fs::path data = fs::path(exeDirectory) / dataFromExecutable;
  if (IsFolder(fs::path(exeDirectory) / "help") || !IsFolder(data)) return PortablePaths(exeDirectory);

  GamePaths paths;
  paths.Layout = GameLayout::Installed;
  // An empty variable fails IsAbsolute too, as its first character is the terminator.
  const fs::path config = IsAbsolute(xdgConfigHome) ? fs::path(xdgConfigHome) : fs::path(home) / ".config";
  paths.SettingsFile = (config / "kobaltix" / SettingsFileName).lexically_normal().string();
  const std::string dataFolder = WithSlash(data);
  paths.DefaultPictureFolder = dataFolder + "pict/";
  paths.HelpFolder = dataFolder + "help/";
  return paths;
}

GamePaths FindGamePaths(const std::string& exeDirectory) {
  const char* home = std::getenv("HOME");
  return FindGamePaths(exeDirectory, KOBALTIX_DATA_FROM_BIN, std::getenv("XDG_CONFIG_HOME"),
                       IsAbsolute(home) ? std::string(home) : HomeFromPasswordDatabase());
}

std::string HelpPageToOpen(const GamePaths& paths, const std::string& page) {
  const std::string current = CurrentHelpFolder + page;
  std::error_code ec;
  if (fs::is_regular_file(current, ec)) return current;
  return paths.HelpFolder + page;
}

void MakeFoldersAbove(const std::string& file) {
  const fs::path folder = fs::path(file).parent_path();
  std::vector<fs::path> missing;
  // Collects the deepest folder first and stops at the first one that exists; a relative path ends
  // when its parent is empty.
  for (fs::path p = folder; !p.empty() && !IsFolder(p); p = p.parent_path()) {
    missing.push_back(p);
    // The root is its own parent, so the walk would otherwise never end.
    if (p == p.parent_path()) break;
  }
  // Parents must exist before their children, hence the reverse order. EEXIST is accepted because
  // another process may have made the folder since the check.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it)
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return;
}

}  // namespace kobaltix
