// The picture-folder dialog: the folder text, the folder browser, OK (change and rescan) and Cancel.
#include "FolderDialog.h"

#include <utility>

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>

#include "ExceptionBox.h"
#include "Fonts.h"
#include "Windows.h"
#include "Zoom.h"

namespace kobaltix {

FolderDialog::FolderDialog(QWidget* owner, std::string& pictureFolder, std::function<void(bool folderChanged)> closed)
    : QWidget(owner), PictureFolder(pictureFolder), Closed(std::move(closed)) {
  MakeDialogWindow(*this, tr("Choose Folder"), 340, 85);

  auto* folderLabel = Named(new QLabel(tr("Picture folder"), this), "FolderLabel");
  folderLabel->setFont(TextFont(PGothicFace, 13));
  FitLabelToText(folderLabel, 8, 8, 340 - 2 * 8);
  FolderEdit = Named(new QLineEdit(QStringLiteral("PictFolder"), this), "FolderEdit");
  FolderEdit->setGeometry(8, 27, 266, 21);
  BrowseButton = Named(new QPushButton(tr("Browse"), this), "BrowseButton");
  BrowseButton->setGeometry(280, 27, 55, 21);
  OkButton = Named(new QPushButton(tr("OK"), this), "OkButton");
  OkButton->setGeometry(205, 55, 62, 25);
  CancelButton = Named(new QPushButton(tr("Cancel"), this), "CancelButton");
  CancelButton->setGeometry(273, 54, 62, 25);
  // No button is marked as the default (the look stays); Enter in the text box presses OK all the same.
  for (QPushButton* button : {BrowseButton, OkButton, CancelButton}) button->setAutoDefault(false);

  setTabOrder(OkButton, CancelButton);
  setTabOrder(CancelButton, FolderEdit);
  setTabOrder(FolderEdit, BrowseButton);

  auto on = [this](QPushButton* button, void (FolderDialog::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, handler] { RunHandler([&] { (this->*handler)(); }); });
  };
  on(OkButton, &FolderDialog::AcceptFolder);
  connect(FolderEdit, &QLineEdit::returnPressed, OkButton, &QPushButton::click);
  connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
  on(BrowseButton, &FolderDialog::BrowseForFolder);
}

void FolderDialog::showEvent(QShowEvent* event) {
  // Only a change from hidden to visible made by the program, not the window system's restore.
  if (!event->spontaneous()) RunHandler([this] { ShowCurrentFolder(); });
}

void FolderDialog::closeEvent(QCloseEvent* event) {
  event->accept();
  RunHandler([this] { HideAndReturn(); });
}

void FolderDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FolderDialog::ShowCurrentFolder() {
  Changed = false;
  ShownFolder = QString::fromStdString(PictureFolder);
  FolderEdit->setText(ShownFolder);
}

void FolderDialog::HideAndReturn() {
  hide();
  Closed(Changed);
}

void FolderDialog::AcceptFolder() {
  // A name that is not UTF-8 shows with replacement characters; left as shown, it keeps its bytes.
  const QString text = FolderEdit->text();
  std::string folder = text == ShownFolder ? PictureFolder : text.toStdString();
  if (folder.empty() || folder.back() != '/') folder += '/';
  PictureFolder = folder;
  Changed = true;
  close();
}

void FolderDialog::BrowseForFolder() {
  QString start = FolderEdit->text();
  if (start.isEmpty() || !QFileInfo(start).isDir())
    start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (!QDir(start).exists()) start = QDir::homePath();
  const QString chosen =
      QFileDialog::getExistingDirectory(this, tr("Choose Picture Folder"), start, QFileDialog::ShowDirsOnly);
  if (!chosen.isEmpty()) FolderEdit->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace kobaltix
