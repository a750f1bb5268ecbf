// The test program's temporary home: made with mkdtemp (mode 0700, as XDG_RUNTIME_DIR must be), removed whole.
#include "OwnHome.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace kobaltix::test {

OwnHome::OwnHome() {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "kobaltix-test-home-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for the test home");
  root_ = pattern;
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
    const fs::path path = root_ / f.folder;
    fs::create_directories(path);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    ::setenv(f.variable, path.c_str(), 1);
  }
}

OwnHome::~OwnHome() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // A test may leave a folder without rights behind; give them back so that the whole tree goes.
  for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

}  // namespace kobaltix::test
