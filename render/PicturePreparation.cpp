// The preparation worker: one job slot, stop tokens per decode, the worker's own lowered priority.
#include "PicturePreparation.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "Geometry.h"
#include "PictureLoader.h"
#include "PuzzleImages.h"
#include "SkinSheet.h"

namespace kobaltix {

namespace {

// Linux keeps a nice value per thread, and setpriority(PRIO_PROCESS, id) with a thread's id changes that thread
// alone. Elsewhere PRIO_PROCESS would change the whole program, so nothing is changed there.
constexpr int BackgroundNice = 19;

int CurrentThreadId() {
#if defined(__linux__)
  return static_cast<int>(gettid());
#else
  return 0;
#endif
}

void LowerThisThread() {
#if defined(__linux__)
  setpriority(PRIO_PROCESS, 0, BackgroundNice);  // always allowed; nothing to do if it fails
#endif
}

// Gives thread the calling thread's nice value; false where the system does not let us raise a priority.
bool GiveCallersPriority(int thread) {
#if defined(__linux__)
  if (thread == 0) return false;
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) return false;
  return setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice) == 0;
#else
  (void)thread;
  return false;
#endif
}

}  // namespace

PicturePreparation::PicturePreparation(PreparationProbe probe) : Probe(std::move(probe)) {}

PicturePreparation::~PicturePreparation() { Stop(); }

void PicturePreparation::Prepare(const std::string& path, DeviceScale scale) {
  std::lock_guard lock(Lock);
  if (Ended) return;
  Job job{path, scale};
  if (Current == job && !CurrentStop.stop_requested()) {
    Pending.reset();
    return;
  }
  if (Ready && Ready->Of == job && StillTrue(*Ready)) {
    Pending.reset();
    return;
  }
  // The one prepared surface goes before the next decode needs its own.
  Ready.reset();
  if (Current) CurrentStop.request_stop();
  Pending = std::move(job);
  // The thread starts with the first picture to prepare, not with the window: start-up does not wait for it.
  if (!Worker.joinable()) Worker = std::jthread([this](std::stop_token quit) { Run(std::move(quit)); });
  Wake.notify_all();
}

void PicturePreparation::Drop() {
  std::lock_guard lock(Lock);
  Pending.reset();
  Ready.reset();
  if (Current) CurrentStop.request_stop();
}

void PicturePreparation::Stop() {
  bool decoding = false;
  {
    std::lock_guard lock(Lock);
    Ended = true;
    Pending.reset();
    Ready.reset();
    if (Current) {
      decoding = true;
      CurrentStop.request_stop();
      RaiseWorker();
    }
  }
  if (decoding && Probe.CallerWaits) Probe.CallerWaits();
  Worker.request_stop();
  if (Worker.joinable()) Worker.join();
}

bool PicturePreparation::TakePrepared(const std::string& path, DeviceScale scale, Surface& target,
                                      FileIdentity* identity) {
  std::unique_lock lock(Lock);
  const Job job{path, scale};
  if (Pending == job) {
    // Not begun: the worker is still busy with another picture. The set-up decodes this one itself.
    Pending.reset();
  }
  if (Current && Current != job) CurrentStop.request_stop();
  if (Current == job && !CurrentStop.stop_requested()) {
    const uint64_t run = CurrentRun;
    RaiseWorker();
    if (Probe.CallerWaits) Probe.CallerWaits();
    Done.wait(lock, [&] { return !Current || CurrentRun != run; });
  }
  if (!Ready || Ready->Of != job) {
    Ready.reset();  // of no use to this set-up, nor to the next: it prepares anew
    return false;
  }
  const Rect size = ScaleRect(ImageRect, scale);
  if (!Ready->Error.empty() || target.Width != size.Width() || target.Height != size.Height() || !StillTrue(*Ready)) {
    return false;
  }
  std::copy(Ready->Picture.Pixels.begin(), Ready->Picture.Pixels.end(), target.Pixels.begin());
  if (identity != nullptr) *identity = Ready->Identity;
  ++Count.Taken;
  return true;
}

void PicturePreparation::WaitUntilIdle() {
  std::unique_lock lock(Lock);
  if (Current) RaiseWorker();
  Done.wait(lock, [&] { return !Pending && !Current; });
}

bool PicturePreparation::Busy() const {
  std::lock_guard lock(Lock);
  return Pending.has_value() || Current.has_value();
}

std::optional<std::string> PicturePreparation::PreparedError(const std::string& path, DeviceScale scale) const {
  std::lock_guard lock(Lock);
  if (!Ready || Ready->Of != Job{path, scale} || Ready->Error.empty()) return std::nullopt;
  return Ready->Error;
}

PreparationCounts PicturePreparation::Counts() const {
  std::lock_guard lock(Lock);
  return Count;
}

bool PicturePreparation::StillTrue(const Result& result) const {
  return RegularFileIdentity(result.Of.Path) == result.Identity;
}

void PicturePreparation::RaiseWorker() {
  if (WorkerRaised || !GiveCallersPriority(WorkerThreadId)) return;
  WorkerRaised = true;
  ++Count.Boosted;
}

void PicturePreparation::Run(std::stop_token quit) {
  LowerThisThread();
  std::unique_lock lock(Lock);
  WorkerThreadId = CurrentThreadId();
  while (true) {
    if (WorkerRaised) {
      LowerThisThread();
      WorkerRaised = false;
    }
    if (!Wake.wait(lock, quit, [&] { return Pending.has_value(); })) return;
    const Job job = std::move(*Pending);
    Pending.reset();
    Current = job;
    ++CurrentRun;
    ++Count.Started;
    CurrentStop = std::stop_source();
    const std::stop_token stop = CurrentStop.get_token();
    lock.unlock();

    std::optional<FileIdentity> opened;
    Surface picture(job.Scale.Edge(ImageSize), job.Scale.Edge(ImageSize));
    std::string error;
    bool stopped = false;
    const StillWantedFn stillWanted = [&] {
      if (Probe.BetweenBatches) Probe.BetweenBatches();
      return !stop.stop_requested();
    };
    try {
      DrawFittedPicture(job.Path, EmbeddedSkinSheet(), picture, job.Scale, stillWanted, &opened);
    } catch (const DecodeStopped&) {
      stopped = true;
    } catch (const std::exception& e) {
      error = e.what();
      picture = Surface();
    }

    lock.lock();
    Current.reset();
    if (stopped) {
      ++Count.Stopped;
    } else if (stop.stop_requested()) {
      ++Count.Discarded;
    } else if (opened) {
      // A path that names no picture file leaves nothing: the set-up draws the background alone at no cost.
      ++Count.Prepared;
      Ready = Result{job, *opened, std::move(picture), std::move(error)};
    }
    Done.notify_all();
  }
}

}  // namespace kobaltix
