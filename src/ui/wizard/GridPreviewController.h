#pragma once
// The preview grid of the summary page, filled as TPreviewGrid decides: the titles in the
// header, the row numbers on the left, the columns that are not imported hidden.
#include <memory>

#include "wizard/PartControllers.h"

class QTableWidget;

namespace pentra {

class TPreviewGrid;

class TGridPreviewController : public TPreviewController {
public:
  TGridPreviewController();
  ~TGridPreviewController() override;
  void LoadSessionOptions() override;
  void RefreshRows() override;
  void RefreshTitles() override;
  // The whole column c is selected and scrolled to the left; a c beyond the columns does nothing.
  void SelectColumn(int c);

private:
  QTableWidget& Grid();
  // The grid's model, made with the width of the grid's characters.
  TPreviewGrid& Model();
  void Show();
  bool HasModels() const { return SourceModel() && DestModel(); }

  std::unique_ptr<TPreviewGrid> grid_;
};

}  // namespace pentra
