// Bad pictures played in the real window on the offscreen platform: a picture that cannot be loaded shows
// the error box, the menu leads back to the title, and the next game plays; harmless oddities show no box.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ExceptionBox.h"
#include "HeifFiles.h"
#include "ImageView.h"
#include "MainWindow.h"
#include "PictureFiles.h"
#include "PngFiles.h"
#include "RgbaPicture.h"
#include "UiTestSupport.h"
#include "WebpFiles.h"

namespace kobaltix::testing {
namespace {

QByteArray Sample(const char* name) {
  QFile file(QStringLiteral(KOBALTIX_SAMPLE_PICTURES "/") + QString::fromUtf8(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// A 24-bit BMP header claiming width × height pixels, followed by a few pixel bytes.
QByteArray BmpClaiming(qint32 width, qint32 height) {
  QByteArray bytes(54 + 12, '\0');
  auto put32 = [&](int at, quint32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<quint32>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<quint32>(width));
  put32(22, static_cast<quint32>(height));
  bytes[26] = 1;
  bytes[28] = 24;
  return bytes;
}

QByteArray FromBytes(const std::vector<uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}
std::vector<uint8_t> ToBytes(const QByteArray& bytes) { return {bytes.begin(), bytes.end()}; }

QByteArray PngFile() {
  QTemporaryDir dir;
  const std::string path = dir.filePath(QStringLiteral("p.png")).toStdString();
  test::WritePng(path, 64, 48, test::TestPattern);
  return FromBytes(test::ReadBytes(path));
}

struct BadFile {
  const char* Label;
  const char* Name;  // in pict/
  QByteArray Bytes;
  QByteArray Good;  // a good picture of the format the name says
};

// Starts a game with the button named, waits for its set-up to end, and returns the boxes that opened.
std::vector<MessageBoxWatcher::Seen> ClickMode(const char* button) {
  MessageBoxWatcher watcher;
  EXPECT_TRUE(Find<QPushButton>(button)->isVisible() && Find<QPushButton>(button)->isEnabled());
  QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
  WaitForTheSetUp();
  return watcher.Boxes;
}
std::vector<MessageBoxWatcher::Seen> ClickStageMode() { return ClickMode("StageModeButton"); }

void BackToTitle() {
  ASSERT_TRUE(Find<QAction>("ReturnToTitleItem")->isEnabled());
  Find<QAction>("ReturnToTitleItem")->trigger();
  EXPECT_FALSE(Find<QLabel>("TitleImage")->isHidden());
  EXPECT_TRUE(Find<QPushButton>("StageModeButton")->isEnabled());
  EXPECT_EQ(Window().Game.State, GameState::Idle);
}

TEST(BadInputWindow, UnloadablePictureShowsTheErrorBoxThenTheNextGamePlays) {
  const QByteArray jpeg = Sample("dawn_mountains.jpg");
  const QByteArray bmp = Sample("quilt.bmp");
  const QByteArray png = PngFile();
  const QByteArray webp = FromBytes(test::WebpBytes(test::PatternPicture(64, 48, false)));
  const QByteArray heic = FromBytes(test::HeifBytes(test::PatternPicture(64, 48, false)));
  std::vector<uint8_t> hugePng = ToBytes(png);
  test::SetPngSize(hugePng, 1000000, 1000000);
  // For each format a file cut short, one holding another format and one whose header claims a huge size.
  const BadFile files[] = {
      {"truncated JPEG", "broken.jpg", jpeg.left(jpeg.size() / 2), jpeg},
      {"BMP renamed .jpg", "bitmap.jpg", bmp, jpeg},
      {"truncated .JPEG", "cut.JPEG", jpeg.left(jpeg.size() / 3), jpeg},
      {"JPEG claiming 65500 × 65500", "huge.jpeg", FromBytes(test::JpegClaimingSize(ToBytes(jpeg), 65500, 65500)),
       jpeg},
      {"zero-byte .bmp", "empty.bmp", QByteArray(), bmp},
      {"PNG named .Bmp", "shot.Bmp", png, bmp},
      {"BMP claiming 100000 × 100000", "huge.bmp", BmpClaiming(100000, 100000), bmp},
      {"truncated PNG", "cut.png", png.left(png.size() / 2), png},
      {"JPEG named .Png", "photo.Png", jpeg, png},
      {"PNG claiming 1000000 × 1000000", "huge.png", FromBytes(hugePng), png},
      {"truncated WebP", "cut.webp", webp.left(webp.size() / 2), webp},
      {"PNG named .WebP", "shot.WebP", png, webp},
      {"WebP claiming 16383 × 16383", "huge.webp", FromBytes(test::WebpClaimingSize(ToBytes(webp), 16383, 16383)),
       webp},
      {"truncated HEIC", "cut.HEIC", heic.left(heic.size() / 2), heic},
      {"WebP named .heif", "saved.heif", webp, heic},
      {"HEIC claiming 20000 × 20000", "huge.heic", FromBytes(test::HeifClaimingSize(ToBytes(heic), 20000, 20000)),
       heic},
  };
  for (const BadFile& bad : files) {
    SCOPED_TRACE(bad.Label);
    GameFolder folder;
    folder.WriteFile(QStringLiteral("pict/") + QString::fromUtf8(bad.Name), bad.Bytes);
    RunningGame run(folder);

    const auto boxes = ClickStageMode();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Critical);
    EXPECT_EQ(boxes[0].Caption, QStringLiteral("15 Puzzle Zintaru"));
    EXPECT_TRUE(boxes[0].Text.contains(QString::fromUtf8(bad.Name))) << boxes[0].Text.toStdString();
    EXPECT_TRUE(Find<ImageView>("MainImage")->isHidden());
    EXPECT_FALSE(Find<QTimer>("GameTimer")->isActive());
    EXPECT_EQ(Window().Game.State, GameState::GameOver);
    BackToTitle();

    // The list still names the file; given a good picture under that name, the next game plays.
    folder.WriteFile(QStringLiteral("pict/") + QString::fromUtf8(bad.Name), bad.Good);
    EXPECT_TRUE(ClickStageMode().empty());
    TickUntilPlaying();
    EXPECT_FALSE(Find<ImageView>("MainImage")->isHidden());
    BackToTitle();
  }
}

// After the error box a damaged picture ends the run where it stands instead of leaving a dead screen: Stage and
// Time Shock Mode end as at a game over (without "Game Over"), their result offered to the tables; Free Mode
// offers "Quit" and "Start" again.
TEST(BadInputWindow, ADamagedPictureEndsTheRunInEachModeWithItsResultKept) {
  struct Case {
    const char* Mode;
    const char* Button;
    bool NameEntry;  // on fresh tables: a Time Shock stage 1 qualifies, a Stage score of 0 does not
  };
  const Case cases[] = {{"Stage", "StageModeButton", false},
                        {"TimeShock", "TimeShockModeButton", true},
                        {"Free", "FreeModeButton", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mode);
    GameFolder folder;
    folder.WriteFile(QStringLiteral("pict/broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really a JPEG"));
    RunningGame run(folder);
    std::vector<MessageBoxWatcher::Seen> boxes = ClickMode(c.Button);
    const bool free = std::string(c.Mode) == "Free";
    if (free) {
      EXPECT_TRUE(boxes.empty());  // Free Mode waits for "Start"
      MessageBoxWatcher watcher;
      QTest::mouseClick(Find<QPushButton>("NextButton"), Qt::LeftButton);
      WaitForTheSetUp();
      boxes = watcher.Boxes;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Critical);
    EXPECT_EQ(boxes[0].Caption, QStringLiteral("15 Puzzle Zintaru"));
    EXPECT_TRUE(boxes[0].Text.contains(QStringLiteral("broken.jpg"))) << boxes[0].Text.toStdString();

    EXPECT_TRUE(Find<ImageView>("MainImage")->isHidden());
    EXPECT_TRUE(Find<QLabel>("Message")->isHidden());  // no "Game Over"
    EXPECT_FALSE(Find<QTimer>("GameTimer")->isActive());
    EXPECT_EQ(Window().Game.State, free ? GameState::FreeModeReady : GameState::GameOver);
    EXPECT_EQ(!Find<QGroupBox>("NameEntry")->isHidden(), c.NameEntry);
    EXPECT_EQ(!Find<QPushButton>("QuitButton")->isHidden(), !c.NameEntry);
    EXPECT_EQ(!Find<QPushButton>("NextButton")->isHidden(), free);
    if (free) {
      EXPECT_EQ(Find<QPushButton>("NextButton")->text(), QStringLiteral("Start"));
      EXPECT_TRUE(Find<QRadioButton>("Grid3Button")->isEnabled());
    }
    if (c.NameEntry) {
      EXPECT_EQ(Find<QLineEdit>("NameEdit")->text(), QStringLiteral("(none)"));
      QTest::mouseClick(Find<QPushButton>("NameOkButton"), Qt::LeftButton);
      EXPECT_EQ(Window().Ranks.RankScores[0], 1);  // the stage reached
      EXPECT_FALSE(Find<QPushButton>("QuitButton")->isHidden());
    }
    QTest::mouseClick(Find<QPushButton>("QuitButton"), Qt::LeftButton);
    EXPECT_FALSE(Find<QLabel>("TitleImage")->isHidden());
    EXPECT_TRUE(Find<QPushButton>("StageModeButton")->isEnabled());
  }
}

// The error box shows the path as it is: a picture folder "<i>x<" holding "i>.jpg" is the path
// ".../<i>x</i>.jpg" (a file name cannot hold the "/" itself), and it must not print in italics.
TEST(BadInputWindow, ErrorBoxShowsAPathThatLooksLikeMarkupAsText) {
  GameFolder folder;
  folder.WriteFile(QStringLiteral("<i>x</i>.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really a JPEG"));
  folder.WriteFile(QStringLiteral("Kobaltix.ini"), ("[Folder]\npict=" + folder.AppDir() + "<i>x</\n").c_str());
  RunningGame run(folder);
  ASSERT_EQ(Window().Folder.PictureCount, 1);
  const auto boxes = ClickStageMode();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].Text.contains(QString::fromStdString(folder.AppDir() + "<i>x</i>.jpg")))
      << boxes[0].Text.toStdString();
  EXPECT_FALSE(boxes[0].RichText);
}

// A picture named with 255 bytes: the box wraps the name and shows all of it, and the reason after it, on the
// screen.
TEST(BadInputWindow, ErrorBoxWrapsALongFileNameAndShowsTheReason) {
  GameFolder folder;
  const QString name = QString(251, QLatin1Char('a')) + QStringLiteral(".jpg");
  folder.WriteFile(QStringLiteral("pict/") + name, QByteArray("\xFF\xD8\xFF\xE0 not really a JPEG"));
  RunningGame run(folder);
  struct Shown {
    QString Text;
    bool Whole = false;
  };
  std::vector<Shown> shown;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // Every label of the box lays out its text in the room it has, and the box lies on its screen.
    bool whole = box->width() <= box->screen()->availableGeometry().width();
    for (const QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text().isEmpty() || !label->isVisible()) continue;
      whole = whole && label->minimumSizeHint().width() <= label->width() &&
              label->heightForWidth(label->width()) <= label->height() && box->rect().contains(label->geometry());
    }
    shown.push_back({box->text(), whole});
    box->button(QMessageBox::Ok)->click();
  });
  poll.start();
  QTest::mouseClick(Find<QPushButton>("StageModeButton"), Qt::LeftButton);
  WaitForTheSetUp();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].Whole) << shown[0].Text.toStdString();
  const QString text = QString(shown[0].Text).remove(QChar(0x200B));
  EXPECT_TRUE(text.contains(folder.Path(QStringLiteral("pict/")) + name)) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("the picture data ends early (the file is truncated or damaged)")))
      << text.toStdString();
}

TEST(BadInputWindow, OnlyWordsWiderThanTheBoxBreak) {
  const QFontMetrics metrics(QApplication::font());
  const QString path = QStringLiteral("/") + QString(120, QLatin1Char('x')) + QStringLiteral("/\u753b.jpg");
  ASSERT_GT(metrics.horizontalAdvance(path), 400);
  const QString message = QStringLiteral("Cannot load the picture \"") + path + QStringLiteral("\": damaged");
  const QString broken = BreakableText(message, metrics, 400);
  EXPECT_TRUE(broken.startsWith(QStringLiteral("Cannot load the picture \"\u200B/\u200Bx\u200Bx")))
      << broken.toStdString();
  EXPECT_TRUE(broken.endsWith(QStringLiteral("j\u200Bp\u200Bg\u200B\"\u200B: damaged"))) << broken.toStdString();
  EXPECT_EQ(QString(broken).remove(QChar(0x200B)), message);
  // Narrower words, line breaks and runs of spaces stay as they are.
  const QString plain = QStringLiteral("Cannot load the picture \"/tmp/a.jpg\":\n  damaged");
  EXPECT_EQ(BreakableText(plain, metrics, 400), plain);
}

// A folder named like a picture and a picture deleted after the scan give a game on the background alone,
// without a box.
TEST(BadInputWindow, MissingPictureFilesPlayOnTheBackgroundWithoutABox) {
  struct Case {
    const char* Label;
    bool Folder;
  };
  for (const Case c : {Case{"folder named x.jpg", true}, Case{"file deleted after the scan", false}}) {
    SCOPED_TRACE(c.Label);
    GameFolder folder;
    if (c.Folder) {
      folder.MakeFolder(QStringLiteral("pict/x.jpg"));
    } else {
      folder.WriteFile(QStringLiteral("pict/x.jpg"), Sample("dawn_mountains.jpg"));
    }
    RunningGame run(folder);
    ASSERT_EQ(Window().Folder.PictureCount, 1);
    if (!c.Folder) {
      ASSERT_TRUE(QFile::remove(folder.Path(QStringLiteral("pict/x.jpg"))));
    }
    EXPECT_TRUE(ClickStageMode().empty());
    TickUntilPlaying();
    EXPECT_FALSE(Find<ImageView>("MainImage")->isHidden());
    BackToTitle();
  }
}

}  // namespace
}  // namespace kobaltix::testing
