// Puzzle set-up (ComposePuzzleImages) from photo-sized JPEG, BMP, PNG, WebP and HEIC pictures, timed in the same
// iterations beside djpeg's decode of the same JPEG, reading the BMP's bytes with cat, and libpng's, libwebp's
// and libheif's own full decodes of the PNG, the WebP and the HEIC.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <vector>

#include <libheif/heif.h>
#include <png.h>
#include <webp/decode.h>

#include "BenchData.h"
#include "Board.h"
#include "Comparison.h"
#include "PictureFolder.h"
#include "PictureLoader.h"
#include "PicturePreparation.h"
#include "PuzzleImages.h"
#include "PuzzleSetUp.h"
#include "Rules.h"

#ifndef KOBALTIX_DJPEG
#define KOBALTIX_DJPEG "djpeg"
#endif

namespace kobaltix::bench {
namespace {

// A folder state that hands out the one picture at path on every puzzle.
PictureFolderState OnePicture(const std::string& path) {
  const size_t slash = path.rfind('/');
  PictureFolderState folder;
  folder.PictureFolder = path.substr(0, slash + 1);
  folder.PictureFiles = {path.substr(slash + 1)};
  folder.PictureCount = 1;
  return folder;
}

PuzzleBoard ScrambledBoard() {
  std::srand(1);
  PuzzleBoard board;
  board.GridSize = 4;
  board.ResetAndShuffleMoves(ScrambleMoves(GameMode::Stage, 1));
  return board;
}

Timing Djpeg(const std::string& path) { return RunProcess({KOBALTIX_DJPEG, "-outfile", "/dev/null", path}); }

// djpeg decoding rows 0 and height − 1 only (-skip 1,height−2): it still reads all the picture data, the floor
// of any decode that must see the whole stream.
Timing DjpegSkip(const std::string& path, int32_t height) {
  return RunProcess({KOBALTIX_DJPEG, "-skip", "1," + std::to_string(height - 2), "-outfile", "/dev/null", path});
}

// Each iteration: one set-up in this process (the reported time), then djpeg on the same file, then djpeg
// on a 16 × 16 file (its start). ratio = set-up / (djpeg − djpeg's start), the figure held against its
// limit; see Comparison for the others. Also in each iteration: djpeg -skip of all rows but two (floor_ratio
// = its time less djpeg's start over djpeg's), and the picture drawn alone, once passing over unsampled rows
// as the game does (draw_ms) and once decoding every row (draw_every_row_ms).
void BM_SetupJpeg(benchmark::State& state) {
  const double megapixels = static_cast<double>(state.range(0)) / 10.0;
  const PictureSize size = PhoneCameraSize(megapixels);
  const std::string path = PhotoJpeg(size);
  const std::string tiny = PhotoJpeg({16, 16});
  PictureFolderState folder = OnePicture(path);
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages images;
  Surface target(400, 400);
  Comparison c;
  Timing floor;
  Timing draw;
  Timing drawEveryRow;
  for (auto _ : state) {
    const Timing t = Measure([&] { images.ComposePuzzleImages(folder, board, true); });
    state.SetIterationTime(t.Wall);
    c.Ours += t;
    c.Reference += Djpeg(path);
    c.Start += Djpeg(tiny);
    floor += DjpegSkip(path, size.Height);
    draw += Measure([&] { DrawJpegPicture(path, target); });
    drawEveryRow += Measure([&] { DrawJpegPictureDecodingEveryRow(path, target); });
  }
  c.Report(state, "djpeg");
  const auto n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["djpeg_skip_ms"] = floor.Wall / n * 1e3;
  state.counters["floor_ratio"] = (floor.Wall - c.Start.Wall) / (c.Reference.Wall - c.Start.Wall);
  state.counters["floor_ratio_cpu"] = (floor.Cpu - c.Start.Cpu) / (c.Reference.Cpu - c.Start.Cpu);
  state.counters["draw_ms"] = draw.Wall / n * 1e3;
  state.counters["draw_cpu_ms"] = draw.Cpu / n * 1e3;
  state.counters["draw_every_row_ms"] = drawEveryRow.Wall / n * 1e3;
  state.counters["draw_every_row_cpu_ms"] = drawEveryRow.Cpu / n * 1e3;
}
// A fixed count of iterations: the minimum time would count our time alone and spawn djpeg thousands of times.
BENCHMARK(BM_SetupJpeg)
    ->ArgName("tenthsMP")
    ->Arg(3)
    ->Arg(120)
    ->Arg(240)
    ->Arg(480)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// A 12 MP 24-bit BMP; the reference is the cost of reading its bytes (cat, minus cat's start on an empty
// file), the least any loader of an uncompressed picture pays.
void BM_SetupBmp(benchmark::State& state) {
  const std::string path = PhotoBmp(PhoneCameraSize(12));
  const std::string empty = DataFolder() + "empty-file";
  RunProcess({"touch", empty});
  PictureFolderState folder = OnePicture(path);
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages images;
  Comparison c;
  for (auto _ : state) {
    const Timing t = Measure([&] { images.ComposePuzzleImages(folder, board, true); });
    state.SetIterationTime(t.Wall);
    c.Ours += t;
    c.Reference += RunProcess({"cat", path});
    c.Start += RunProcess({"cat", empty});
  }
  c.Report(state, "cat");
}
BENCHMARK(BM_SetupBmp)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// libpng's full decode of a PNG as stored (no conversion; Adam7 put together by libpng), into rows allocated
// and touched before any timing, so the decode alone is timed.
class PngFullDecode {
 public:
  explicit PngFullDecode(const std::string& path) : path_(path) {
    Run([this](png_structp png, png_infop info) {
      const size_t rowBytes = png_get_rowbytes(png, info);
      pixels_.assign(rowBytes * png_get_image_height(png, info), 1);
      for (size_t y = 0; y < png_get_image_height(png, info); ++y) rows_.push_back(pixels_.data() + y * rowBytes);
      return false;
    });
  }
  void Decode() {
    Run([this](png_structp png, png_infop) {
      png_read_image(png, rows_.data());
      png_read_end(png, nullptr);
      return true;
    });
  }

 private:
  // Opens the file, reads its header and hands libpng's structures to step (false: nothing more to read).
  template <typename Step>
  void Run(Step&& step) {
    std::FILE* file = std::fopen(path_.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("cannot read " + path_);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const bool read = Guarded(png, info, file, step);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (!read) throw std::runtime_error("libpng cannot decode " + path_);
  }
  // libpng's errors longjmp back here; nothing in this frame has a destructor.
  template <typename Step>
  static bool Guarded(png_structp png, png_infop info, std::FILE* file, Step& step) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    step(png, info);
    return true;
  }

  std::string path_;
  std::vector<png_byte> pixels_;
  std::vector<png_bytep> rows_;
};

// Each iteration: one set-up from a photo-like RGB PNG (the reported time), then libpng's full decode of the
// same file, then the picture drawn alone by the loader (draw_ms). ratio = set-up / full decode (wall),
// ratio_cpu the same in processor time. tenthsMP: the picture's size; adam7: 1 for an interlaced file.
void BM_SetupPng(benchmark::State& state) {
  const PictureSize size = PhoneCameraSize(static_cast<double>(state.range(0)) / 10.0);
  const std::string path = PhotoPng(size, state.range(1) != 0);
  PictureFolderState folder = OnePicture(path);
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages images;
  Surface target(400, 400);
  PngFullDecode reference(path);
  Timing ours;
  Timing full;
  Timing draw;
  for (auto _ : state) {
    const Timing t = Measure([&] { images.ComposePuzzleImages(folder, board, true); });
    state.SetIterationTime(t.Wall);
    ours += t;
    full += Measure([&] { reference.Decode(); });
    draw += Measure([&] { DrawPngPicture(path, target); });
  }
  const auto n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["libpng_ms"] = full.Wall / n * 1e3;
  state.counters["libpng_cpu_ms"] = full.Cpu / n * 1e3;
  state.counters["ours_cpu_ms"] = ours.Cpu / n * 1e3;
  state.counters["ratio"] = ours.Wall / full.Wall;
  state.counters["ratio_cpu"] = ours.Cpu / full.Cpu;
  state.counters["draw_ms"] = draw.Wall / n * 1e3;
  state.counters["draw_cpu_ms"] = draw.Cpu / n * 1e3;
}
BENCHMARK(BM_SetupPng)
    ->ArgNames({"tenthsMP", "adam7"})
    ->Args({3, 0})
    ->Args({120, 0})
    ->Args({120, 1})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The set-up's own work without a picture (a listed name that no longer exists): background, toning,
// frames, solved copy, scrambled board.
void BM_SetupNoPicture(benchmark::State& state) {
  PictureFolderState folder = OnePicture(DataFolder() + "no-such-picture.jpg");
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages images;
  for (auto _ : state) images.ComposePuzzleImages(folder, board, true);
}
BENCHMARK(BM_SetupNoPicture)->Unit(benchmark::kMicrosecond);

// The set-up for a screen of twice the density beside the standard one, in the same iterations: each
// iteration composes the same puzzle at scale 1 and at scale 2 (surfaces 4 × as large, the picture sampled at
// twice the density). The reported time is scale 2's; counters: s1_ms, s2_ms, their ratio s2_over_s1 (wall)
// and s2_over_s1_cpu. photo: the picture (tenths of a megapixel; 0 = no picture, the set-up's own work).
void BM_SetupAtScaleTwo(benchmark::State& state) {
  const double megapixels = static_cast<double>(state.range(0)) / 10.0;
  const std::string path =
      state.range(0) == 0 ? DataFolder() + "no-such-picture.jpg" : PhotoJpeg(PhoneCameraSize(megapixels));
  PictureFolderState folder = OnePicture(path);
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages single(1);
  PuzzleImages twice(2);
  Timing one;
  Timing two;
  for (auto _ : state) {
    one += Measure([&] { single.ComposePuzzleImages(folder, board, true); });
    const Timing t = Measure([&] { twice.ComposePuzzleImages(folder, board, true); });
    state.SetIterationTime(t.Wall);
    two += t;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["s1_ms"] = one.Wall / n * 1e3;
  state.counters["s2_ms"] = two.Wall / n * 1e3;
  state.counters["s2_over_s1"] = two.Wall / one.Wall;
  state.counters["s2_over_s1_cpu"] = two.Cpu / one.Cpu;
}
BENCHMARK(BM_SetupAtScaleTwo)
    ->ArgName("tenthsMP")
    ->Arg(0)
    ->Arg(3)
    ->Arg(120)
    ->Arg(240)
    ->Arg(480)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The whole-picture decoders beside their own library's full decode, in the same iterations: reading the file
// and decoding it, into buffers allocated (and touched) before the timing. The set-up is timed as above.
// picture: the tenths of a megapixel, at the size a phone writes (12 MP: 4032 × 3024).
void ReportWholeDecode(benchmark::State& state, const Comparison& c, const char* name) {
  const auto n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters[std::string(name) + "_ms"] = c.Reference.Wall / n * 1e3;
  state.counters["ours_cpu_ms"] = c.Ours.Cpu / n * 1e3;
  state.counters["ratio"] = c.Ours.Wall / c.Reference.Wall;
  state.counters["ratio_cpu"] = c.Ours.Cpu / c.Reference.Cpu;
}

// libwebp's decode of the file as RGB (what the loader asks for an opaque picture), the file's bytes read into
// one buffer and the pixels written into another, both made before the timing.
class WebpReference {
 public:
  explicit WebpReference(const std::string& path) : Path(path), File(std::filesystem::file_size(path)) {
    int width = 0;
    int height = 0;
    Read();
    if (!WebPGetInfo(File.data(), File.size(), &width, &height)) throw std::runtime_error("not a WebP: " + path);
    Stride = static_cast<size_t>(width) * 3;
    Pixels.assign(Stride * static_cast<size_t>(height), 1);
  }
  void Decode() {
    Read();
    if (WebPDecodeRGBInto(File.data(), File.size(), Pixels.data(), Pixels.size(), static_cast<int>(Stride)) ==
        nullptr) {
      throw std::runtime_error("libwebp refused " + Path);
    }
  }

 private:
  void Read() {
    std::FILE* file = std::fopen(Path.c_str(), "rb");
    if (file == nullptr || std::fread(File.data(), 1, File.size(), file) != File.size()) {
      throw std::runtime_error("cannot read " + Path);
    }
    std::fclose(file);
  }
  std::string Path;
  std::vector<uint8_t> File;
  std::vector<uint8_t> Pixels;
  size_t Stride = 0;
};

void BM_SetupWebp(benchmark::State& state) {
  const std::string path = PhotoWebp(PhonePhotoSize(static_cast<double>(state.range(0)) / 10.0));
  PictureFolderState folder = OnePicture(path);
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages images;
  WebpReference reference(path);
  Comparison c;
  for (auto _ : state) {
    const Timing t = Measure([&] { images.ComposePuzzleImages(folder, board, true); });
    state.SetIterationTime(t.Wall);
    c.Ours += t;
    c.Reference += Measure([&] { reference.Decode(); });
  }
  ReportWholeDecode(state, c, "libwebp");
}
BENCHMARK(BM_SetupWebp)
    ->ArgName("tenthsMP")
    ->Arg(3)
    ->Arg(120)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// libheif's decode of the file's primary image, as RGB planes (what the loader asks for) or interleaved 8-bit
// RGB (what most programs ask for). libheif 1.15 cannot decode into a caller's buffer: its image is its own,
// as it is for the loader.
void HeifDecode(const std::string& path, heif_chroma chroma) {
  const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
  heif_image_handle* handle = nullptr;
  heif_image* image = nullptr;
  if (heif_context_read_from_file(context.get(), path.c_str(), nullptr).code != heif_error_Ok ||
      heif_context_get_primary_image_handle(context.get(), &handle).code != heif_error_Ok ||
      heif_decode_image(handle, &image, heif_colorspace_RGB, chroma, nullptr).code != heif_error_Ok) {
    throw std::runtime_error("libheif refused " + path);
  }
  heif_image_release(image);
  heif_image_handle_release(handle);
}

// ratio: the set-up against libheif's decode to planes, the same output the loader takes; ratio_interleaved
// against its decode to interleaved RGB (libheif_interleaved_ms), timed in the same iterations.
void BM_SetupHeic(benchmark::State& state) {
  const std::string path = PhotoHeic(PhonePhotoSize(static_cast<double>(state.range(0)) / 10.0));
  PictureFolderState folder = OnePicture(path);
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages images;
  Comparison c;
  Timing interleaved;
  for (auto _ : state) {
    const Timing t = Measure([&] { images.ComposePuzzleImages(folder, board, true); });
    state.SetIterationTime(t.Wall);
    c.Ours += t;
    c.Reference += Measure([&] { HeifDecode(path, heif_chroma_444); });
    interleaved += Measure([&] { HeifDecode(path, heif_chroma_interleaved_RGB); });
  }
  ReportWholeDecode(state, c, "libheif");
  const auto n = static_cast<double>(state.iterations());
  if (n == 0) return;
  state.counters["libheif_interleaved_ms"] = interleaved.Wall / n * 1e3;
  state.counters["ratio_interleaved"] = c.Ours.Wall / interleaved.Wall;
  state.counters["ratio_interleaved_cpu"] = c.Ours.Cpu / interleaved.Cpu;
}
BENCHMARK(BM_SetupHeic)
    ->ArgName("tenthsMP")
    ->Arg(3)
    ->Arg(120)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The set-up as the window runs it, on a set-up thread of its own with the board's surfaces lent to it and the
// next picture prepared ahead, beside djpeg's full decode of the same file in the same iterations: the time from
// the start of the set-up to its images on the board. Each iteration: the worker prepares the picture and the
// benchmark waits for it (not timed); the warm set-up takes it (the reported time); the worker prepares it
// again; then the file is touched (its times set to now, as an edit would) and the cold set-up finds it changed
// and decodes it; then djpeg on the file and on a 16 × 16 file (its start). Counters: warm_ms, cold_ms, the ratios of
// each to djpeg's decode (djpeg less its start), wall and processor time, and taken (warm set-ups that took
// the prepared picture, per iteration: 1 when the handover works).
void BM_SetupPrepared(benchmark::State& state) {
  const double megapixels = static_cast<double>(state.range(0)) / 10.0;
  const std::string path = PhotoJpeg(PhoneCameraSize(megapixels));
  const std::string tiny = PhotoJpeg({16, 16});
  PictureFolderState folder = OnePicture(path);
  const PuzzleBoard board = ScrambledBoard();
  PuzzleImages images;
  PicturePreparation preparation;
  PuzzleSetUp setUp(images.Sepia, preparation);
  const auto setUpOnItsThread = [&] {
    std::binary_semaphore ended{0};
    setUp.Start(folder.TakeNextPicture(), board, true, images.Scale(), images.Lend(), [&ended] { ended.release(); });
    ended.acquire();
    images.Adopt(std::move(setUp.Take()->Surfaces), images.Scale());
  };
  Timing warm;
  Timing cold;
  Timing djpeg;
  Timing start;
  for (auto _ : state) {
    preparation.Prepare(path, images.Scale());
    preparation.WaitUntilIdle();
    const Timing t = Measure(setUpOnItsThread);
    state.SetIterationTime(t.Wall);
    warm += t;
    preparation.Prepare(path, images.Scale());
    preparation.WaitUntilIdle();
    RunProcess({"touch", path});
    cold += Measure(setUpOnItsThread);
    djpeg += Djpeg(path);
    start += Djpeg(tiny);
  }
  const auto n = static_cast<double>(state.iterations());
  if (n == 0) return;
  const double decode = djpeg.Wall - start.Wall;
  const double decodeCpu = djpeg.Cpu - start.Cpu;
  state.counters["warm_ms"] = warm.Wall / n * 1e3;
  state.counters["cold_ms"] = cold.Wall / n * 1e3;
  state.counters["djpeg_ms"] = djpeg.Wall / n * 1e3;
  state.counters["djpeg_start_ms"] = start.Wall / n * 1e3;
  state.counters["warm_ratio"] = warm.Wall / decode;
  state.counters["warm_ratio_cpu"] = warm.Cpu / decodeCpu;
  state.counters["cold_ratio"] = cold.Wall / decode;
  state.counters["cold_ratio_cpu"] = cold.Cpu / decodeCpu;
  state.counters["taken"] = preparation.Counts().Taken / n;
}
BENCHMARK(BM_SetupPrepared)
    ->ArgName("tenthsMP")
    ->Arg(3)
    ->Arg(120)
    ->Arg(480)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kobaltix::bench
