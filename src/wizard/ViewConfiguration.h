#pragma once
// Builds and wires the controllers of one wizard: the eight controllers in their order, the
// form mapper that loads, saves and checks them in that order, their models and packages,
// and the steps that follow a change of the source or of the destination.
#include <memory>
#include <vector>

#include "wizard/PartControllers.h"
#include "wizard/SetControllers.h"

namespace pentra {

class TConvertSession;
class TConvertUIPackage;
class TWizardObjectFactory;

// The controllers of a wizard in their order, for load all, save all and check all.
class TConvertSessionFormMapper {
public:
  void Add(TDataConvertController* controller) { controllers_.push_back(controller); }
  void LoadAll();
  void SaveAll();
  // False at the first controller whose check fails.
  bool CheckAll();
  const std::vector<TDataConvertController*>& Controllers() const { return controllers_; }

private:
  std::vector<TDataConvertController*> controllers_;
};

class TConvertSessionViewConfiguration {
public:
  TConvertSessionViewConfiguration(const TWizardObjectFactory& factory, TConvertSession& session, TConvertUIPackage& package);
  ~TConvertSessionViewConfiguration();

  // The four passes: create the controllers; register them with the form mapper; give
  // each its models; init each with its package (so InitUI may rely on the model).
  void Build();

  TConvertSessionFormMapper& FormMapper() { return formMapper_; }
  TSourceSetController& SourceSet() { return *sourceSet_; }
  TDestSetController& DestSet() { return *destSet_; }
  TItemMapController* ItemMap() { return itemMap_.get(); }  // null when the kind has none
  TFieldMapController& FieldMap() { return *fieldMap_; }
  TPreviewController& Preview() { return *preview_; }
  TDataConvertController& RowsSelect() { return *rowsSelect_; }
  TSessionExecuteController& Execute() { return *execute_; }
  TDataConvertController& Misc() { return *misc_; }

  // The destination selects the table named like the source, the item map refreshes, the
  // field map refills and matches, the preview shows the new rows.
  void SourceChanged();
  // The item map refreshes, the field map refills rows and table fields and matches.
  void DestChanged();

private:
  const TWizardObjectFactory& factory_;
  TConvertSession& session_;
  TConvertUIPackage& package_;
  TConvertSessionFormMapper formMapper_;
  std::unique_ptr<TSourceSetController> sourceSet_;
  std::unique_ptr<TDestSetController> destSet_;
  std::unique_ptr<TItemMapController> itemMap_;
  std::unique_ptr<TFieldMapController> fieldMap_;
  std::unique_ptr<TPreviewController> preview_;
  std::unique_ptr<TDataConvertController> rowsSelect_;
  std::unique_ptr<TSessionExecuteController> execute_;
  std::unique_ptr<TDataConvertController> misc_;
};

}  // namespace pentra
