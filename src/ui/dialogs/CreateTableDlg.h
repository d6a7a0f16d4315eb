#pragma once
// "Create Table": the table name, the columns and indexes of a new table, the SQL that
// creates it ("View SQL"), and OK to create it. TCreateTableForm holds every rule; the
// window shows its rows and hands it what the user does. Read-only, the same window shows
// the structure of an existing table.
#include <memory>
#include <string>

#include <QDialog>

#include "db/CreateTableDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QPushButton;
class QAction;

namespace pentra {

class TCreateTableForm;
class TDBObjectFactory;
class TSqlTextView;
class TTableInfo;

class TCreateTableDlg : public QDialog, public TCreateTableDialog {
  Q_OBJECT
public:
  explicit TCreateTableDlg(QWidget* parent = nullptr);
  ~TCreateTableDlg() override;

  // Fills the window from the proposal and runs it modally.
  TCreateTableOutcome ShowModal(const TCreateTableProposal& proposal) override;

  // The creator gives the rules, the types and the SQL; not owned. Starts a new form.
  void SetTableCreator(TTableCreator& creator);
  // The schema box: shown only for databases with schemas.
  void SetDictionary(TDBDictionary& dictionary);
  void SetTableName(const std::string& name);
  std::string GetTableName() const;
  // One row per name=type entry (names normalised and made unique).
  void FillColumns(const TNameValueList& fields);
  void FillFromTableInfo(const TTableInfo& info);
  // The structure view: nothing can be edited, the insert and delete buttons are hidden
  // and OK only closes.
  void SetReadOnly(bool readOnly);
  // True once OK created the table.
  bool Created() const { return created_; }

  TCreateTableForm& Form() { return *form_; }

private:
  void BuildColumnsPage(QWidget* page);
  void BuildIndexesPage(QWidget* page);
  // The form's rows into the grids, and the grids back into the form.
  void ShowForm();
  void ReadForm();
  int SelectedRow(QTableWidget* grid) const;
  void ColumnEdited(int row, int column);
  void InsertColumn();
  void DeleteColumn();
  void InsertIndex();
  void DeleteIndex();
  void ViewSql();
  void ViewForm();
  void Ok();
  void Warn(const QString& text);

  std::unique_ptr<TCreateTableForm> form_;
  bool readOnly_ = false;
  bool created_ = false;
  bool showing_ = false;  // the grids are being filled from the form
  QLabel* lblSchema_;
  QComboBox* cbbSchema_;
  QLineEdit* edtTableName_;
  QComboBox* cbbFieldTypeMode_;
  QTabWidget* pcTable_;
  QWidget* tsIndexes_;
  QTableWidget* grdColumns_;
  QTableWidget* grdIndexes_;
  QToolButton* btnInsertColumn_;
  QToolButton* btnDeleteColumn_;
  QToolButton* btnInsertIndex_;
  QToolButton* btnDeleteIndex_;
  QWidget* pnlSql_;
  TSqlTextView* synSql_;
  QToolButton* btnChangeView_;
  QAction* pmiViewSQL_;
  QAction* pmiViewForm_;
  QPushButton* OKBtn_;
  QPushButton* CancelBtn_;
};

// "View Table Struct": the window, read-only, on the table of the logged-on database.
void ShowTableStruct(TDBObjectFactory& database, const std::string& table, QWidget* parent);

}  // namespace pentra
