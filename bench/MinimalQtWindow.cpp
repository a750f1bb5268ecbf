// The start-up reference: the least a Qt 6 Widgets program does to show a window of the game's size.
// Shows one empty 534 × 410 window, paints it once from the event loop and ends, as the game does under
// KOBALTIX_EXIT_AFTER_START=1.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(534, 410);
  window.show();
  QTimer::singleShot(0, &window, [&window] {
    window.repaint();
    std::_Exit(0);
  });
  return QApplication::exec();
}
