#pragma once
// The schema part of the set-table page. Databases without schemas (SQLite) hide it and
// keep the dictionary's default schema.
#include <string>

#include "wizard/DataConvertController.h"

namespace pentra {

class TDBDictionary;
class TDestSchemaUIPackage;

class TDestSchemaView : public TDataConvertView {
public:
  TDestSchemaView(TDestSchemaUIPackage& controls, TDBDictionary& dictionary);
  // Selects the name by the choosing rule.
  void ChooseSchema(const std::string& name);
  // The chosen schema; the default schema while the part is hidden.
  std::string Schema() const;

private:
  TDestSchemaUIPackage& controls_;
  TDBDictionary& dictionary_;
};

class TDestSchemaController : public TDataConvertController {
public:
  // The dictionary of the destination database; not owned.
  void SetDictionary(TDBDictionary* dictionary) { dictionary_ = dictionary; }
  void InitUI() override;
  void LoadSessionOptions() override;
  void SaveSessionOptions() override;
  std::string Schema() const;

private:
  TDestSchemaView& SchemaView() const;
  TDBDictionary* dictionary_ = nullptr;
};

}  // namespace pentra
