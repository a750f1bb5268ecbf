// Reads the font configuration and fills Qt's font list on a thread of their own during start-up.
#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

namespace kobaltix {

FontWarmUp::FontWarmUp()
    : Worker([this](std::stop_token stop) {
        // Parsing the configuration's XML and mapping its caches is most of a first font's cost; fontconfig
        // keeps the result for the whole process, so the main thread's first caption finds it done.
        FcInit();
        {
          std::unique_lock lock(Lock);
          if (!Ready.wait(lock, stop, [this] { return ApplicationExists; })) return;
        }
        // The font list is shared by every thread and guarded by Qt; filling it needs the platform's font
        // database, which the application object brings.
        QFontDatabase::families();
      }) {}

FontWarmUp::~FontWarmUp() { Finish(); }

void FontWarmUp::ApplicationReady() {
  {
    const std::lock_guard lock(Lock);
    ApplicationExists = true;
  }
  Ready.notify_all();
}

void FontWarmUp::Finish() {
  if (!Worker.joinable()) return;
  Worker.request_stop();
  Worker.join();
}

}  // namespace kobaltix
