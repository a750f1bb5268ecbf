// Picture folder: the extension rule, what a scan lists, the exchange shuffle and the order of takes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "Fixtures.h"
#include "PictureFolder.h"
#include "Random.h"

namespace kobaltix {
namespace {

using test::TempFolder;

TEST(PictureExtensionTest, FromTheLastDotAfterTheLastSlashLowerCased) {
  const std::pair<const char*, const char*> cases[] = {
      {"Beach.JPG", ".jpg"},        {"map.Bmp", ".bmp"},       {"photo.jpeg", ".jpeg"},
      {"notes.jpg.txt", ".txt"},    {"README", ""},            {"/a.b/README", ""},
      {"/pics/x.JpG", ".jpg"},      {".hidden", ".hidden"},    {"trailing.", "."},
      {"dir.d/.bmp", ".bmp"},       {"ÄÖ.BMP", ".bmp"},
  };
  for (const auto& [path, ext] : cases) EXPECT_EQ(PictureExtension(path), ext) << path;
  EXPECT_TRUE(IsPictureName("x.jpg"));
  EXPECT_TRUE(IsPictureName(".BMP"));
  EXPECT_FALSE(IsPictureName("x.jpeg"));
  EXPECT_FALSE(IsPictureName("x.jpgx"));
  EXPECT_FALSE(IsPictureName("jpg"));
}

// Builds the expected shuffle from the unshuffled listing and the same random sequence.
std::vector<std::string> ExpectedShuffle(std::vector<std::string> listed, unsigned seed) {
  std::srand(seed);
  const auto count = static_cast<int32_t>(listed.size());
  for (int32_t i = 0; i < 2 * count; ++i) {
    const int32_t a = RandomDraw() % count;
    const int32_t b = RandomDraw() % count;
    std::swap(listed[static_cast<size_t>(a)], listed[static_cast<size_t>(b)]);
  }
  return listed;
}

std::vector<std::string> ListedInFileSystemOrder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (IsPictureName(name)) names.push_back(name);
  }
  return names;
}

TEST(ScanPictureFolderTest, ListsEveryEntryWithAPictureExtension) {
  TempFolder folder;
  for (const char* name : {"Beach.JPG", "map.Bmp", "x.jpg", ".hidden.jpg", "photo.jpeg", "logo.png",
                           "notes.jpg.txt", "README"}) {
    test::WriteBytes(folder.File(name), {1, 2, 3});
  }
  std::filesystem::create_directory(folder.Path() / "old.jpg");
  std::filesystem::create_directory(folder.Path() / "sub");

  PictureFolderState state;
  state.PictureFolder = folder.Slash();
  state.ScanPictureFolder();
  const std::set<std::string> listed(state.PictureFiles.begin(), state.PictureFiles.end());
  EXPECT_EQ(listed, (std::set<std::string>{"Beach.JPG", "map.Bmp", "x.jpg", ".hidden.jpg", "old.jpg"}));
  EXPECT_EQ(state.PictureCount, 5);
  EXPECT_EQ(state.NextPicture, 0);
}

TEST(ScanPictureFolderTest, ShuffleIsTwiceCountExchangesOfTheListing) {
  TempFolder folder;
  for (int i = 0; i < 9; ++i) test::WriteBytes(folder.File("p" + std::to_string(i) + ".jpg"), {});
  const std::vector<std::string> listing = ListedInFileSystemOrder(folder.Path());
  for (unsigned seed : {1u, 42u, 20240611u}) {
    PictureFolderState state;
    state.PictureFolder = folder.Slash();
    std::srand(seed);
    state.ScanPictureFolder();
    const int32_t after = RandomDraw();
    EXPECT_EQ(state.PictureFiles, ExpectedShuffle(listing, seed)) << "seed " << seed;
    EXPECT_EQ(after, RandomDraw()) << "the scan draws exactly 2 × 2 × 9 numbers";
  }
}

TEST(ScanPictureFolderTest, UnreadableMissingOrEmptyFolderGivesEmptyListAndDrawsNothing) {
  TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "empty");
  std::filesystem::create_directory(folder.Path() / "locked");
  test::WriteBytes(folder.File("locked/a.jpg"), {});
  chmod(folder.File("locked").c_str(), 0);
  const bool lockedIsReadable = access(folder.File("locked").c_str(), R_OK) == 0;  // root reads anyway

  for (const std::string& path : {folder.File("missing") + "/", folder.File("empty") + "/",
                                  folder.File("locked") + "/", std::string()}) {
    if (path == folder.File("locked") + "/" && lockedIsReadable) continue;
    PictureFolderState state;
    state.PictureFolder = path;
    state.PictureFiles = {"stale.jpg"};
    state.PictureCount = 1;
    state.NextPicture = 1;
    std::srand(7);
    state.ScanPictureFolder();
    const int32_t next = RandomDraw();
    std::srand(7);
    EXPECT_EQ(next, RandomDraw()) << path;
    EXPECT_TRUE(state.PictureFiles.empty()) << path;
    EXPECT_EQ(state.PictureCount, 0);
    EXPECT_EQ(state.NextPicture, 0);
  }
}

TEST(TakeNextPictureTest, RunsThroughTheListInTurnAndARescanStartsOver) {
  TempFolder folder;
  for (const char* name : {"a.jpg", "b.jpg", "c.bmp"}) test::WriteBytes(folder.File(name), {});
  PictureFolderState state;
  state.PictureFolder = folder.Slash();
  std::srand(3);
  state.ScanPictureFolder();
  ASSERT_EQ(state.PictureCount, 3);
  std::vector<std::string> taken;
  for (int i = 0; i < 7; ++i) taken.push_back(state.TakeNextPicture());
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(taken[static_cast<size_t>(i)], folder.Slash() + state.PictureFiles[static_cast<size_t>(i % 3)]);
  }
  EXPECT_EQ(state.NextPicture, 1);

  state.ScanPictureFolder();
  EXPECT_EQ(state.NextPicture, 0);
  EXPECT_EQ(state.TakeNextPicture(), folder.Slash() + state.PictureFiles[0]);
}

TEST(TakeNextPictureTest, OnePictureIsTakenEveryTime) {
  TempFolder folder;
  test::WriteBytes(folder.File("only.bmp"), {});
  PictureFolderState state;
  state.PictureFolder = folder.Slash();
  state.ScanPictureFolder();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(state.TakeNextPicture(), folder.Slash() + "only.bmp");
  EXPECT_EQ(state.NextPicture, 0);
}

TEST(TakeNextPictureTest, AFileDeletedAfterTheScanIsStillHandedOut) {
  TempFolder folder;
  test::WriteBytes(folder.File("gone.jpg"), {});
  PictureFolderState state;
  state.PictureFolder = folder.Slash();
  state.ScanPictureFolder();
  std::filesystem::remove(folder.File("gone.jpg"));
  EXPECT_EQ(state.TakeNextPicture(), folder.Slash() + "gone.jpg");
}

}  // namespace
}  // namespace kobaltix
