// The next puzzle's fitted picture, decoded ahead on a worker thread and handed to the set-up while still true.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "Geometry.h"
#include "PictureFile.h"
#include "Surface.h"

namespace kobaltix {

// What the worker has done since it started, for tests and benchmarks.
struct PreparationCounts {
  int32_t Started = 0;    // decodes begun
  int32_t Prepared = 0;   // decoded to the end and kept, the picture or its error
  int32_t Stopped = 0;    // stopped halfway because they were no longer wanted
  int32_t Discarded = 0;  // ran to their end although no longer wanted (decoders that cannot stop), dropped
  int32_t Boosted = 0;    // times a waiting caller raised the worker to its own priority
  int32_t Taken = 0;      // set-ups that took the prepared picture instead of decoding
};

// Hooks into the worker, for tests only.
struct PreparationProbe {
  // Called on the worker each time a decode asks whether it is still wanted (between row batches).
  std::function<void()> BetweenBatches;
  // Called on the caller's thread just before it waits for a decode in progress to end.
  std::function<void()> CallerWaits;
};

// One worker thread that prepares at most one picture at a time: the background and the picture fitted over it
// at a device scale, exactly as DrawFittedPicture draws CompleteImage, untoned; or the error its decode raised.
// Memory: the one prepared surface (scale.Edge(400) square, 4 bytes a pixel) and the one decode in progress.
// Priority: on Linux the worker lowers its own scheduling priority (nice 19; Linux keeps the nice value per
// thread), so the window's thread always comes first. Raising it again takes a permission an ordinary user
// usually lacks (CAP_SYS_NICE or a RLIMIT_NICE above 0); where it is missing, a caller that waits for the worker
// lets it finish at its low priority, which takes as long only while no other program keeps the processors busy.
// All member functions are called from the window's thread, except TakePrepared, which a set-up thread
// (PuzzleSetUp) may call meanwhile; the worker is internal.
class PicturePreparation {
 public:
  // The background comes from the embedded skin sheet. The worker starts with the first Prepare.
  explicit PicturePreparation(PreparationProbe probe = {});
  // Stop().
  ~PicturePreparation();
  PicturePreparation(const PicturePreparation&) = delete;
  PicturePreparation& operator=(const PicturePreparation&) = delete;

  // Prepares the picture at path at scale (device pixels per design pixel, ≥ 1) in the background. Drops what
  // was prepared before and stops a decode of anything else at its next stopping point. Does nothing when this
  // picture at this scale is being decoded, or is prepared from the file as path names it now.
  void Prepare(const std::string& path, DeviceScale scale);
  // Forgets what was prepared and stops the decode in progress at its next stopping point, without waiting.
  void Drop();
  // Drop, then ends the worker and waits for it: at most for the one decode that cannot be stopped, raised to
  // the caller's priority where the system allows it. Prepare does nothing afterwards. Idempotent.
  void Stop();

  // For the set-up of path at scale. When that picture at that scale is being decoded, waits for the decode,
  // raising the worker to the caller's priority where the system allows it. When the picture is then prepared
  // without error from the file path names now (device, inode, size, modification and change time of the
  // decoded descriptor equal to a stat of path) copies it into target and returns true. Otherwise returns false
  // and the caller decodes: a prepared error is never trusted. Stops a decode of any other picture, which the
  // set-up has made useless, and never leaves the same picture to be decoded twice.
  // identity, when given, receives the identity of the decoded file when it returns true.
  // Precondition: target is scale.Edge(400) square.
  bool TakePrepared(const std::string& path, DeviceScale scale, Surface& target, FileIdentity* identity = nullptr);

  // Waits until the worker has nothing to do, raised as for TakePrepared (tests and benchmarks).
  void WaitUntilIdle();
  // True while a picture is being decoded or waits to be.
  bool Busy() const;
  // The error of the prepared picture for path at scale: nullopt when none is prepared or it has no error.
  std::optional<std::string> PreparedError(const std::string& path, DeviceScale scale) const;
  PreparationCounts Counts() const;

 private:
  struct Job {
    std::string Path;
    DeviceScale Scale = 1;
    friend bool operator==(const Job&, const Job&) = default;
  };
  struct Result {
    Job Of;
    FileIdentity Identity;  // fstat of the descriptor that was decoded
    Surface Picture;        // empty when the decode failed
    std::string Error;
  };

  void Run(std::stop_token quit);
  void RaiseWorker();  // with Lock held
  bool StillTrue(const Result& result) const;

  const PreparationProbe Probe;
  mutable std::mutex Lock;
  std::condition_variable_any Wake;  // a job is pending, or the worker is to end
  std::condition_variable Done;      // the worker finished a job
  bool Ended = false;
  std::optional<Job> Pending;
  std::optional<Job> Current;  // being decoded
  uint64_t CurrentRun = 0;     // counts the decodes begun; identifies Current's run
  std::stop_source CurrentStop;
  std::optional<Result> Ready;
  PreparationCounts Count;
  int WorkerThreadId = 0;  // the kernel's id of the worker (Linux), 0 before it runs
  bool WorkerRaised = false;
  std::jthread Worker;
};

}  // namespace kobaltix
