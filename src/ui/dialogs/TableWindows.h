#pragma once
// The main window's "Create Table": the create-table dialog, empty, on the logged-on
// database.
#include "ui/main/MainFormSeams.h"

namespace pentra {

class TDBObjectFactory;

class TCreateTableWindows : public TTableWindows {
public:
  // Without a database the program's destination database serves.
  explicit TCreateTableWindows(TDBObjectFactory* database = nullptr) : database_(database) {}
  bool CreateTable(QWidget* parent) override;

private:
  TDBObjectFactory& Database() const;
  TDBObjectFactory* database_;
};

}  // namespace pentra
