// The version dialog: the small logo, the version, the author and the maker's web address.
#include "AboutDialog.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "ClickLabel.h"
#include "EmbeddedPictures.h"
#include "ExceptionBox.h"
#include "Fonts.h"
#include "OpenDocument.h"
#include "Windows.h"

#ifndef KOBALTIX_MAKER_URL
#define KOBALTIX_MAKER_URL "https://kobaltix.invalid/"
#endif

namespace kobaltix {

AboutDialog* VersionForm = nullptr;

const char* MakerWebAddress() { return KOBALTIX_MAKER_URL; }

namespace {
// A label sized to its text at (left, top). Text wider than the designed width keeps the designed right
// edge instead, so that it stays inside the dialog with this platform's slightly wider faces.
void FitLabel(QLabel* label, int left, int top, int designedWidth) {
  label->setTextFormat(Qt::PlainText);
  label->adjustSize();
  const int right = left + designedWidth;
  label->move(label->width() > designedWidth ? std::max(0, right - label->width()) : left, top);
}
}  // namespace

AboutDialog::AboutDialog(QWidget* owner) : QWidget(owner) {
  MakeDialogWindow(*this, "バージョン情報", 227, 135);
  const QFont text = MakeFont(PGothicFace, 16);

  Logo = new QLabel(this);
  Logo->setGeometry(8, 8, 138, 37);
  Logo->setPixmap(VersionLogo(devicePixelRatioF()));
  VersionLabel = new QLabel(QStringLiteral("Ver.1.0.0"), this);
  VersionLabel->setFont(text);
  FitLabel(VersionLabel, 160, 29, 57);
  AuthorLabel = new QLabel(QStringLiteral("Kobaltix team"), this);
  AuthorLabel->setFont(text);
  FitLabel(AuthorLabel, 101, 51, 116);

  MakerLink = new ClickLabel(QString::fromUtf8(MakerWebAddress()), this);
  QFont link = MakeFont(PGothicFace, 13);
  link.setUnderline(true);
  MakerLink->setFont(link);
  QPalette palette = MakerLink->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  MakerLink->setPalette(palette);
  MakerLink->setCursor(Qt::PointingHandCursor);
  FitLabel(MakerLink, 24, 79, 175);

  CloseButton = new QPushButton(QStringLiteral("Close"), this);
  CloseButton->setGeometry(170, 106, 53, 25);
  CloseButton->setAutoDefault(false);

  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
  connect(MakerLink, &ClickLabel::clicked, this, [this] { RunHandler([this] { OpenMakerPage(); }); });
}

void AboutDialog::OpenMakerPage() { OpenWebAddress(QString::fromUtf8(MakerWebAddress())); }

}  // namespace kobaltix
