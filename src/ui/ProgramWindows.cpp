/*
 * Builds once each window set the main form reaches and hands them out through seams_.
 */
#include "ui/ProgramWindows.h"

namespace pentra {

TProgramWindows::TProgramWindows(TDBObjectFactory& database, TRegistryStore& store)
    : sqlWindows_(database, store),
      resultViewer_(database),
      wizards_(TWizardSeams{[this](QWidget* parent, const QString& sessionFile) {
                              // The wizards' batch-file call goes through this to automation_,
                              // which is built before wizards_ by member order.
                              automation_.MakeBatchFile(parent, sessionFile);
                            },
                            &resultViewer_}),
      tables_(&database) {
  seams_.wizards = &wizards_;
  seams_.sqlWindows = &sqlWindows_;
  seams_.automation = &automation_;
  seams_.tables = &tables_;
}

}  // namespace pentra
