// Composing a puzzle's images: fitted picture and sepia, tile frames, solved copy, scrambled board; hint views.
#include "PuzzleImages.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Geometry.h"
#include "PictureLoader.h"
#include "PicturePreparation.h"
#include "SkinSheet.h"

namespace kobaltix {

namespace {

// An existing regular file (symbolic links followed); a folder, a device or a missing path is not.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

using Loader = void (*)(PictureFile&, Surface&, int32_t, const StillWantedFn&);

// The decoder is chosen by the extension alone.
Loader LoaderFor(const std::string& extension) {
  if (extension == ".jpg" || extension == ".jpeg") return DrawJpegPicture;
  if (extension == ".bmp") return DrawBmpPicture;
  if (extension == ".png") return DrawPngPicture;
  if (extension == ".webp") return DrawWebpPicture;
  if (extension == ".heic" || extension == ".heif") return DrawHeifPicture;
  return nullptr;
}

}  // namespace

void DrawFittedPicture(const std::string& path, const Surface& skinSheet, Surface& target, int32_t scale,
                       const StillWantedFn& stillWanted, std::optional<FileIdentity>* opened) {
  if (opened != nullptr) opened->reset();
  const Rect image = ScaleRect(ImageRect, scale);
  // The background texture is enlarged from the sheet; the picture is sampled at the device density.
  CopyRect(target, image, skinSheet, BackgroundRect);
  if (!IsRegularFile(path)) return;
  const std::string extension = PictureExtension(path);
  const Loader loader = LoaderFor(extension);
  if (loader == nullptr) return;
  PictureFile file(path);
  // Replaced by a folder or a pipe since the test above: no picture, as if the test had seen it.
  if (file.IsOpen() && !file.IsRegular()) return;
  if (opened != nullptr && file.IsOpen()) *opened = file.Identity();
  try {
    loader(file, target, scale, stillWanted);
  } catch (...) {
    // A decoder may have drawn part of the picture before it failed; leave the background alone.
    CopyRect(target, image, skinSheet, BackgroundRect);
    throw;
  }
}

void ApplyTileFrames(Surface& image, const Surface& skinSheet, int32_t gridSize, int32_t tileSize, int32_t scale) {
  const FramePosition origin = FrameOrigin(gridSize);
  const Rect overlay{origin.F, origin.E, origin.F + tileSize, origin.E + tileSize};
  const Rect mask{origin.F + tileSize, origin.E, origin.F + 2 * tileSize, origin.E + tileSize};
  for (int32_t x = 0; x < gridSize; ++x) {
    for (int32_t y = 0; y < gridSize; ++y) {
      const Rect cell = ScaleRect(CellRect(x, y, tileSize), scale);
      CopyRect(image, cell, skinSheet, mask, CopyMode::And);
      CopyRect(image, cell, skinSheet, overlay, CopyMode::Or);
    }
  }
}

int32_t DeviceScale(double devicePixelRatio) {
  if (!(devicePixelRatio > 1.0)) return 1;
  if (devicePixelRatio >= MaxDeviceScale) return MaxDeviceScale;
  return static_cast<int32_t>(std::ceil(devicePixelRatio));
}

namespace {

int32_t ValidScale(int32_t scale) { return std::clamp(scale, 1, MaxDeviceScale); }

// BufferImage's board half from CompleteImage, toned when tone is true.
void CopyAndTone(PuzzleSurfaces& s, int32_t scale, const SepiaTables& sepia, bool tone) {
  const Rect image = ScaleRect(ImageRect, scale);
  CopyRect(s.BufferImage, image, s.CompleteImage, image);
  if (tone) ApplySepia(s.BufferImage, sepia, image.Width());
}

void ComposePictureInto(PuzzleSurfaces& s, int32_t scale, const SepiaTables& sepia, const std::string& path, bool tone,
                        PicturePreparation* preparation, const StillWantedFn& stillWanted) {
  if (preparation == nullptr || !preparation->TakePrepared(path, scale, s.CompleteImage)) {
    // A set-up abandoned while it waited for the preparation does not begin a decode of its own.
    if (stillWanted && !stillWanted()) throw DecodeStopped();
    DrawFittedPicture(path, PuzzleImages::SkinSheet(), s.CompleteImage, scale, stillWanted);
  }
  CopyAndTone(s, scale, sepia, tone);
}

void ComposeBoardInto(PuzzleSurfaces& s, int32_t scale, const PuzzleBoard& board) {
  const int32_t n = board.GridSize;
  const int32_t t = board.TileSize;
  const Surface& skin = PuzzleImages::SkinSheet();
  const auto device = [scale](const Rect& r) { return ScaleRect(r, scale); };
  const Rect image = device(ImageRect);
  ApplyTileFrames(s.BufferImage, skin, n, t, scale);
  CopyRect(s.BufferImage, device(CellRect(n - 1, n - 1, t)), skin, BlankPatchRect);
  CopyRect(s.BufferImage, device(SolvedHalfRect), s.BufferImage, image);
  CopyRect(s.MainImage, image, s.BufferImage, image);
  for (int32_t x = 0; x < n; ++x) {
    for (int32_t y = 0; y < n; ++y) {
      const Cell& cell = board.Board[x][y];
      CopyRect(s.MainImage, device(CellRect(x, y, t)), s.BufferImage, device(CellRect(cell.SrcX, cell.SrcY, t)));
    }
  }
  CopyRect(s.BufferImage, image, s.MainImage, image);
}

}  // namespace

PuzzleSurfaces::PuzzleSurfaces(int32_t scale)
    : MainImage(ImageSize * scale, ImageSize * scale),
      BufferImage(ImageSize * scale, 2 * ImageSize * scale),
      CompleteImage(ImageSize * scale, ImageSize * scale) {}

bool PuzzleSurfaces::AtScale(int32_t scale) const {
  const int32_t side = ImageSize * scale;
  return MainImage.Width == side && MainImage.Height == side && BufferImage.Width == side &&
         BufferImage.Height == 2 * side && CompleteImage.Width == side && CompleteImage.Height == side;
}

void ComposePuzzleSurfaces(PuzzleSurfaces& surfaces, int32_t scale, const SepiaTables& sepia, const std::string& path,
                           const PuzzleBoard& board, bool tone, PicturePreparation* preparation,
                           const StillWantedFn& stillWanted) {
  if (!surfaces.AtScale(scale)) surfaces = PuzzleSurfaces(scale);
  ComposePictureInto(surfaces, scale, sepia, path, tone, preparation, stillWanted);
  ComposeBoardInto(surfaces, scale, board);
}

PuzzleImages::PuzzleImages(int32_t scale) : Sepia(BuildSepiaTables()) { SetScale(scale); }

PuzzleImages::PuzzleImages(WithoutSurfaces) : Sepia(BuildSepiaTables()) {}

const Surface& PuzzleImages::SkinSheet() { return EmbeddedSkinSheet(); }

void PuzzleImages::SetScale(int32_t scale) {
  scale = ValidScale(scale);
  if (scale == DevicePixels) return;
  DevicePixels = scale;
  static_cast<PuzzleSurfaces&>(*this) = PuzzleSurfaces(scale);
}

PuzzleSurfaces PuzzleImages::Lend() { return std::exchange(static_cast<PuzzleSurfaces&>(*this), PuzzleSurfaces()); }

void PuzzleImages::Adopt(PuzzleSurfaces&& composed) { static_cast<PuzzleSurfaces&>(*this) = std::move(composed); }

void PuzzleImages::ComposePuzzleImages(PictureFolderState& folder, const PuzzleBoard& board, bool tone) {
  ComposePicture(folder.TakeNextPicture(), tone);
  ComposeBoard(board);
}

void PuzzleImages::ComposePuzzleImages(PictureFolderState& folder, const PuzzleBoard& board, bool tone,
                                       PicturePreparation& preparation) {
  ComposePicture(folder.TakeNextPicture(), tone, preparation);
  ComposeBoard(board);
}

void PuzzleImages::ComposePicture(const std::string& path, bool tone) {
  ComposePictureInto(*this, DevicePixels, Sepia, path, tone, nullptr, {});
}

void PuzzleImages::ComposePicture(const std::string& path, bool tone, PicturePreparation& preparation) {
  ComposePictureInto(*this, DevicePixels, Sepia, path, tone, &preparation, {});
}

void PuzzleImages::ComposeBoard(const PuzzleBoard& board) { ComposeBoardInto(*this, DevicePixels, board); }

void PuzzleImages::ShowSolvedView() { CopyRect(MainImage, Device(ImageRect), BufferImage, Device(SolvedHalfRect)); }

void PuzzleImages::ShowBoardView() { CopyRect(MainImage, Device(ImageRect), BufferImage, Device(ImageRect)); }

}  // namespace kobaltix
