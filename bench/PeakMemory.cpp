// Peak memory of one puzzle set-up above the idle process: VmHWM before and after ComposePuzzleImages.
// Usage: kobaltix-peak-memory [megapixels [jpeg|bmp|png|png-adam7|webp|heic [scale [prepared]]]]   (default
// 48, JPEG, scale 1; the picture is made in a child process first; "bmp" uses the same picture as an
// uncompressed 24-bit BMP, "png" as an 8-bit RGB PNG, "png-adam7" the same interlaced, "webp" and "heic" as a
// lossy WebP and a HEIC at a phone's size; scale is the device scale the images are composed at, 2 for a
// screen of twice the density). With "prepared" the set-ups run as the window runs them: the worker prepares
// the picture, a set-up takes it, the worker prepares it again, the file is touched and a second set-up
// decodes it while the prepared surface is held.
// Prints: idle_kb, peak_kb, above_idle_kb (resident set high-water marks from /proc/self/status).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "BenchData.h"
#include "Board.h"
#include "PictureFolder.h"
#include "PicturePreparation.h"
#include "PuzzleImages.h"
#include "Rules.h"

namespace {

long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line)) {
    if (line.compare(0, prefix.size(), prefix) == 0) return std::strtol(line.c_str() + prefix.size(), nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kobaltix;
  const double megapixels = argc > 1 ? std::atof(argv[1]) : 48.0;
  const bench::PictureSize size = bench::PhoneCameraSize(megapixels);
  const std::string format = argc > 2 ? argv[2] : "jpeg";
  const int scale = argc > 3 ? std::atoi(argv[3]) : 1;
  // WebP and HEIC at the sizes a phone writes (12 MP: 4032 × 3024, 48 MP: 8064 × 6048).
  const bench::PictureSize phone = bench::PhonePhotoSize(megapixels);
  auto picture = [&] {
    if (format == "bmp") return bench::PhotoBmp(size);
    if (format == "png" || format == "png-adam7") return bench::PhotoPng(size, format == "png-adam7");
    if (format == "webp") return bench::PhotoWebp(phone);
    if (format == "heic") return bench::PhotoHeic(phone);
    return bench::PhotoJpeg(size);
  };
  const bool prepared = argc > 4 && std::string(argv[4]) == "prepared";

  // The picture is generated (once, cached) by a child, so its encoder's memory never counts here.
  const pid_t child = fork();
  if (child == 0) {
    picture();
    std::_Exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  const std::string path = picture();  // exists now: only builds the name

  // The idle game's drawing state: every surface allocated and filled, skin sheet decoded, board ready.
  PuzzleImages images(scale);
  PuzzleImages::SkinSheet();  // decoded at its first use, which the idle game has long made
  PictureFolderState folder;
  folder.PictureFolder = path.substr(0, path.rfind('/') + 1);
  folder.PictureFiles = {path.substr(path.rfind('/') + 1)};
  folder.PictureCount = 1;
  std::srand(1);
  PuzzleBoard board;
  board.GridSize = 4;
  board.ResetAndShuffleMoves(ScrambleMoves(GameMode::Stage, 1));

  PicturePreparation preparation;

  // The skin sheet's decoder has left a high-water mark of its own; start it again from what is held now.
  std::ofstream("/proc/self/clear_refs") << "5";
  const long idle = StatusKb("VmHWM");
  if (prepared) {
    preparation.Prepare(path, images.Scale());
    preparation.WaitUntilIdle();
    images.ComposePuzzleImages(folder, board, true, preparation);
    preparation.Prepare(path, images.Scale());
    preparation.WaitUntilIdle();
    if (std::system(("touch '" + path + "'").c_str()) != 0) return 1;
    images.ComposePuzzleImages(folder, board, true, preparation);
  } else {
    images.ComposePuzzleImages(folder, board, true);
  }
  const long peak = StatusKb("VmHWM");
  const bench::PictureSize drawn = format == "webp" || format == "heic" ? phone : size;
  std::printf("picture %dx%d %s scale %g\nidle_kb %ld\npeak_kb %ld\nabove_idle_kb %ld\n", drawn.Width, drawn.Height,
              format.c_str(), images.Scale().Ratio(), idle, peak, peak - idle);
  std::printf("picture %dx%d %s scale %g%s\nidle_kb %ld\npeak_kb %ld\nabove_idle_kb %ld\n", size.Width, size.Height,
              format.c_str(), images.Scale().Ratio(), prepared ? " prepared" : "", idle, peak, peak - idle);
  if (prepared) std::printf("taken %d\n", preparation.Counts().Taken);
  return 0;
}
