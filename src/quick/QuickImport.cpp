/*
 * Builds a ready-to-run XML import session from a quick request, filling the wizard's pages in
 * order. Build chooses a single-file or folder session and takes the given record path or asks
 * ChooseRecordPath for one. It then reads every column at sublevel 1, creates the table when no
 * table or view has the name, and maps columns to fields by name. Each step records its choice in
 * decisions_, which DecisionLines turns into the printed report. Build resets decisions_ first, so
 * one TQuickImport can build more than once, and any step that cannot decide throws Error naming
 * the file.
 */
#include "quick/QuickImport.h"

#include <filesystem>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "db/CreateTableDialog.h"
#include "db/CreateTableForm.h"
#include "db/DBObjectFactory.h"
#include "db/DestTableCreator.h"
#include "db/TableCreator.h"
#include "session/ConvertSession.h"
#include "session/DestSetOptions.h"
#include "session/FieldMapGrid.h"
#include "session/FolderChoiceOptions.h"
#include "session/SessionObjectFactory.h"
#include "session/SourceSetOptions.h"
#include "session/TableDestOptions.h"
#include "session/XmlSourceOptions.h"
#include "xmlsource/RecordPath.h"
#include "xmlsource/RecordPathChoice.h"
#include "xmlsource/XmlDocCache.h"

namespace pentra {

namespace {

// The Create Table dialog of a user who names the table and presses OK: the proposed
// columns, the form's own check, then the form creates the table.
class TAcceptedCreateTable : public TCreateTableDialog {
public:
  explicit TAcceptedCreateTable(std::string tableName) : tableName_(std::move(tableName)) {}

  // The form's steps run in order: normalised name, columns, check, and only then the CREATE. A
  // failed check throws, so this dialog never returns a cancelled outcome.
  TCreateTableOutcome ShowModal(const TCreateTableProposal& proposal) override {
    TCreateTableForm form(proposal.Creator);
    form.TableName = proposal.Creator.NormalizeTableName(tableName_);
    form.FillColumns(proposal.Fields);
    if (const TFormProblem problem = form.Check(); !problem.Message.empty())
      throw Error("Create Table " + form.TableName + ": " + problem.Message);
    // The statement is kept so that the decisions can report the SQL that made the table.
    sql_ = form.CreateTable();
    return {true, form.TableName};
  }
  const std::string& Sql() const { return sql_; }

private:
  std::string tableName_;
  std::string sql_;
};

// Names are compared with SameText, so table, view and field names match regardless of case.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
  for (const std::string& each : names) {
    if (SameText(each, name)) return true;
  }
  return false;
}

// The field map page's name rule: the name as it is, else with ".", ":", "\" and "/" as "_".
bool SameField(const std::string& column, const std::string& field) {
  // Blanks around the column name are dropped before both comparisons; column "order.id" matches
  // field order_id once the dot becomes "_".
  std::string name = Trim(column);
  if (SameText(name, field)) return true;
  for (const char* separator : {".", ":", "\\", "/"}) name = ReplaceAll(name, separator, "_");
  return SameText(name, field);
}

}  // namespace

std::unique_ptr<TConvertSession> TQuickImport::Build(const TQuickRequest& request) {
  decisions_ = {};
  std::error_code ignored;
  // The error code keeps a missing or unreadable source from throwing here. is_directory is then
  // false, and the source is handled as a file.
  const bool folder = std::filesystem::is_directory(request.Source, ignored);
  TConvertTypeOptions type = TConvertTypeOptions::CreateFromTypeKey(folder ? "XmlSetToTable" : "XmlToTable");
  // Only a single source has a store type: a non-empty request.Url makes it a web address,
  // otherwise it is read as a file.
  if (!folder) type.SourceStoreType = request.Url.empty() ? "File" : "Url";
  std::unique_ptr<TConvertSession> session = factory_.NewSession(type);
  // These casts depend on the XmlToTable and XmlSetToTable types producing XML source options and
  // table destination options. Any other kind would throw std::bad_cast.
  auto& source = dynamic_cast<TXmlSourceOptions&>(session->SourceSet().SourceOptions());
  auto& dest = dynamic_cast<TTableDestOptions&>(session->DestSet().DestOptions());
  if (folder) {
    auto& set = dynamic_cast<TNItemSourceSetOptions&>(session->SourceSet());
    ChooseFolderFile(dynamic_cast<TFolderChoiceOptions&>(set.ChoiceOptions()), source, request);
  } else {
    source.SetFileName(request.Source);
    source.SetUrl(request.Url);
    // A given record path is used as it stands; the file is analysed only when it is empty.
    decisions_.RecordPath = request.RecordPath;
    if (request.RecordPath.empty()) ChooseFor(source.FileName());
  }
  decisions_.File = source.FileName();
  // An empty path here means none was given and no file examined had a repeating element.
  if (decisions_.RecordPath.empty())
    throw Error((folder ? "Folder " + request.Source + ", no file" : decisions_.File) +
                ": no element repeats under one parent, so there are no records to choose; "
                "give the record path as record=\"<root>|<element>\".");
  // The order is required: the table is created from the columns read first, and the columns can
  // map only to fields of an existing table.
  ReadColumns(source);
  PrepareTable(source, dest, request);
  MapByName(source, dest);
  return session;
}

void TQuickImport::ChooseFolderFile(TFolderChoiceOptions& folder, TXmlSourceOptions& source, const TQuickRequest& request) {
  folder.DataFolder = request.Source;
  folder.Scan();
  if (folder.ItemCount() == 0) throw Error("Folder " + request.Source + " holds no " + folder.Filter + " file.");
  decisions_.RecordPath = request.RecordPath;
  // With a given record path the first file is configured and the loop stops there. Otherwise the
  // files are tried in scan order until one has a repeating element. The source is left on that
  // file, or on the last file when none has one.
  for (int item = 0; item < folder.ItemCount(); ++item) {
    folder.ConfigItem(source, item);
    if (!request.RecordPath.empty() || ChooseFor(source.FileName())) return;
  }
}

// The source page: the record path, sublevel 1, every column.
void TQuickImport::ReadColumns(TXmlSourceOptions& source) const {
  source.SetDataItem(decisions_.RecordPath);
  source.Sublevel = 1;
  source.AfterLoad();
  if (source.AllColumns().empty())
    throw Error(decisions_.File + ": the records at " + decisions_.RecordPath + " have no columns.");
  source.SelectAllColumns();
  source.MapColumns = true;
}

// The table page: the table, created as Create Table proposes it when missing.
void TQuickImport::PrepareTable(TXmlSourceOptions& source, TTableDestOptions& dest, const TQuickRequest& request) {
  TDBObjectFactory* database = dest.DBFactory();
  if (!database) throw Error("No destination database is logged on.");
  const std::string schema = dest.SchemaOptions().DestSchema;
  // Without a table name, the record element names the table.
  decisions_.Table = request.Table.empty() ? ParseRecordPath(decisions_.RecordPath).recordName : request.Table;
  // A view of that name also counts as existing, so no table is created beside it.
  if (!Contains(database->GetDictionary().GetTableNames(schema), decisions_.Table) &&
      !Contains(database->GetDictionary().GetViewNames(schema), decisions_.Table)) {
    TAcceptedCreateTable dialog(decisions_.Table);
    TDestTableCreator creator(*database, dialog);
    creator.SetSource(&source);
    creator.SetSchema(schema);
    creator.CreateTable();
    // The creator's name replaces the requested one, because the form normalises the name it was
    // given.
    decisions_.Table = creator.GetCreatedTableName();
    decisions_.TableCreated = true;
    decisions_.CreateSql = dialog.Sql();
  }
  dest.TableOptions().DestTable = decisions_.Table;
  // Load type and update key are taken from the request unchanged.
  dest.TableOptions().LoadType = request.LoadType;
  dest.TableOptions().UpdateKey = request.UpdateKey;
  dest.AfterLoad();
}

// The field map page: each column to the field of its name, the format suggested for it;
// a column without such a field stays out, and both are told.
void TQuickImport::MapByName(TXmlSourceOptions& source, TTableDestOptions& dest) {
  TFieldMapGrid grid;
  const std::vector<std::string>& fields = dest.TableStruct().DBFieldNames();
  grid.Fill(source.AllColumns(), fields);
  grid.AutoMatch(source, dest);
  std::vector<std::string> mapped;
  for (TFieldMapRow& row : grid.Rows) {
    // Whatever AutoMatch proposed, a row is included only when its field passes the SameField
    // rule; every other row is excluded, with a warning.
    row.Include = !row.TableField.empty() && SameField(row.FileColumn, row.TableField);
    if (!row.Include) {
      decisions_.Warnings.push_back("Column " + row.FileColumn + " has no field of its name in table " +
                                    decisions_.Table + ": not imported.");
      continue;
    }
    mapped.push_back(row.TableField);
    decisions_.Columns.push_back(
        {row.FileColumn, row.TableField, dest.TableStruct().DeclaredTypes().Value(row.TableField), row.Format});
  }
  // Each table field that no included row mapped gets its own warning.
  for (const std::string& field : fields) {
    if (!Contains(mapped, field))
      decisions_.Warnings.push_back("Field " + field + " of table " + decisions_.Table + " has no column of its name: left empty.");
  }
  const TDestTableOptions& table = dest.TableOptions();
  // The update key is checked only when the table options have one. When no column mapped at all,
  // the error says so instead of giving the grid's own message.
  if (const std::optional<TFieldMapCheck> problem = grid.Check(table.HasUpdateKey() ? table.UpdateKey : "")) {
    throw Error(decisions_.File + ": " +
                (decisions_.Columns.empty() ? "no column matches a field of table " + decisions_.Table + "." : problem->Message));
  }
  // Only a map that has passed the check is written into the session's options.
  grid.SaveToModel(source, dest);
  dest.AfterLoad();
}

bool TQuickImport::ChooseFor(const std::string& file) {
  // The document is taken from the global cache. An empty choice leaves the decisions untouched
  // and returns false, so a folder scan moves on to the next file.
  const std::optional<TRecordPathChoice> choice = ChooseRecordPath(*TXmlDocCache::Global().GetDocument(file));
  if (!choice) return false;
  decisions_.RecordPath = choice->Path;
  decisions_.Repeats = choice->Repeats;
  return true;
}

std::string TQuickImport::FreeSessionFile(const std::string& source, const std::string& folder,
                                          const std::string& extension) {
  // The session file is named after the source's stem in the given folder, adding a number from 2
  // up while the name is taken: orders.xif, then orders (2).xif, orders (3).xif. The stem of
  // orders.xml.gz is orders.xml.
  const std::string stem = std::filesystem::path(source).stem().string();
  std::filesystem::path path = std::filesystem::path(folder) / (stem + "." + extension);
  std::error_code ignored;
  for (int n = 2; std::filesystem::exists(path, ignored); ++n)
    path = std::filesystem::path(folder) / (stem + " (" + std::to_string(n) + ")." + extension);
  return path.string();
}

std::vector<std::string> TQuickImport::DecisionLines(const TQuickDecisions& decisions, bool dryRun) {
  std::vector<std::string> lines;
  lines.push_back("Source file: " + decisions.File);
  // A given path never sets Repeats, and a Repeats of 0 prints "(given)".
  lines.push_back("Record path: " + decisions.RecordPath +
                  (decisions.Repeats > 0 ? " (repeats " + std::to_string(decisions.Repeats) + " times under one parent)"
                                         : " (given)"));
  const std::string created = dryRun ? " (to be created)" : " (created)";
  lines.push_back("Table: " + decisions.Table + (decisions.TableCreated ? created : " (exists)"));
  for (const TQuickColumn& column : decisions.Columns) {
    // A column price mapped to field price of type REAL gives "  price -> price REAL", followed by
    // the format when one was suggested.
    std::string line = "  " + column.Column + " -> " + column.Field + " " + column.Type;
    if (!column.Format.empty()) line += " format " + column.Format;
    lines.push_back(line);
  }
  for (const std::string& warning : decisions.Warnings) lines.push_back("Warning: " + warning);
  return lines;
}

}  // namespace pentra
