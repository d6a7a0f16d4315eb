#pragma once
// The field map of the set-table page: the grid of source columns with their table fields,
// formats and NULLIF texts, filled and checked as TFieldMapGrid decides, with "Select All"
// and "Select None".
#include <memory>
#include <vector>

#include "session/FieldMapGrid.h"
#include "wizard/PartControllers.h"

namespace pentra {

class TFieldMapModel;
class TFieldMapUIPackage;

class TTableFieldMapView : public TDataConvertView {
public:
  TTableFieldMapView(TFieldMapUIPackage& controls, TFieldMapModel& model);
  // The grid shows the rows again after they changed as a whole.
  void ShowRows();
  // Selects a row (-1: the grid only) and gives the grid the focus.
  void FocusRow(int row);

private:
  TFieldMapUIPackage& controls_;
  TFieldMapModel& model_;
};

class TTableFieldMapController : public TFieldMapController {
public:
  TTableFieldMapController();
  ~TTableFieldMapController() override;

  // The grid model and its drop-downs; the format column is hidden when the destination
  // offers no formats.
  void InitUI() override;
  void LoadSessionOptions() override;
  void SaveSessionOptions() override;
  // The field map checks, each showing its message and selecting its row.
  bool Validate() override;
  void SourceChanged() override;
  // Another table: the rows are filled and matched again. A change that leaves the table
  // as it was (load type, update key, SQL file) keeps the map the user made.
  void DestChanged() override;

  const TFieldMapGrid& Grid() const { return grid_; }

private:
  // Rows from the source's columns, the pick list from the table, then the matching.
  void Refill();
  std::vector<std::string> TableFields() const;
  std::string TableName() const;
  std::string UpdateKey() const;
  TTableFieldMapView& MapView() const;

  TFieldMapGrid grid_;
  std::string shownTable_;  // the table whose fields the grid offers
  std::unique_ptr<TFieldMapModel> model_;
};

}  // namespace pentra
