// The version dialog: the small logo, the version, the author and the maker's web address.
#include "AboutDialog.h"

#include <QLabel>
#include <QPushButton>

#include "BuildInfo.h"
#include "ClickLabel.h"
#include "EmbeddedPictures.h"
#include "ExceptionBox.h"
#include "Fonts.h"
#include "LogoLabel.h"
#include "OpenDocument.h"
#include "Windows.h"
#include "Zoom.h"

namespace kobaltix {

const char* MakerWebAddress() { return BuildMakerWebAddress; }

namespace {
// A label sized to its text at (left, top), with room for its ink. Text wider than the designed width keeps the
// designed right edge instead, so that it stays inside the dialog with this platform's slightly wider faces.
void FitLabel(QLabel* label, int left, int top, int designedWidth) {
  label->setTextFormat(Qt::PlainText);
  FitLabelToText(label, left, top, designedWidth);
}
}  // namespace

AboutDialog::AboutDialog(QWidget* owner) : QWidget(owner) {
  MakeDialogWindow(*this, tr("About"), 227, 135);
  const QFont text = MakeFont(PGothicFace, 16);

  auto* logo = Named(new LogoLabel(VersionLogo, this), "Logo");
  logo->setGeometry(8, 8, 138, 37);
  auto* version = Named(new QLabel(tr("Ver.%1").arg(QString::fromUtf8(BuildVersion)), this), "VersionLabel");
  version->setFont(TextFont(PGothicFace, 16));
  FitLabel(version, 160, 29, 57);
  auto* author = Named(new QLabel(QStringLiteral("Kobaltix team"), this), "AuthorLabel");
  author->setFont(text);
  FitLabel(author, 101, 51, 116);

  auto* makerLink = Named(new ClickLabel(QString::fromUtf8(MakerWebAddress()), this), "MakerLink");
  QFont link = MakeFont(PGothicFace, 13);
  link.setUnderline(true);
  makerLink->setFont(link);
  QPalette palette = makerLink->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
  makerLink->setPalette(palette);
  makerLink->setCursor(Qt::PointingHandCursor);
  FitLabel(makerLink, 24, 79, 175);

  auto* closeButton = Named(new QPushButton(tr("Close"), this), "CloseButton");
  closeButton->setGeometry(170, 106, 53, 25);
  closeButton->setAutoDefault(false);

  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  // The dialog stays open.
  connect(makerLink, &ClickLabel::clicked, this,
          [this] { RunHandler([this] { OpenWebAddress(QString::fromUtf8(MakerWebAddress()), this); }); });
}

}  // namespace kobaltix
