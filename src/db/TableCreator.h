#pragma once
// Builds and runs the CREATE TABLE and CREATE INDEX statements of a table description, and
// holds the name rules of the create-table dialog. One per database kind.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Object.h"
#include "db/DBHelper.h"
#include "db/TableInfo.h"

namespace pentra {

class TUniSqlExecutor;

class TTableCreator : public TObject {
public:
  TTableCreator() = default;

  virtual void BeforeExecute() {}
  virtual void AfterExecute() {}
  virtual std::string GetQualifiedTableName() const;
  virtual std::string ConvertColumnType(std::string_view type) const { return std::string(type); }
  // The clause for the default value of the column in work.
  virtual std::string GetDefaultClause() const = 0;
  virtual std::string GetAutoIncrementClause() const = 0;
  virtual std::string GetTableOptions() const { return ""; }
  virtual bool IndexNamesPerTable() const { return true; }
  virtual void SetExecutor(TUniSqlExecutor* executor) { executor_ = executor; }
  virtual size_t GetMaxTableNameLength() const { return 255; }
  virtual size_t GetMaxFieldNameLength() const { return 255; }  // also for index names
  virtual std::string ConvertName(std::string_view name) const { return std::string(name); }
  virtual bool SupportsAutoIncrement() const { return false; }
  virtual bool SupportsIndexes() const { return true; }

  // The description to create; not owned. BuildSql marks its NOT NULL columns.
  void SetTableInfo(TTableInfo* info) { tableInfo_ = info; }
  void BuildSql();
  // Runs the CREATE TABLE, then every index statement; the engine's message is raised at
  // the first failure.
  bool Execute();
  // The statement, CR LF, and each index statement followed by CR LF.
  std::string GetSqlText() const;
  const std::string& Statement() const { return statement_; }
  const std::vector<std::string>& IndexStatements() const { return indexStatements_; }

  std::string NormalizeTableName(std::string_view name) const;
  std::string NormalizeFieldName(std::string_view name) const;
  // Empty when the entered name is accepted, else the message.
  std::string CheckTableName(std::string_view name) const;
  std::string CheckFieldName(std::string_view name) const;
  std::string CheckIndexName(std::string_view name) const;

  const std::string& DefaultType() const { return defaultType_; }
  const std::vector<std::string>& TypeList() const { return typeList_; }
  const std::vector<std::string>& TypeModes() const { return typeModes_; }
  bool IsLobType(std::string_view type) const;
  const TDBHelper& Dialect() const { return *dialect_; }

protected:
  // Runs the construction steps that call the kind's operations; each kind's constructor
  // calls it once.
  void Initialize();
  virtual std::unique_ptr<TDBHelper> CreateDialect() const = 0;
  // Fills the type list and sets the default type.
  virtual void InitTypeList(std::vector<std::string>& types, std::string& defaultType) const = 0;
  virtual std::vector<std::string> InitLobTypes() const = 0;

  const TFieldInfo& ColumnInWork() const { return column_; }

private:
  std::string NormalizeName(std::string_view name, size_t maxLength, bool collapsePath) const;
  std::string CheckName(std::string_view name, std::string_view what, size_t maxLength) const;
  // A name written bare when it is a plain identifier, else through QuoteName.
  std::string SqlName(std::string_view name) const;
  std::vector<std::string> BuildColumnNames() const;
  void MarkNotNullColumns();
  std::string BuildColumnLine(const std::string& name, std::string& keyList);
  std::string BuildIndexStatement(const std::string& indexName, std::vector<std::string>& usedNames) const;

  std::string statement_;
  std::vector<std::string> indexStatements_;
  TTableInfo* tableInfo_ = nullptr;  // not owned
  TFieldInfo column_;
  TUniSqlExecutor* executor_ = nullptr;  // not owned
  std::unique_ptr<TDBHelper> dialect_;
  std::string defaultType_;
  std::vector<std::string> typeList_;
  std::vector<std::string> typeModes_;
  std::vector<std::string> lobTypes_;
};

}  // namespace pentra
