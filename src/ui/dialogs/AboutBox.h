#pragma once
// "About Pentravisor": the product, its version, the libraries it runs on and the licences.
#include <QDialog>

namespace pentra {

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace pentra
