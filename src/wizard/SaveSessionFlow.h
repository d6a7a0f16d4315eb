#pragma once
// Saving the wizard's session: on request (the run page's "Save Session") and when the
// run page is closed with "Close"; and the texts and steps of the save dialog.
#include <string>
#include <string_view>

namespace pentra {

class TConvertSession;
class TConvertSessionFormMapper;
class TDBLogonOption;

// The session file's section that gives an unattended run its database.
inline constexpr std::string_view kTargetLogonSection = "TargetDB";

// What the flows ask the user.
class TSaveSessionAsker {
public:
  virtual ~TSaveSessionAsker() = default;
  // A Yes/No question; true for Yes.
  virtual bool Confirm(const std::string& text) = 0;
  // The save dialog on the session.
  virtual void RunSaveDialog() = 0;
};

// "Save Session": every page valid (a failing page has shown its message), then every
// controller writes its view into the models and the save dialog runs. False when a page
// check failed.
bool SaveOnRequest(TConvertSessionFormMapper& controllers, TSaveSessionAsker& asker);

// "Close": true when the window may close. The session is offered for saving only when it
// is not empty, is changed and the user answers Yes to "Save changed session now?\r\n" +
// its caption; then a failing page check keeps the window open, else the save dialog runs
// and the window closes whatever its outcome. An error anywhere lets the window close.
bool SaveOnClose(TConvertSessionFormMapper& controllers, TConvertSession& session, TSaveSessionAsker& asker);

// The save dialog's description: "Save Session (" + the caption with every "\r\n" as two
// blanks + ")".
std::string SaveDialogDescription(const TConvertSession& session);

// The dialog was accepted with a checked name: the session is saved under it, with the
// target logon (when given) in its "TargetDB" section without passwords, so that
// "pentravisor-cli session=FILE" finds the database; a password is written only by the
// batch-file dialog, which the user asks for. True when the file exists afterwards (the
// batch-file dialog may follow).
bool SaveSessionAs(TConvertSession& session, const std::string& fileName, const TDBLogonOption* targetLogon);

}  // namespace pentra
