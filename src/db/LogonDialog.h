#pragma once
// The logon dialog as the logon service sees it: one modal call that lets the user choose a
// database and connects the connection it is given.
namespace pentra {

class TDBLogonOption;
class TSqliteConnection;

enum class TFormUseMode { fumConfig, fumSingleLogon, fumMultiLogon, fumSwitchLogon };

class TLogonDialog {
public:
  virtual ~TLogonDialog() = default;
  // Shows the dialog modally for the connection; the dialog keeps its values in `options`.
  virtual void ShowModal(TSqliteConnection& connection, TDBLogonOption& options, TFormUseMode mode) = 0;
};

}  // namespace pentra
