/*
 * Turns a TTableInfo into one CREATE TABLE statement plus CREATE INDEX statements and runs them
 * through the executor. It also proposes and checks table, field and index names. Each subclass
 * supplies the dialect, the type lists and the clauses, and must call Initialize from its
 * constructor because Initialize calls those virtual operations. BuildSql writes NOT NULL marks
 * into the shared table info and builds each column line through column_, which GetDefaultClause
 * reads. Execute and GetSqlText use the statements that BuildSql leaves behind.
 */
#include "db/TableCreator.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "db/DefaultFieldType.h"
#include "db/TextCut.h"
#include "db/UniSqlExecutor.h"

namespace pentra {

namespace {

// Removed from proposed names.
constexpr std::array<std::string_view, 3> kQuoteChars = {"\"", "[", "]"};
// Removed from proposed names, refused in entered names.
constexpr std::array<std::string_view, 5> kBracketChars = {"(", ")", "'", "#", "$"};
// Become "_" in proposed names, refused in entered names.
constexpr std::array<std::string_view, 12> kSeparators = {" ", "\t", "|", "/", ".", ",",
                                                          ";", ":", "-", "+", "<br/>", "<br>"};
constexpr std::array<std::string_view, 2> kFullWidthParentheses = {"\xEF\xBC\x88", "\xEF\xBC\x89"};

bool ContainsName(const std::vector<std::string>& names, std::string_view name) {
  // Every duplicate-name check in this file goes through SameText.
  return std::any_of(names.begin(), names.end(), [&](const std::string& used) { return SameText(used, name); });
}

// Orders.Order.Id -> Order.Id (a plural part before its singular); book-title.title ->
// book.title (a hyphenated part whose tail starts the next part).
std::string CollapseRepeatedPath(std::string_view name) {
  std::vector<std::string> parts = Split(name, '.');
  size_t i = 0;
  while (i + 1 < parts.size()) {
    const std::string& next = parts[i + 1];
    // When a part equals the next part plus "s", that part and everything before it are dropped
    // and the scan restarts. For A.Items.Item.Id, the match at i=1 leaves Item.Id.
    if (SameText(parts[i], next + "s")) {
      parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      i = 0;
      continue;
    }
    const size_t dash = parts[i].find('-');
    // In book-title.title, the tail after the first dash, "title", starts the next part, so the
    // part is cut back to "book".
    if (dash != std::string::npos && StartsWithText(next, parts[i].substr(dash + 1)))
      parts[i] = parts[i].substr(0, dash);
    ++i;
  }
  return Join(parts, ".");
}

bool IsIdentifierByte(unsigned char c, bool first) {
  // Bytes from 0x80 up pass, so every byte of a UTF-8 letter counts as an identifier character. A
  // digit may not come first.
  return c == '_' || c >= 0x80 || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (!first && c >= '0' && c <= '9');
}

bool IsPlainIdentifier(std::string_view name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (!IsIdentifierByte(static_cast<unsigned char>(name[i]), i == 0)) return false;
  // sqlite3_keyword_check answers non-zero for an SQLite keyword, so a name such as "order" is
  // quoted.
  return sqlite3_keyword_check(name.data(), static_cast<int>(name.size())) == 0;
}

}  // namespace

void TTableCreator::Initialize() {
  // Order matters here. typeModes_ reads defaultType_ and the dialect's CLOB name, so both must
  // exist first. Only afterwards may the user's default-field-type setting replace defaultType_,
  // which leaves typeModes_ with the kind's own default.
  InitTypeList(typeList_, defaultType_);
  lobTypes_ = InitLobTypes();
  dialect_ = CreateDialect();
  typeModes_ = {ToLowerAscii(defaultType_), ToLowerAscii(dialect_->GetClobTypeName())};
  if (const std::string setting = DefaultFieldTypeSetting(); !setting.empty()) defaultType_ = setting;
}

std::string TTableCreator::GetQualifiedTableName() const {
  // This needs SetTableInfo to have been called first.
  return dialect_->GetQualifiedName(tableInfo_->Schema, tableInfo_->TableName);
}

bool TTableCreator::IsLobType(std::string_view type) const { return ContainsName(lobTypes_, Trim(type)); }

std::string TTableCreator::SqlName(std::string_view name) const {
  // Used for index and constraint names. Column names always go through QuoteName in
  // BuildColumnLine.
  return IsPlainIdentifier(name) ? std::string(name) : dialect_->QuoteName(name);
}

void TTableCreator::MarkNotNullColumns() {
  TTableInfo& info = *tableInfo_;
  // Every flagged primary-key column and every column of a one-column UNIQUE index becomes NOT
  // NULL. A UNIQUE index over "a,b" leaves both columns nullable. The marks go into the caller's
  // table info.
  for (const TNameValue& key : info.PrimaryKeys)
    if (FlagValue(key.value)) info.NotNulls.SetValue(key.name, kTrueFlag);
  for (const TNameValue& index : info.IndexColumns)
    if (info.IndexTypes.Value(index.name) == "UNIQUE" && index.value.find(',') == std::string::npos)
      info.NotNulls.SetValue(index.value, kTrueFlag);
}

std::vector<std::string> TTableCreator::BuildColumnNames() const {
  const size_t maxLength = GetMaxFieldNameLength();
  std::vector<std::string> names;
  for (const std::string& field : tableInfo_->FieldNames) {
    // Each name is cut to the maximum length, and a clash gets _2, _3 and so on appended. A name
    // already at full length first loses two characters so the suffix fits: with a maximum of 5,
    // "abcde" twice gives "abcde" and then "abc_2".
    std::string name = LeftChars(field, maxLength);
    if (ContainsName(names, name)) {
      const std::string base = CodePointCount(name) == maxLength ? DropLast(name, 2) : name;
      int counter = 2;
      do name = base + "_" + std::to_string(counter++);
      while (ContainsName(names, name));
    }
    names.push_back(name);
  }
  return names;
}

std::string TTableCreator::BuildColumnLine(const std::string& name, std::string& keyList) {
  const TTableInfo& info = *tableInfo_;
  const std::string type = Trim(info.FieldTypes.Value(name));
  // column_ is filled before any clause is built, because GetDefaultClause and other subclass
  // hooks read it through ColumnInWork.
  column_ = TFieldInfo{name,
                       type.empty() ? defaultType_ : type,
                       FlagValue(info.NotNulls.Value(name)),
                       FlagValue(info.PrimaryKeys.Value(name)),
                       FlagValue(info.AutoIncrements.Value(name)),
                       Trim(info.DefaultValues.Value(name))};
  std::string line = dialect_->QuoteName(name) + " " + ConvertColumnType(column_.FieldType);
  if (!column_.DefaultValue.empty()) line += GetDefaultClause();
  if (column_.NotNull) line += " not null ";
  if (column_.AutoIncrement) line += GetAutoIncrementClause();
  // Key columns are only collected here. BuildSql turns them into one PRIMARY KEY constraint.
  if (column_.PrimaryKey) keyList += dialect_->QuoteName(name) + ",";
  // Every line ends with a comma. BuildSql removes the last one when no constraint follows.
  return line + ",\r\n";
}

std::string TTableCreator::BuildIndexStatement(const std::string& indexName, std::vector<std::string>& usedNames) const {
  const TTableInfo& info = *tableInfo_;
  std::string name = indexName;
  // Where IndexNamesPerTable is false, the table name is appended, so "ix_name" on table "users"
  // becomes "ix_name_users".
  if (!IndexNamesPerTable() && !EndsWithText(name, info.TableName)) name += "_" + info.TableName;
  // Spaces are removed before the cut to length, and dots become underscores after it.
  name = ReplaceAll(LeftChars(ReplaceAll(name, " ", ""), GetMaxFieldNameLength()), ".", "_");
  // On a clash, the last three characters are replaced by _0, _1 and so on: a taken "ix_users"
  // becomes "ix_us_0". A name of three characters or fewer is kept as it is, even when it clashes.
  if (CodePointCount(name) > 3 && ContainsName(usedNames, name)) {
    const std::string base = DropLast(name, 3);
    int number = 0;
    do name = base + "_" + std::to_string(number++);
    while (ContainsName(usedNames, name));
  }
  usedNames.push_back(name);
  // The UNIQUE lookup uses the index name as given, not the adjusted one.
  const bool unique = info.IndexTypes.Value(indexName) == "UNIQUE";
  return "create " + std::string(unique ? "unique " : "") + "index " + SqlName(name) + " on " +
         GetQualifiedTableName() + " (" + dialect_->QuotedNameList(Split(info.IndexColumns.Value(indexName), ',')) + ")";
}

void TTableCreator::BuildSql() {
  if (!tableInfo_) throw Error("TTableCreator.BuildSql: no table description.");
  const TTableInfo& info = *tableInfo_;
  MarkNotNullColumns();
  statement_ = "create table " + GetQualifiedTableName() + " (\r\n";
  std::string keyList;
  for (const std::string& name : BuildColumnNames()) statement_ += BuildColumnLine(name, keyList);
  // The constraint is added only when no column line already says PRIMARY KEY, as the SQLite
  // autoincrement clause does. Otherwise the collected key list is dropped.
  if (!keyList.empty() && ToUpperAscii(statement_).find("PRIMARY KEY") == std::string::npos) {
    keyList.pop_back();
    const std::string constraint =
        LeftChars("pk_" + ReplaceAll(ReplaceAll(info.TableName, " ", ""), "-", "_"), GetMaxFieldNameLength());
    statement_ += "CONSTRAINT " + SqlName(constraint) + " PRIMARY KEY(" + keyList + ")";
  } else {
    // Trimming first removes the final CR LF, so the last comma is the final character and can be
    // dropped.
    statement_ = DropTrailing(Trim(statement_), ',');
  }
  statement_ += "\r\n)" + GetTableOptions();

  indexStatements_.clear();
  std::vector<std::string> usedNames;
  for (const TNameValue& index : info.IndexColumns) {
    const std::vector<std::string> columns = Split(index.value, ',');
    // An index that contains any primary-key column gets no statement. The usedNames list is
    // shared across all indexes of the table.
    const bool hasKeyColumn = std::any_of(columns.begin(), columns.end(), [&](const std::string& column) {
      return FlagValue(info.PrimaryKeys.Value(column));
    });
    if (!hasKeyColumn) indexStatements_.push_back(BuildIndexStatement(index.name, usedNames));
  }
}

bool TTableCreator::Execute() {
  // Execute always rebuilds the SQL, so statements built earlier are replaced.
  if (!executor_) throw Error("TTableCreator.Execute: no SQL executor.");
  BuildSql();
  BeforeExecute();
  // Only the CREATE TABLE result is returned. The index statements run whatever that result is.
  const bool created = executor_->Execute(statement_);
  for (const std::string& index : indexStatements_) executor_->Execute(index);
  AfterExecute();
  return created;
}

std::string TTableCreator::GetSqlText() const {
  std::string text = statement_ + "\r\n";
  for (const std::string& index : indexStatements_) text += index + "\r\n";
  return text;
}

std::string TTableCreator::NormalizeName(std::string_view name, size_t maxLength, bool collapsePath) const {
  // Quotes and brackets are removed before the path is collapsed, while dots still separate the
  // parts. Separators, dots included, become underscores only afterwards, so the field
  // "Orders.Order.Id" becomes "Order_Id".
  std::string result = Trim(name);
  for (const std::string_view c : kQuoteChars) result = ReplaceAll(result, c, "");
  for (const std::string_view c : kBracketChars) result = ReplaceAll(result, c, "");
  if (collapsePath) result = CollapseRepeatedPath(result);
  for (const std::string_view separator : kSeparators) result = ReplaceAll(result, separator, "_");
  for (const std::string_view parenthesis : kFullWidthParentheses) result = ReplaceAll(result, parenthesis, "_");
  // The cut to length comes after all replacements, and the kind's ConvertName sees the cut
  // result.
  return ConvertName(LeftChars(result, maxLength));
}

std::string TTableCreator::NormalizeTableName(std::string_view name) const {
  // Table names keep every path part. Only field names are collapsed.
  return NormalizeName(name, GetMaxTableNameLength(), false);
}

std::string TTableCreator::NormalizeFieldName(std::string_view name) const {
  return NormalizeName(name, GetMaxFieldNameLength(), true);
}

std::string TTableCreator::CheckName(std::string_view name, std::string_view what, size_t maxLength) const {
  // Length is counted with CodePointCount, not in bytes.
  if (CodePointCount(name) > maxLength)
    return std::string(what) + " Name length can not > " + std::to_string(maxLength) + ".";
  std::string found;
  // Quote characters are not refused here, although NormalizeName removes them. Each offending
  // character is listed once, in table order, not in the order it appears in the name.
  for (const std::string_view c : kBracketChars)
    if (name.find(c) != std::string_view::npos) found += std::string(c) + " ";
  for (const std::string_view separator : kSeparators)
    if (name.find(separator) != std::string_view::npos) found += std::string(separator) + " ";
  if (found.empty()) return "";
  return std::string(what) + " Name can not contain char \" " + found + " \".";
}

std::string TTableCreator::CheckTableName(std::string_view name) const {
  return CheckName(name, "Table", GetMaxTableNameLength());
}

std::string TTableCreator::CheckFieldName(std::string_view name) const {
  return CheckName(name, "Field", GetMaxFieldNameLength());
}

std::string TTableCreator::CheckIndexName(std::string_view name) const {
  return CheckName(name, "Index", GetMaxFieldNameLength());
}

}  // namespace pentra
