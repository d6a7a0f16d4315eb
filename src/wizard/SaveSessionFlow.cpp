/*
 * Holds the wizard's save flows. The request and close paths both make the controllers write their
 * views into the models with SaveAll and check the pages with CheckAll, and they leave the
 * questions and the dialog to the asker. SaveSessionAs writes the file and adds the target logon
 * through a hook.
 */
#include "wizard/SaveSessionFlow.h"

#include <exception>
#include <filesystem>

#include "app/Log.h"
#include "app/TextUtils.h"
#include "db/LogonOption.h"
#include "session/ConvertSession.h"
#include "wizard/ViewConfiguration.h"

namespace pentra {

bool SaveOnRequest(TConvertSessionFormMapper& controllers, TSaveSessionAsker& asker) {
  if (!controllers.CheckAll()) return false;
  controllers.SaveAll();
  asker.RunSaveDialog();
  return true;
}

bool SaveOnClose(TConvertSessionFormMapper& controllers, TConvertSession& session, TSaveSessionAsker& asker) {
  try {
    // SaveAll runs before the empty and modified test, so that test sees what the pages show now.
    controllers.SaveAll();
    if (session.IsEmpty() || !session.IsModified()) return true;
    if (!asker.Confirm("Save changed session now?\r\n" + session.GetCaption())) return true;
    if (!controllers.CheckAll()) return false;
    asker.RunSaveDialog();
  } catch (const std::exception& error) {
    TLog::Global().Warn(std::string("Saving the session on close: ") + error.what());
  }
  return true;
}

std::string SaveDialogDescription(const TConvertSession& session) {
  return "Save Session (" + ReplaceAll(session.GetCaption(), "\r\n", "  ") + ")";
}

bool SaveSessionAs(TConvertSession& session, const std::string& fileName, const TDBLogonOption* targetLogon) {
  session.SaveToFile(fileName, [targetLogon](TIniFile& ini) {
    if (targetLogon) targetLogon->SaveToIni(ini, kTargetLogonSection, false);
  });
  std::error_code ignored;
  // Success means the file is on disk afterwards; a filesystem error counts as absent instead of
  // throwing.
  return std::filesystem::exists(fileName, ignored);
}

}  // namespace pentra
