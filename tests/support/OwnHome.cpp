// The test program's temporary home: each folder made with owner rights alone, as XDG_RUNTIME_DIR must be.
#include "OwnHome.h"

#include <stdlib.h>

namespace kobaltix::test {

OwnHome::OwnHome() {
  namespace fs = std::filesystem;
  const struct {
    const char* variable;
    const char* folder;
  } folders[] = {{"HOME", "home"},
                 {"XDG_CONFIG_HOME", "home/.config"},
                 {"XDG_DATA_HOME", "home/.local/share"},
                 {"XDG_STATE_HOME", "home/.local/state"},
                 {"XDG_CACHE_HOME", "home/.cache"},
                 {"XDG_RUNTIME_DIR", "runtime"}};
  for (const auto& f : folders) {
    const fs::path path = Root.Path() / f.folder;
    fs::create_directories(path);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    ::setenv(f.variable, path.c_str(), 1);
  }
}

}  // namespace kobaltix::test
