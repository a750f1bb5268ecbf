// Where the game keeps its settings and finds its sample pictures and help page: beside the executable in a
// game folder, or in the user's configuration folder and the shared data folder once installed.
#pragma once

#include <string>

namespace kobaltix {

// The help page's name, and the folder that holds it relative to the current directory (not the program's).
inline constexpr const char* HelpPageName = "help.htm";
inline constexpr const char* CurrentHelpFolder = "./help/";

enum class GameLayout {
  Portable,   // a game folder: help/ beside the executable (the build's bin folder, or a copy of it)
  Installed,  // <prefix>/bin with <prefix>/share/kobaltix holding the help page and the sample pictures
};

struct GamePaths {
  GameLayout Layout = GameLayout::Portable;
  std::string SettingsFile;          // full path of Kobaltix.ini
  std::string DefaultPictureFolder;  // ends with "/"; used when the settings file names no folder
  std::string HelpFolder;            // the game's own help/, ending with "/": beside the executable, or shared
};

// The portable layout of the game folder directory (ending with "/"): Kobaltix.ini, pict/ and help/ inside it.
GamePaths PortablePaths(const std::string& directory);

// The layout the executable finds itself in. exeDirectory: the folder of the executable's real path (symbolic
// links resolved), ending with "/". dataFromExecutable: the shared data folder relative to exeDirectory
// ("../share/kobaltix" in a standard install). xdgConfigHome: $XDG_CONFIG_HOME, or nullptr when unset.
// home: the user's home folder.
// - help/ beside the executable: portable, whatever else exists.
// - else exeDirectory + dataFromExecutable is a folder: installed. Settings go to
//   $XDG_CONFIG_HOME/kobaltix/Kobaltix.ini, or home/.config/kobaltix/Kobaltix.ini when $XDG_CONFIG_HOME is
//   unset, empty or relative (relative values are invalid); pictures default to the data folder's pict/.
// - else portable, as before there was an install.
// Reads the file system only to test for the two folders; creates nothing.
GamePaths FindGamePaths(const std::string& exeDirectory, const std::string& dataFromExecutable,
                        const char* xdgConfigHome, const std::string& home);

// The same for this process: the data folder as this build installs it, $XDG_CONFIG_HOME and $HOME from
// the environment (the user's entry in the password database when $HOME is unset or relative).
GamePaths FindGamePaths(const std::string& exeDirectory);

// Where to open the help page named page: "./help/" + page when the current directory holds it, else the
// game's own copy in paths.HelpFolder (which may be missing too; the caller then opens nothing).
std::string HelpPageToOpen(const GamePaths& paths, const std::string& page = HelpPageName);

// Creates the missing folders above file, each with mode 0700 as the XDG rules ask. Failures are left for the
// write that follows to report.
void MakeFoldersAbove(const std::string& file);

}  // namespace kobaltix
