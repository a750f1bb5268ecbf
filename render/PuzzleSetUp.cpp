// Set-up threads: one per set-up, each composing into its own surfaces; abandoned ones dropped as they end.
#include "PuzzleSetUp.h"

#include <exception>
#include <stop_token>
#include <utility>

#if defined(__linux__)
#include <pthread.h>
#endif

#include "PictureLoader.h"

namespace kobaltix {

struct PuzzleSetUp::Job {
  std::string Path;
  PuzzleBoard Board;
  bool Tone = false;
  DeviceScale Scale;
  PuzzleSurfaces Surfaces;  // the thread's from its start on
  // Composed again: the identity the file must still have.
  std::optional<std::optional<FileIdentity>> Recomposing;
  std::function<void()> Ended;
  std::stop_source Stop;

  mutable std::mutex Lock;  // guards what follows
  bool Done = false;
  bool Abandoned = false;
  std::optional<ComposedPuzzle> Result;
};

namespace {

void NameThisThread() {
#if defined(__linux__)
  // Seen in /proc and in a debugger; the end-of-run tests look for it.
  pthread_setname_np(pthread_self(), "kobaltix setup");
#endif
}

}  // namespace

PuzzleSetUp::PuzzleSetUp(const SepiaTables& sepia, PicturePreparation& preparation)
    : Sepia(sepia), Preparation(preparation) {}

PuzzleSetUp::~PuzzleSetUp() {
  Abandon();
  for (Thread& thread : Threads) thread.Worker.join();
}

std::shared_ptr<PuzzleSetUp::Job> PuzzleSetUp::NewJob(const std::string& path, const PuzzleBoard& board, bool tone,
                                                      DeviceScale scale, std::function<void()> ended) {
  Abandon();
  Reap();
  auto job = std::make_shared<Job>();
  job->Path = path;
  job->Board = board;
  job->Tone = tone;
  job->Scale = scale;
  job->Ended = std::move(ended);
  return job;
}

void PuzzleSetUp::Start(const std::string& path, const PuzzleBoard& board, bool tone, DeviceScale scale,
                        PuzzleSurfaces surfaces, std::function<void()> ended) {
  std::shared_ptr<Job> job = NewJob(path, board, tone, scale, std::move(ended));
  job->Surfaces = std::move(surfaces);
  Launch(std::move(job));
}

void PuzzleSetUp::StartRecomposing(const std::string& path, const PuzzleBoard& board, bool tone, DeviceScale scale,
                                   const std::optional<FileIdentity>& picture, std::function<void()> ended) {
  std::shared_ptr<Job> job = NewJob(path, board, tone, scale, std::move(ended));
  job->Recomposing = picture;
  Launch(std::move(job));
}

void PuzzleSetUp::Launch(std::shared_ptr<Job> job) {
  Current = job;
  const SepiaTables& sepia = Sepia;
  PicturePreparation& preparation = Preparation;
  Threads.push_back({job, std::thread([job, &sepia, &preparation] { Run(*job, sepia, preparation); })});
}

void PuzzleSetUp::Run(Job& job, const SepiaTables& sepia, PicturePreparation& preparation) {
  NameThisThread();
  const std::stop_token stop = job.Stop.get_token();
  ComposedPuzzle composed;
  composed.Path = job.Path;
  composed.Tone = job.Tone;
  composed.Scale = job.Scale;
  composed.Surfaces = std::move(job.Surfaces);
  bool stopped = false;
  const char* const changed = "the picture has changed since the puzzle was set up";
  try {
    if (job.Recomposing && *job.Recomposing && RegularFileIdentity(job.Path) != *job.Recomposing) {
      // Changed or gone since the set-up: decoding it now would show another picture.
      composed.Error = changed;
    } else {
      ComposePuzzleSurfaces(
          composed.Surfaces, job.Scale, sepia, job.Path, job.Board, job.Tone, job.Recomposing ? nullptr : &preparation,
          [&stop] { return !stop.stop_requested(); }, &composed.Picture);
      if (job.Recomposing && composed.Picture != *job.Recomposing) composed.Error = changed;
    }
  } catch (const DecodeStopped&) {
    stopped = true;
  } catch (const std::exception& error) {
    composed.Error = error.what();
    if (composed.Error.empty()) composed.Error = "the picture could not be set up";
  }
  bool tell = false;
  {
    std::lock_guard lock(job.Lock);
    job.Done = true;
    if (!job.Abandoned && !stopped) {
      job.Result = std::move(composed);
      tell = true;
    }
  }
  if (tell && job.Ended) job.Ended();
}

std::optional<ComposedPuzzle> PuzzleSetUp::Take() {
  if (!Current) return std::nullopt;
  std::optional<ComposedPuzzle> result;
  {
    std::lock_guard lock(Current->Lock);
    if (!Current->Done || !Current->Result) return std::nullopt;
    result = std::move(Current->Result);
    Current->Result.reset();
  }
  // Its thread may still be on its way out: it is joined at the next Start, not waited for now.
  Current.reset();
  return result;
}

void PuzzleSetUp::Abandon() {
  if (!Current) return;
  {
    std::lock_guard lock(Current->Lock);
    Current->Abandoned = true;
    Current->Result.reset();
  }
  Current->Stop.request_stop();
  Current.reset();
}

bool PuzzleSetUp::Running() const {
  for (const Thread& thread : Threads) {
    std::lock_guard lock(thread.Of->Lock);
    if (!thread.Of->Done) return true;
  }
  return false;
}

void PuzzleSetUp::Reap() {
  // Threads that have ended are joined at once; the others are left to end in their own time.
  for (auto it = Threads.begin(); it != Threads.end();) {
    bool done = false;
    {
      std::lock_guard lock(it->Of->Lock);
      done = it->Of->Done;
    }
    if (done) {
      it->Worker.join();
      it = Threads.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kobaltix
