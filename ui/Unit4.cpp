// The version dialog: the small logo, the version, the author and the maker's web address.
#include "Unit4.h"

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

TVersionForm* VersionForm = nullptr;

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

TVersionForm::TVersionForm(QWidget* owner) : QWidget(owner) {
  MakeDialogWindow(*this, "バージョン情報", 227, 135);
  const QFont text = MakeFont(PGothicFace, 16);

  Image1 = new QLabel(this);
  Image1->setGeometry(8, 8, 138, 37);
  Image1->setPixmap(VersionLogo(devicePixelRatioF()));
  Label1 = new QLabel(QStringLiteral("Ver.1.0.0"), this);
  Label1->setFont(text);
  FitLabel(Label1, 160, 29, 57);
  Label2 = new QLabel(QStringLiteral("Kobaltix team"), this);
  Label2->setFont(text);
  FitLabel(Label2, 101, 51, 116);

  Label3 = new TClickLabel(QString::fromUtf8(MakerWebAddress()), this);
  QFont link = MakeFont(PGothicFace, 13);
  link.setUnderline(true);
  Label3->setFont(link);
  QPalette palette = Label3->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  Label3->setPalette(palette);
  Label3->setCursor(Qt::PointingHandCursor);
  FitLabel(Label3, 24, 79, 175);

  VersionClose = new QPushButton(QStringLiteral("Close"), this);
  VersionClose->setGeometry(170, 106, 53, 25);
  VersionClose->setAutoDefault(false);

  connect(VersionClose, &QPushButton::clicked, this, [this] { RunHandler([this] { VersionCloseClick(); }); });
  connect(Label3, &TClickLabel::clicked, this, [this] { RunHandler([this] { Label3Click(); }); });
}

void TVersionForm::VersionCloseClick() { close(); }

void TVersionForm::Label3Click() { OpenWebAddress(QString::fromUtf8(MakerWebAddress())); }

}  // namespace kobaltix
