// The high-score dialog: the Time Shock and Stage tables and Free Mode's best times, refreshed each time it is
// shown.
#include "HighScoreDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "ExceptionBox.h"
#include "Fonts.h"
#include "HighScores.h"
#include "Windows.h"

namespace kobaltix {

namespace {

// The three headings' height.
constexpr int HeadingHeight = 16;
// Free Mode's part takes the Close button's place below the Stage table, its rows 21 below its heading as in the
// tables above; the button follows 6 below them, and the dialog grows down by as much.
constexpr int FreeModeTop = 263;
constexpr int FreeModeRowsHeight = 60;
constexpr int CloseTop = FreeModeTop + 21 + FreeModeRowsHeight + 6;

QLabel* TableLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                   const QFont& font, Qt::Alignment align) {
  auto* label = Named(new QLabel(text, parent), name);
  // Names come from players and the settings file: "<b>Ken</b>" is a name, not markup.
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(left, top, width, height);
  label->setFont(font);
  label->setAlignment(align | Qt::AlignTop);
  return label;
}

}  // namespace

HighScoreDialog::HighScoreDialog(QWidget* owner, const RankTables& ranks, const FreeModeBests& bests)
    : QWidget(owner), Ranks(ranks), Bests(bests) {
  MakeDialogWindow(*this, tr("High Scores"), 228, CloseTop + 25 + 4);
  const QFont heading = MakeFont(PGothicFace, 15, true);
  const QFont column = MakeFont(PGothicFace, 16);
  TableLabel(this, "TimeShockHeading", tr("Time Shock Mode Ranking"), 21, 8, 192, HeadingHeight, heading,
             Qt::AlignHCenter);
  TimeShockPlaces = TableLabel(this, "TimeShockPlaces", QStringLiteral("1st"), 8, 29, 29, 92, column, Qt::AlignLeft);
  TimeShockNames =
      TableLabel(this, "TimeShockNames", QStringLiteral("中中中中中中"), 43, 29, 110, 100, column, Qt::AlignLeft);
  TimeShockScores =
      TableLabel(this, "TimeShockScores", QStringLiteral("999,999"), 168, 29, 51, 92, column, Qt::AlignRight);
  TableLabel(this, "StageHeading", tr("Stage Mode Ranking"), 45, 135, 148, HeadingHeight, heading, Qt::AlignHCenter);
  StagePlaces = TableLabel(this, "StagePlaces", QStringLiteral("1st"), 8, 156, 29, 101, column, Qt::AlignLeft);
  StageNames = TableLabel(this, "StageNames", QStringLiteral("中"), 50, 156, 110, 100, column, Qt::AlignLeft);
  StageScores = TableLabel(this, "StageScores", QStringLiteral("999,999"), 166, 156, 53, 100, column, Qt::AlignRight);
  // The Free Mode heading is the design's English in every language, as the other two are.
  TableLabel(this, "FreeModeHeading", tr("Free Mode Best Times"), 29, FreeModeTop, 170, HeadingHeight, heading,
             Qt::AlignHCenter);
  const int rowsTop = FreeModeTop + 21;
  FreeModeGrids = TableLabel(this, "FreeModeGrids", QStringLiteral("3×3"), 8, rowsTop, 35, FreeModeRowsHeight, column,
                             Qt::AlignLeft);
  FreeModeTimes = TableLabel(this, "FreeModeTimes", QStringLiteral("60:00.0"), 50, rowsTop, 65, FreeModeRowsHeight,
                             column, Qt::AlignRight);
  FreeModeDays = TableLabel(this, "FreeModeDays", QStringLiteral("2027-01-02"), 125, rowsTop, 94, FreeModeRowsHeight,
                            column, Qt::AlignRight);
  auto* closeButton = Named(new QPushButton(tr("Close"), this), "CloseButton");
  closeButton->setGeometry(166, CloseTop, 53, 25);
  closeButton->setAutoDefault(false);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void HighScoreDialog::showEvent(QShowEvent* event) {
  // A restore by the window system is skipped; scores that change while the dialog is up appear at
  // its next showing.
  if (!event->spontaneous()) RunHandler([this] { FillTables(); });
}

void HighScoreDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HighScoreDialog::FillTables() {
  const RankingTexts texts = MakeRankingTexts(Ranks);
  TimeShockPlaces->setText(QString::fromStdString(texts.TimeShockPlaces));
  StagePlaces->setText(QString::fromStdString(texts.StagePlaces));
  TimeShockNames->setText(QString::fromStdString(texts.TimeShockNames));
  TimeShockScores->setText(QString::fromStdString(texts.TimeShockScores));
  StageNames->setText(QString::fromStdString(texts.StageNames));
  StageScores->setText(QString::fromStdString(texts.StageScores));
  const FreeModeBestTexts best = MakeFreeModeBestTexts(Bests);
  FreeModeGrids->setText(QString::fromStdString(best.Grids));
  FreeModeTimes->setText(QString::fromStdString(best.Times));
  FreeModeDays->setText(QString::fromStdString(best.Days));
}

}  // namespace kobaltix
