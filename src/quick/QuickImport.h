#pragma once
// The quick import: a session built from a source alone, by the choices the wizard's pages
// make when nobody changes them. The record path is the one the source page preselects
// (xmlsource/RecordPathChoice.h), the columns every column the page shows at sublevel 1,
// the table the one Create Table proposes for them (named after the record element) unless
// the table exists, and the field map the one the map page fills, by name. The command line
// and the window's "Quick import" both build their session here.
#include <memory>
#include <string>
#include <vector>

namespace pentra {

class TConvertSession;
class TConvertSessionObjectFactory;
class TFolderChoiceOptions;
class TTableDestOptions;
class TXmlSourceOptions;

struct TQuickRequest {
  std::string Source;       // a file or a folder of *.xml files
  std::string Url;          // the address the file was downloaded from; empty for a local file
  std::string RecordPath;   // empty: chosen
  std::string Table;        // empty: named after the record element
  std::string LoadType = "Append";
  std::string UpdateKey;    // for "Update" and "Upsert"
};

// One mapped column as the run will write it.
struct TQuickColumn {
  std::string Column;  // the source column
  std::string Field;   // the table field
  std::string Type;    // the field's declared type
  std::string Format;  // the date or number format; empty for none
};

struct TQuickDecisions {
  std::string File;        // the file the choices were made on (a folder's first file)
  std::string RecordPath;
  int Repeats = 0;         // how often the chosen record element repeats; 0 when given
  std::string Table;
  bool TableCreated = false;
  std::string CreateSql;   // the statement that created the table
  std::vector<TQuickColumn> Columns;
  std::vector<std::string> Warnings;  // columns without a field, fields without a column
};

class TQuickImport {
public:
  // The factory's context names the logged-on destination database.
  explicit TQuickImport(const TConvertSessionObjectFactory& factory) : factory_(factory) {}

  // Builds the session, creating the table when it is missing. Raises an error naming the
  // file when it holds no repeating element, no columns, or a record path that reaches nothing.
  std::unique_ptr<TConvertSession> Build(const TQuickRequest& request);
  const TQuickDecisions& Decisions() const { return decisions_; }

  // The decisions as the command line prints them, one line each; a dry run's table is "to be
  // created".
  static std::vector<std::string> DecisionLines(const TQuickDecisions& decisions, bool dryRun = false);

  // Where the window keeps the session of a quick import: the source's name with the
  // extension (without its dot) in the folder, "name (2).xif" and so on when taken.
  static std::string FreeSessionFile(const std::string& source, const std::string& folder, const std::string& extension);

private:
  // Takes the record path the file's elements give; false when none repeats.
  bool ChooseFor(const std::string& file);
  // The folder's first file whose elements repeat (its first file when the path is given).
  void ChooseFolderFile(TFolderChoiceOptions& folder, TXmlSourceOptions& source, const TQuickRequest& request);
  void ReadColumns(TXmlSourceOptions& source) const;
  void PrepareTable(TXmlSourceOptions& source, TTableDestOptions& dest, const TQuickRequest& request);
  void MapByName(TXmlSourceOptions& source, TTableDestOptions& dest);

  const TConvertSessionObjectFactory& factory_;
  TQuickDecisions decisions_;
};

}  // namespace pentra
