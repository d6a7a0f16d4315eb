/*
 * Binds each package's control pointers to a page's widgets by object name through Find; the
 * pointers stay null until Bind has run. TTableDestUIPackage owns a schema package and a table
 * package and binds both to the same page, so one page supplies the controls of both parts.
 */
#include "ui/destination/DestPackages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

#include "ui/widgets/FileEdit.h"

namespace pentra {

void TDestSchemaUIPackage::Bind(QWidget& page) {
  lblDestSchema = Find<QLabel>(page, "lblDestSchema");
  cbbDestSchema = Find<QComboBox>(page, "cbbDestSchema");
}

void TDestTableUIPackage::Bind(QWidget& page) {
  cbbDestTable = Find<QComboBox>(page, "cbbDestTable");
  btnNewTable = Find<QAbstractButton>(page, "btnNewTable");
  btnRefreshTables = Find<QAbstractButton>(page, "btnRefreshTables");
  cbbLoadType = Find<QComboBox>(page, "cbbLoadType");
  lblUpdateKey = Find<QLabel>(page, "lblUpdateKey");
  cbbUpdateKey = Find<QComboBox>(page, "cbbUpdateKey");
  chkSaveToSql = Find<QCheckBox>(page, "chkSaveToSql");
  edtSqlFile = Find<TFileEdit>(page, "edtSqlFile");
  cbbEncoding = Find<QComboBox>(page, "cbbEncoding");
}

TTableDestUIPackage::TTableDestUIPackage()
    : Schema(std::make_unique<TDestSchemaUIPackage>()), Table(std::make_unique<TDestTableUIPackage>()) {}

TTableDestUIPackage::~TTableDestUIPackage() = default;

// Both parts search the same page, since the schema and table controls live on one set-table page.
void TTableDestUIPackage::Bind(QWidget& page) {
  Schema->Bind(page);
  Table->Bind(page);
}

void TFieldMapUIPackage::Bind(QWidget& page) {
  grdFields = Find<QTableView>(page, "grdFields");
  btnSelectAll = Find<QAbstractButton>(page, "btnSelectAll");
  btnSelectNone = Find<QAbstractButton>(page, "btnSelectNone");
}

}  // namespace pentra
