/*
 * Sets the main window's object name, title and starting size of 1024 by 700.
 */
#include "ui/MainForm.h"

namespace pentra {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MainForm");
  setWindowTitle("Pentravisor");
  resize(1024, 700);
}

}  // namespace pentra
