// Bad pictures and bad settings files played through the real controller, drawing and settings code: each
// gives its documented result or a clear error for the error box, and the game goes on afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../store/StoreTestFiles.h"
#include "Geometry.h"
#include "HeifFiles.h"
#include "HighScores.h"
#include "IniFile.h"
#include "PictureFiles.h"
#include "PictureLoader.h"
#include "PngFiles.h"
#include "RealGameHost.h"
#include "Settings.h"
#include "TableOf.h"
#include "WebpFiles.h"

using namespace kobaltix;
using namespace kobaltix::test;
namespace fs = std::filesystem;

namespace {

// One move from solved: the gap is at column 1, row 2, and pressing (2, 2) slides tile 6 home.
// SolveStage depends on exactly this.
const char* const Near3 = "1 4 7 / 2 5 8 / 3 . 6";

// Binary mode keeps CR and LF as they are in the file. A file that cannot be opened gives an empty
// text, not an error.
std::string ReadFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A failed ASSERT leaves this helper but not its caller, which goes on with the failure recorded.
void WriteFileText(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good()) << path;
}

std::string SamplePicture(const char* name) {
  return ReadFileText(fs::path(KOBALTIX_SOURCE_DIR) / "assets" / "pict" / name);
}
// Pictures kept for these tests, apart from the ones the game ships with.
std::string TestPicture(const char* name) {
  return ReadFileText(fs::path(KOBALTIX_SOURCE_DIR) / "tests" / "integration" / "pictures" / name);
}

// The single colour of the generated bitmaps, which the one-pixel test looks for again after
// drawing.
const Pixel Colour = MakePixel(200, 40, 90);

// A 24-bit BMP of one colour (rows top-down for a negative height), its header then patched.
std::string Bmp(int32_t width, int32_t height, const std::function<void(std::vector<uint8_t>&)>& patch = nullptr) {
  // The sign of the height passes as a separate flag, so the pixel data is built for the real
  // number of rows. The patch runs on the finished bytes, so a changed header no longer matches
  // the data behind it.
  std::vector<uint8_t> bytes =
      BmpBytes(width, height < 0 ? -height : height, 24, height < 0, [](int32_t, int32_t) { return Colour; });
  if (patch) patch(bytes);
  return std::string(bytes.begin(), bytes.end());
}

// The sample JPEG with the data precision of its frame header set to 3 bits, which no decoder accepts.
std::string JpegWithCorruptHeader() {
  std::string bytes = SamplePicture("dawn_mountains.jpg");
  // Starts after the two-byte start marker. A frame header is FF, then C0 to C2, two length bytes
  // and the precision, so the byte to change is four past the FF. The loop's limit keeps that byte
  // inside the text.
  for (size_t i = 2; i + 4 < bytes.size(); ++i) {
    // The cast matters where char is signed: 0xFF would read as -1 and no marker would be found.
    const auto marker = static_cast<unsigned char>(bytes[i + 1]);
    if (static_cast<unsigned char>(bytes[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
      bytes[i + 4] = 3;
      return bytes;
    }
  }
  // Without this, an unchanged picture would be returned and the case would fail later for no
  // visible reason.
  ADD_FAILURE() << "no frame header in the sample JPEG";
  return bytes;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::string FirstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }
// WritePng works on a path, so the picture goes through a temporary folder and is read back as
// bytes that can be cut or patched.
std::string Png() {
  kobaltix::testing::TempDir dir;
  WritePng(dir.Path("p.png"), 64, 48, TestPattern);
  return ReadFileText(dir.Path("p.png"));
}
// The WebP and HEIC pictures come from the same 64 × 48 pattern, and no file is needed to build
// them.
std::string Webp() { return AsString(WebpBytes(PatternPicture(64, 48, false))); }
std::string Heic() { return AsString(HeifBytes(PatternPicture(64, 48, false))); }

// What a bad picture must give: a clear error (the window's error box), the picture drawn, or the puzzle
// played on the background alone.
enum class Outcome { Error, Drawn, Background };

// One row of the table. Name is also what the folder scan must report for the entry, byte for
// byte, and Make may create something other than a file.
struct BadPicture {
  const char* Label;
  std::string Name;
  // Puts the entry named Name into the folder.
  std::function<void(const fs::path& entry)> Make;
  Outcome Expect;
  // Set for the case in which the scan has listed a picture that is gone when the puzzle wants it.
  bool DeleteAfterScan = false;
};

// Wraps a byte maker as a Make function. The bytes are built when the case runs, not when the
// table is, and the maker is captured by value because the row outlives this call.
std::function<void(const fs::path&)> File(std::function<std::string()> bytes) {
  return [bytes](const fs::path& entry) { WriteFileText(entry, bytes()); };
}

std::vector<BadPicture> BadPictures() {
  return {
      {"truncated JPEG", "truncated.jpg", File([] {
         const std::string whole = SamplePicture("dawn_mountains.jpg");
         return whole.substr(0, whole.size() / 2);
       }),
       Outcome::Error},
      {"JPEG with a corrupt header", "corrupt.jpg", File(JpegWithCorruptHeader), Outcome::Error},
      {"JPEG named .JPEG", "photo.JPEG", File([] { return SamplePicture("dawn_mountains.jpg"); }), Outcome::Drawn},
      {"truncated .jpeg", "truncated.jpeg", File([] {
         const std::string whole = SamplePicture("dawn_mountains.jpg");
         return whole.substr(0, whole.size() / 3);
       }),
       Outcome::Error},
      {"BMP named .jpeg", "bitmap.jpeg", File([] { return SamplePicture("quilt.bmp"); }), Outcome::Error},
      {"JPEG claiming 65500 × 65500", "huge.jpeg",
       File([] { return AsString(JpegClaimingSize(Bytes(SamplePicture("dawn_mountains.jpg")), 65500, 65500)); }),
       Outcome::Error},
      {"PNG named .Png", "shot.Png", File(Png), Outcome::Drawn},
      {"truncated PNG", "truncated.png", File([] { return FirstHalf(Png()); }), Outcome::Error},
      {"BMP named .png", "bitmap.png", File([] { return SamplePicture("quilt.bmp"); }), Outcome::Error},
      {"PNG claiming 1000000 × 1000000", "huge.png", File([] {
         std::vector<uint8_t> bytes = Bytes(Png());
         SetPngSize(bytes, 1000000, 1000000);
         return AsString(bytes);
       }),
       Outcome::Error},
      {"WebP named .WebP", "saved.WebP", File(Webp), Outcome::Drawn},
      {"truncated WebP", "truncated.webp", File([] { return FirstHalf(Webp()); }), Outcome::Error},
      {"JPEG named .webp", "photo.webp", File([] { return SamplePicture("dawn_mountains.jpg"); }), Outcome::Error},
      {"WebP claiming 16383 × 16383", "huge.webp",
       File([] { return AsString(WebpClaimingSize(Bytes(Webp()), 16383, 16383)); }), Outcome::Error},
      {"HEIC named .HEIC", "IMG_0001.HEIC", File(Heic), Outcome::Drawn},
      {"HEIC named .heif", "photo.heif", File(Heic), Outcome::Drawn},
      {"truncated HEIC", "truncated.heic", File([] { return FirstHalf(Heic()); }), Outcome::Error},
      {"WebP named .heic", "saved.heic", File(Webp), Outcome::Error},
      {"HEIC claiming 20000 × 20000", "huge.heic",
       File([] { return AsString(HeifClaimingSize(Bytes(Heic()), 20000, 20000)); }), Outcome::Error},
      {"zero-byte .jpg", "empty.jpg", File([] { return std::string(); }), Outcome::Error},
      {"zero-byte .bmp", "empty.bmp", File([] { return std::string(); }), Outcome::Error},
      {"BMP renamed .jpg", "bitmap.jpg", File([] { return SamplePicture("quilt.bmp"); }), Outcome::Error},
      {"JPEG renamed .bmp", "photo.bmp", File([] { return SamplePicture("dawn_mountains.jpg"); }), Outcome::Error},
      {"BMP claiming 100000 × 100000", "huge.bmp", File([] {
         return Bmp(4, 4, [](std::vector<uint8_t>& bytes) {
           Put32(bytes, 18, 100000);
           Put32(bytes, 22, 100000);
         });
       }),
       Outcome::Error},
      {"BMP with a negative width", "negative-width.bmp",
       File([] { return Bmp(4, 4, [](std::vector<uint8_t>& bytes) { Put32(bytes, 18, static_cast<uint32_t>(-4)); }); }),
       Outcome::Error},
      {"BMP with zero width", "zero-width.bmp",
       File([] { return Bmp(4, 4, [](std::vector<uint8_t>& bytes) { Put32(bytes, 18, 0); }); }), Outcome::Error},
      {"BMP with zero height", "zero-height.bmp",
       File([] { return Bmp(4, 4, [](std::vector<uint8_t>& bytes) { Put32(bytes, 22, 0); }); }), Outcome::Error},
      // A negative height is the format's way of storing rows top-down: a good picture.
      {"BMP with a negative height", "top-down.bmp", File([] { return Bmp(30, -20); }), Outcome::Drawn},
      {"BMP pixel offset past the end", "offset.bmp", File([] {
         return Bmp(8, 8,
                    [](std::vector<uint8_t>& bytes) { Put32(bytes, 10, static_cast<uint32_t>(bytes.size() + 1000)); });
       }),
       Outcome::Error},
      {"1 × 1 BMP", "one.bmp", File([] { return Bmp(1, 1); }), Outcome::Drawn},
      {"1 × 1 JPEG", "one.jpg", File([] { return TestPicture("one-by-one.jpg"); }), Outcome::Drawn},
      // Scaled to fit, 1 × 20000 would be 0 × 400: it keeps one pixel across, a line down the middle.
      {"1 × 20000 BMP", "tall.bmp", File([] { return Bmp(1, 20000); }), Outcome::Drawn},
      {"1 × 20000 JPEG", "tall.jpg", File([] { return TestPicture("one-by-20000.jpg"); }), Outcome::Drawn},
      {"folder named x.jpg", "x.jpg", [](const fs::path& entry) { fs::create_directory(entry); }, Outcome::Background},
      {"file deleted after the scan", "gone.jpg", File([] { return SamplePicture("dawn_mountains.jpg"); }),
       Outcome::Background, /*DeleteAfterScan=*/true},
      {"name that is not UTF-8", "bad\xff\xfe\x80name.jpg", File([] { return SamplePicture("dawn_mountains.jpg"); }),
       Outcome::Drawn},
      {"name holding a newline", "two\nlines.bmp", File([] { return SamplePicture("quilt.bmp"); }), Outcome::Drawn},
  };
}

class BadInputGame : public TableOf<RealGameHost> {
 protected:
  void SetUp() override {
    // A fixed seed makes the games the same on each run.
    Draws.Seed(7);
    CopySamplePictures(Good.Path(""), {"dawn_mountains.jpg"});
    // Builds what the finished image looks like with no picture on it. The tests compare with this
    // to tell a drawn picture from the bare background.
    CopyRect(Background, ImageRect, Host.Images.SkinSheet(), BackgroundRect);
  }

  // Scans folder as the title screen does with a rescan.
  void Rescan(const std::string& folder) {
    Host.Folder.PictureFolder = folder;
    Controller.ShowTitleScreen(true);
    RunFolderScan();
  }

  // Starts a Stage game on the next picture. Returns the error box's message, or "" when the puzzle was set up.
  std::string StartStage(bool& threw) {
    Host.NextBoards = {Near3};
    Host.ErrorBoxes.clear();
    Controller.StartStageMode();
    FinishSetUp();
    threw = !Host.ErrorBoxes.empty();
    return threw ? Host.ErrorBoxes.front() : std::string();
  }

  // The menu's return to the title, and the title's state afterwards.
  void BackToTitle() {
    Controller.AbandonGameToTitle();
    EXPECT_EQ(Game.State, GameState::Idle);
    EXPECT_FALSE(Ui.TimerEnabled);
    EXPECT_FALSE(Shown(ControlId::MainImage));
    EXPECT_TRUE(Shown(ControlId::StageModeButton));
    EXPECT_TRUE(Ui.State(ControlId::StageModeButton).Enabled);
  }

  // Plays the set-up puzzle to its end: countdown, one press, cleared.
  void SolveStage() {
    // The press counts only once the countdown has brought the game into play.
    RunCountdown();
    Press(2, 2);
    EXPECT_EQ(Game.State, GameState::Cleared);
    // After the reveal, the image on screen must equal the completed picture pixel for pixel.
    EXPECT_TRUE(Host.Images.MainImage == Host.Images.CompleteImage);
  }

  // A whole good game from the good folder: the game goes on after whatever came before.
  void NextGameWorks() {
    // Rescans the good folder, since the host still points at the bad one. The count of one shows
    // that no entry of the earlier folder stayed in the list.
    Rescan(Good.Dir());
    ASSERT_EQ(Host.Folder.PictureCount, 1);
    bool threw = false;
    const std::string error = StartStage(threw);
    ASSERT_FALSE(threw) << error;
    SolveStage();
    // The sample picture is known to be good, so a bare background here would mean that the
    // earlier failure still has an effect.
    EXPECT_NE(Host.Images.CompleteImage, Background);
    BackToTitle();
  }

  kobaltix::testing::TempDir Good;
  // Holds the background alone once SetUp has filled it.
  Surface Background{ImageSize, ImageSize};
};

TEST_F(BadInputGame, EachBadPictureGivesItsResultAndTheGameGoesOn) {
  for (const BadPicture& bad : BadPictures()) {
    SCOPED_TRACE(bad.Label);
    kobaltix::testing::TempDir folder;
    const fs::path entry = folder.Path(bad.Name);
    bad.Make(entry);
    Rescan(folder.Dir());
    ASSERT_EQ(Host.Folder.PictureCount, 1);
    ASSERT_EQ(Host.Folder.PictureFiles[0], bad.Name);
    if (bad.DeleteAfterScan) fs::remove(entry);

    // Twice: a failure leaves nothing behind that changes the next attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
      bool threw = false;
      const std::string error = StartStage(threw);
      if (bad.Expect == Outcome::Error) {
        ASSERT_TRUE(threw);
        EXPECT_NE(error.find(entry.string()), std::string::npos) << error;  // names the file
        EXPECT_NE(error.find(": "), std::string::npos) << error;            // and says what is wrong
        EXPECT_FALSE(Shown(ControlId::MainImage));
        EXPECT_FALSE(Ui.TimerEnabled);
        EXPECT_EQ(Host.Images.CompleteImage, Background);
        // The run ends there with its result (none on a first stage): "Quit" is offered.
        EXPECT_EQ(Game.State, GameState::GameOver);
        EXPECT_TRUE(Shown(ControlId::QuitButton));
      } else {
        ASSERT_FALSE(threw) << error;
        SolveStage();
        if (bad.Expect == Outcome::Background) {
          EXPECT_EQ(Host.Images.CompleteImage, Background);
        } else {
          EXPECT_NE(Host.Images.CompleteImage, Background);
        }
      }
      BackToTitle();
    }
    NextGameWorks();
  }
}

// In an image of 400 pixels a single pixel is centred at (400 - 1) / 2 = 199 in both directions.
// The picture is not enlarged to fill the space.
TEST_F(BadInputGame, OneByOnePicturesAreDrawnAsOnePixelInTheMiddle) {
  struct Case {
    const char* Name;
    std::string Bytes;
    int Tolerance;  // JPEG colours come back near, not exact
  };
  const Case cases[] = {{"one.bmp", Bmp(1, 1), 0}, {"one.jpg", TestPicture("one-by-one.jpg"), 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    kobaltix::testing::TempDir folder;
    WriteFileText(folder.Path(c.Name), c.Bytes);
    Rescan(folder.Dir());
    bool threw = false;
    ASSERT_EQ(StartStage(threw), "");
    Surface expected = Background;
    // The drawn pixel is copied into the expected image, so the comparison of whole surfaces
    // covers the other pixels exactly, while this pixel's colour is judged separately with the
    // tolerance.
    const Pixel drawn = Host.Images.CompleteImage.At(199, 199);
    expected.At(199, 199) = drawn;
    EXPECT_EQ(Host.Images.CompleteImage, expected);  // nothing else changed
    EXPECT_NEAR(RedOf(drawn), RedOf(Colour), c.Tolerance);
    EXPECT_NEAR(GreenOf(drawn), GreenOf(Colour), c.Tolerance);
    EXPECT_NEAR(BlueOf(drawn), BlueOf(Colour), c.Tolerance);
    SolveStage();
    BackToTitle();
  }
}

// Shows that scan and play cope with a very large folder. Each of the four sources ends up with
// 100000 / 4 = 25000 names, well under the link limit.
TEST_F(BadInputGame, FolderOfAHundredThousandPictures) {
  kobaltix::testing::TempDir folder;
  constexpr int32_t Count = 100000;
  constexpr int32_t Sources = 4;  // ext4 allows 65000 links to one file
  for (int32_t s = 0; s < Sources; ++s) {
    WriteFileText(folder.Path("p" + std::to_string(s) + ".jpg"), SamplePicture("dawn_mountains.jpg"));
  }
  // Hard links: a hundred thousand real pictures for the price of four.
  for (int32_t i = Sources; i < Count; ++i) {
    const std::string source = folder.Path("p" + std::to_string(i % Sources) + ".jpg");
    // link returns 0 on success. Stopping at the first failure avoids a hundred thousand messages,
    // and the index tells how far it got.
    ASSERT_EQ(::link(source.c_str(), folder.Path("p" + std::to_string(i) + ".jpg").c_str()), 0) << i;
  }
  Rescan(folder.Dir());
  ASSERT_EQ(Host.Folder.PictureCount, Count);
  ASSERT_EQ(Host.Folder.PictureFiles.size(), static_cast<size_t>(Count));
  // There is no rescan between the two games, so the second one goes on in the same list.
  for (int game = 0; game < 2; ++game) {
    bool threw = false;
    ASSERT_EQ(StartStage(threw), "");
    SolveStage();
    EXPECT_NE(Host.Images.CompleteImage, Background);
    BackToTitle();
  }
  // Each game used up one picture, and returning to the title did not start the list again.
  EXPECT_EQ(Host.Folder.NextPicture, 2);
}

// Settings files, from start-up to the end of a run: load, play a Time Shock game into the high-score
// table, save, and load again.
struct BadSettings {
  // Also read by the test: the extra check of line endings is chosen by comparing this text, so
  // renaming that row would silently switch the check off.
  const char* Label;
  // Writes the settings file (or leaves it absent) into dir, which already holds "pict/".
  std::function<void(const std::string& dir)> Make;
  // Checks what start-up read.
  std::function<void(const SettingsValues& loaded, const std::string& dir)> Check;
};

// Uses the program's own path function, so the file is where LoadSettings looks for it.
void WriteSettings(const std::string& dir, const std::string& text) { WriteFileText(SettingsFilePath(dir), text); }

// Makes a writer for a fixed text. The text is captured by value because it is used long after
// this call.
std::function<void(const std::string&)> Text(std::string text) {
  return [text](const std::string& dir) { WriteSettings(dir, text); };
}

// What a missing or empty file must give: window at the origin, the standard picture folder, and
// rank tables with placeholder names and zero scores.
void ExpectDefaults(const SettingsValues& v, const std::string& dir) {
  EXPECT_EQ(v.WindowTop, 0);
  EXPECT_EQ(v.WindowLeft, 0);
  EXPECT_EQ(v.PictureFolder, DefaultPictureFolder(dir));
  for (const std::string& name : v.Ranks.RankNames) EXPECT_EQ(name, "(none)");
  for (int32_t score : v.Ranks.RankScores) EXPECT_EQ(score, 0);
  EXPECT_EQ(v.Ranks.DefaultRankName, "(none)");
}

// Each row pairs a way of writing the file with what loading it must give. Broken values fall back
// to their defaults one by one, while the good values beside them are still read.
std::vector<BadSettings> BadSettingsFiles() {
  return {
      {"missing", [](const std::string&) {}, ExpectDefaults},
      {"empty", Text(""), ExpectDefaults},
      {"binary garbage",
       [](const std::string& dir) {
         std::string bytes;
         // A simple generator with a fixed start, so the garbage is the same on each run. Its
         // unsigned arithmetic wraps by definition, and the highest byte of the state is taken
         // each time.
         uint32_t state = 12345;
         for (int i = 0; i < 8192; ++i) {
           state = state * 1103515245u + 12345u;
           bytes += static_cast<char>(state >> 24);
         }
         WriteSettings(dir, bytes);
       },
       [](const SettingsValues&, const std::string&) {}},
      {"50 MB of text",
       [](const std::string& dir) {
         // A grown file that already holds this run's values: only the changed entries are written.
         std::string text = "[Position]\nxpos=10\nypos=20\n[Folder]\npict=" + DefaultPictureFolder(dir) + "\n";
         // Reserved a little above the final size, so the long text is not copied again and again
         // as it grows.
         text.reserve(51u << 20);
         text += "[Junk]\n";
         for (int i = 0; text.size() < (50u << 20); ++i) {
           text += "key" + std::to_string(i) + "=" + std::string(100, 'v') + "\n";
         }
         // The ranks come after all the junk, so a reader has to get through the whole file to
         // find them.
         text += "[Rank]\n";
         for (int k = 0; k < 10; ++k) {
           text += "name" + std::to_string(k) + "=(none)\nscore" + std::to_string(k) + "=0\n";
         }
         text += "default=(none)\n";
         WriteSettings(dir, text);
       },
       [](const SettingsValues& v, const std::string&) {
         // xpos fills WindowTop and ypos fills WindowLeft, here and in the rows below.
         EXPECT_EQ(v.WindowTop, 10);
         EXPECT_EQ(v.WindowLeft, 20);
       }},
      {"a line of 1 MB", Text("[Rank]\nname0=" + std::string(1u << 20, 'n') + "\nscore0=5\n"),
       [](const SettingsValues& v, const std::string&) {
         // The full 1048576 characters must come back, so no fixed line buffer may cut the name,
         // and the score on the next line must still be found.
         EXPECT_EQ(v.Ranks.RankNames[0], std::string(1u << 20, 'n'));
         EXPECT_EQ(v.Ranks.RankScores[0], 5);
       }},
      {"names in CP932", Text("[Rank]\nname0=\x83\x7e\x83\x49\ndefault=\x83\x7e\x83\x49\nscore0=3\n"),
       [](const SettingsValues& v, const std::string&) {
         // Bytes that are not valid UTF-8 are read as CP932, and the names are held as UTF-8 from
         // then on.
         EXPECT_EQ(v.Ranks.RankNames[0], "ミオ");
         EXPECT_EQ(v.Ranks.DefaultRankName, "ミオ");
       }},
      {"integers out of range",
       Text("[Position]\nxpos=2147483648\nypos=-2147483649\n[Rank]\nscore0=99999999999999999999\n"
            "score1=-2147483648\nscore2=2147483647\nscore3=12abc\n"),
       [](const SettingsValues& v, const std::string&) {
         // A value one past the range gives the default 0 and is not cut to the nearest limit. The
         // two extreme 32-bit values are accepted as they are, and a number followed by letters is
         // refused as a whole, so 12abc does not become 12.
         EXPECT_EQ(v.WindowTop, 0);
         EXPECT_EQ(v.WindowLeft, 0);
         EXPECT_EQ(v.Ranks.RankScores[0], 0);
         EXPECT_EQ(v.Ranks.RankScores[1], INT32_MIN);
         EXPECT_EQ(v.Ranks.RankScores[2], INT32_MAX);
         EXPECT_EQ(v.Ranks.RankScores[3], 0);
       }},
      {"duplicate keys and sections",
       Text("[Rank]\nname0=First\nname0=Second\n[Position]\nxpos=1\n[Rank]\nname0=Third\nname1=Other\n"
            "[Position]\nxpos=2\nypos=3\n"),
       [](const SettingsValues& v, const std::string&) {
         // The first of two equal keys wins, and so does the first of two equal sections. ypos
         // stands only in the second [Position], so WindowLeft keeps its default.
         EXPECT_EQ(v.Ranks.RankNames[0], "First");
         EXPECT_EQ(v.Ranks.RankNames[1], "(none)");  // only the first [Rank] is read
         EXPECT_EQ(v.WindowTop, 1);
         EXPECT_EQ(v.WindowLeft, 0);
       }},
      {"no trailing newline", Text("[Rank]\nname3=Aoi\ndefault=Aoi"),
       [](const SettingsValues& v, const std::string&) {
         // The last line counts even though the file ends in the middle of it.
         EXPECT_EQ(v.Ranks.RankNames[3], "Aoi");
         EXPECT_EQ(v.Ranks.DefaultRankName, "Aoi");
       }},
      {"CR LF line endings", Text("[Position]\r\nxpos=100\r\nypos=300\r\n[Rank]\r\nname0=Ken\r\nscore0=9\r\n"),
       [](const SettingsValues& v, const std::string&) {
         // The CR must be removed before the number is read, or it would count as trailing text
         // and the value would fall back to 0.
         EXPECT_EQ(v.WindowTop, 100);
         EXPECT_EQ(v.WindowLeft, 300);
         EXPECT_EQ(v.Ranks.RankNames[0], "Ken");
         EXPECT_EQ(v.Ranks.RankScores[0], 9);
       }},
  };
}

class BadSettingsGame : public TableOf<RealGameHost> {
 protected:
  void SetUp() override {
    Draws.Seed(11);
    // Made at the standard place, so settings that fall back to the default folder find one
    // picture and a game can be played.
    fs::create_directory(Dir.Path("pict"));
    CopySamplePictures(Dir.Path("pict"), {"dawn_mountains.jpg"});
  }

  // Start-up's load and first scan, then a Time Shock game played to the name entry and confirmed.
  SettingsValues LoadAndPlay() {
    SettingsValues values = LoadSettings(Dir.Dir());
    Host.Ranks = values.Ranks;
    Host.Folder.PictureFolder = values.PictureFolder;
    Controller.ShowTitleScreen(true);
    RunFolderScan();
    if (Host.Folder.PictureCount == 0) return values;  // the buttons stay disabled: no game
    Controller.StartTimeShockMode();
    FinishSetUp();
    RunCountdown();
    for (int i = 0; i < 100 && Game.State != GameState::GameOver; ++i) Tick();
    EXPECT_EQ(Game.State, GameState::GameOver);
    if (Shown(ControlId::NameEntry)) {
      Ui.SetText(ControlId::NameEdit, "ミオ");
      Controller.ConfirmName();
    }
    Controller.QuitButtonToTitle();
    values.Ranks = Host.Ranks;
    return values;
  }

  kobaltix::testing::TempDir Dir;
};

// Texts as they read back: CR and LF written as spaces, blanks at both ends dropped.
SettingsValues AsStored(SettingsValues v) {
  // Works on a copy. Line breaks become spaces before the trimming, so one at either end is
  // dropped as well: a text of LF, Aoi, space, CR turns into Aoi with blanks around it and comes
  // out as Aoi.
  auto stored = [](std::string text) {
    for (char& c : text) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    const size_t first = text.find_first_not_of(" \t");
    // A text of blanks alone has no first character to keep and becomes empty. Otherwise the
    // length runs from the first to the last character that is not blank, both included.
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
  };
  v.PictureFolder = stored(v.PictureFolder);
  for (std::string& name : v.Ranks.RankNames) name = stored(name);
  v.Ranks.DefaultRankName = stored(v.Ranks.DefaultRankName);
  return v;
}

// Names are compared by length and then for plain equality, so a mismatch in the 1 MB name prints
// two numbers and not two megabytes of text.
void ExpectSameSettings(const SettingsValues& want, const SettingsValues& got) {
  EXPECT_EQ(got.WindowTop, want.WindowTop);
  EXPECT_EQ(got.WindowLeft, want.WindowLeft);
  EXPECT_EQ(got.PictureFolder, want.PictureFolder);
  for (size_t k = 0; k < want.Ranks.RankNames.size(); ++k) {
    EXPECT_EQ(got.Ranks.RankNames[k].size(), want.Ranks.RankNames[k].size()) << "name" << k;
    EXPECT_TRUE(got.Ranks.RankNames[k] == want.Ranks.RankNames[k]) << "name" << k;
  }
  EXPECT_EQ(got.Ranks.RankScores, want.Ranks.RankScores);
  EXPECT_EQ(got.Ranks.DefaultRankName, want.Ranks.DefaultRankName);
}

TEST_F(BadSettingsGame, EachFileLoadsPlaysAndSavesWhole) {
  for (const BadSettings& bad : BadSettingsFiles()) {
    SCOPED_TRACE(bad.Label);
    // Takes away the file saved by the previous row. Removing a file that is not there is no
    // error, which the first row relies on.
    fs::remove(SettingsFilePath(Dir.Dir()));
    bad.Make(Dir.Dir());
    // Loaded once here for the row's own check. LoadAndPlay then loads the same file again, so
    // loading must not change it.
    const SettingsValues loaded = LoadSettings(Dir.Dir());
    bad.Check(loaded, Dir.Dir());
    const SettingsValues played = LoadAndPlay();
    // The garbage row promises nothing about the folder it yields, so the results of a game are
    // checked when the standard folder is in use.
    if (loaded.PictureFolder == DefaultPictureFolder(Dir.Dir())) {
      // The game was played and its result went into the Time Shock table.
      EXPECT_EQ(Host.Folder.PictureCount, 1);
      EXPECT_NE(played.Ranks.RankNames, loaded.Ranks.RankNames);
      EXPECT_EQ(played.Ranks.DefaultRankName, "ミオ");
    }
    // Saves over the damaged file itself, not into a new one, so the writer has to cope with the
    // same content as the reader.
    SaveSettings(Dir.Dir(), played);
    // The played values are first put into the form they have after storage. What is loaded must
    // then equal them, with no value lost.
    ExpectSameSettings(AsStored(played), LoadSettings(Dir.Dir()));
    if (std::string(bad.Label) == "CR LF line endings") {
      const std::string text = ReadFileText(SettingsFilePath(Dir.Dir()));
      // Visits each LF in the saved file. Lines the save added or changed must follow the file's
      // own style, just as the untouched ones do.
      for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare LF in a CR LF file";
      }
    }
  }
}

// A folder value edited by hand without its trailing "/": the game draws the folder's pictures (not the paper
// alone), and the value is saved back exactly as it was read.
TEST_F(BadSettingsGame, FolderWithoutItsSlashShowsItsPicturesAndIsSavedAsRead) {
  // Built without a slash at the end, unlike the usual folder value.
  const std::string bare = Dir.Path("pict");
  WriteSettings(Dir.Dir(), "[Folder]\npict=" + bare + "\n");
  SettingsValues played = LoadAndPlay();
  ASSERT_EQ(Host.Folder.PictureCount, 1);
  Surface paper(ImageSize, ImageSize);
  // The background without a picture, as a reference: an image equal to it would mean that the
  // picture was counted but could not be opened.
  CopyRect(paper, ImageRect, Host.Images.SkinSheet(), BackgroundRect);
  EXPECT_NE(Host.Images.CompleteImage, paper);
  EXPECT_EQ(Host.Folder.PictureFolder, bare);
  played.PictureFolder = Host.Folder.PictureFolder;  // what the window saves at the end of the run
  SaveSettings(Dir.Dir(), played);
  // The line is searched for with both its line breaks, so a slash added at the end would make the
  // search fail.
  EXPECT_NE(ReadFileText(SettingsFilePath(Dir.Dir())).find("\npict=" + bare + "\n"), std::string::npos);
}

// Places that refuse the write even for root: the immutable attribute (chattr +i) where the file system
// has it, and a settings folder whose path runs through a plain file, which fails everywhere.
TEST_F(BadSettingsGame, UnwritableSettingsKeepTheOldFileAndReportIt) {
  // The section [Other] means nothing to the game. It is there to show that the old file survives
  // whole, not just the values that the game knows.
  const std::string old = "[Position]\nxpos=5\nypos=6\n[Other]\nkeep=me\n";
  struct Case {
    const char* Label;
    bool FileExists;
    bool LockFile;  // else the folder is locked
  };
  const Case cases[] = {{"read-only file", true, true}, {"read-only folder without the file", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::string path = SettingsFilePath(Dir.Dir());
    fs::remove(path);
    if (c.FileExists) WriteSettings(Dir.Dir(), old);
    // Played before the lock is set, so the save is the one step that meets the refusal.
    const SettingsValues played = LoadAndPlay();
    // Locks the file if there is one, else the folder, where a new file would have to be created.
    // The lock's scope ends with this pass of the loop, ahead of the next case's remove.
    kobaltix::testing::WriteLock lock(c.LockFile ? path : Dir.Dir());
    // Some systems and users cannot lock a path at all. The save would then succeed, so the test
    // is skipped and not failed.
    if (!lock.Holds()) GTEST_SKIP() << "the file system cannot make a path read-only for this user";
    try {
      SaveSettings(Dir.Dir(), played);
      // Reached when no exception came. It records the failure and throws nothing, so the checks
      // below still run.
      ADD_FAILURE() << "the save reported success";
    } catch (const IniWriteError& error) {
      EXPECT_EQ(std::string(error.what()), path + " に書き込めません");
    }
    EXPECT_EQ(fs::exists(path), c.FileExists);
    if (c.FileExists) {
      EXPECT_EQ(ReadFileText(path), old);
    }
    // Counting the entries shows that the failed save left no half-written or temporary file
    // beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Dir()), {}), c.FileExists ? 2 : 1);  // pict/ and the file
  }
}

TEST_F(BadSettingsGame, SettingsFolderThatIsAFileFailsCleanly) {
  WriteFileText(Dir.Path("plain"), "not a folder");
  // The path runs through a plain file, so no file can be created below it, whatever rights the
  // user has.
  const std::string dir = Dir.Path("plain") + "/";
  const SettingsValues loaded = LoadSettings(dir);
  // Loading from such a place is no error: it gives the defaults, as for a missing file. The
  // failure is reported by the save.
  ExpectDefaults(loaded, dir);
  try {
    SaveSettings(dir, loaded);
    ADD_FAILURE() << "the save reported success";
  } catch (const IniWriteError& error) {
    EXPECT_EQ(std::string(error.what()), SettingsFilePath(dir) + " に書き込めません");
  }
  // The file standing where the folder should be must keep its content.
  EXPECT_EQ(ReadFileText(Dir.Path("plain")), "not a folder");
}

}  // namespace
