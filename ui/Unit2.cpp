// The picture-folder dialog: the folder text, the folder browser, OK (change and rescan) and Cancel.
#include "Unit2.h"

#include <utility>

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>

#include "ExceptionBox.h"
#include "Fonts.h"
#include "Windows.h"

namespace kobaltix {

// Lets the player edit a folder path and reports on closing whether it was accepted. Showing the
// dialog resets FolderChanged and refills the text box; OK stores the path and raises the flag;
// each way out then goes through close(), whose event hides the dialog and passes the flag to the
// Closed callback. Browsing alters the text box alone, so Cancel leaves PictureFolder as it was.
bool FolderChanged = false;
TFolderSelectForm* FolderSelectForm = nullptr;

TFolderSelectForm::TFolderSelectForm(QWidget* owner, std::string& pictureFolder,
                                     std::function<void(bool folderChanged)> closed)
    : QWidget(owner), PictureFolder(pictureFolder), Closed(std::move(closed)) {
  MakeDialogWindow(*this, "フォルダ選択", 340, 85);

  Label1 = new QLabel(QStringLiteral("画像フォルダ"), this);
  Label1->setFont(MakeFont(PGothicFace, 13));
  Label1->move(8, 8);
  Label1->adjustSize();
  // The initial text is a filler; From2Create replaces it with the current folder on each showing.
  PictFolder = new QLineEdit(QStringLiteral("PictFolder"), this);
  PictFolder->setGeometry(8, 27, 266, 21);
  FolderSelect = new QPushButton(QStringLiteral("参照"), this);
  FolderSelect->setGeometry(280, 27, 55, 21);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setGeometry(205, 55, 62, 25);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setGeometry(273, 54, 62, 25);
  // No default button: Enter in the text box does not press OK.
  for (QPushButton* button : {FolderSelect, OKButton, CancelButton}) button->setAutoDefault(false);

  setTabOrder(OKButton, CancelButton);
  setTabOrder(CancelButton, PictFolder);
  setTabOrder(PictFolder, FolderSelect);

  auto on = [this](QPushButton* button, void (TFolderSelectForm::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { RunHandler([&] { (this->*handler)(); }); });
  };
  on(OKButton, &TFolderSelectForm::OKButtonClick);
  on(CancelButton, &TFolderSelectForm::CancelButtonClick);
  on(FolderSelect, &TFolderSelectForm::FolderSelectClick);
}

void TFolderSelectForm::showEvent(QShowEvent* event) {
  // Only a change from hidden to visible made by the program, not the window system's restore.
  if (!event->spontaneous()) RunHandler([this] { From2Create(); });
}

void TFolderSelectForm::closeEvent(QCloseEvent* event) {
  event->accept();
  RunHandler([this] { Form2Close(); });
}

void TFolderSelectForm::keyPressEvent(QKeyEvent* event) {
  // Escape is taken and dropped, so it neither closes the dialog nor reaches the base class.
  if (event->key() == Qt::Key_Escape) return;
  QWidget::keyPressEvent(event);
}

void TFolderSelectForm::From2Create() {
  // Reset on every showing; otherwise a Cancel after an earlier OK would report a change again.
  FolderChanged = false;
  PictFolder->setText(QString::fromStdString(PictureFolder));
}

void TFolderSelectForm::Form2Close() {
  // Hidden before the callback runs, since the window would otherwise stay on screen until
  // closeEvent returns, throughout any work the callback does.
  hide();
  Closed(FolderChanged);
}

void TFolderSelectForm::CancelButtonClick() { close(); }

void TFolderSelectForm::OKButtonClick() {
  std::string folder = PictFolder->text().toStdString();
  // The stored folder ends in a slash: "/a" becomes "/a/", "/a/" stays as it is, and an empty box
  // becomes "/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  PictureFolder = folder;
  // Raised even if the text is the same as before, so OK can serve to rescan a folder. It must
  // precede close(), which hands the flag on before it returns.
  FolderChanged = true;
  close();
}

void TFolderSelectForm::FolderSelectClick() {
  QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (!QDir(start).exists()) start = QDir::homePath();
  const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("画像フォルダを選択"), start,
                                                           QFileDialog::ShowDirsOnly);
  // An empty result means the browser was cancelled, and the typed text is kept.
  if (!chosen.isEmpty()) PictFolder->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace kobaltix
