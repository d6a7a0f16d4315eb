#pragma once
// The packages of the set-table page: the schema part, the table part, both together as
// the destination area of a table, and the field map.
#include <memory>

#include "ui/wizard/PartPackages.h"

class QAbstractButton;
class QCheckBox;
class QTableView;

namespace pentra {

class TFileEdit;

class TDestSchemaUIPackage : public TBoundUIPackage {
public:
  void Bind(QWidget& page) override;
  QLabel* lblDestSchema = nullptr;
  QComboBox* cbbDestSchema = nullptr;
};

class TDestTableUIPackage : public TBoundUIPackage {
public:
  void Bind(QWidget& page) override;
  QComboBox* cbbDestTable = nullptr;
  QAbstractButton* btnNewTable = nullptr;
  QAbstractButton* btnRefreshTables = nullptr;
  QComboBox* cbbLoadType = nullptr;
  QLabel* lblUpdateKey = nullptr;
  QComboBox* cbbUpdateKey = nullptr;
  QCheckBox* chkSaveToSql = nullptr;
  TFileEdit* edtSqlFile = nullptr;
  QComboBox* cbbEncoding = nullptr;
};

class TTableDestUIPackage : public TBoundUIPackage {
public:
  TTableDestUIPackage();
  ~TTableDestUIPackage() override;
  void Bind(QWidget& page) override;
  std::unique_ptr<TDestSchemaUIPackage> Schema;
  std::unique_ptr<TDestTableUIPackage> Table;
};

class TFieldMapUIPackage : public TBoundUIPackage {
public:
  void Bind(QWidget& page) override;
  QTableView* grdFields = nullptr;
  QAbstractButton* btnSelectAll = nullptr;
  QAbstractButton* btnSelectNone = nullptr;
};

}  // namespace pentra
