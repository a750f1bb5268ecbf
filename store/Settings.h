// Kobaltix.ini: the window position and zoom, the picture folder, the high-score tables and Free Mode's best
// times between runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "FreeModeBests.h"
#include "GamePaths.h"
#include "HighScores.h"

namespace kobaltix {

inline constexpr const char* SettingsFileName = "Kobaltix.ini";

// The window's zoom in whole per cent: actual size, and the largest.
inline constexpr int32_t ActualSizeZoom = 100;
inline constexpr int32_t LargestZoom = 400;

// A text entry's bytes as the file held them, and the value the game read them as.
struct StoredText {
  std::string Bytes;
  std::string ReadAs;
};

// Everything the settings file holds. Window edges are screen pixels of the window's outer top-left corner.
struct SettingsValues {
  int32_t WindowTop = 0;   // stored as "Position" / "xpos"
  int32_t WindowLeft = 0;  // stored as "Position" / "ypos"
  // Read only: whether the file held "xpos" or "ypos" (false on a first run, which places the window itself).
  bool PositionStored = false;
  std::string PictureFolder;
  // "Folder" / "pict" as loaded (none when the file holds none). While PictureFolder is still the value it
  // was read as, a save writes these bytes back as they were: a folder name that is not UTF-8 survives.
  std::optional<StoredText> StoredPictureFolder;
  RankTables Ranks;
  // "FreeMode" / "best3" … "best5" (tenths; 0 for none) and "date3" … "date5" (ISO day, only beside a best).
  FreeModeBests FreeBests;
  int32_t ZoomPercent = ActualSizeZoom;  // stored as "Window" / "zoom": 100 … 400
  bool FullScreen = false;               // stored as "Window" / "fullscreen": 0 or 1
};

// directory: the executable's directory, ending in "/" (nothing is added). Returns directory + "Kobaltix.ini".
std::string SettingsFilePath(const std::string& directory);
// directory + "pict/": the folder used when the file names none.
std::string DefaultPictureFolder(const std::string& directory);

// Reads the entries of directory + "Kobaltix.ini"; every absent entry, or the whole file, takes its
// default (position 0, 0; DefaultPictureFolder; names "(none)", values 0; default name "(none)"; no best
// times; zoom 100, not full screen). Values are taken unchanged (no check, no sorting, no separator added),
// except Free Mode's and the window's: a best outside 1 … 36000 or not a number is none, a date that is no ISO
// day ("2027-01-02") is no day, a zoom outside 100 … 400 reads as 100, and full screen is "fullscreen=1" alone.
// Never throws for file contents. Texts that are not UTF-8 read as CP932 (IniFile), with one exception: a
// "pict" value under whose CP932 reading no folder exists, but under whose bytes one does, is that folder,
// named by its bytes.
SettingsValues LoadSettings(const std::string& directory);

// Writes the entries in their fixed order ("Position", "Folder", "Rank", then "FreeMode": best3, date3, best4,
// date4, best5, date5, each date only beside a best that has a day, then "Window": "zoom", "fullscreen") with
// one replacement of the file, which holds the same bytes as when the entries are written one by one, a
// missing section appended at the end; nothing is written when the file already holds every value. A best
// without a day leaves the file's date entry as it stands. "pict" is written as values.StoredPictureFolder's
// bytes while PictureFolder is what they were read as.
// Throws IniWriteError ("<full path> に書き込めません") when the file cannot be written; it then holds what it
// held before (a save is all or nothing, also when cut off, except that a kill in the middle of a save in a
// folder that takes no new file can leave a mix: see ReplaceFileSafely). Other sections and keys are kept.
// A symbolic link in the file's place is written through. First removes the temporary files of earlier
// saves that were cut off (RemoveStaleReplaceFiles).
void SaveSettings(const std::string& directory, const SettingsValues& values);

// The same for the settings file and default picture folder of paths. In the installed layout the save first
// creates the settings file's missing folders (mode 0700); a folder that cannot be made fails the first write.
SettingsValues LoadSettings(const GamePaths& paths);
void SaveSettings(const GamePaths& paths, const SettingsValues& values);

}  // namespace kobaltix
