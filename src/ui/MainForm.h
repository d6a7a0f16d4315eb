#pragma once
#include <QMainWindow>

namespace pentra {

// The main window: database tree, SQL windows and the import commands.
class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
};

}  // namespace pentra
