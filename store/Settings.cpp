// Loading and saving the 26 entries of Kobaltix.ini in their fixed order.
#include "Settings.h"

#include "IniFile.h"
#include "SafeFileReplace.h"

namespace kobaltix {

namespace {

constexpr const char* PositionSection = "Position";
constexpr const char* FolderSection = "Folder";
constexpr const char* RankSection = "Rank";
constexpr const char* WindowSection = "Window";
// What no value can be (a value never holds a line end): tells a key that is absent from one that is present.
constexpr const char* Absent = "\n";

std::string NameKey(int32_t k) { return "name" + std::to_string(k); }
std::string ScoreKey(int32_t k) { return "score" + std::to_string(k); }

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
  v.PositionStored = ini.ReadString(PositionSection, "xpos", Absent) != Absent ||
                     ini.ReadString(PositionSection, "ypos", Absent) != Absent;
  v.PictureFolder = ini.ReadString(FolderSection, "pict", paths.DefaultPictureFolder);
  for (int32_t k = 0; k < RankEntryCount; ++k) {
    v.Ranks.RankNames[static_cast<size_t>(k)] = ini.ReadString(RankSection, NameKey(k), NoRankName);
    v.Ranks.RankScores[static_cast<size_t>(k)] = ini.ReadInteger(RankSection, ScoreKey(k), 0);
  }
  v.Ranks.DefaultRankName = ini.ReadString(RankSection, "default", NoRankName);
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
  // One replacement for all 26 entries: a save is in the file whole or not at all.
  ini.SetInteger(PositionSection, "xpos", values.WindowTop);
  ini.SetInteger(PositionSection, "ypos", values.WindowLeft);
  ini.SetString(FolderSection, "pict", values.PictureFolder);
  for (int32_t k = 0; k < RankEntryCount; ++k) {
    ini.SetString(RankSection, NameKey(k), values.Ranks.RankNames[static_cast<size_t>(k)]);
    ini.SetInteger(RankSection, ScoreKey(k), values.Ranks.RankScores[static_cast<size_t>(k)]);
  }
  ini.SetString(RankSection, "default", values.Ranks.DefaultRankName);
  ini.SetInteger(WindowSection, "zoom", values.ZoomPercent);
  ini.SetInteger(WindowSection, "fullscreen", values.FullScreen ? 1 : 0);
  ini.Commit();
}

}  // namespace kobaltix
