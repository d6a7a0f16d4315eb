#pragma once
// The table part of the set-table page: the destination table of the current schema, the
// write mode with its update key, and the SQL file written instead of the database.
// "Create New Table" and "Refresh Tables" refill the table list.
#include <string>
#include <vector>

#include "wizard/DataConvertController.h"

namespace pentra {

class TDBDictionary;
class TDBObjectFactory;
class TDestTableOptions;
class TDestTableUIPackage;
class TSourceOptions;

class TDestTableView : public TDataConvertView {
public:
  // The current schema starts as the dictionary's default schema.
  TDestTableView(TDestTableUIPackage& controls, TDBDictionary& dictionary);

  const std::string& Schema() const { return schema_; }
  // A schema other than the current one becomes current: the list is refilled and the
  // chosen table chosen again.
  void NewSchema(const std::string& schema);
  // The dictionary's tables of the current schema; the choice is kept when it still exists.
  void RefillTables();
  // Selects the table named so (ignoring case), else none.
  void ChooseTable(const std::string& name);
  std::string TableText() const;
  void ChooseLoadType(const std::string& loadType);
  void ChooseUpdateKey(const std::string& key);
  void SetSaveToSql(bool saveToSql);
  // The shown values, as the table options hold them.
  void SaveTo(TDestTableOptions& options) const;
  // Shows the table options, in the order the part loads them.
  void LoadFrom(const TDestTableOptions& options);

private:
  void RefillUpdateKeys();
  void ShowUpdateKey();

  TDestTableUIPackage& controls_;
  TDBDictionary& dictionary_;
  std::string schema_;
};

class TDestTableController : public TDataConvertController {
public:
  // The destination database and the import's source; neither is owned.
  void SetDestination(TDBObjectFactory* factory) { factory_ = factory; }
  void SetSourceOptions(TSourceOptions* source) { source_ = source; }

  void InitUI() override;
  void LoadSessionOptions() override;
  void SaveSessionOptions() override;
  // "select table name", "select load type", "select update key", "enter SQL file name".
  bool Validate() override;

  TDestTableView& TableView() const;
  // Selects the table named so; a change notice follows when a table is then chosen.
  void SelectTable(const std::string& name);
  // "Create New Table": the create-table dialog for the source, then the new table chosen.
  void CreateNewTable();
  // "Refresh Tables": the list refilled with the chosen table chosen again.
  void RefreshTables();

private:
  TDBObjectFactory* factory_ = nullptr;
  TSourceOptions* source_ = nullptr;
};

}  // namespace pentra
