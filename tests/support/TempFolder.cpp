// Temp folders made with mkdtemp and removed whole, unreadable entries included.
#include "TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace kobaltix::test {

TempFolder::TempFolder() {
  // mkdtemp writes the chosen name over the six X in place, so it needs a mutable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "kobaltix-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // The root comes first: without owner rights on it the iterator below could not list it.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // The iterator enters a directory only on the next increment, so the rights must be back
    // before then.
    if (it->is_directory(ignored)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

}  // namespace kobaltix::test
