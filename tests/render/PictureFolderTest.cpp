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
#include "TestDraws.h"

namespace kobaltix {
namespace {

using test::TempFolder;

// The dot counts only after the last slash, so "/a.b/README" has no extension although its folder
// has a dot. A name that starts with its only dot is all extension (".hidden"), and a closing dot
// alone gives ".", not an empty string.
TEST(PictureExtensionTest, FromTheLastDotAfterTheLastSlashLowerCased) {
  const std::pair<const char*, const char*> cases[] = {
      {"Beach.JPG", ".jpg"}, {"map.Bmp", ".bmp"},    {"photo.jpeg", ".jpeg"}, {"notes.jpg.txt", ".txt"},
      {"README", ""},        {"/a.b/README", ""},    {"/pics/x.JpG", ".jpg"}, {".hidden", ".hidden"},
      {"trailing.", "."},    {"dir.d/.bmp", ".bmp"}, {"ÄÖ.BMP", ".bmp"},
  };
  for (const auto& [path, ext] : cases) EXPECT_EQ(PictureExtension(path), ext) << path;
}

TEST(PictureExtensionTest, SevenExtensionsInAnyCaseArePictureNames) {
  for (const char* name : {"x.jpg", "x.jpeg", "x.bmp", "x.png", "x.webp", "x.heic", "x.heif", ".BMP", "Beach.JPEG",
                           "Shot.Png", "saved.WebP", "IMG_0001.HEIC", "a.b.hEiF", "ÄÖ.jpg"}) {
    EXPECT_TRUE(IsPictureName(name)) << name;
  }
  // Near misses: one letter too many or too few, a picture extension that is not the last one, and
  // a space inside or after the extension, which is not trimmed away.
  for (const char* name : {"x.jpgx", "x.jpe", "x.jp", "jpg", "x.tif", "x.gif", "x.heics", "x.pngg", "x.web",
                           "notes.jpg.txt", "x.jpeg.", "x.", "", "x.avif", "x.jfif", "x. png", "x.PNG "}) {
    EXPECT_FALSE(IsPictureName(name)) << name;
  }
}

// The order in which a directory is iterated is unspecified, so the shuffle test can't write down
// the order it starts from. It reads it here and relies on the scan meeting the unchanged folder
// in the same order.
std::vector<std::string> ListedInFileSystemOrder(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Folders are not filtered out, just as the scan doesn't: leaving them out here would shift
    // the indices against the scan's listing.
    if (IsPictureName(name)) names.push_back(name);
  }
  return names;
}

TEST(ScanPictureFolderTest, ListsEveryEntryWithAPictureExtension) {
  TempFolder folder;
  for (const char* name :
       {"Beach.JPG", "map.Bmp", "x.jpg", ".hidden.jpg", "photo.jpeg", "Scan.JPEG", "logo.png", "Shot.Png", "saved.webp",
        "IMG_0001.HEIC", "burst.heif", "notes.jpg.txt", "anim.gif", "README"}) {
    // The bytes are no real picture: a scan goes by the name alone and doesn't look inside.
    test::WriteBytes(folder.File(name), {1, 2, 3});
  }
  // Folders named like pictures are listed too; "sub" stays out because it has no picture
  // extension, not because it is a folder.
  std::filesystem::create_directory(folder.Path() / "old.jpg");
  std::filesystem::create_directory(folder.Path() / "older.webp");
  std::filesystem::create_directory(folder.Path() / "sub");

  PictureFolderState state;
  state.PictureFolder = folder.Slash();
  state.ScanPictureFolder();
  // Compared as a set because the scan shuffles. A set would swallow a name listed twice, which
  // the count of 13 (11 files and 2 folders) below catches.
  const std::set<std::string> listed(state.PictureFiles.begin(), state.PictureFiles.end());
  EXPECT_EQ(listed, (std::set<std::string>{"Beach.JPG", "map.Bmp", "x.jpg", ".hidden.jpg", "photo.jpeg", "Scan.JPEG",
                                           "logo.png", "Shot.Png", "saved.webp", "IMG_0001.HEIC", "burst.heif",
                                           "old.jpg", "older.webp"}));
  EXPECT_EQ(state.PictureCount, 13);
  EXPECT_EQ(state.NextPicture, 0);
}

TEST(ScanPictureFolderTest, ShuffleIsTwiceCountExchangesOfTheListing) {
  TempFolder folder;
  for (const char* name : {"p0.jpg", "p1.jpg", "p2.jpg"}) test::WriteBytes(folder.File(name), {});
  const std::vector<std::string> l = ListedInFileSystemOrder(folder.Path());
  ASSERT_EQ(l.size(), 3u);
  // Six exchanges (a, b) = (1, 2), (0, 0), (2, 0), (5 → 2, 4 → 1), (1, 1), (0, 32765 → 2): no Fisher–Yates.
  test::TestDraws draws;
  // Each draw is taken modulo the count of 3, so 5 and 4 become 2 and 1, and 32765 becomes 2. The
  // 99 is a spare that must be left over: a scan drawing once too often would use it up.
  draws.Script({1, 2, 0, 0, 2, 0, 5, 4, 1, 1, 0, 32765, 99});
  PictureFolderState state;
  state.PictureFolder = folder.Slash();
  state.ScanPictureFolder(draws.Source());
  // l0 l1 l2 → l0 l2 l1 → (same) → l1 l2 l0 → l1 l0 l2 → (same) → l2 l0 l1.
  EXPECT_EQ(state.PictureFiles, (std::vector<std::string>{l[2], l[0], l[1]}));
  EXPECT_EQ(draws.Taken, 12) << "the scan draws exactly 2 × 2 × 3 numbers";
  EXPECT_EQ(draws.Pending(), 1u);
}

TEST(ScanPictureFolderTest, DrawsFromTheCLibraryByDefault) {
  TempFolder folder;
  for (int i = 0; i < 9; ++i) test::WriteBytes(folder.File("p" + std::to_string(i) + ".jpg"), {});
  std::srand(20240611);
  std::vector<int32_t> sequence;
  // One number more than the 36 a scan of nine pictures draws. After the same seed, the next draw
  // following the scan must be this 37th, sequence[36]; a scan drawing more or fewer would leave
  // the generator elsewhere.
  for (int i = 0; i < 37; ++i) sequence.push_back(RandomDraw());
  std::srand(20240611);
  PictureFolderState byDefault;
  byDefault.PictureFolder = folder.Slash();
  byDefault.ScanPictureFolder();
  EXPECT_EQ(RandomDraw(), sequence[36]) << "the scan draws exactly 2 × 2 × 9 numbers";
  test::TestDraws draws;
  // Feeding the same numbers through a scripted source must give the same list, which shows that
  // the default source is used in the same order and not merely as often.
  draws.Script(sequence);
  PictureFolderState scripted;
  scripted.PictureFolder = folder.Slash();
  scripted.ScanPictureFolder(draws.Source());
  EXPECT_EQ(byDefault.PictureFiles, scripted.PictureFiles);
}

TEST(TakeNextPictureTest, RunsThroughTheListInTurnAndARescanStartsOver) {
  TempFolder folder;
  for (const char* name : {"a.jpg", "b.jpg", "c.bmp"}) test::WriteBytes(folder.File(name), {});
  PictureFolderState state;
  state.PictureFolder = folder.Slash();
  test::TestDraws draws(3);
  state.ScanPictureFolder(draws.Source());
  ASSERT_EQ(state.PictureCount, 3);
  std::vector<std::string> taken;
  for (int i = 0; i < 7; ++i) {
    // Asked before the take, since TakeNextPicture moves NextPicture on; asking must not move it,
    // or the loop below would find pictures left out.
    const std::string next = state.NextPicturePath();  // what the preparation ahead takes, without taking it
    taken.push_back(state.TakeNextPicture());
    EXPECT_EQ(taken.back(), next);
  }
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(taken[static_cast<size_t>(i)], folder.Slash() + state.PictureFiles[static_cast<size_t>(i % 3)]);
  }
  // Seven takes from three pictures use the indices 0, 1, 2, 0, 1, 2, 0, so the next is 1. Being
  // other than 0, it also lets the rescan below show that it starts over.
  EXPECT_EQ(state.NextPicture, 1);

  state.ScanPictureFolder(draws.Source());
  EXPECT_EQ(state.NextPicture, 0);
  // The rescan shuffles anew, so the expected name is read from the new list, not from the takes
  // before.
  EXPECT_EQ(state.TakeNextPicture(), folder.Slash() + state.PictureFiles[0]);
}

TEST(TakeNextPictureTest, OnePictureIsTakenEveryTime) {
  TempFolder folder;
  test::WriteBytes(folder.File("only.bmp"), {});
  PictureFolderState state;
  state.PictureFolder = folder.Slash();
  state.ScanPictureFolder();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(state.TakeNextPicture(), folder.Slash() + "only.bmp");
  // With one picture the index wraps back to 0 after each take and never points past the list.
  EXPECT_EQ(state.NextPicture, 0);
}

// A folder value without its trailing "/" (a settings file edited by hand) lists its pictures and hands them
// out joined with a "/", as the folder dialog would have stored it; the value itself stays as it was given.
TEST(TakeNextPictureTest, FolderWithoutItsSlashIsJoinedWithOne) {
  TempFolder folder;
  test::WriteBytes(folder.File("only.bmp"), {});
  const std::string bare = folder.Path().string();
  // The rest proves nothing if the path already ends in a slash.
  ASSERT_NE(bare.back(), '/');
  PictureFolderState state;
  state.PictureFolder = bare;
  state.ScanPictureFolder();
  ASSERT_EQ(state.PictureCount, 1);
  EXPECT_EQ(state.TakeNextPicture(), folder.Slash() + "only.bmp");
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.Slash() + "only.bmp"));
  EXPECT_EQ(state.PictureFolder, bare);

  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"/", "/"}, {"/a", "/a/"}, {"/a/", "/a/"}, {"pict", "pict/"}, {"a b ", "a b /"}, {"/a//", "/a//"}};
  // An empty value stays empty and does not turn into "/", the root folder. Slashes already there
  // are neither doubled nor merged ("/a//" stays), and the space ending "a b " belongs to the
  // name. No scan is needed in between: FolderPath follows the current value.
  for (const auto& [value, path] : cases) {
    state.PictureFolder = value;
    EXPECT_EQ(state.FolderPath(), path) << '"' << value << '"';
  }
}

TEST(TakeNextPictureTest, AFileDeletedAfterTheScanIsStillHandedOut) {
  TempFolder folder;
  test::WriteBytes(folder.File("gone.jpg"), {});
  PictureFolderState state;
  state.PictureFolder = folder.Slash();
  state.ScanPictureFolder();
  // The list holds names from the time of the scan, and a take doesn't look at the disk again.
  // Whoever opens the path must expect it to be missing; the JPEG and BMP drawing reports that as
  // a PictureError.
  std::filesystem::remove(folder.File("gone.jpg"));
  EXPECT_EQ(state.TakeNextPicture(), folder.Slash() + "gone.jpg");
}

}  // namespace
}  // namespace kobaltix
