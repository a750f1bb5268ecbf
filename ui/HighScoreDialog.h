// The high-score dialog: the Time Shock and Stage tables and Free Mode's best times, refreshed each time it is
// shown.
#pragma once

#include <QWidget>

#include "FreeModeBests.h"
#include "HighScores.h"

class QLabel;

namespace kobaltix {

class HighScoreDialog : public QWidget {
  Q_OBJECT

 public:
  // ranks, bests: the tables and best times listed on every showing; they must outlive the dialog.
  HighScoreDialog(QWidget* owner, const RankTables& ranks, const FreeModeBests& bests);

 protected:
  void showEvent(QShowEvent* event) override;
  // Escape closes the dialog, as its Close button does.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Show: fills the six table columns from the current tables, and the best times' three.
  void FillTables();

  // The table columns, named as their object names.
  QLabel* TimeShockPlaces = nullptr;
  QLabel* TimeShockNames = nullptr;
  QLabel* TimeShockScores = nullptr;
  QLabel* StagePlaces = nullptr;
  QLabel* StageNames = nullptr;
  QLabel* StageScores = nullptr;
  QLabel* FreeModeGrids = nullptr;
  QLabel* FreeModeTimes = nullptr;
  QLabel* FreeModeDays = nullptr;

  const RankTables& Ranks;
  const FreeModeBests& Bests;
};

}  // namespace kobaltix
