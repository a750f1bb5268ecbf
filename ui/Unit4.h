// The version dialog: the small logo, the version, the author and the maker's web address.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kobaltix {

class TClickLabel;

// The maker's web page: set at build time (KOBALTIX_MAKER_URL).
const char* MakerWebAddress();

class TVersionForm : public QWidget {
  Q_OBJECT

 public:
  explicit TVersionForm(QWidget* owner);

  QPushButton* VersionClose;
  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  TClickLabel* Label3;

  void VersionCloseClick();
  // Opens the maker's web page; the dialog stays open.
  void Label3Click();
};

extern TVersionForm* VersionForm;

}  // namespace kobaltix
