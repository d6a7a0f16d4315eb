#pragma once
// The rows of a query's result for the grid. The model holds the rows fetched so far; when
// the view scrolls towards the end it asks the window's execution for the next block, which
// arrives from the worker thread a moment later. So a result of millions of rows opens with
// its first block, and memory grows only with the rows the user scrolls through.
#include <functional>
#include <map>
#include <utility>

#include <QAbstractTableModel>

#include "sqlrun/ResultRows.h"
#include "sqlrun/SqlExecution.h"

namespace pentra {

class TSqlResultModel : public QAbstractTableModel {
  Q_OBJECT
public:
  // The execution is not owned and outlives the model's requests.
  explicit TSqlResultModel(TSqlExecution& execution, QObject* parent = nullptr);

  // A new result with its first rows; Clear drops the rows and ignores blocks still coming.
  void Reset(const TSqlRunResult& result);
  void Clear();

  const TResultRows& Rows() const { return rows_; }
  bool AtEnd() const { return atEnd_; }
  bool Fetching() const { return fetching_; }
  // Fetches every remaining row, then calls done (at once when all are there).
  void FetchAll(std::function<void()> done);
  // Forgets a FetchAll's follow-up (the user stopped the fetch).
  void StopFetching() { afterFetchAll_ = nullptr; }

  // Changed values of an editable result wait here until they are posted.
  bool HasPendingEdits() const { return !pending_.empty(); }
  // Writes the pending values; done gets the engine's message when that failed (the values
  // stay pending), else an empty text.
  void PostEdits(std::function<void(const QString& error, size_t written)> done);
  void CancelEdits();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

signals:
  // A block of rows could not be read; the result ends there.
  void FetchFailed(const QString& message);
  void FetchingChanged(bool fetching);
  void PendingEditsChanged(bool pending);

private:
  void RequestRows(size_t rows);
  void AddBlock(unsigned generation, TSqlFetchResult block);

  TSqlExecution& execution_;
  TResultRows rows_;
  bool atEnd_ = true;
  bool fetching_ = false;
  bool fetchingAll_ = false;
  unsigned generation_ = 0;
  std::function<void()> afterFetchAll_;
  using TCellKey = std::pair<size_t, int>;  // row, column
  std::vector<bool> editable_;
  std::map<TCellKey, QString> pending_;  // changed, not yet posted
  std::map<TCellKey, QString> posted_;   // written to the table since the result opened
};

}  // namespace pentra
