#pragma once
// The result grid: the record number in its first column, columns no wider than 200 pixels
// at first, and a menu with "Font", "Copy", "Copy as SQL Values" and "Paste". How the user last clicked (a column
// title, a cell, a record number, the top-left corner) decides what "Copy" copies; a double
// click on a text or blob value shows the whole value in the "Text" window. The values of an
// editable result change by typing (or F2) and by "Paste".
#include <QTableView>

#include "sqlrun/GridSelectOptions.h"

class QAction;

namespace pentra {

class TSqlResultModel;

class TPanDBGrid : public QTableView {
  Q_OBJECT
public:
  static constexpr int kMaxInitialColumnWidth = 200;

  explicit TPanDBGrid(QWidget* parent = nullptr);

  void SetResultModel(TSqlResultModel* model);
  const TDBGridSelectOptions& SelectOptions() const { return selectOptions_; }

  // The menu's commands: "Copy" as the grid shows the values, "Copy as SQL Values" as SQL
  // literals (NULL apart from '').
  void CopySelection(TCopyForm form = TCopyForm::Text);
  // Sets the current field to the clipboard's text.
  void PasteToField();
  // Ends an edit in progress, keeping the typed value.
  void CommitEdit();
  void ChooseFont();
  // Narrows every column wider than the limit to it (after a new result's first rows).
  void FitColumns();
  // Shows the current cell's whole value in the "Text" window.
  void ShowCellText(const QModelIndex& index);

  QAction* CopyAction() const { return actCopy_; }
  QAction* CopySqlAction() const { return actCopySql_; }
  QAction* PasteAction() const { return actPaste_; }

private:
  void UpdateIndicatorWidth();

  TSqlResultModel* model_ = nullptr;
  TDBGridSelectOptions selectOptions_;
  QAction* actFont_;
  QAction* actCopy_;
  QAction* actCopySql_;
  QAction* actPaste_;
};

}  // namespace pentra
