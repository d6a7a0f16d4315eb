#pragma once
// The SQL windows of the main window, on the destination database's connection, and the
// windows other parts of the program open: a table's rows in a modal query window, a file
// in the file window.
#include <QString>

#include "ui/main/MainFormSeams.h"

class QWidget;

namespace pentra {

class TDBObjectFactory;
class TRegistryStore;

class TSqlWindows : public TSqlWindowFactory {
public:
  // Neither is owned; the store keeps the recent SQL files.
  TSqlWindows(TDBObjectFactory& factory, TRegistryStore& store) : factory_(factory), store_(store) {}

  QWidget* NewQueryWindow() override;
  QWidget* OpenSqlFile(const QString& fileName) override;
  QWidget* RunStatement(const QString& sql) override;

private:
  TDBObjectFactory& factory_;
  TRegistryStore& store_;
};

// The statement (for example "select * from " + a table's qualified name) run in a query
// window of its own, shown modally; returns when the user closes it.
void ShowQueryModal(TDBObjectFactory& factory, const QString& sql, QWidget* parent);
// The file in the file window, modal: highlighted by its extension, editable, never saved.
void ShowFileModal(const QString& path, QWidget* parent);

}  // namespace pentra
