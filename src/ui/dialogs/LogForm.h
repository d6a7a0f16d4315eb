#pragma once
// "Log": the debug log the program keeps in memory during this run.
#include <QDialog>

namespace pentra {

class TLogForm : public QDialog {
  Q_OBJECT
public:
  explicit TLogForm(const QString& logText, QWidget* parent = nullptr);
};

}  // namespace pentra
