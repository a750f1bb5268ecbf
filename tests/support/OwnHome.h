// A test program's own home: HOME and the XDG folders pointed at a fresh temporary tree for the whole run.
#pragma once

#include <filesystem>

#include "TempFolder.h"

namespace kobaltix::test {

// Made first in a test program's main, before anything reads the environment: whatever Qt, fontconfig or the
// game writes under the home (the file dialog's history, a settings file, caches) lands in the tree, which goes
// with the object, so a run leaves the user's home as it found it. Child processes inherit the variables.
class OwnHome {
 public:
  OwnHome();

  const std::filesystem::path& Path() const { return Root.Path(); }

 private:
  TempFolder Root;
};

}  // namespace kobaltix::test
