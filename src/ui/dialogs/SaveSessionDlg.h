#pragma once
// "Save Session": the session's description, the session file (a bare name goes to the
// documents folder, the kind's extension is added), "OK", "Save && Make Batch File" and
// "Cancel". The name is checked before the dialog closes; accepted, the session is saved.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pentra {

class TConvertSession;
class TDBLogonOption;

class TSaveSessionDlg : public QDialog {
  Q_OBJECT
public:
  // targetLogon: the database the session file records (null: none); canMakeBatchFile:
  // the program has the batch-file dialog.
  TSaveSessionDlg(TConvertSession& session, const TDBLogonOption* targetLogon, bool canMakeBatchFile,
                  QWidget* parent = nullptr);

  // Accepted with "Save && Make Batch File".
  bool MakeBatchFile() const { return makeBatchFile_; }
  QString FileName() const;

private:
  void Save(bool makeBatchFile);
  void Browse();

  TConvertSession& session_;
  const TDBLogonOption* targetLogon_;
  QLineEdit* edtSessionFile_;
  bool makeBatchFile_ = false;
};

}  // namespace pentra
