// The start-up reference: the least a Qt 6 Widgets program does to show a window of the game's size.
// Shows one empty 534 × 410 window, paints it once from the event loop and ends, as
// the game's start-up probe does. With --caption it also shows one Japanese caption and one button in the
// game's fonts (IPA P Gothic, DejaVu Sans): what text alone adds to a Qt start-up.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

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
  QTimer::singleShot(0, &window, [&window] {
    window.repaint();
    std::_Exit(0);
  });
  return QApplication::exec();
}
