#pragma once
// The logon service of one database kind: owns the connection and the logon options, and
// opens and closes the connection for the main window, the wizard and unattended runs.
#include <functional>
#include <memory>
#include <string>

#include "db/LogonDialog.h"
#include "db/LogonOption.h"
#include "db/SqliteConnection.h"

namespace pentra {

class TDBHelper;

class TDBLogon {
public:
  // Shows an error to the user (a message box in a windowed run); logs it when not set.
  using TErrorHandler = std::function<void(const std::string& message)>;

  TDBLogon(std::string kind, std::unique_ptr<TDBLogonOption> options);

  const std::string& DBType() const { return kind_; }
  TSqliteConnection& Connection() { return connection_; }
  const TSqliteConnection& Connection() const { return connection_; }
  TDBLogonOption& Options() { return *options_; }
  void SetErrorHandler(TErrorHandler handler) { errorHandler_ = std::move(handler); }
  // The window program gives the logon its dialog; a run without windows has none.
  void SetLogonDialog(std::unique_ptr<TLogonDialog> dialog) { dialog_ = std::move(dialog); }

  // Shows the logon dialog for a single logon, then runs the options' after-connect step;
  // true when the connection is open. Raises when there is no dialog.
  bool LogonWithDialog();

  // "Can not via ini login database <db>. <error>" when the connection fails.
  bool LogonFromIni(const std::string& fileName, std::string_view section);
  // "Can not via cmd login database <db>. <error>" when the connection fails.
  bool LogonFromCommandLine(const TNameValueList& parameters);
  void Logoff();
  // Never raises: an error opening the connection goes to the error handler, and the
  // result is false.
  bool EnsureConnected(const TDBHelper& dialect);
  std::string GetConnectionCaption() const;

private:
  bool Connect(std::string_view how);

  std::string kind_;
  TSqliteConnection connection_;
  std::unique_ptr<TDBLogonOption> options_;
  TErrorHandler errorHandler_;
  std::unique_ptr<TLogonDialog> dialog_;
};

}  // namespace pentra
