/*
 * Holds the options of a one-table destination and turns them into the writer a run uses.
 * UseContext stores the logged-on database and takes its default schema, and LoadFromIni reads the
 * schema, table and field-map keys. AfterLoad then reads the table's structure from the catalogue
 * and refuses a target that is neither a table nor a view. PlanSource joins the options and that
 * structure, and PrepareWriter gives it to the SQL-file writer or the database writer, keeping a
 * raw pointer to the one chosen for DataWriter.
 */
#include "session/TableDestOptions.h"

#include <algorithm>

#include "app/Error.h"
#include "app/Log.h"
#include "app/TextUtils.h"
#include "db/DBObjectFactory.h"
#include "engine/SqlWriter.h"
#include "engine/SqliteWriter.h"
#include "values/DateFormatFit.h"
#include "values/DateFormatParser.h"
#include "values/NumberColumn.h"

namespace pentra {

namespace {

// Each pair goes on its own line, led by CRLF, so the result can follow a heading directly. For
// example {a=1, b=2} gives CRLF a=1 CRLF b=2, and an empty list gives an empty string.
std::string NameValueLines(const TNameValueList& list) {
  std::string text;
  for (const TNameValue& item : list) text += "\r\n" + item.name + "=" + item.value;
  return text;
}

}  // namespace

TTableDestOptions::TTableDestOptions()
    : matcher_(tableStruct_), dbWriter_(std::make_unique<TSqliteWriter>()), sqlFileWriter_(std::make_unique<TSqlWriter>()) {}

void TTableDestOptions::UseContext(const TSessionContext& context) {
  dbFactory_ = context.destDBFactory;
  // Without a logged-on database the schema keeps its earlier value; either way the table options
  // copy it, so the two agree.
  if (dbFactory_) schemaOptions_.DestSchema = dbFactory_->GetDictionary().GetDefaultSchema();
  tableOptions_.Schema = schemaOptions_.DestSchema;
}

TTableDestOptions::~TTableDestOptions() = default;

bool TTableDestOptions::IsDateField(const std::string& fieldName) const { return matcher_.IsDateField(fieldName); }

std::string TTableDestOptions::SuggestFormat(const std::string& fieldName, int columnIndex,
                                             const TSampleRows& samples) const {
  return matcher_.SuggestFormat(fieldName, static_cast<size_t>(columnIndex), samples);
}

bool TTableDestOptions::IsNumberField(const std::string& fieldName) const {
  return IsNumericType(tableStruct_.FieldType(fieldName));
}

std::vector<std::string> TTableDestOptions::FormatChoices() const { return matcher_.GetFormatChoices(); }

std::string TTableDestOptions::FormatNote(const std::string& fieldName, int columnIndex, const TSampleRows& samples,
                                          const std::string& format) const {
  // The number check comes first, so a field of numeric type never gets a date note. With no
  // parser, or for a field that is neither, the note is empty. Otherwise the column's samples are
  // fitted against the parser's formats, and the note judges the given format against that fit.
  if (IsNumberField(fieldName)) return SampleNumbersNote(samples, static_cast<size_t>(columnIndex));
  const TDateFormatParser* parser = matcher_.GetParser();
  if (!parser || !matcher_.IsDateField(fieldName)) return "";
  const TColumnDateFit fit = FitDateFormats(parser->Detector(), parser->Translator(), samples, static_cast<size_t>(columnIndex));
  return DateFormatNote(fit, format, parser->Detector(), parser->Translator());
}

void TTableDestOptions::PrepareWriter() {
  // Checked before the writer is chosen, so an SQL-file run needs a table name too; TargetName
  // trims, so a blank name fails as well.
  if (TargetName().empty()) throw Error("No destination table is set: the session names none (key \"DestTable\").");
  // The SQL file is used only when SaveToSql is on and a file is named; SaveToSql with no file
  // falls through to the database writer.
  if (tableOptions_.SaveToSql && !tableOptions_.SaveToSqlFile.empty()) {
    sqlFileWriter_->SetFileName(tableOptions_.SaveToSqlFile);
    sqlFileWriter_->SetEncoding(tableOptions_.SqlToSqlEncoding);
    sqlFileWriter_->SetPlanSource(PlanSource());
    writer_ = sqlFileWriter_.get();
    return;
  }
  TDBObjectFactory* factory = dbFactory_;
  // Only the database path needs a log-on, because the SQL-file path has already returned.
  if (!factory) throw Error("No destination database is logged on.");
  TImportPlanSource source = PlanSource();
  // The check reads the field list, so it runs before the plan source is moved into the writer.
  if (WriteModeOf(source.loadType) == TWriteMode::Upsert) WarnWhenUpsertOnlyAppends(*factory, source.fields);
  dbWriter_->SetConnection(&factory->GetConnection());
  dbWriter_->SetPlanSource(std::move(source));
  writer_ = dbWriter_.get();
}

TImportPlanSource TTableDestOptions::PlanSource() const {
  TImportPlanSource source;
  source.dbType = tableStruct_.DBType();
  source.schema = schemaOptions_.DestSchema;
  source.table = tableOptions_.DestTable;
  source.loadType = tableOptions_.LoadType;
  source.updateKey = tableOptions_.UpdateKey;
  // A session that maps no field writes every column of the table.
  source.fields = FieldNames.empty() ? tableStruct_.DBFieldNames() : FieldNames;
  // Date formats and null markers are copied only with an explicit field map; the all-columns
  // fallback leaves them at their defaults.
  if (!FieldNames.empty()) {
    source.dateFormats = FieldFormats;
    source.nullMarkers = FieldNullIfs;
  }
  source.tableColumns = TableColumnsOf(tableStruct_);
  return source;
}

void TTableDestOptions::RefuseMissingTable(TDBObjectFactory& factory) const {
  TDBDictionary& dictionary = factory.GetDictionary();
  const auto named = [this](const std::vector<std::string>& names) {
    // Names are compared with the trimmed target, ignoring case, within the destination schema; a
    // view of that name counts as present.
    return std::any_of(names.begin(), names.end(), [this](const std::string& name) { return SameText(name, TargetName()); });
  };
  if (named(dictionary.GetTableNames(schemaOptions_.DestSchema)) || named(dictionary.GetViewNames(schemaOptions_.DestSchema)))
    return;
  throw Error("Table \"" + TargetName() + "\" does not exist in " + factory.GetConnection().Database() +
              ": create it with Create Table on the wizard's target page, or with an SQL script "
              "(pentravisor-cli dest_sql=FILE).");
}

// INSERT OR REPLACE replaces a row only when the new one conflicts with it on a unique key
// whose columns it writes; without such a key every row is appended.
void TTableDestOptions::WarnWhenUpsertOnlyAppends(TDBObjectFactory& factory,
                                                  const std::vector<std::string>& written) const {
  const auto isWritten = [&](const std::string& column) {
    return std::any_of(written.begin(), written.end(), [&](const std::string& field) { return SameText(field, column); });
  };
  // The loop returns at the first unique key whose columns are all written, with column names
  // compared ignoring case. For example, a key (id) with written {ID, name} returns. A key (id,
  // region) with written {id} goes on to the next key, and a table with no unique keys reaches the
  // warning.
  for (const auto& key : factory.GetDictionary().GetUniqueKeys(schemaOptions_.DestSchema, TargetName())) {
    if (std::all_of(key.begin(), key.end(), isWritten)) return;
  }
  TLog::CmdLine().Warn("Table \"" + TargetName() + "\" has no primary key or unique index on the written fields: "
                       "\"Upsert\" appends every row.");
}

std::string TTableDestOptions::TargetName() const { return Trim(tableOptions_.DestTable); }

std::string TTableDestOptions::ScriptFileName() const {
  // Empty while SaveToSql is off, even when a file name is stored.
  return tableOptions_.SaveToSql ? tableOptions_.SaveToSqlFile : "";
}

std::string TTableDestOptions::TargetFileName() const {
  return dbFactory_ ? dbFactory_->GetConnection().Database() : "";
}

std::string TTableDestOptions::DescribeTarget() const {
  const std::string schema = Trim(schemaOptions_.DestSchema);
  // For example, schema "main" and table " t " give "main.t"; a blank schema gives just "t".
  const std::string target = schema.empty() ? TargetName() : schema + "." + TargetName();
  TDBObjectFactory* factory = dbFactory_;
  const std::string database = factory ? factory->GetDictionary().GetConnectionCaption() : "";
  return "DB: " + database + ", Table: " + target;
}

void TTableDestOptions::SelectAllTableFields() {
  for (const std::string& field : tableStruct_.DBFieldNames()) AddSelectedField({field, "auto detect", "", false});
}

void TTableDestOptions::SaveToIni(TIniFile& ini, const std::string& section) {
  schemaOptions_.SaveToIni(ini, section);
  tableOptions_.SaveToIni(ini, section);
  // The field items carry the table's declared types; LoadFromIni reads them back from this key.
  ini.WriteString(section, "DestFields", FieldItemsText(tableStruct_.DeclaredTypes()));
}

void TTableDestOptions::LoadFromIni(const TIniFile& ini, const std::string& section) {
  schemaOptions_.LoadFromIni(ini, section);
  tableOptions_.LoadFromIni(ini, section);
  // Copied after both loads so the table options follow the loaded schema, as UseContext also
  // does.
  tableOptions_.Schema = schemaOptions_.DestSchema;
  std::string fields = ini.ReadString(section, "DestFields");
  if (fields.empty()) fields = ini.ReadString(section, "Fields");
  // When both keys are empty the current field map stays as it is; a found list replaces it, and
  // the fields are cleared first so the old ones do not remain.
  if (fields.empty()) return;
  std::vector<TDestItemInfo> items = ParseFieldItems(fields);
  ClearFields();
  for (const TDestItemInfo& item : items) AddLoadedField(item);
}

bool TTableDestOptions::IsSame(const TDataConvertModel& other) const {
  const auto* o = dynamic_cast<const TTableDestOptions*>(&other);
  // The base comparison receives the whole other object, so the field lists take part too.
  return o && schemaOptions_.IsSame(o->schemaOptions_) && tableOptions_.IsSame(o->tableOptions_) &&
         TDestOptions::IsSame(other);
}

void TTableDestOptions::AfterLoad() {
  // Cleared first, so a blank table name leaves no structure behind from a previous table.
  tableStruct_.Clear();
  if (Trim(tableOptions_.DestTable).empty()) return;
  tableStruct_.SetSchema(schemaOptions_.DestSchema);
  tableStruct_.SetTableName(tableOptions_.DestTable);
  // Without a database only the names are set. With one, a missing table fails here, before
  // FillStruct reads the fields.
  if (TDBObjectFactory* factory = dbFactory_) {
    RefuseMissingTable(*factory);
    tableStruct_.SetFactory(factory);
    tableStruct_.FillStruct();
  }
}

std::string TTableDestOptions::Describe() const {
  TNameValueList selectedTypes;
  // Uses PlanSource's field list, so when no field is mapped every table field is listed with its
  // type.
  for (const std::string& field : PlanSource().fields) selectedTypes.Add(field, FieldTypeName(tableStruct_.FieldType(field)));
  return TDestOptions::Describe() + "\r\n" + "Dest Selected Field Type:" + NameValueLines(selectedTypes) +
         "\r\n" + "Dest All Field DB Type:" + NameValueLines(tableStruct_.DeclaredTypes());
}

}  // namespace pentra
