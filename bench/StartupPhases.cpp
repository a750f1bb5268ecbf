// Where the game's start-up time goes: the steps of its entry and of CreateWindows run one by one, each
// timed in processor and wall time. Run from a copy of the game's folder (it reads Kobaltix.ini and scans
// pict/ beside the program; it writes nothing). Usage: QT_QPA_PLATFORM=offscreen kobaltix-startup-phases
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "AboutDialog.h"
#include "EmbeddedPictures.h"
#include "FolderDialog.h"
#include "FontWarmUp.h"
#include "Fonts.h"
#include "HighScoreDialog.h"
#include "KobaltixApplication.h"
#include "MainWindow.h"
#include "PuzzleImages.h"
#include "SingleInstance.h"
#include "SkinSheet.h"
#include "Windows.h"

namespace {

double Clock(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct Phases {
  double Cpu = Clock(CLOCK_PROCESS_CPUTIME_ID);
  double Wall = Clock(CLOCK_MONOTONIC);
  void Mark(const char* name) {
    const double cpu = Clock(CLOCK_PROCESS_CPUTIME_ID);
    const double wall = Clock(CLOCK_MONOTONIC);
    std::printf("%-44s cpu_ms %7.2f  wall_ms %7.2f\n", name, cpu - Cpu, wall - Wall);
    Cpu = cpu;
    Wall = wall;
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace kobaltix;
  std::printf("%-44s cpu_ms %7.2f\n", "before main (exec, dynamic loading)", Clock(CLOCK_PROCESS_CPUTIME_ID));
  Phases phases;
  (void)argc;
  int qtArgc = 1;
  // As the game does: the font configuration is read on a thread beside the application object.
  FontWarmUp fontWarmUp;
  KobaltixApplication app(qtArgc, argv);
  fontWarmUp.ApplicationReady();
  phases.Mark("application object");
  const GamePaths paths = PortablePaths(QCoreApplication::applicationDirPath().toStdString() + "/");
  // As the game does before its windows: the lock of its settings file and the socket for later copies.
  SingleInstance instance(paths.SettingsFile);
  phases.Mark("one copy per settings file (lock, socket)");
  QApplication::setWindowIcon(ProgramIcon());
  phases.Mark("program icon");
  RegisterFontSubstitutions();
  auto* window = new MainWindow(paths);
  phases.Mark("MainWindow constructor");
  window->StartUp();
  phases.Mark("StartUp (settings, show, title, scan)");
  fontWarmUp.Finish();
  QTimer::singleShot(0, window, [&phases, &instance, window] {
    window->repaint();
    phases.Mark("event loop to the painted title screen");
    // What the window puts off until its title screen has shown, timed here for its cost.
    window->CreateDialogs();
    phases.Mark("(after it) the three dialogs");
    EmbeddedSkinSheet();
    phases.Mark("(after it) skin sheet decode");
    { const PuzzleImages surfaces; }
    phases.Mark("(after it) the board's surfaces");
    std::fflush(stdout);
    instance.Release();
    std::_Exit(0);
  });
  return QApplication::exec();
}
