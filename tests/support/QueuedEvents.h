// What a headless host was asked to deliver later: the test fixture plays the event loop and delivers it.
#pragma once

#include <chrono>
#include <optional>

namespace kobaltix::test {

struct QueuedEvents {
  // ScheduleFolderScan: the controller's ScanPictureFolder on the next pass.
  bool FolderScan = false;
  // A set-up has ended and waits for the controller's PuzzleComposed.
  bool PuzzleComposed = false;
  // RequestAnimationTick's delay: the controller's AnimationTick once it has passed.
  std::optional<std::chrono::microseconds> AnimationTick;
};

}  // namespace kobaltix::test
