// The high-score dialog: the Time Shock and Stage tables, refreshed each time it is shown.
#pragma once

#include <QWidget>

#include "HighScores.h"

class QLabel;
class QPushButton;

namespace kobaltix {

class TRankingForm : public QWidget {
  Q_OBJECT

 public:
  // ranks: the tables listed on every showing; they must outlive the dialog.
  TRankingForm(QWidget* owner, const RankTables& ranks);

  QLabel* Label1;
  QLabel* Label2;
  QPushButton* RankingClose;
  QLabel* TSMName;
  QLabel* TSMRank;
  QLabel* TSMScore;
  QLabel* SMRank;
  QLabel* SMName;
  QLabel* SMScore;

  // Show: fills the six table columns from the current tables.
  void Form3Create();
  void RankingCloseClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const RankTables& Ranks;
};

extern TRankingForm* RankingForm;

}  // namespace kobaltix
