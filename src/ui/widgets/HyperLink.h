#pragma once
// A label that opens an address: blue and underlined, a hand cursor, purple once clicked.
// A failed open shows the message of the opener's result code.
#include <QLabel>

#include "ui/common/ShellOpener.h"

namespace pentra {

class THyperLink : public QLabel {
  Q_OBJECT
public:
  explicit THyperLink(QWidget* parent = nullptr);

  // The address the label opens; the caption shows it unless set otherwise.
  void SetAddress(const QString& address, const QString& caption = QString());
  void SetOpener(TShellOpener opener) { opener_ = std::move(opener); }
  bool Visited() const { return visited_; }

  // Opens the address, as a click does.
  void Open();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void SetColour(const QColor& colour);

  QString address_;
  TShellOpener opener_ = DesktopOpen;
  bool visited_ = false;
};

}  // namespace pentra
