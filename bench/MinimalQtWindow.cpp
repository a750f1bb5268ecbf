// The start-up reference: the least a Qt 6 Widgets program does to show a window of the game's size.
// Shows one empty 534 × 410 window, waits until the platform has mapped it (exposed), paints it once and ends,
// as the game's start-up probe does. (A paint asked for before the exposure draws nothing: a program that
// ended there would never have been on the screen.) With --caption it also shows one Japanese caption and one
// button in the game's fonts (IPA P Gothic, DejaVu Sans): what text alone adds to a Qt start-up.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(534, 410);
  if (argc > 1 && std::strcmp(argv[1], "--caption") == 0) {
    auto* caption = new QLabel(QString::fromUtf8("15パズル Zintaru"), &window);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(37);
    caption->setFont(font);
    caption->move(109, 144);
    auto* button = new QPushButton(QStringLiteral("Stage Mode"), &window);
    button->setFont(QFont(QStringLiteral("DejaVu Sans")));
    button->setGeometry(181, 274, 178, 25);
  }
  window.show();
  while (!window.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  window.repaint();
  std::_Exit(0);
}
