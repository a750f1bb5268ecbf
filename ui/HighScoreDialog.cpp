// The high-score dialog: the Time Shock and Stage tables, refreshed each time it is shown.
#include "HighScoreDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "ExceptionBox.h"
#include "Fonts.h"
#include "HighScores.h"
#include "Windows.h"

namespace kobaltix {

namespace {
// Builds two three-column tables out of plain labels, one label for a whole column, and refills
// them from the caller's rank tables on every showing the program makes. The constructor fixes the
// geometry and fonts; showEvent then runs FillTables, which replaces the sample texts.
QLabel* TableLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                   const QFont& font, Qt::Alignment align) {
  auto* label = Named(new QLabel(text, parent), name);
  // Names come from players and the settings file: "<b>Ken</b>" is a name, not markup.
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(left, top, width, height);
  label->setFont(font);
  // Top alignment keeps the rows level across columns of unequal height. The Time Shock places are
  // 92 high and the names 100, so centred text would sit 4 pixels lower in the names.
  label->setAlignment(align | Qt::AlignTop);
  return label;
}
}  // namespace

HighScoreDialog::HighScoreDialog(QWidget* owner, const RankTables& ranks) : QWidget(owner), Ranks(ranks) {
  MakeDialogWindow(*this, tr("High Scores"), 228, 292);
  const QFont heading = MakeFont(PGothicFace, 15, true);
  const QFont column = MakeFont(PGothicFace, 16);
  TableLabel(this, "TimeShockHeading", tr("Time Shock Mode Ranking"), 21, 8, 192, 15, heading, Qt::AlignHCenter);
  TimeShockPlaces = TableLabel(this, "TimeShockPlaces", QStringLiteral("1st"), 8, 29, 29, 92, column, Qt::AlignLeft);
  TimeShockNames =
      TableLabel(this, "TimeShockNames", QStringLiteral("中中中中中中"), 43, 29, 110, 100, column, Qt::AlignLeft);
  // Both score columns are right-aligned to the same edge as the Close button: 168 + 51 here, 166
  // + 53 for the others, each 219.
  TimeShockScores =
      TableLabel(this, "TimeShockScores", QStringLiteral("999,999"), 168, 29, 51, 92, column, Qt::AlignRight);
  TableLabel(this, "StageHeading", tr("Stage Mode Ranking"), 45, 135, 148, 15, heading, Qt::AlignHCenter);
  StagePlaces = TableLabel(this, "StagePlaces", QStringLiteral("1st"), 8, 156, 29, 101, column, Qt::AlignLeft);
  StageNames = TableLabel(this, "StageNames", QStringLiteral("中"), 50, 156, 110, 100, column, Qt::AlignLeft);
  StageScores = TableLabel(this, "StageScores", QStringLiteral("999,999"), 166, 156, 53, 100, column, Qt::AlignRight);
  auto* closeButton = Named(new QPushButton(tr("Close"), this), "CloseButton");
  closeButton->setGeometry(166, 263, 53, 25);
  closeButton->setAutoDefault(false);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void HighScoreDialog::showEvent(QShowEvent* event) {
  // A restore by the window system is skipped; scores that change while the dialog is up appear at
  // its next showing.
  if (!event->spontaneous()) RunHandler([this] { FillTables(); });
}

void HighScoreDialog::FillTables() {
  // All six texts are built before any label is touched, so an exception thrown here leaves the
  // columns as they were and is shown by RunHandler.
  const RankingTexts texts = MakeRankingTexts(Ranks);
  TimeShockPlaces->setText(QString::fromStdString(texts.TimeShockPlaces));
  StagePlaces->setText(QString::fromStdString(texts.StagePlaces));
  TimeShockNames->setText(QString::fromStdString(texts.TimeShockNames));
  TimeShockScores->setText(QString::fromStdString(texts.TimeShockScores));
  StageNames->setText(QString::fromStdString(texts.StageNames));
  StageScores->setText(QString::fromStdString(texts.StageScores));
}

}  // namespace kobaltix
