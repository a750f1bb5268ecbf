// Preparing the next picture ahead: the handover to the set-up, files changed meanwhile, stopping and ending.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <semaphore>
#include <thread>

#include "Fixtures.h"
#include "Geometry.h"
#include "HeifFiles.h"
#include "PictureLoader.h"
#include "PicturePreparation.h"
#include "PngFiles.h"
#include "PuzzleImages.h"
#include "WebpFiles.h"

namespace kobaltix {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

Pixel OtherPattern(int32_t x, int32_t y) { return test::TestPattern(y, x) ^ 0x00FF00FFu; }

// What a set-up's picture phase without any preparation puts into CompleteImage and, toned, into BufferImage.
PuzzleImages Plain(const std::string& path, int32_t scale) {
  PuzzleImages images(scale);
  images.ComposePicture(path, true);
  return images;
}

// The board half of BufferImage equals that of the plain set-up.
::testing::AssertionResult SameBoardHalf(const PuzzleImages& a, const PuzzleImages& b) {
  const Rect half = a.Device(ImageRect);
  const int64_t differing = test::DifferingPixels(a.BufferImage, half, b.BufferImage, half);
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ";
}

// Holds the worker at its first check between row batches until the test lets it go.
struct WorkerGate {
  std::binary_semaphore Entered{0};
  std::binary_semaphore Released{0};
  std::atomic<int32_t> Checks{0};
  std::atomic<bool> CallerWaited{false};

  // Lets the worker go as soon as a caller starts to wait for it.
  PreparationProbe Probe() {
    return {.BetweenBatches =
                [this] {
                  if (Checks++ == 0) {
                    Entered.release();
                    Released.acquire();
                  }
                },
            .CallerWaits =
                [this] {
                  CallerWaited = true;
                  Released.release();
                }};
  }
};

class PicturePreparationTest : public ::testing::Test {
 protected:
  std::string Photo() const { return folder_.File("photo.jpg"); }
  void WritePhoto(const std::string& path, const test::PatternFn& pattern = test::TestPattern) const {
    test::WriteJpeg(path, 800, 600, pattern);
  }

  TempFolder folder_;
  PuzzleImages images_;
  PicturePreparation preparation_;
};

TEST_F(PicturePreparationTest, SetUpTakesThePreparedPictureWithTheSamePixels) {
  struct Case {
    const char* Name;
    int32_t Scale;
    std::function<void(const std::string&)> Write;
  };
  const Case cases[] = {
      {"photo.jpg", 1, [](const std::string& p) { test::WriteJpeg(p, 800, 600, test::TestPattern); }},
      {"turned.jpeg", 2,
       [](const std::string& p) { test::WriteJpeg(p, 900, 600, test::TestPattern, {.ExifOrientation = 6}); }},
      {"paper.bmp", 1, [](const std::string& p) { test::WriteBmp(p, 300, 200, 24, false, test::TestPattern); }},
      {"paper.bmp", 2, [](const std::string& p) { test::WriteBmp(p, 1000, 500, 24, true, test::TestPattern); }},
      // Laid over the background beneath it: the prepared surface holds the background before the picture.
      {"see-through.webp", 1,
       [](const std::string& p) { test::WriteWebp(p, test::PatternPicture(600, 400, true), {.Alpha = true}); }},
      {"adam7.png", 1,
       [](const std::string& p) {
         test::WritePng(p, 700, 500, test::PngTestPattern, {.Colour = test::PngColour::Rgba, .Interlaced = true});
       }},
      {"phone.heic", 2, [](const std::string& p) { test::WriteHeif(p, test::PatternPicture(640, 480, false)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " at scale " + std::to_string(c.Scale));
    const std::string path = folder_.File(c.Name);
    c.Write(path);
    const PuzzleImages plain = Plain(path, c.Scale);
    images_.SetScale(c.Scale);
    const int32_t started = preparation_.Counts().Started;
    preparation_.Prepare(path, c.Scale);
    preparation_.WaitUntilIdle();

    Surface taken(400 * c.Scale, 400 * c.Scale);
    ASSERT_TRUE(preparation_.TakePrepared(path, c.Scale, taken));
    EXPECT_EQ(taken, plain.CompleteImage);
    images_.ComposePicture(path, true, preparation_);
    EXPECT_EQ(images_.CompleteImage, plain.CompleteImage);
    EXPECT_TRUE(SameBoardHalf(images_, plain));
    EXPECT_EQ(preparation_.Counts().Started, started + 1);  // decoded once, by the worker
  }
}

// Sets the modification time of path to what it was; the change time moves to now all the same.
void RestoreModificationTime(const std::string& path, const timespec& modified) {
  const timespec times[2] = {{0, UTIME_OMIT}, modified};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Change times come from a clock that moves in kernel ticks: waits until it has passed the file's change time,
// so a rewrite cannot keep it.
void WaitForTheChangeClockToPass(const std::string& path) {
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  timespec now{};
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
  } while (now.tv_sec < info.st_ctim.tv_sec ||
           (now.tv_sec == info.st_ctim.tv_sec && now.tv_nsec <= info.st_ctim.tv_nsec));
}

TEST_F(PicturePreparationTest, AFileChangedAfterItsPreparationIsDrawnAsItIsAtTheSetUp) {
  struct Case {
    const char* What;
    const char* Name;
    std::function<void(const std::string& path, const TempFolder& folder)> Change;
  };
  const auto writeOther = [](const std::string& path) {
    if (PictureExtension(path) == ".bmp") {
      test::WriteBmp(path, 600, 450, 24, false, OtherPattern);
    } else {
      test::WriteJpeg(path, 600, 800, OtherPattern);
    }
  };
  const Case cases[] = {
      {"rewritten in place with another size", "photo.jpg",
       [](const std::string& path, const TempFolder&) { test::WriteJpeg(path, 640, 400, OtherPattern); }},
      {"rewritten in place with the same size and modification time", "paper.bmp",
       [](const std::string& path, const TempFolder&) {
         struct stat before {};
         ASSERT_EQ(stat(path.c_str(), &before), 0);
         std::vector<uint8_t> bytes = test::ReadBytes(path);
         for (size_t i = 54; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(~bytes[i]);
         WaitForTheChangeClockToPass(path);
         test::WriteBytes(path, bytes);
         RestoreModificationTime(path, before.st_mtim);
       }},
      {"renamed over", "photo.jpg",
       [&](const std::string& path, const TempFolder& folder) {
         writeOther(folder.File("incoming.jpg"));
         fs::rename(folder.File("incoming.jpg"), path);
       }},
      {"renamed over by a copy of the same size", "paper.bmp",
       [&](const std::string& path, const TempFolder& folder) {
         test::WriteBmp(folder.File("incoming.bmp"), 600, 450, 24, false, OtherPattern);
         fs::rename(folder.File("incoming.bmp"), path);
       }},
      {"deleted", "photo.jpg", [](const std::string& path, const TempFolder&) { fs::remove(path); }},
      {"replaced by a folder", "paper.bmp",
       [](const std::string& path, const TempFolder&) {
         fs::remove(path);
         fs::create_directory(path);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder folder;
    const std::string path = folder.File(c.Name);
    if (PictureExtension(path) == ".bmp") {
      test::WriteBmp(path, 600, 450, 24, false, test::TestPattern);
    } else {
      WritePhoto(path);
    }
    const PuzzleImages before = Plain(path, 1);
    preparation_.Prepare(path, 1);
    preparation_.WaitUntilIdle();
    c.Change(path, folder);
    const PuzzleImages now = Plain(path, 1);
    ASSERT_NE(now.CompleteImage, before.CompleteImage);  // else the test could not tell

    Surface taken(400, 400);
    EXPECT_FALSE(preparation_.TakePrepared(path, 1, taken));
    preparation_.Prepare(path, 1);  // prepared anew from the file as it is now
    preparation_.WaitUntilIdle();
    images_.ComposePicture(path, true, preparation_);
    EXPECT_EQ(images_.CompleteImage, now.CompleteImage);
    EXPECT_TRUE(SameBoardHalf(images_, now));
  }
}

TEST_F(PicturePreparationTest, ThePreparationFollowsTheFolderAndItsChanges) {
  TempFolder other;
  WritePhoto(Photo());
  WritePhoto(other.File("photo.jpg"), OtherPattern);  // the same name in the folder chosen next
  const PuzzleImages here = Plain(Photo(), 1);
  const PuzzleImages there = Plain(other.File("photo.jpg"), 1);

  // The folder dialog's OK drops the preparation: the next set-up decodes, even from an unchanged file.
  preparation_.Prepare(Photo(), 1);
  preparation_.WaitUntilIdle();
  preparation_.Drop();
  Surface taken(400, 400);
  EXPECT_FALSE(preparation_.TakePrepared(Photo(), 1, taken));

  // A set-up from another folder than the prepared picture's decodes its own picture.
  preparation_.Prepare(Photo(), 1);
  preparation_.WaitUntilIdle();
  images_.ComposePicture(other.File("photo.jpg"), true, preparation_);
  EXPECT_EQ(images_.CompleteImage, there.CompleteImage);

  // Preparing the picture already prepared, unchanged, costs nothing; touched, it is prepared anew.
  preparation_.Prepare(Photo(), 1);
  preparation_.WaitUntilIdle();
  const int32_t started = preparation_.Counts().Started;
  preparation_.Prepare(Photo(), 1);
  preparation_.WaitUntilIdle();
  EXPECT_EQ(preparation_.Counts().Started, started);
  RestoreModificationTime(Photo(), {1'000'000'000, 0});
  preparation_.Prepare(Photo(), 1);
  preparation_.WaitUntilIdle();
  EXPECT_EQ(preparation_.Counts().Started, started + 1);
  EXPECT_TRUE(preparation_.TakePrepared(Photo(), 1, taken));
  EXPECT_EQ(taken, here.CompleteImage);

  // Another device scale is another picture.
  images_.SetScale(2);
  EXPECT_FALSE(preparation_.TakePrepared(Photo(), 2, images_.CompleteImage));
  images_.ComposePicture(Photo(), true, preparation_);
  EXPECT_EQ(images_.CompleteImage, Plain(Photo(), 2).CompleteImage);
}

TEST_F(PicturePreparationTest, APreparedErrorIsNotTrusted) {
  const std::string path = folder_.File("cut.jpg");
  WritePhoto(path);
  WritePhoto(Photo());
  std::vector<uint8_t> bytes = test::ReadBytes(path);
  bytes.resize(bytes.size() / 2);
  test::WriteBytes(path, bytes);
  std::string plainError;
  try {
    Plain(path, 1);
  } catch (const PictureError& e) {
    plainError = e.what();
  }
  ASSERT_FALSE(plainError.empty());

  preparation_.Prepare(path, 1);
  preparation_.WaitUntilIdle();
  EXPECT_EQ(preparation_.PreparedError(path, 1), plainError);
  images_.ComposePicture(Photo(), true);
  const Surface buffer = images_.BufferImage;
  try {
    images_.ComposePicture(path, true, preparation_);
    ADD_FAILURE() << "no error";
  } catch (const PictureError& e) {
    EXPECT_EQ(e.what(), plainError);  // the set-up's own decode
  }
  EXPECT_EQ(images_.BufferImage, buffer);
  EXPECT_EQ(preparation_.Counts().Started, 1);
}

TEST(PicturePreparationStopTest, ADecodeNoLongerWantedStopsHalfway) {
  struct Case {
    const char* What;
    // Done while the worker is held inside the decode of first.jpg at scale 1.
    std::function<void(PicturePreparation&, const TempFolder&)> Meanwhile;
    const char* PreparedAfter;  // what is prepared in the end, at PreparedScale; null: nothing
    int32_t PreparedScale;
  };
  const Case cases[] = {
      {"dropped", [](PicturePreparation& p, const TempFolder&) { p.Drop(); }, nullptr, 1},
      {"another picture to prepare",
       [](PicturePreparation& p, const TempFolder& f) { p.Prepare(f.File("second.jpg"), 1); }, "second.jpg", 1},
      {"the same picture at another scale",
       [](PicturePreparation& p, const TempFolder& f) { p.Prepare(f.File("first.jpg"), 2); }, "first.jpg", 2},
      {"a set-up of another picture",
       [](PicturePreparation& p, const TempFolder& f) {
         Surface taken(400, 400);
         EXPECT_FALSE(p.TakePrepared(f.File("second.jpg"), 1, taken));
       },
       nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TempFolder folder;
    test::WriteJpeg(folder.File("first.jpg"), 800, 600, test::TestPattern);
    test::WriteJpeg(folder.File("second.jpg"), 640, 480, OtherPattern);
    WorkerGate gate;
    PicturePreparation preparation(gate.Probe());
    preparation.Prepare(folder.File("first.jpg"), 1);
    gate.Entered.acquire();
    c.Meanwhile(preparation, folder);
    gate.Released.release();
    preparation.WaitUntilIdle();

    EXPECT_EQ(preparation.Counts().Stopped, 1);
    EXPECT_EQ(preparation.Counts().Discarded, 0);
    if (c.PreparedAfter != nullptr) {
      const std::string path = folder.File(c.PreparedAfter);
      Surface prepared(400 * c.PreparedScale, 400 * c.PreparedScale);
      EXPECT_TRUE(preparation.TakePrepared(path, c.PreparedScale, prepared));
      EXPECT_EQ(prepared, Plain(path, c.PreparedScale).CompleteImage);
    } else {
      Surface taken(400, 400);
      EXPECT_FALSE(preparation.TakePrepared(folder.File("first.jpg"), 1, taken));
    }
  }
}

TEST(PicturePreparationStopTest, ASetUpNeverDecodesThePictureTwice) {
  TempFolder folder;
  test::WriteJpeg(folder.File("first.jpg"), 800, 600, test::TestPattern);
  test::WriteJpeg(folder.File("second.jpg"), 640, 480, OtherPattern);

  {  // Start while that very picture is being decoded: the set-up waits for it and takes it.
    WorkerGate gate;
    PicturePreparation preparation(gate.Probe());
    preparation.Prepare(folder.File("first.jpg"), 1);
    gate.Entered.acquire();
    Surface taken(400, 400);
    EXPECT_TRUE(preparation.TakePrepared(folder.File("first.jpg"), 1, taken));
    EXPECT_TRUE(gate.CallerWaited);
    EXPECT_EQ(taken, Plain(folder.File("first.jpg"), 1).CompleteImage);
    EXPECT_EQ(preparation.Counts().Started, 1);
  }
  {  // Start for a picture still queued behind another decode: the set-up decodes it, the worker never does.
    WorkerGate gate;
    PicturePreparation preparation(gate.Probe());
    preparation.Prepare(folder.File("first.jpg"), 1);
    gate.Entered.acquire();
    preparation.Prepare(folder.File("second.jpg"), 1);
    Surface taken(400, 400);
    EXPECT_FALSE(preparation.TakePrepared(folder.File("second.jpg"), 1, taken));
    gate.Released.release();
    preparation.WaitUntilIdle();
    EXPECT_EQ(preparation.Counts().Started, 1);
    EXPECT_EQ(preparation.Counts().Stopped, 1);
  }
}

TEST(PicturePreparationStopTest, StopEndsTheWorkerInsideADecode) {
  TempFolder folder;
  test::WriteJpeg(folder.File("first.jpg"), 800, 600, test::TestPattern);
  WorkerGate gate;
  PicturePreparation preparation(gate.Probe());
  preparation.Prepare(folder.File("first.jpg"), 1);
  gate.Entered.acquire();
  preparation.Stop();  // lets the gate go once it waits: returns after the worker ended
  EXPECT_TRUE(gate.CallerWaited);
  EXPECT_EQ(preparation.Counts().Stopped, 1);

  preparation.Prepare(folder.File("first.jpg"), 1);  // nothing runs any more
  preparation.WaitUntilIdle();
  Surface taken(400, 400);
  EXPECT_FALSE(preparation.TakePrepared(folder.File("first.jpg"), 1, taken));
  EXPECT_EQ(preparation.Counts().Started, 1);
  preparation.Stop();
}

TEST(StoppableLoaderTest, JpegAndPngStopBetweenRows) {
  TempFolder folder;
  const Pixel ground = MakePixel(1, 2, 3);
  test::WriteJpeg(folder.File("p.jpg"), 800, 800, test::TestPattern);
  test::WritePng(folder.File("p.png"), 800, 800, test::TestPattern);
  using Loader = void (*)(PictureFile&, Surface&, DeviceScale, const StillWantedFn&);
  const std::pair<const char*, Loader> loaders[] = {{"p.jpg", DrawJpegPicture}, {"p.png", DrawPngPicture}};
  for (const auto& [name, loader] : loaders) {
    SCOPED_TRACE(name);
    Surface whole(400, 400, ground);
    PictureFile all(folder.File(name));
    loader(all, whole, 1, {});

    // Asked before each of the 800 stored rows (the JPEG skips the unsampled ones in between): told no at the
    // 301st question, the JPEG has drawn 300 of its 400 lines and the PNG 150, the rest untouched.
    Surface part(400, 400, ground);
    int32_t asked = 0;
    PictureFile file(folder.File(name));
    EXPECT_THROW(loader(file, part, 1, [&] { return ++asked <= 300; }), DecodeStopped);
    EXPECT_EQ(asked, 301);
    const Rect top{0, 0, 400, 100};
    const Rect bottom{0, 300, 400, 400};
    EXPECT_EQ(test::DifferingPixels(part, top, whole, top), 0);
    EXPECT_TRUE(test::AllPixels(part, bottom, ground));
  }
}

TEST(StoppableLoaderTest, WholePictureDecodersStopOnlyOutsideTheirOneCall) {
  TempFolder folder;
  const Pixel ground = MakePixel(1, 2, 3);
  test::WriteBmp(folder.File("p.bmp"), 300, 200, 24, false, test::TestPattern);
  test::WriteWebp(folder.File("p.webp"), test::PatternPicture(300, 200, false));
  test::WriteHeif(folder.File("p.heic"), test::PatternPicture(300, 200, false));
  using Loader = void (*)(PictureFile&, Surface&, DeviceScale, const StillWantedFn&);
  const std::pair<const char*, Loader> loaders[] = {
      {"p.bmp", DrawBmpPicture}, {"p.webp", DrawWebpPicture}, {"p.heic", DrawHeifPicture}};
  for (const auto& [name, loader] : loaders) {
    SCOPED_TRACE(name);
    Surface untouched(400, 400, ground);
    int32_t asked = 0;
    PictureFile file(folder.File(name));
    EXPECT_THROW(loader(file, untouched, 1, [&] { return ++asked > 1; }), DecodeStopped);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(test::AllPixels(untouched, untouched.Bounds(), ground));
  }
}

#if defined(__linux__)
// Linux keeps a nice value per thread: the worker lowers its own, never the one of the thread that asks it.
TEST(PicturePreparationPriorityTest, TheWorkerRunsAtNiceNineteenAndTheCallerKeepsItsOwn) {
  TempFolder folder;
  test::WriteJpeg(folder.File("photo.jpg"), 800, 600, test::TestPattern);
  const int caller = getpriority(PRIO_PROCESS, 0);
  std::atomic<int> worker{-100};
  std::binary_semaphore entered{0};
  std::binary_semaphore released{0};
  PicturePreparation preparation({.BetweenBatches =
                                      [&] {
                                        if (worker.load() != -100) return;
                                        worker = getpriority(PRIO_PROCESS, 0);
                                        entered.release();
                                        released.acquire();
                                      },
                                  .CallerWaits = nullptr});
  preparation.Prepare(folder.File("photo.jpg"), 1);
  entered.acquire();
  EXPECT_EQ(worker.load(), 19);
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), caller);
  released.release();
  preparation.WaitUntilIdle();
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), caller);
}
#endif

}  // namespace
}  // namespace kobaltix
