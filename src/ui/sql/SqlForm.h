#pragma once
// The SQL window: an editor for SQL, a tool bar to load, save, clear, run and stop, and
// below a splitter either the result grid or the messages of the last run. The text runs
// on a worker thread over the window's connection, so the window stays alive while a long
// statement runs and "Stop Execute" can end it.
#include <functional>
#include <memory>
#include <optional>

#include <QWidget>

#include "sqlrun/DefinedValuesParser.h"
#include "sqlrun/SqlRunView.h"

class QAction;
class QLabel;
class QSplitter;
class QStackedWidget;
class QTextEdit;
class QsciScintilla;

namespace pentra {

class TDBHelper;
class TDBObjectFactory;
class TPanDBGrid;
class TRegistryStore;
class TSqlExecution;
class TSqlResultModel;
struct TSqlRunResult;

class TSqlForm : public QWidget {
  Q_OBJECT
public:
  // The window works on the factory's connection. Without a store the recent SQL files are
  // not written.
  TSqlForm(TDBObjectFactory& factory, TRegistryStore* store, QWidget* parent = nullptr);
  ~TSqlForm() override;

  void SetSqlText(const QString& text);
  QString SqlText() const;
  // Runs the editor's selection, or its whole text when nothing is selected.
  void RunSql();
  void StopExecute();
  // Loads the file into the editor and adds it to the recent SQL files; raises when the
  // file cannot be read or is not UTF-8 text.
  void LoadFile(const QString& fileName);
  // Saves the editor's text to the file and adds it to the recent SQL files; raises when
  // the file cannot be written.
  void SaveFile(const QString& fileName);
  bool Busy() const { return running_; }

  QsciScintilla* Editor() const { return edtSql_; }
  TPanDBGrid* Grid() const { return SqlGrid_; }
  TSqlResultModel* ResultModel() const { return model_; }
  QTextEdit* Memo() const { return memInfo_; }
  QString StatusText() const;
  bool GridShown() const;

signals:
  // A run has ended and its grid or messages are shown.
  void RunFinished();

protected:
  // Closing ends the running statement before the window goes. A transaction the window's
  // text began and left open is committed or rolled back as the user answers (or the window
  // stays).
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildToolBar();
  void BuildPanels();
  void ChooseAndLoad();
  // False when the user cancelled or the file could not be written.
  bool ChooseAndSave();
  // Closing with typed text not saved asks Save / Discard / Cancel; false keeps the window.
  bool SaveOrDiscardText();
  void SetRunning(bool running);
  void UpdateStopAction();
  void ShowMemo(const std::vector<TMemoLine>& lines);
  void ShowProgress(int64_t total);
  void Finished(const TSqlRunResult& result);
  void ShowRecordCount(std::optional<int64_t> count, int64_t milliseconds);
  void MoveTo(int row);
  void PostEdits();
  void ShowStatus(const QString& text, bool error = false);
  // Asks whether to commit a transaction the window's text left open; false when the user
  // cancels (or ending it failed).
  bool EndOpenTransaction();
  // Red text above the grid (what became of a transaction the text began), hidden when empty.
  void ShowWarning(const QString& text);

  TDBObjectFactory& factory_;
  TRegistryStore* store_;
  std::unique_ptr<TDBHelper> helper_;
  std::unique_ptr<TSqlExecution> execution_;
  TDefinedValuesParser parser_;
  bool running_ = false;
  bool transactionOpen_ = false;  // the window's text began a transaction and left it open
  bool counting_ = false;   // the records of the shown result are being counted
  unsigned runNumber_ = 0;  // tells a late count of an earlier run from the current one

  QsciScintilla* edtSql_;
  QSplitter* splitter_;
  QStackedWidget* panels_;
  QWidget* pnlGrid_;
  QWidget* pnlInfo_;
  TPanDBGrid* SqlGrid_;
  TSqlResultModel* model_;
  QTextEdit* memInfo_;
  QLabel* pnlStatus_;
  QLabel* lblWarning_;
  QAction* actLoad_;
  QAction* actSave_;
  QAction* actClear_;
  QAction* actRun_;
  QAction* actBreak_;
  QAction* actWrap_;
  QAction* actPost_;
  QAction* actCancelEdits_;
};

}  // namespace pentra
