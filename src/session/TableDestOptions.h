#pragma once
// The destination of an import into one table of the database the program is logged on
// to: schema and table options, the field map's destination lists, the table's structure as
// the catalogue gives it, and the writer of a run (the database, or an SQL file instead).
#include <memory>
#include <string>

#include "db/DBTableStruct.h"
#include "engine/ImportPlan.h"
#include "session/DestOptions.h"
#include "session/DestSchemaOptions.h"
#include "session/DestTableOptions.h"
#include "values/DateFormatMatcher.h"

namespace pentra {

class TDBObjectFactory;
class TSqliteWriter;
class TSqlWriter;

class TTableDestOptions : public TDestOptions {
public:
  TTableDestOptions();
  ~TTableDestOptions() override;

  // The logged-on destination database; its default schema becomes the table's schema.
  void UseContext(const TSessionContext& context) override;

  // The logged-on destination database; null without one.
  TDBObjectFactory* DBFactory() const { return dbFactory_; }
  TDestSchemaOptions& SchemaOptions() { return schemaOptions_; }
  const TDestSchemaOptions& SchemaOptions() const { return schemaOptions_; }
  TDestTableOptions& TableOptions() { return tableOptions_; }
  const TDestTableOptions& TableOptions() const { return tableOptions_; }
  TDBTableStruct& TableStruct() { return tableStruct_; }
  const TDBTableStruct& TableStruct() const { return tableStruct_; }

  bool IsDateField(const std::string& fieldName) const override;
  bool IsNumberField(const std::string& fieldName) const override;
  std::string SuggestFormat(const std::string& fieldName, int columnIndex, const TSampleRows& samples) const override;
  std::vector<std::string> FormatChoices() const override;
  std::string FormatNote(const std::string& fieldName, int columnIndex, const TSampleRows& samples,
                         const std::string& format) const override;
  // The SQL file writer when an SQL file is asked for, else the database writer; either
  // gets the plan source of this destination.
  void PrepareWriter() override;
  // What the run's import plan is made from: these options and the table's catalogue (after
  // AfterLoad); the writer adds the source's samples.
  TImportPlanSource PlanSource() const;
  TDataWriter* DataWriter() override { return writer_; }
  bool WritesRows() const override { return tableOptions_.LoadType != "Struct Only"; }
  // "DB: " + the database + ", Table: " + [schema.]table.
  std::string DescribeTarget() const override;
  std::string TargetName() const override;
  std::string TargetFileName() const override;
  std::string ScriptFileName() const override;
  // Every field of the table, in table order, with the format "auto detect" for date fields.
  void SelectAllTableFields() override;

  // Schema keys, table keys, then "DestFields".
  void SaveToIni(TIniFile& ini, const std::string& section) override;
  // "Fields" stands in for an empty "DestFields".
  void LoadFromIni(const TIniFile& ini, const std::string& section) override;
  bool IsSame(const TDataConvertModel& other) const override;
  // Fills the table's structure from the database's catalogue.
  void AfterLoad() override;
  std::string Describe() const override;

private:
  void WarnWhenUpsertOnlyAppends(TDBObjectFactory& factory, const std::vector<std::string>& written) const;
  // A target that is neither a table nor a view of the database fails before its fields are
  // read, naming the table and the ways to create it.
  void RefuseMissingTable(TDBObjectFactory& factory) const;

  TDestSchemaOptions schemaOptions_;
  TDestTableOptions tableOptions_;
  TDBTableStruct tableStruct_;
  TTableDateFormatMatcher matcher_;
  std::unique_ptr<TSqliteWriter> dbWriter_;
  std::unique_ptr<TSqlWriter> sqlFileWriter_;
  TDataWriter* writer_ = nullptr;
  TDBObjectFactory* dbFactory_ = nullptr;  // not owned
};

}  // namespace pentra
