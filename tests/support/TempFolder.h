// A fresh folder under the system's temp folder, removed with everything in it at the end of the scope.
#pragma once

#include <filesystem>
#include <string>

namespace kobaltix::test {

class TempFolder {
 public:
  TempFolder();
  // Restores owner rights on everything first, so a test may leave unreadable entries behind.
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as the game keeps it: ending with "/".
  std::string Slash() const { return path_.string() + "/"; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace kobaltix::test
