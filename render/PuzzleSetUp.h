// A puzzle's images composed on a thread of their own, so the window answers while a picture decodes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Board.h"
#include "PicturePreparation.h"
#include "PuzzleImages.h"
#include "Sepia.h"

namespace kobaltix {

// What a set-up made: the surfaces of the puzzle, or the error of its picture.
struct ComposedPuzzle {
  // What the surfaces were made from: the picture's path as given, the sepia tone, and the identity of the file
  // decoded (nullopt for the background alone), so that the same puzzle can be composed again at another scale.
  std::string Path;
  bool Tone = false;
  std::optional<FileIdentity> Picture;
  DeviceScale Scale;
  // On success the puzzle's three surfaces. After an error CompleteImage holds the background alone and the other
  // two are as they were lent.
  PuzzleSurfaces Surfaces;
  // Empty on success; else the readable message of the picture's error (or of the memory that ran out).
  std::string Error;
};

// Runs each set-up (ComposePuzzleSurfaces into surfaces of its own) on a new thread, which takes the picture
// from the preparation when it is prepared or being prepared there, and otherwise decodes it. The thread has
// the priority of the thread that starts it, not the preparation worker's lowered one. A set-up that is no
// longer wanted stops at its next stopping point; a decode that cannot stop halfway (libheif, stb's BMP reader,
// a progressive JPEG's scans) finishes on its thread and is dropped. Memory: the decode; the surfaces are the
// window's own, lent. All member functions are called from one thread (the window's).
class PuzzleSetUp {
 public:
  // sepia and preparation must outlive this object.
  PuzzleSetUp(const SepiaTables& sepia, PicturePreparation& preparation);
  // Abandon, then waits for every set-up thread (a decode that cannot stop runs to its end first).
  ~PuzzleSetUp();
  PuzzleSetUp(const PuzzleSetUp&) = delete;
  PuzzleSetUp& operator=(const PuzzleSetUp&) = delete;

  // Composes path (from the folder, as TakeNextPicture gave it) for board at scale, toned when tone, on a
  // new thread, into surfaces: the window's own, lent for the set-up (PuzzleImages::Lend), or any others; made
  // anew when they are not at scale. The result gives them back; an abandoned set-up keeps them. ended is then
  // called on that thread once Take has the result, unless the set-up was abandoned first; it must only pass
  // the news on (post an event), never call back into this object. Abandons a set-up that still runs.
  void Start(const std::string& path, const PuzzleBoard& board, bool tone, DeviceScale scale, PuzzleSurfaces surfaces,
             std::function<void()> ended);
  // The same for a puzzle already on the board, at another scale, into surfaces of its own: path must still
  // name the file it was composed from (picture: ComposedPuzzle::Picture, nullopt for the background alone),
  // else the result has an error and nothing decoded. Never takes from nor disturbs the preparation. The
  // surfaces' arrangement is board's; ArrangeBoard gives them any other.
  void StartRecomposing(const std::string& path, const PuzzleBoard& board, bool tone, DeviceScale scale,
                        const std::optional<FileIdentity>& picture, std::function<void()> ended);
  // The result of the set-up started last, once it has ended, handed out once; nullopt while it runs, after it
  // was taken or abandoned, and before any.
  std::optional<ComposedPuzzle> Take();
  // The set-up started last is no longer wanted: it stops at its next stopping point and nothing of it is
  // handed out. Nothing when none runs.
  void Abandon();
  // True while a set-up thread runs, abandoned ones included.
  bool Running() const;

 private:
  struct Job;
  // The set-up thread's work, from its start to the news of its end.
  static void Run(Job& job, const SepiaTables& sepia, PicturePreparation& preparation);
  void Reap();
  // Abandons the job before, then a job of the given parts, to be completed and launched.
  std::shared_ptr<Job> NewJob(const std::string& path, const PuzzleBoard& board, bool tone, DeviceScale scale,
                              std::function<void()> ended);
  void Launch(std::shared_ptr<Job> job);

  const SepiaTables& Sepia;
  PicturePreparation& Preparation;
  std::shared_ptr<Job> Current;
  struct Thread {
    std::shared_ptr<Job> Of;
    std::thread Worker;
  };
  std::vector<Thread> Threads;
};

}  // namespace kobaltix
