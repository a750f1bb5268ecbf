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

// The background texture enlarged from the sheet onto image: pixel for pixel at a whole scale, smoothly at
// any other, where single pixels cannot be repeated evenly.
void DrawBackground(Surface& target, const Rect& image, const Surface& skinSheet, DeviceScale scale) {
  if (scale.IsWhole()) {
    CopyRect(target, image, skinSheet, BackgroundRect);
  } else {
    CopyRectSmoothly(target, image, skinSheet, BackgroundRect);
  }
}

}  // namespace

void DrawFittedPicture(const std::string& path, const Surface& skinSheet, Surface& target, DeviceScale scale,
                       const StillWantedFn& stillWanted, std::optional<FileIdentity>* opened) {
  if (opened != nullptr) opened->reset();
  const Rect image = ScaleRect(ImageRect, scale);
  // The background texture is enlarged from the sheet; the picture is sampled at the device density.
  DrawBackground(target, image, skinSheet, scale);
  if (!IsRegularFile(path)) return;
  const PictureLoaderFn loader = LoaderFor(PictureExtension(path));
  if (loader == nullptr) return;
  PictureFile file(path);
  // Replaced by a folder or a pipe since the test above: no picture, as if the test had seen it.
  if (file.IsOpen() && !file.IsRegular()) return;
  if (opened != nullptr && file.IsOpen()) *opened = file.Identity();
  try {
    loader(file, target, scale, stillWanted);
  } catch (...) {
    // A decoder may have drawn part of the picture before it failed; leave the background alone.
    DrawBackground(target, image, skinSheet, scale);
    throw;
  }
}

namespace {

// One colour kept by the mask's share m (0 … 255) and the overlay's o added, as AND and OR do where the
// mask is all or nothing and the overlay black under a whole mask.
uint8_t Framed(uint8_t picture, uint8_t m, uint8_t o) {
  const int32_t value = (picture * m + 127) / 255 + o;
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

// The frame pair scaled smoothly onto a cell of a non-whole scale.
void ApplyFrameSmoothly(Surface& image, const Rect& cell, const Surface& skinSheet, const Rect& mask,
                        const Rect& overlay) {
  const Surface keep = SmoothlyScaled(skinSheet, mask, cell.Width(), cell.Height());
  const Surface add = SmoothlyScaled(skinSheet, overlay, cell.Width(), cell.Height());
  for (int32_t y = 0; y < cell.Height(); ++y) {
    Pixel* row = image.Row(cell.Top + y) + cell.Left;
    const Pixel* m = keep.Row(y);
    const Pixel* o = add.Row(y);
    for (int32_t x = 0; x < cell.Width(); ++x) {
      row[x] = MakePixel(Framed(RedOf(row[x]), RedOf(m[x]), RedOf(o[x])),
                         Framed(GreenOf(row[x]), GreenOf(m[x]), GreenOf(o[x])),
                         Framed(BlueOf(row[x]), BlueOf(m[x]), BlueOf(o[x])));
    }
  }
}

}  // namespace

void ApplyTileFrames(Surface& image, const Surface& skinSheet, int32_t gridSize, int32_t tileSize, DeviceScale scale) {
  const FramePosition origin = FrameOrigin(gridSize);
  const Rect overlay{origin.F, origin.E, origin.F + tileSize, origin.E + tileSize};
  const Rect mask{origin.F + tileSize, origin.E, origin.F + 2 * tileSize, origin.E + tileSize};
  for (int32_t x = 0; x < gridSize; ++x) {
    for (int32_t y = 0; y < gridSize; ++y) {
      const Rect cell = ScaleRect(CellRect(x, y, tileSize), scale);
      if (!scale.IsWhole()) {
        ApplyFrameSmoothly(image, cell, skinSheet, mask, overlay);
        continue;
      }
      CopyRect(image, cell, skinSheet, mask, CopyMode::And);
      CopyRect(image, cell, skinSheet, overlay, CopyMode::Or);
    }
  }
}

DeviceScale BoardDeviceScale(double devicePixelRatio, int32_t zoomPercent) {
  const double ratio = devicePixelRatio > 1.0 ? std::min(devicePixelRatio, double{MaxDeviceScale}) : 1.0;
  const int32_t zoom = std::clamp(zoomPercent, 100, 400);
  // Ten-thousandths: per cent × ratio × 100.
  const double units = std::round(zoom * ratio * 100.0);
  return DeviceScale::InTenThousandths(
      static_cast<int32_t>(std::min(units, double{MaxDeviceScale} * DeviceScale::One)));
}

namespace {

DeviceScale ValidScale(DeviceScale scale) { return std::clamp(scale, DeviceScale(1), DeviceScale(MaxDeviceScale)); }

// BufferImage's solved half at scale: the board half moved down by its own height.
Rect SolvedHalfAt(DeviceScale scale) {
  const Rect board = ScaleRect(ImageRect, scale);
  return {board.Left, board.Bottom, board.Right, 2 * board.Bottom};
}

// BufferImage's board half from CompleteImage, toned when tone is true.
void CopyAndTone(PuzzleSurfaces& s, DeviceScale scale, const SepiaTables& sepia, bool tone) {
  const Rect image = ScaleRect(ImageRect, scale);
  CopyRect(s.BufferImage, image, s.CompleteImage, image);
  if (tone) ApplySepia(s.BufferImage, sepia, image.Width());
}

void ComposePictureInto(PuzzleSurfaces& s, DeviceScale scale, const SepiaTables& sepia, const std::string& path,
                        bool tone, PicturePreparation* preparation, const StillWantedFn& stillWanted,
                        std::optional<FileIdentity>* opened) {
  FileIdentity prepared;
  if (preparation != nullptr && preparation->TakePrepared(path, scale, s.CompleteImage, &prepared)) {
    if (opened != nullptr) *opened = prepared;
  } else {
    // A set-up abandoned while it waited for the preparation does not begin a decode of its own.
    if (stillWanted && !stillWanted()) throw DecodeStopped();
    DrawFittedPicture(path, PuzzleImages::SkinSheet(), s.CompleteImage, scale, stillWanted, opened);
  }
  CopyAndTone(s, scale, sepia, tone);
}

void ComposeBoardInto(PuzzleSurfaces& s, DeviceScale scale, const PuzzleBoard& board) {
  const int32_t n = board.GridSize;
  const int32_t t = TileSize(board.GridSize);
  const Surface& skin = PuzzleImages::SkinSheet();
  const auto device = [scale](const Rect& r) { return ScaleRect(r, scale); };
  const Rect image = device(ImageRect);
  ApplyTileFrames(s.BufferImage, skin, n, t, scale);
  CopyRect(s.BufferImage, device(CellRect(n - 1, n - 1, t)), skin, BlankPatchRect);
  CopyRect(s.BufferImage, SolvedHalfAt(scale), s.BufferImage, image);
  ArrangeBoard(s, scale, board);
}

}  // namespace

void ArrangeBoard(PuzzleSurfaces& s, DeviceScale scale, const PuzzleBoard& board) {
  const int32_t n = board.GridSize;
  const int32_t t = TileSize(board.GridSize);
  const Rect image = ScaleRect(ImageRect, scale);
  const Rect solved = SolvedHalfAt(scale);
  const auto inSolvedHalf = [&](const Rect& r) {
    const Rect d = ScaleRect(r, scale);
    return Rect{d.Left, d.Top + solved.Top, d.Right, d.Bottom + solved.Top};
  };
  CopyRect(s.MainImage, image, s.BufferImage, solved);
  for (int32_t x = 0; x < n; ++x) {
    for (int32_t y = 0; y < n; ++y) {
      const Cell& cell = board.Board[x][y];
      CopyRect(s.MainImage, ScaleRect(CellRect(x, y, t), scale), s.BufferImage,
               inSolvedHalf(CellRect(cell.SrcX, cell.SrcY, t)));
    }
  }
  CopyRect(s.BufferImage, image, s.MainImage, image);
}

PuzzleSurfaces::PuzzleSurfaces(DeviceScale scale)
    : MainImage(scale.Edge(ImageSize), scale.Edge(ImageSize)),
      BufferImage(scale.Edge(ImageSize), 2 * scale.Edge(ImageSize)),
      CompleteImage(scale.Edge(ImageSize), scale.Edge(ImageSize)) {}

bool PuzzleSurfaces::AtScale(DeviceScale scale) const {
  const int32_t side = scale.Edge(ImageSize);
  return MainImage.Width == side && MainImage.Height == side && BufferImage.Width == side &&
         BufferImage.Height == 2 * side && CompleteImage.Width == side && CompleteImage.Height == side;
}

void ComposePuzzleSurfaces(PuzzleSurfaces& surfaces, DeviceScale scale, const SepiaTables& sepia,
                           const std::string& path, const PuzzleBoard& board, bool tone,
                           PicturePreparation* preparation, const StillWantedFn& stillWanted,
                           std::optional<FileIdentity>* opened) {
  if (!surfaces.AtScale(scale)) surfaces = PuzzleSurfaces(scale);
  ComposePictureInto(surfaces, scale, sepia, path, tone, preparation, stillWanted, opened);
  ComposeBoardInto(surfaces, scale, board);
}

PuzzleImages::PuzzleImages(DeviceScale scale) : Sepia(BuildSepiaTables()) { SetScale(scale); }

PuzzleImages::PuzzleImages(WithoutSurfaces) : Sepia(BuildSepiaTables()) {}

const Surface& PuzzleImages::SkinSheet() { return EmbeddedSkinSheet(); }

void PuzzleImages::SetScale(DeviceScale scale) {
  scale = ValidScale(scale);
  if (scale == DevicePixels && HasSurfaces()) return;
  DevicePixels = scale;
  static_cast<PuzzleSurfaces&>(*this) = PuzzleSurfaces(scale);
}

PuzzleSurfaces PuzzleImages::Lend() { return std::exchange(static_cast<PuzzleSurfaces&>(*this), PuzzleSurfaces()); }

void PuzzleImages::Adopt(PuzzleSurfaces&& composed, DeviceScale scale) {
  static_cast<PuzzleSurfaces&>(*this) = std::move(composed);
  DevicePixels = scale;
}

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
  ComposePictureInto(*this, DevicePixels, Sepia, path, tone, nullptr, {}, nullptr);
}

void PuzzleImages::ComposePicture(const std::string& path, bool tone, PicturePreparation& preparation) {
  ComposePictureInto(*this, DevicePixels, Sepia, path, tone, &preparation, {}, nullptr);
}

void PuzzleImages::ComposeBoard(const PuzzleBoard& board) { ComposeBoardInto(*this, DevicePixels, board); }

void PuzzleImages::ShowSolvedView() { CopyRect(MainImage, Device(ImageRect), BufferImage, SolvedHalf()); }

Rect PuzzleImages::SolvedHalf() const { return SolvedHalfAt(DevicePixels); }

void PuzzleImages::ShowBoardView() { CopyRect(MainImage, Device(ImageRect), BufferImage, Device(ImageRect)); }

}  // namespace kobaltix
