// The high-score dialog: the Time Shock and Stage tables, refreshed each time it is shown.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace kobaltix {

class TRankingForm : public QWidget {
  Q_OBJECT

 public:
  explicit TRankingForm(QWidget* owner);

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
};

extern TRankingForm* RankingForm;

}  // namespace kobaltix
