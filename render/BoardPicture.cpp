// The board image drawn again from what it showed: arrangement, then the hint view, a slide frame or reveal step.
#include "BoardPicture.h"

#include "Animation.h"

namespace kobaltix {

void DrawBoardPicture(PuzzleImages& images, const BoardPicture& picture) {
  ArrangeBoard(images, images.Scale(), picture.Board);
  switch (picture.Shows) {
    case BoardPicture::Kind::Arrangement: break;
    case BoardPicture::Kind::SolvedView: images.ShowSolvedView(); break;
    case BoardPicture::Kind::SlideFrame:
      // Any frame stands on its own over the board before the move.
      DrawSlideFrame(images, picture.Board, picture.Col, picture.Row, picture.Frames, picture.Frame);
      break;
    case BoardPicture::Kind::RevealStep:
      // Each step's square holds every square before it.
      DrawRevealStep(images, picture.Step);
      break;
    case BoardPicture::Kind::CompletePicture: ShowCompletePicture(images); break;
  }
}

}  // namespace kobaltix
