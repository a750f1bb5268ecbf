// The puzzle's images: composing picture and framed board, and the hint's solved and board views.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Board.h"
#include "Geometry.h"
#include "PictureFile.h"
#include "PictureFolder.h"
#include "Sepia.h"
#include "Surface.h"

namespace kobaltix {

// Draws the tile frames onto the playing area of image (design rows 0 … 399): for every cell, the grid size's
// mask with AND, then its overlay with OR. At a device scale every cell is its design rectangle scaled
// (ScaleRect); at a whole scale the skin sheet's pieces are enlarged to it pixel for pixel (nearest
// neighbour), at any other scale smoothly (SmoothlyScaled), the mask then keeping its share of the picture
// under each pixel and the overlay adding its own.
// Preconditions: gridSize 3, 4 or 5 with tileSize = 360 / gridSize; image at least scale.Edge(400) square.
void ApplyTileFrames(Surface& image, const Surface& skinSheet, int32_t gridSize, int32_t tileSize,
                     DeviceScale scale = 1);

// What the picture phase puts into CompleteImage: the background of skinSheet (enlarged pixel for pixel at a
// whole scale, smoothly at any other) and the picture at path fitted over it, both at scale (target is
// scale.Edge(400) square), or the background alone when path names no regular file
// or has no picture extension. The decoder is chosen by the extension. opened, when given, receives the fstat
// identity of the file decoded (nullopt when none was), set before the decode, so also when it fails.
// stillWanted as for the loaders. Throws PictureError (target then holds the background alone) or
// DecodeStopped (target holds part of the picture).
void DrawFittedPicture(const std::string& path, const Surface& skinSheet, Surface& target, DeviceScale scale,
                       const StillWantedFn& stillWanted = {}, std::optional<FileIdentity>* opened = nullptr);

class PicturePreparation;

// Largest device scale the images are composed at: the board at 400 % on a screen of twice the density,
// 3200 × 3200 device pixels. Above it the window enlarges the board itself.
constexpr int32_t MaxDeviceScale = 8;
// The device scale of the board for a screen's device pixel ratio and the window's zoom in whole per cent
// (100 … 400): zoom / 100 × ratio, to the nearest ten-thousandth, within 1 … MaxDeviceScale. A ratio that is
// NaN or at most 1 counts as 1; a zoom outside 100 … 400 is held to it.
DeviceScale BoardDeviceScale(double devicePixelRatio, int32_t zoomPercent = 100);

// The three surfaces of a puzzle at a device scale: every geometry rule works on the 400 × 400 design board,
// which they hold at a scale of device pixels per design pixel, so a rectangle r of the rules is
// ScaleRect(r, scale) on them and a surface is scale.Edge(400) wide.
struct PuzzleSurfaces {
  Surface MainImage;      // the visible board, 400 × 400 design pixels
  Surface BufferImage;    // design rows 0–399: the board as last drawn; rows 400–799: the solved view
  Surface CompleteImage;  // background and picture in their own colours, no frames; 400 × 400 design pixels

  PuzzleSurfaces() = default;
  // Black surfaces at scale; the solved half lies one whole board below the board half, at whatever scale.
  explicit PuzzleSurfaces(DeviceScale scale);
  // True when every surface has the size of scale.
  bool AtScale(DeviceScale scale) const;
};

// Composes every image of a new puzzle into surfaces from the picture at path and the scrambled board: the
// picture phase, then the board phase (PuzzleImages::ComposePicture, ComposeBoard). Surfaces not at scale are
// made anew, black, first. The picture is taken from preparation, when given, if it is prepared there and still
// true; stillWanted as for the loaders. Reads nothing else that another thread writes: any thread may compose
// into surfaces of its own. Throws PictureError (CompleteImage then holds the background alone, MainImage and
// BufferImage what they held) or DecodeStopped (the surfaces are then of no use).
// opened, when given, receives the identity of the picture file the surfaces were made from (the prepared
// one's or the decoded one's), nullopt when they show the background alone; set also when the decode fails.
void ComposePuzzleSurfaces(PuzzleSurfaces& surfaces, DeviceScale scale, const SepiaTables& sepia,
                           const std::string& path, const PuzzleBoard& board, bool tone,
                           PicturePreparation* preparation = nullptr, const StillWantedFn& stillWanted = {},
                           std::optional<FileIdentity>* opened = nullptr);

// The board's arrangement anew from the solved half of BufferImage (composed, at scale): every cell of
// MainImage from the piece board puts there, the margin from the solved half, BufferImage's board half the same.
// The board phase ends with it; a board composed at another scale mid-puzzle takes the arrangement of the
// moment with it. Precondition: surfaces at scale, the solved half composed; GridSize 3, 4 or 5.
void ArrangeBoard(PuzzleSurfaces& surfaces, DeviceScale scale, const PuzzleBoard& board);

// The puzzle's surfaces as the window shows them, and the read-only skin sheet and sepia tables. One object
// lives as long as the window; 1 device pixel per design pixel on a standard screen at 100 %. The pixel vectors
// change only by SetScale, Lend and Adopt.
class PuzzleImages : public PuzzleSurfaces {
 public:
  // Builds the sepia tables and black surfaces at scale, held within 1 … MaxDeviceScale.
  explicit PuzzleImages(DeviceScale scale = 1);
  // Builds the sepia tables only: no surfaces until SetScale (HasSurfaces() false). A window
  // makes its surfaces when it knows its screen, so its start-up does not wait for them.
  struct WithoutSurfaces {};
  explicit PuzzleImages(WithoutSurfaces);

  // Device pixels per design pixel (1 before the first SetScale of an object made WithoutSurfaces).
  DeviceScale Scale() const { return DevicePixels; }
  // False before the first SetScale of an object made WithoutSurfaces, and while the surfaces are lent out:
  // every surface is 0 × 0.
  bool HasSurfaces() const { return MainImage.Width > 0; }
  // New, black surfaces at another scale (nothing when it is the current one); compose afterwards.
  // Invalidates the surfaces' pixel pointers. scale is held within 1 … MaxDeviceScale.
  void SetScale(DeviceScale scale);
  // Lends the surfaces out, to be composed elsewhere (ComposePuzzleSurfaces at Scale(), on another thread
  // perhaps) while the board is hidden; every surface is 0 × 0 until Adopt.
  PuzzleSurfaces Lend();
  // Takes the surfaces of a puzzle composed elsewhere at scale (ComposePuzzleSurfaces), in place of these;
  // scale becomes Scale(). Invalidates the surfaces' pixel pointers.
  void Adopt(PuzzleSurfaces&& composed, DeviceScale scale);

  // The embedded 420 × 562 skin sheet, decoded at its first use, by whichever thread asks first.
  static const Surface& SkinSheet();
  const SepiaTables Sepia;

  // r in device pixels of these surfaces (a rectangle of the board half, or of MainImage or CompleteImage).
  Rect Device(const Rect& r) const { return ScaleRect(r, DevicePixels); }
  // BufferImage's solved half in device pixels: the board half moved down by its own height, so that the two
  // halves are the same size at any scale (SolvedHalfRect scaled could be a pixel taller).
  Rect SolvedHalf() const;

  // Builds every image of a new puzzle from the next picture of folder and the scrambled board, in place:
  // TakeNextPicture (precondition: folder.PictureCount > 0), then the work of ComposePuzzleSurfaces.
  // tone: the caller's rule, any mode but Free, or "Sepia" checked. A path that is no regular file, or has no
  // picture extension, gives the background alone. Throws PictureError as ComposePuzzleSurfaces does.
  void ComposePuzzleImages(PictureFolderState& folder, const PuzzleBoard& board, bool tone);
  // The same, taking the picture from preparation when it holds it prepared and still true (same pixels).
  void ComposePuzzleImages(PictureFolderState& folder, const PuzzleBoard& board, bool tone,
                           PicturePreparation& preparation);

  // The two phases, for callers that already hold the path.
  // Picture phase: CompleteImage = background + fitted picture; BufferImage rows 0–399 = CompleteImage,
  // toned when tone is true. Same failure rule as above.
  void ComposePicture(const std::string& path, bool tone);
  // The same with the fitted picture taken from preparation when it is prepared and still true.
  void ComposePicture(const std::string& path, bool tone, PicturePreparation& preparation);
  // Board phase: tile frames and the black cell on BufferImage's board half, copy to the solved half, the
  // scrambled board on MainImage and back into the board half. Reads GridSize (its TileSize) and every
  // in-use cell's SrcX/SrcY. Precondition: the picture phase has run; GridSize 3, 4 or 5.
  void ComposeBoard(const PuzzleBoard& board);

  // Hint down: MainImage = solved half of BufferImage.
  void ShowSolvedView();
  // Hint up: MainImage = board half of BufferImage.
  void ShowBoardView();

 private:
  DeviceScale DevicePixels;
};

}  // namespace kobaltix
