// The high-score dialog: the Time Shock and Stage tables, refreshed each time it is shown.
#pragma once

#include <QWidget>

#include "HighScores.h"

class QLabel;
class QPushButton;

namespace kobaltix {

class HighScoreDialog : public QWidget {
  Q_OBJECT

 public:
  // ranks: the tables listed on every showing; they must outlive the dialog.
  HighScoreDialog(QWidget* owner, const RankTables& ranks);

  QLabel* StageHeading;
  QLabel* TimeShockHeading;
  QPushButton* CloseButton;
  QLabel* TimeShockNames;
  QLabel* TimeShockPlaces;
  QLabel* TimeShockScores;
  QLabel* StagePlaces;
  QLabel* StageNames;
  QLabel* StageScores;

  // Show: fills the six table columns from the current tables.
  void FillTables();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const RankTables& Ranks;
};

extern HighScoreDialog* RankingForm;

}  // namespace kobaltix
