/*
 * The logon owns its connection and options and drives the options around each open. The options
 * prepare the connection once at construction, apply their settings before each Connect and run
 * their after-connect step after it. Ini and command-line logons load the options first, then
 * Connect. EnsureConnected is the check before work: it runs the dialect's test SQL or reopens the
 * connection, and reports failures instead of raising.
 */
#include "db/DBLogon.h"

#include "app/Error.h"
#include "app/Log.h"
#include "db/DBHelper.h"
#include "db/SqliteDBLogonOption.h"

namespace pentra {

TDBLogon::TDBLogon(std::string kind, std::unique_ptr<TDBLogonOption> options)
    : kind_(std::move(kind)), options_(std::move(options)) {
  options_->PrepareConnection(connection_);
}

bool TDBLogon::Connect(std::string_view how) {
  options_->ApplyToConnection(connection_);
  try {
    connection_.Open();
  } catch (const std::exception& error) {
    throw Error("Can not via " + std::string(how) + " login database " + connection_.Database() + ". " + error.what());
  }
  // Reached only when Open did not raise.
  options_->AfterConnect(connection_);
  return connection_.Connected();
}

bool TDBLogon::LogonWithDialog() {
  if (!dialog_) throw Error("TDBLogon.LogonWithDialog: no logon dialog.");
  dialog_->ShowModal(connection_, *options_, TFormUseMode::fumSingleLogon);
  // The after-connect step runs whether or not the dialog opened the connection; the result tells
  // which.
  options_->AfterConnect(connection_);
  return connection_.Connected();
}

bool TDBLogon::LogonFromIni(const std::string& fileName, std::string_view section) {
  options_->LoadFromIni(fileName, section);
  return Connect("ini");
}

bool TDBLogon::LogonFromCommandLine(const TNameValueList& parameters) {
  options_->LoadFromCommandLine(parameters);
  return Connect("cmd");
}

void TDBLogon::Logoff() { connection_.Close(); }

// With a test SQL and an open connection the test decides: a failing test is reported and gives
// false, with no reopen. With no test SQL, a closed connection is simply opened.
bool TDBLogon::EnsureConnected(const TDBHelper& dialect) {
  try {
    if (const std::string testSql = dialect.GetTestConnectionSql(); !testSql.empty() && connection_.Connected()) {
      connection_.ExecSql(testSql);
      return true;
    }
    if (!connection_.Connected()) connection_.Open();
  } catch (const std::exception& error) {
    if (errorHandler_)
      errorHandler_(error.what());
    else
      TLog::Global().Error(error.what());
    return false;
  }
  return connection_.Connected();
}

std::string TDBLogon::GetConnectionCaption() const { return options_->GetConnectionCaption(connection_); }

}  // namespace pentra
