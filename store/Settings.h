// Kobaltix.ini: the window position and zoom, the picture folder and the high-score tables between runs.
#pragma once

#include <cstdint>
#include <string>

#include "GamePaths.h"
#include "HighScores.h"

namespace kobaltix {

inline constexpr const char* SettingsFileName = "Kobaltix.ini";

// The window's zoom in whole per cent: actual size, and the largest.
inline constexpr int32_t ActualSizeZoom = 100;
inline constexpr int32_t LargestZoom = 400;

// Everything the settings file holds. Window edges are screen pixels of the window's outer top-left corner.
struct SettingsValues {
  int32_t WindowTop = 0;   // stored as "Position" / "xpos"
  int32_t WindowLeft = 0;  // stored as "Position" / "ypos"
  // Read only: whether the file held "xpos" or "ypos" (false on a first run, which places the window itself).
  bool PositionStored = false;
  std::string PictureFolder;
  RankTables Ranks;
  int32_t ZoomPercent = ActualSizeZoom;  // stored as "Window" / "zoom": 100 … 400
  bool FullScreen = false;               // stored as "Window" / "fullscreen": 0 or 1
};

// directory: the executable's directory, ending in "/" (nothing is added). Returns directory + "Kobaltix.ini".
std::string SettingsFilePath(const std::string& directory);
// directory + "pict/": the folder used when the file names none.
std::string DefaultPictureFolder(const std::string& directory);

// Reads the 26 entries of directory + "Kobaltix.ini"; every absent entry, or the whole file, takes its
// default (position 0, 0; DefaultPictureFolder; names "(none)", values 0; default name "(none)"; zoom 100,
// not full screen). Values are taken unchanged (no check, no sorting, no separator added), except the
// window's: a zoom outside 100 … 400 reads as 100, and full screen is "fullscreen=1" alone. Never throws for
// file contents.
SettingsValues LoadSettings(const std::string& directory);

// Writes the 26 entries in their fixed order ("Position", "Folder", "Rank", then "Window": "zoom",
// "fullscreen") with one replacement of the file, which holds the same bytes as when the entries are written
// one by one, a missing section appended at the end; nothing is written when the file already holds every
// value.
// Throws IniWriteError ("<full path> に書き込めません") when the file cannot be written; it then holds what it
// held before (a save is all or nothing, also when cut off). Other sections and keys of the file are kept.
// A symbolic link in the file's place is written through. First removes the temporary files of earlier
// saves that were cut off (RemoveStaleReplaceFiles).
void SaveSettings(const std::string& directory, const SettingsValues& values);

// The same for the settings file and default picture folder of paths. In the installed layout the save first
// creates the settings file's missing folders (mode 0700); a folder that cannot be made fails the first write.
SettingsValues LoadSettings(const GamePaths& paths);
void SaveSettings(const GamePaths& paths, const SettingsValues& values);

}  // namespace kobaltix
