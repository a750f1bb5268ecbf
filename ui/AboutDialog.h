// The version dialog: the small logo, the version, the author and the maker's web address.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kobaltix {

class ClickLabel;

// The maker's web page: set at build time (KOBALTIX_MAKER_URL).
const char* MakerWebAddress();

class AboutDialog : public QWidget {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* owner);

  QPushButton* CloseButton;
  QLabel* Logo;
  QLabel* VersionLabel;
  QLabel* AuthorLabel;
  ClickLabel* MakerLink;

  // Opens the maker's web page; the dialog stays open.
  void OpenMakerPage();
};

extern AboutDialog* VersionForm;

}  // namespace kobaltix
