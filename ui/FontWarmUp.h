// Reads the font configuration and fills Qt's font list on a thread of their own during start-up, beside the
// main thread's connection to the display and its building of the window.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kobaltix {

class FontWarmUp {
 public:
  // Starts reading the system's font configuration at once; meant to come before the application object.
  FontWarmUp();
  // Stops waiting and joins; the thread never outlives this object.
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // The application object exists: the thread may now fill Qt's font list. Without this call the thread
  // ends after the configuration.
  void ApplicationReady();
  // Waits for the thread to end; call before the application object goes.
  void Finish();

 private:
  std::mutex Lock;
  std::condition_variable_any Ready;
  bool ApplicationExists = false;
  std::jthread Worker;
};

}  // namespace kobaltix
