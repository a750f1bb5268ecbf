// The picture-folder dialog: the folder text, the folder browser, OK (change and rescan) and Cancel.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kobaltix {

class FolderDialog : public QWidget {
  Q_OBJECT

 public:
  // pictureFolder: the picture folder (ending with "/"), shown on every showing and replaced on OK.
  // closed runs when the dialog has closed, hidden, with FolderChanged: the title screen to return to.
  // Both must outlive the dialog.
  FolderDialog(QWidget* owner, std::string& pictureFolder, std::function<void(bool folderChanged)> closed);

  // True when the dialog was last left with OK.
  bool FolderChanged() const { return Changed; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape cancels, as the Cancel button does; other keys as usual.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Show: the text box gets the current picture folder.
  void ShowCurrentFolder();
  // Close (OK, Cancel or the close box): hide, then the title screen, rescanning only after OK.
  void HideAndReturn();
  // Takes the text as typed, with "/" appended when it does not end with one (empty becomes "/"); the text
  // as shown, unchanged, is the picture folder's own bytes.
  void AcceptFolder();
  // The folder browser, opened in the folder the text box names when that exists (else the desktop folder,
  // else the home folder); a chosen folder fills the text box only.
  void BrowseForFolder();

  // Controls, named as their object names.
  QLineEdit* FolderEdit = nullptr;
  QPushButton* BrowseButton = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;

  std::string& PictureFolder;
  // The picture folder as the text box showed it on the last showing.
  QString ShownFolder;
  const std::function<void(bool folderChanged)> Closed;
  bool Changed = false;
};

}  // namespace kobaltix
