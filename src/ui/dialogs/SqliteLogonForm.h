#pragma once
// The logon dialog of an SQLite database: recent databases, the file (or a new one), the
// password and the connection options; it connects the connection it is shown for.
#include <QDialog>

#include "db/LogonDialog.h"
#include "ui/common/ShellOpener.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pentra {

class TFileEdit;
class TRegistryStore;
class TSqliteConnection;
class TSqliteDBLogonOption;

class TSqliteLogonForm : public QDialog {
  Q_OBJECT
public:
  // servesDestination: the connection is the destination's, so "New " is offered and a
  // missing file is created on connect.
  TSqliteLogonForm(TRegistryStore& store, TSqliteDBLogonOption& options, TSqliteConnection& connection,
                   TFormUseMode mode, bool servesDestination, QWidget* parent = nullptr);

  void SetOpener(TShellOpener opener) { opener_ = std::move(opener); }

  // The connect button: true when the connection is open afterwards.
  bool Connect();
  // The "New " button: asks for a file name and creates an empty database there.
  void NewDatabase();

private:
  void InitForConnection();
  void ShowOptions();
  void TakeOptions();
  void LoadRecent(const QString& entry);
  void SetStatus(const QString& text, const QColor& colour);
  void ShowHelp();

  TRegistryStore& store_;
  TSqliteDBLogonOption& options_;
  TSqliteConnection& connection_;
  TFormUseMode mode_;
  bool servesDestination_;
  TShellOpener opener_ = DesktopOpen;

  QComboBox* cbbRecentDatabases_;
  TFileEdit* edtSqliteFile_;
  QPushButton* btnNew_;
  QLineEdit* edtPassword_;
  QCheckBox* chkSavePassword_;
  QCheckBox* chkUseUnicode_;
  QLabel* lblConnect_;
  QPushButton* btnConnect_;
  QPushButton* btnHelp_;
};

// The logon service's dialog in a windowed run: shows the form modally over the window
// that is active at the time.
class TSqliteLogonDialog : public TLogonDialog {
public:
  TSqliteLogonDialog(TRegistryStore& store, bool servesDestination) : store_(store), servesDestination_(servesDestination) {}
  void ShowModal(TSqliteConnection& connection, TDBLogonOption& options, TFormUseMode mode) override;

private:
  TRegistryStore& store_;
  bool servesDestination_;
};

}  // namespace pentra
