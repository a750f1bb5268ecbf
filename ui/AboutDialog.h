// The version dialog: the small logo, the version, the author and the maker's web address.
#pragma once

#include <QWidget>

namespace kobaltix {

// The maker's web page: set at build time (KOBALTIX_MAKER_URL in CMake).
const char* MakerWebAddress();

class AboutDialog : public QWidget {
  Q_OBJECT

 public:
  // Its controls carry the names Logo, VersionLabel, AuthorLabel, MakerLink and CloseButton as object names.
  explicit AboutDialog(QWidget* owner);
};

}  // namespace kobaltix
