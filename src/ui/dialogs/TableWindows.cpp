/*
 * Opens the create-table dialog on a database: the one given at construction, or else the
 * program's destination database. A TNewTableCreator runs the dialog. Any exception it throws
 * becomes a warning and a false result.
 */
#include "ui/dialogs/TableWindows.h"

#include <QMessageBox>

#include "db/DBObjectFactory.h"
#include "db/NewTableCreator.h"
#include "program/Pentravisor.h"
#include "ui/dialogs/CreateTableDlg.h"

namespace pentra {

TDBObjectFactory& TCreateTableWindows::Database() const {
  // The fallback is looked up on every call, so it follows the destination factory current at that
  // moment.
  return database_ ? *database_ : *TPentravisor::GetInstance().Objects().destDBFactory;
}

bool TCreateTableWindows::CreateTable(QWidget* parent) {
  TDBObjectFactory& database = Database();
  TCreateTableDlg dialog(parent);
  TNewTableCreator creator(database, dialog);
  creator.SetSchema(database.GetDictionary().CurrentSchema());
  try {
    return creator.CreateTable();
  } catch (const std::exception& error) {
    QMessageBox::warning(parent, QStringLiteral("Create Table"), QString::fromUtf8(error.what()));
    return false;
  }
}

}  // namespace pentra
