// Loading and saving the entries of Kobaltix.ini in their fixed order.
#include "Settings.h"

#include <sys/stat.h>

#include "IniFile.h"
#include "SafeFileReplace.h"

namespace kobaltix {

namespace {

constexpr const char* PositionSection = "Position";
constexpr const char* FolderSection = "Folder";
constexpr const char* RankSection = "Rank";
constexpr const char* FreeModeSection = "FreeMode";
constexpr const char* WindowSection = "Window";

std::string NameKey(int32_t k) { return "name" + std::to_string(k); }
std::string ScoreKey(int32_t k) { return "score" + std::to_string(k); }
std::string BestKey(int32_t grid) { return "best" + std::to_string(grid); }
std::string DateKey(int32_t grid) { return "date" + std::to_string(grid); }

FreeModeBests ReadFreeModeBests(IniFile& ini) {
  FreeModeBests bests;
  for (int32_t grid = FreeGridFirst; grid < FreeGridFirst + FreeGridCount; ++grid) {
    const int32_t tenths = ini.ReadInteger(FreeModeSection, BestKey(grid), 0);
    if (!IsBestTime(tenths)) continue;
    FreeModeBest& best = BestOf(bests, grid);
    best.Tenths = tenths;
    best.Day = ParseIsoDay(ini.ReadString(FreeModeSection, DateKey(grid), ""));
  }
  return bests;
}

void SetFreeModeBests(IniFile& ini, const FreeModeBests& bests) {
  for (int32_t grid = FreeGridFirst; grid < FreeGridFirst + FreeGridCount; ++grid) {
    const FreeModeBest& best = BestOf(bests, grid);
    const bool held = IsBestTime(best.Tenths);
    ini.SetInteger(FreeModeSection, BestKey(grid), held ? best.Tenths : 0);
    if (held && best.Day) ini.SetString(FreeModeSection, DateKey(grid), IsoDayText(*best.Day));
  }
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The picture folder a "pict" value names: its reading as text, or its very bytes when only they name an
// existing folder (a name from a system that writes neither UTF-8 nor CP932).
std::string FolderNamed(const std::string& reading, const std::string& bytes) {
  if (reading != bytes && !IsFolder(reading) && IsFolder(bytes)) return bytes;
  return reading;
}

}  // namespace

std::string SettingsFilePath(const std::string& directory) { return directory + SettingsFileName; }

std::string DefaultPictureFolder(const std::string& directory) { return directory + "pict/"; }

SettingsValues LoadSettings(const std::string& directory) { return LoadSettings(PortablePaths(directory)); }

void SaveSettings(const std::string& directory, const SettingsValues& values) {
  SaveSettings(PortablePaths(directory), values);
}

SettingsValues LoadSettings(const GamePaths& paths) {
  IniFile ini(paths.SettingsFile);
  SettingsValues v;
  // "xpos" holds the top edge and "ypos" the left edge; stored files rely on it.
  v.WindowTop = ini.ReadInteger(PositionSection, "xpos", 0);
  v.WindowLeft = ini.ReadInteger(PositionSection, "ypos", 0);
  v.PositionStored = ini.ReadStoredString(PositionSection, "xpos").has_value() ||
                     ini.ReadStoredString(PositionSection, "ypos").has_value();
  if (std::optional<std::string> stored = ini.ReadStoredString(FolderSection, "pict")) {
    v.PictureFolder = FolderNamed(ini.ReadString(FolderSection, "pict", ""), *stored);
    v.StoredPictureFolder = StoredText{std::move(*stored), v.PictureFolder};
  } else {
    v.PictureFolder = paths.DefaultPictureFolder;
  }
  for (int32_t k = 0; k < RankEntryCount; ++k) {
    v.Ranks.RankNames[static_cast<size_t>(k)] = ini.ReadString(RankSection, NameKey(k), NoRankName);
    v.Ranks.RankScores[static_cast<size_t>(k)] = ini.ReadInteger(RankSection, ScoreKey(k), 0);
  }
  v.Ranks.DefaultRankName = ini.ReadString(RankSection, "default", NoRankName);
  v.FreeBests = ReadFreeModeBests(ini);
  const int32_t zoom = ini.ReadInteger(WindowSection, "zoom", ActualSizeZoom);
  v.ZoomPercent = zoom >= ActualSizeZoom && zoom <= LargestZoom ? zoom : ActualSizeZoom;
  v.FullScreen = ini.ReadInteger(WindowSection, "fullscreen", 0) == 1;
  return v;
}

void SaveSettings(const GamePaths& paths, const SettingsValues& values) {
  // The configuration folder appears on the first save; a game folder is never created.
  if (paths.Layout == GameLayout::Installed) MakeFoldersAbove(paths.SettingsFile);
  // Saves cut off by a kill or a crash leave their temporary files; they would pile up run after run.
  RemoveStaleReplaceFiles(paths.SettingsFile);
  IniFile ini(paths.SettingsFile);
  // One replacement for all the entries: a save is in the file whole or not at all.
  ini.SetInteger(PositionSection, "xpos", values.WindowTop);
  ini.SetInteger(PositionSection, "ypos", values.WindowLeft);
  // The folder as the file named it, byte for byte, until the player chooses another.
  const std::optional<StoredText>& stored = values.StoredPictureFolder;
  ini.SetString(FolderSection, "pict",
                stored && stored->ReadAs == values.PictureFolder ? stored->Bytes : values.PictureFolder);
  for (int32_t k = 0; k < RankEntryCount; ++k) {
    ini.SetString(RankSection, NameKey(k), values.Ranks.RankNames[static_cast<size_t>(k)]);
    ini.SetInteger(RankSection, ScoreKey(k), values.Ranks.RankScores[static_cast<size_t>(k)]);
  }
  ini.SetString(RankSection, "default", values.Ranks.DefaultRankName);
  SetFreeModeBests(ini, values.FreeBests);
  ini.SetInteger(WindowSection, "zoom", values.ZoomPercent);
  ini.SetInteger(WindowSection, "fullscreen", values.FullScreen ? 1 : 0);
  ini.Commit();
}

}  // namespace kobaltix
