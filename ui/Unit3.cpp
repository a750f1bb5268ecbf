// The high-score dialog: the Time Shock and Stage tables, refreshed each time it is shown.
#include "Unit3.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "ExceptionBox.h"
#include "Fonts.h"
#include "HighScores.h"
#include "Windows.h"

namespace kobaltix {

// Shows both high-score tables in a dialog that reads them through a reference and never changes
// them. The constructor lays out labels with sample text, and each showing by the program runs
// Form3Create, which turns the current tables into one text per column and sets the labels.
// Closing hands nothing back.
TRankingForm* RankingForm = nullptr;

namespace {
// The text is taken as UTF-8, and align gives the horizontal part alone, the top being added here
// so that the first lines of neighbouring columns meet.
QLabel* TableLabel(QWidget* parent, const char* text, int left, int top, int width, int height, const QFont& font,
                   Qt::Alignment align) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  // Names come from players and the settings file: "<b>Ken</b>" is a name, not markup.
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(left, top, width, height);
  label->setFont(font);
  label->setAlignment(align | Qt::AlignTop);
  return label;
}
}  // namespace

TRankingForm::TRankingForm(QWidget* owner, const RankTables& ranks) : QWidget(owner), Ranks(ranks) {
  MakeDialogWindow(*this, "ハイスコア", 228, 292);
  const QFont heading = MakeFont(PGothicFace, 15, true);
  const QFont column = MakeFont(PGothicFace, 16);
  Label2 = TableLabel(this, "Time Shock Mode Ranking", 21, 8, 192, 15, heading, Qt::AlignHCenter);
  // Each column is a single label, so the rows of a table stay level just as long as its three
  // labels share a top edge, here 29, and a font. Change them together.
  TSMRank = TableLabel(this, "1st", 8, 29, 29, 92, column, Qt::AlignLeft);
  TSMName = TableLabel(this, "中中中中中中", 43, 29, 110, 100, column, Qt::AlignLeft);
  TSMScore = TableLabel(this, "999,999", 168, 29, 51, 92, column, Qt::AlignRight);
  Label1 = TableLabel(this, "Stage Mode Ranking", 45, 135, 148, 15, heading, Qt::AlignHCenter);
  SMRank = TableLabel(this, "1st", 8, 156, 29, 101, column, Qt::AlignLeft);
  SMName = TableLabel(this, "中", 50, 156, 110, 100, column, Qt::AlignLeft);
  SMScore = TableLabel(this, "999,999", 166, 156, 53, 100, column, Qt::AlignRight);
  RankingClose = new QPushButton(QStringLiteral("Close"), this);
  RankingClose->setGeometry(166, 263, 53, 25);
  RankingClose->setAutoDefault(false);
  connect(RankingClose, &QPushButton::clicked, this, [this] { RunHandler([this] { RankingCloseClick(); }); });
}

void TRankingForm::showEvent(QShowEvent* event) {
  // Being restored from the minimised state is a spontaneous event and keeps the texts as they
  // are.
  if (!event->spontaneous()) RunHandler([this] { Form3Create(); });
}

void TRankingForm::Form3Create() {
  // All six texts are built before the first label changes, so an error while building them leaves
  // the earlier tables whole and ends in the guard that showEvent puts around this call.
  const RankingTexts texts = Form3CreateTexts(Ranks);
  TSMRank->setText(QString::fromStdString(texts.TSMRank));
  SMRank->setText(QString::fromStdString(texts.SMRank));
  TSMName->setText(QString::fromStdString(texts.TSMName));
  TSMScore->setText(QString::fromStdString(texts.TSMScore));
  SMName->setText(QString::fromStdString(texts.SMName));
  SMScore->setText(QString::fromStdString(texts.SMScore));
}

void TRankingForm::RankingCloseClick() { close(); }

}  // namespace kobaltix
