// Set-ups on threads of their own: the same pixels as composing in place, the picture's error, the prepared
// picture taken and never decoded twice, abandoned set-ups never handed out, and the set-up thread's priority.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <semaphore>
#include <thread>

#include "Fixtures.h"
#include "Geometry.h"
#include "PicturePreparation.h"
#include "PuzzleImages.h"
#include "PuzzleSetUp.h"
#include "SkinSheet.h"

namespace kobaltix {
namespace {

using namespace std::chrono_literals;
using test::TempFolder;

// Long enough for a sanitizer build on a busy machine; an end that never comes fails the test there.
constexpr auto WaitLimit = 60s;

// A scrambled 4 × 4 board.
PuzzleBoard Scrambled() {
  PuzzleBoard board = test::SolvedBoard(4);
  board.SlideBlankTo(3, 0);
  board.SlideBlankTo(0, 0);
  board.SlideBlankTo(0, 2);
  return board;
}

// What the set-up of path must give: the same composition in place.
PuzzleImages InPlace(const std::string& path, const PuzzleBoard& board, bool tone, int32_t scale) {
  PuzzleImages images(scale);
  images.ComposePicture(path, tone);
  images.ComposeBoard(board);
  return images;
}

// Holds the worker at its first check between row batches until released; tells when a caller waits for it.
struct HeldWorker {
  std::binary_semaphore Entered{0};
  std::binary_semaphore Released{0};
  std::binary_semaphore CallerWaits{0};
  std::atomic<int32_t> Checks{0};
  PreparationProbe Probe() {
    return {.BetweenBatches =
                [this] {
                  if (Checks++ == 0) {
                    Entered.release();
                    Released.acquire();
                  }
                },
            .CallerWaits = [this] { CallerWaits.release(); }};
  }
};

// What the ended callback saw, on the set-up thread.
struct Ends {
  std::counting_semaphore<16> Count{0};
  std::atomic<int32_t> Calls{0};
  std::atomic<std::thread::id> Thread{};
  std::atomic<int> Nice{-100};
  std::function<void()> Callback() {
    return [this] {
      Thread = std::this_thread::get_id();
      Nice = getpriority(PRIO_PROCESS, 0);
      ++Calls;
      Count.release();
    };
  }
  bool Wait() { return Count.try_acquire_for(WaitLimit); }
};

// Waits while the set-up has threads that run; false when they still run at the limit.
bool WaitUntilStill(const PuzzleSetUp& setUp) {
  const auto until = std::chrono::steady_clock::now() + WaitLimit;
  while (setUp.Running()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class PuzzleSetUpTest : public ::testing::Test {
 protected:
  std::string Photo(const char* name = "photo.jpg", test::PatternFn pattern = test::TestPattern) const {
    const std::string path = folder_.File(name);
    test::WriteJpeg(path, 800, 600, pattern);
    return path;
  }

  TempFolder folder_;
  const SepiaTables sepia_ = BuildSepiaTables();
};

TEST_F(PuzzleSetUpTest, ComposesTheSameImagesAsInPlaceOnAThreadOfItsOwnWithTheStartersPriority) {
  const std::string path = Photo();
  for (const auto& [tone, scale] : {std::pair{true, 1}, std::pair{false, 2}}) {
    SCOPED_TRACE(scale);
    PicturePreparation preparation;
    PuzzleSetUp setUp(sepia_, preparation);
    Ends ends;
    EXPECT_FALSE(setUp.Take().has_value());  // none started
    setUp.Start(path, Scrambled(), tone, scale, PuzzleSurfaces(scale), ends.Callback());
    ASSERT_TRUE(ends.Wait());
    std::optional<ComposedPuzzle> composed = setUp.Take();
    ASSERT_TRUE(composed.has_value());
    EXPECT_TRUE(composed->Error.empty()) << composed->Error;
    EXPECT_EQ(composed->Scale, scale);
    const PuzzleImages expected = InPlace(path, Scrambled(), tone, scale);
    EXPECT_EQ(composed->Surfaces.MainImage, expected.MainImage);
    EXPECT_EQ(composed->Surfaces.BufferImage, expected.BufferImage);
    EXPECT_EQ(composed->Surfaces.CompleteImage, expected.CompleteImage);
    EXPECT_NE(ends.Thread.load(), std::this_thread::get_id());
    // Not the worker's lowered priority: a set-up is what the player waits for.
    EXPECT_EQ(ends.Nice.load(), getpriority(PRIO_PROCESS, 0));
    EXPECT_FALSE(setUp.Take().has_value());  // handed out once
    EXPECT_EQ(ends.Calls.load(), 1);
    EXPECT_TRUE(WaitUntilStill(setUp));
  }
}

TEST_F(PuzzleSetUpTest, APictureThatCannotBeLoadedGivesItsErrorTheBackgroundAndTheOtherSurfacesBack) {
  const std::string broken = folder_.File("broken.jpg");
  test::WriteBytes(broken, {0xFF, 0xD8, 0xFF, 0xE0, 0x00});
  PicturePreparation preparation;
  PuzzleSetUp setUp(sepia_, preparation);
  Ends ends;
  // The board's surfaces as the last puzzle left them, lent to the set-up.
  const PuzzleImages before = InPlace(Photo(), Scrambled(), true, 1);
  PuzzleSurfaces lent = before;
  setUp.Start(broken, Scrambled(), true, 1, std::move(lent), ends.Callback());
  ASSERT_TRUE(ends.Wait());
  const std::optional<ComposedPuzzle> composed = setUp.Take();
  ASSERT_TRUE(composed.has_value());
  EXPECT_NE(composed->Error.find(broken), std::string::npos) << composed->Error;
  EXPECT_NE(composed->Error.find(": "), std::string::npos) << composed->Error;
  Surface background(ImageSize, ImageSize);
  CopyRect(background, ImageRect, EmbeddedSkinSheet(), BackgroundRect);
  EXPECT_EQ(composed->Surfaces.CompleteImage, background);
  EXPECT_EQ(composed->Surfaces.MainImage, before.MainImage);
  EXPECT_EQ(composed->Surfaces.BufferImage, before.BufferImage);
}

TEST_F(PuzzleSetUpTest, ThePictureIsTakenFromThePreparationAndNeverDecodedTwice) {
  const std::string path = Photo();
  {  // Prepared before the set-up.
    PicturePreparation preparation;
    preparation.Prepare(path, 1);
    preparation.WaitUntilIdle();
    PuzzleSetUp setUp(sepia_, preparation);
    Ends ends;
    setUp.Start(path, Scrambled(), true, 1, {}, ends.Callback());
    ASSERT_TRUE(ends.Wait());
    ASSERT_TRUE(setUp.Take().has_value());
    EXPECT_EQ(preparation.Counts().Taken, 1);
    EXPECT_EQ(preparation.Counts().Started, 1);
  }
  {  // Still being decoded when the set-up begins: the set-up thread waits for it, the window's thread does not.
    HeldWorker worker;
    PicturePreparation preparation(worker.Probe());
    preparation.Prepare(path, 1);
    worker.Entered.acquire();
    PuzzleSetUp setUp(sepia_, preparation);
    Ends ends;
    setUp.Start(path, Scrambled(), true, 1, {}, ends.Callback());
    ASSERT_TRUE(worker.CallerWaits.try_acquire_for(WaitLimit));
    EXPECT_FALSE(setUp.Take().has_value());
    EXPECT_TRUE(setUp.Running());
    worker.Released.release();
    ASSERT_TRUE(ends.Wait());
    const std::optional<ComposedPuzzle> composed = setUp.Take();
    ASSERT_TRUE(composed.has_value());
    EXPECT_EQ(composed->Surfaces.MainImage, InPlace(path, Scrambled(), true, 1).MainImage);
    EXPECT_EQ(preparation.Counts().Started, 1);
    EXPECT_EQ(preparation.Counts().Taken, 1);
  }
}

TEST_F(PuzzleSetUpTest, AnAbandonedSetUpIsNeverHandedOutAndANewOneTakesItsPlace) {
  const std::string first = Photo("first.jpg");
  const std::string second = Photo("second.jpg", [](int32_t x, int32_t y) { return test::TestPattern(y, x); });
  struct Case {
    const char* What;
    bool StartAnother;
  };
  for (const Case c : {Case{"abandoned", false}, Case{"another started", true}}) {
    SCOPED_TRACE(c.What);
    HeldWorker worker;
    PicturePreparation preparation(worker.Probe());
    preparation.Prepare(first, 1);
    worker.Entered.acquire();
    PuzzleSetUp setUp(sepia_, preparation);
    Ends firstEnds;
    setUp.Start(first, Scrambled(), true, 1, {}, firstEnds.Callback());
    ASSERT_TRUE(worker.CallerWaits.try_acquire_for(WaitLimit));  // inside the set-up, waiting for the worker
    Ends secondEnds;
    if (c.StartAnother) {
      setUp.Start(second, Scrambled(), false, 1, {}, secondEnds.Callback());
    } else {
      setUp.Abandon();
    }
    EXPECT_FALSE(setUp.Take().has_value());
    worker.Released.release();
    if (c.StartAnother) {
      ASSERT_TRUE(secondEnds.Wait());
      const std::optional<ComposedPuzzle> composed = setUp.Take();
      ASSERT_TRUE(composed.has_value());
      EXPECT_EQ(composed->Surfaces.MainImage, InPlace(second, Scrambled(), false, 1).MainImage);
    }
    ASSERT_TRUE(WaitUntilStill(setUp));
    EXPECT_EQ(firstEnds.Calls.load(), 0);
    EXPECT_FALSE(setUp.Take().has_value());
  }
}

}  // namespace
}  // namespace kobaltix

namespace kobaltix {
namespace {

// A puzzle composed again at another scale: the set-up's file identity (also of a prepared picture) lets it
// through unchanged and equal to a set-up at that scale, never touching the preparation; a file rewritten,
// replaced or gone since gives an error and no picture of another file.
TEST_F(PuzzleSetUpTest, APuzzleIsComposedAgainAtAnotherScaleOnlyFromTheFileItWasSetUpFrom) {
  const std::string path = Photo();
  const DeviceScale zoomed = DeviceScale::InTenThousandths(12500);
  PicturePreparation preparation;
  preparation.Prepare(path, 1);
  preparation.WaitUntilIdle();
  PuzzleSetUp setUp(sepia_, preparation);
  Ends ends;
  setUp.Start(path, Scrambled(), true, 1, PuzzleSurfaces(1), ends.Callback());
  ASSERT_TRUE(ends.Wait());
  std::optional<ComposedPuzzle> first = setUp.Take();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(preparation.Counts().Taken, 1);
  EXPECT_EQ(first->Path, path);
  EXPECT_TRUE(first->Tone);
  ASSERT_TRUE(first->Picture.has_value());
  EXPECT_EQ(first->Picture, RegularFileIdentity(path));

  const auto recompose = [&](const std::optional<FileIdentity>& picture) {
    setUp.StartRecomposing(path, Scrambled(), true, zoomed, picture, ends.Callback());
    EXPECT_TRUE(ends.Wait());
    std::optional<ComposedPuzzle> again = setUp.Take();
    EXPECT_TRUE(again.has_value());
    return again.value_or(ComposedPuzzle{});
  };
  preparation.Prepare(Photo("next.jpg"), 1);
  preparation.WaitUntilIdle();
  const PreparationCounts before = preparation.Counts();
  const ComposedPuzzle again = recompose(first->Picture);
  EXPECT_TRUE(again.Error.empty()) << again.Error;
  EXPECT_EQ(again.Scale, zoomed);
  EXPECT_EQ(again.Picture, first->Picture);
  PuzzleImages expected(zoomed);
  expected.ComposePicture(path, true);
  expected.ComposeBoard(Scrambled());
  EXPECT_EQ(again.Surfaces.MainImage, expected.MainImage);
  EXPECT_EQ(again.Surfaces.BufferImage, expected.BufferImage);
  EXPECT_EQ(again.Surfaces.CompleteImage, expected.CompleteImage);
  // The next picture stays prepared for the next set-up.
  EXPECT_EQ(preparation.Counts().Started, before.Started);
  EXPECT_EQ(preparation.Counts().Stopped, before.Stopped);
  Surface next(400, 400);
  EXPECT_TRUE(preparation.TakePrepared(folder_.File("next.jpg"), 1, next));

  // Rewritten with other pixels, then gone.
  test::WriteJpeg(path, 800, 600, [](int32_t x, int32_t y) { return MakePixel(uint8_t(x), uint8_t(y), 7); });
  EXPECT_FALSE(recompose(first->Picture).Error.empty());
  ASSERT_EQ(std::remove(path.c_str()), 0);
  EXPECT_FALSE(recompose(first->Picture).Error.empty());
  // The background alone stays the background alone.
  const ComposedPuzzle background = recompose(std::nullopt);
  EXPECT_TRUE(background.Error.empty()) << background.Error;
  EXPECT_FALSE(background.Picture.has_value());
  EXPECT_TRUE(WaitUntilStill(setUp));
}

}  // namespace
}  // namespace kobaltix
