#pragma once
// The "Create Table" command of the database tree: the dialog opens without a proposed name
// or columns. TDestTableCreator proposes them from the import's source.
#include <memory>
#include <string>

#include "db/CreateTableCommand.h"
#include "db/TableCreateHelper.h"

namespace pentra {

class TCreateTableDialog;
class TDBObjectFactory;
class TTableCreator;

class TNewTableCreator {
public:
  // Creates the table creator of the factory's kind on the factory's SQL executor. The
  // factory and the dialog are not owned and must outlive this object.
  TNewTableCreator(TDBObjectFactory& destination, TCreateTableDialog& dialog);
  virtual ~TNewTableCreator();
  TNewTableCreator(const TNewTableCreator&) = delete;
  TNewTableCreator& operator=(const TNewTableCreator&) = delete;

  // The schema the table is created in; set before each CreateTable.
  void SetSchema(std::string schema) { schema_ = std::move(schema); }
  // Shows the dialog; true when a table was created.
  bool CreateTable();
  // The name in the dialog's table-name box when it closed.
  const std::string& GetCreatedTableName() const { return command_.GetTableName(); }
  TTableCreator& TableCreator() { return *creator_; }

protected:
  const std::string& Kind() const { return kind_; }
  // Fills the helper's proposed table name and columns; here none.
  virtual void ProposeTable(TTableCreateHelper& helper);

private:
  std::string kind_;
  std::string schema_;
  TTableCreateHelper helper_;
  std::unique_ptr<TTableCreator> creator_;
  TCreateTableCommand command_;
};

}  // namespace pentra
