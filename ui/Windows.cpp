// The four windows of a run: creating them in order, the dialogs' common frame, showing and centring, the end.
#include "Windows.h"

#include <QApplication>

#include "AboutDialog.h"
#include "DialogPlacement.h"
#include "ExceptionBox.h"
#include "FolderDialog.h"
#include "Fonts.h"
#include "HighScoreDialog.h"
#include "MainWindow.h"

namespace kobaltix {

void CreateWindows(const std::string& appDirectory) { CreateWindows(PortablePaths(appDirectory)); }

void CreateWindows(const GamePaths& paths) {
  RegisterFontSubstitutions();
  MainForm = new MainWindow(paths);
  // StartUp runs to the end, first folder scan included, before the dialogs exist.
  RunHandler([] { MainForm->StartUp(); });
  CreateDialogs();
}

void CreateDialogs() {
  MainWindow* main = MainForm;
  auto titleScreen = [main](bool folderChanged) { main->Controller().ShowTitleScreen(folderChanged); };
  FolderSelectForm = new FolderDialog(main, main->Folder.PictureFolder, titleScreen);
  RankingForm = new HighScoreDialog(main, main->Ranks);
  VersionForm = new AboutDialog(main);
}

void DestroyWindows() {
  if (MainForm != nullptr) RunHandler([] { MainForm->WriteSettings(); });
  // The dialogs are children of the main window and go with it.
  delete MainForm;
  MainForm = nullptr;
  FolderSelectForm = nullptr;
  RankingForm = nullptr;
  VersionForm = nullptr;
}

int RunWindows(const std::function<void()>& create, const std::function<void()>& started) {
  try {
    create();
    started();
    QApplication::exec();
  } catch (...) {
    ShowCurrentException();
  }
  // After the event loop: WriteSettings writes the settings, then the windows go.
  DestroyWindows();
  return 0;
}

void MakeDialogWindow(QWidget& dialog, const char* caption, int clientWidth, int clientHeight) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  dialog.setWindowTitle(QString::fromUtf8(caption));
  dialog.setFixedSize(clientWidth, clientHeight);
  dialog.setFont(DialogFont());
  dialog.move(0, 0);
}

void CenterOverMainWindow(QWidget& dialog) {
  if (MainForm != nullptr) CenterOver(dialog, *MainForm);
}

void ShowDialog(QWidget& dialog) {
  // A hidden dialog gets its show event (and so its show handler); a visible one is only raised.
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

}  // namespace kobaltix
