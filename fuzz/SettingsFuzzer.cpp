// Fuzz target: arbitrary Kobaltix.ini bytes loaded, every entry saved over them, reloaded and compared;
// then a second set of awkward values saved and read back. Nothing may be lost or changed on the way,
// except what the writer documents: CR and LF become spaces, blanks at both ends of a text are dropped, a
// best time outside 1 … 36000 is none and has no day.
// A UTF-16 file keeps its byte order mark and its odd last byte, if it has one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "SafeFileReplace.h"
#include "Settings.h"

namespace {

using namespace kobaltix;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

// A text as it reads back after a save.
std::string AsStored(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

SettingsValues AsStored(SettingsValues v) {
  v.PictureFolder = AsStored(v.PictureFolder);
  for (std::string& name : v.Ranks.RankNames) name = AsStored(name);
  v.Ranks.DefaultRankName = AsStored(v.Ranks.DefaultRankName);
  for (FreeModeBest& best : v.FreeBests.Grids) {
    if (!IsBestTime(best.Tenths)) best = {};
  }
  return v;
}

std::string AsText(const FreeModeBest& best) {
  return std::to_string(best.Tenths) + " on " + (best.Day ? IsoDayText(*best.Day) : std::string("no day"));
}

void ExpectSame(const SettingsValues& want, const SettingsValues& got, const char* when) {
  auto fail = [&](const std::string& entry, const std::string& w, const std::string& g) {
    Fail(std::string(when) + ": " + entry + " saved as \"" + w + "\" read back as \"" + g + "\"");
  };
  if (want.WindowTop != got.WindowTop) fail("xpos", std::to_string(want.WindowTop), std::to_string(got.WindowTop));
  if (want.WindowLeft != got.WindowLeft) fail("ypos", std::to_string(want.WindowLeft), std::to_string(got.WindowLeft));
  if (want.PictureFolder != got.PictureFolder) fail("pict", want.PictureFolder, got.PictureFolder);
  for (size_t k = 0; k < want.Ranks.RankNames.size(); ++k) {
    if (want.Ranks.RankNames[k] != got.Ranks.RankNames[k]) {
      fail("name" + std::to_string(k), want.Ranks.RankNames[k], got.Ranks.RankNames[k]);
    }
    if (want.Ranks.RankScores[k] != got.Ranks.RankScores[k]) {
      fail("score" + std::to_string(k), std::to_string(want.Ranks.RankScores[k]),
           std::to_string(got.Ranks.RankScores[k]));
    }
  }
  if (want.Ranks.DefaultRankName != got.Ranks.DefaultRankName) {
    fail("default", want.Ranks.DefaultRankName, got.Ranks.DefaultRankName);
  }
  for (int32_t grid = FreeGridFirst; grid < FreeGridFirst + FreeGridCount; ++grid) {
    if (BestOf(want.FreeBests, grid) != BestOf(got.FreeBests, grid)) {
      fail("best" + std::to_string(grid), AsText(BestOf(want.FreeBests, grid)), AsText(BestOf(got.FreeBests, grid)));
    }
  }
  if (want.ZoomPercent != got.ZoomPercent)
    fail("zoom", std::to_string(want.ZoomPercent), std::to_string(got.ZoomPercent));
  if (want.FullScreen != got.FullScreen) {
    fail("fullscreen", std::to_string(want.FullScreen), std::to_string(got.FullScreen));
  }
}

// Texts a player or a folder dialog can hand the writer, chosen by the input's bytes.
const char* const AwkwardTexts[] = {
    "",
    " ",
    "(none)",
    "a=b",
    "=",
    "[Rank]",
    "[Rank",
    "name0=x",
    ";comment",
    "#comment",
    "日本語の名前",
    "  padded ",
    "x\r\ny",
    "\t",
    "\r",
    "\n",
    "/tmp/ピクチャ/",
    "]",
    "score0=5",
    "[",
    "\xEF\xBB\xBF",
    "key = value",
    "a\tb",
};

SettingsValues AwkwardValues(const uint8_t* data, size_t size) {
  size_t at = 0;
  auto next = [&]() -> uint8_t { return size == 0 ? 0 : data[(at++) % size]; };
  auto text = [&]() {
    const uint8_t a = next();
    const uint8_t b = next();
    return std::string(AwkwardTexts[a % std::size(AwkwardTexts)]) + AwkwardTexts[b % std::size(AwkwardTexts)];
  };
  auto number = [&]() -> int32_t {
    switch (next() % 5) {
      case 0: return std::numeric_limits<int32_t>::min();
      case 1: return std::numeric_limits<int32_t>::max();
      case 2: return 0;
      default: return static_cast<int32_t>((static_cast<uint32_t>(next()) << 24) | (next() << 8) | next());
    }
  };
  SettingsValues v;
  v.WindowTop = number();
  v.WindowLeft = number();
  v.PictureFolder = text();
  for (size_t k = 0; k < v.Ranks.RankNames.size(); ++k) {
    v.Ranks.RankNames[k] = text();
    v.Ranks.RankScores[k] = number();
  }
  v.Ranks.DefaultRankName = text();
  // The game gives every best it makes a day; a number outside the hour stands for a bad value.
  for (FreeModeBest& best : v.FreeBests.Grids) {
    best.Tenths = next() % 2 == 0 ? next() * 150 : number();
    best.Day = CalendarDay{1 + next() * 39, 1 + next() % 12, 1 + next() % 28};
  }
  v.ZoomPercent = 100 + next() % 301;
  v.FullScreen = next() % 2 == 1;
  return v;
}

// A UTF-16 file is written back in UTF-16: the same mark first and, after a cut-off unit, the same last byte.
void ExpectUtf16Kept(const std::string& path, const uint8_t* data, size_t size) {
  const std::string_view before(reinterpret_cast<const char*>(data), size);
  const std::string_view mark = before.substr(0, 2);
  if (mark != "\xFF\xFE" && mark != "\xFE\xFF") return;
  std::ifstream in(path, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (after.substr(0, 2) != mark) Fail("a UTF-16 file lost its byte order mark");
  if (after.size() % 2 != size % 2) Fail("a UTF-16 file changed the parity of its length");
  if (size % 2 == 1 && after.back() != before.back()) Fail("a UTF-16 file lost its odd last byte");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The scratch folder is in memory: each run's two whole-file writes go in place, without temporary files
  // or syncs, which would only slow the search (the replacement itself has its own tests).
  SetDurableReplace(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = fuzz::ScratchFolder();
  fuzz::WriteFileBytes(SettingsFilePath(folder), data, size);

  // What the file held comes back unchanged after the game writes it over itself.
  const SettingsValues loaded = LoadSettings(folder);
  SaveSettings(folder, loaded);
  ExpectSame(AsStored(loaded), LoadSettings(folder), "rewriting what was read");
  ExpectUtf16Kept(SettingsFilePath(folder), data, size);

  // New values written into whatever the file holds read back as written.
  const SettingsValues awkward = AwkwardValues(data, size);
  SaveSettings(folder, awkward);
  ExpectSame(AsStored(awkward), LoadSettings(folder), "writing new values");
  return 0;
}
