// The start-up thread that reads the font configuration: it ends whether or not the application got ready.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "FontWarmUp.h"

namespace kobaltix::testing {
namespace {

// A run whose application object never got ready (its construction failed) must still end: the thread waits
// for that signal and may not hold the end of the run.
TEST(FontWarmUp, EndsWithOrWithoutTheApplicationReady) {
  for (const bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "ready" : "never ready");
    FontWarmUp warmUp;
    if (ready) warmUp.ApplicationReady();
    warmUp.Finish();
    warmUp.Finish();
  }
  { const FontWarmUp destroyedWhileWaiting; }
  // The font list the thread filled is the one the windows use.
  EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("IPAPGothic")));
}

}  // namespace
}  // namespace kobaltix::testing
