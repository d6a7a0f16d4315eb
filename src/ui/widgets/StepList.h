#pragma once
// The step list on the left of every wizard page: each step's caption with its comment
// below, the page's own step selected. It only shows; clicking does not move.
#include <string>
#include <vector>

#include <QListWidget>

namespace pentra {

struct TWizardStep;

class TStepList : public QListWidget {
  Q_OBJECT
public:
  explicit TStepList(QWidget* parent = nullptr);
  void SetSteps(const std::vector<TWizardStep>& steps, int position);
};

}  // namespace pentra
