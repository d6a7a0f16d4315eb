#pragma once
// "Database Information": the kind and engine version of each connected database, with a
// button that copies the text.
#include <QDialog>

class QPlainTextEdit;

namespace pentra {

class TDBLogon;

class TDBInfoDlg : public QDialog {
  Q_OBJECT
public:
  // Either logon may be absent; only connected ones are listed.
  TDBInfoDlg(const TDBLogon* source, const TDBLogon* target, QWidget* parent = nullptr);

private:
  QPlainTextEdit* memInfo_;
};

}  // namespace pentra
