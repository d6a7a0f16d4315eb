/*
 * Serves a query's result to a Qt view, holding the rows fetched so far and asking the execution
 * for more as the view nears the end or when every row is wanted. Worker replies are queued back
 * to the model's thread and dropped when their generation no longer matches, which happens after
 * Reset or Clear. Changed values wait in pending_ until PostEdits writes them; written values then
 * move to posted_ and keep showing over the fetched cells.
 */
#include "ui/sql/SqlResultModel.h"

#include <algorithm>

#include <QColor>
#include <QPointer>

namespace pentra {

namespace {

// A cell shows at most this much of a long text, on one line; the "Text" window shows all.
constexpr qsizetype kShownCharacters = 500;

// Display text of a cell: empty for NULL, a size note for a blob, else the text cut to 500
// characters plus an ellipsis, on one line.
QString Shown(const TCell& cell) {
  switch (cell.type) {
    case TCellType::Null: return {};
    case TCellType::Blob: return QStringLiteral("(BLOB %1 bytes)").arg(cell.bytes.size());
    default: break;
  }
  // A UTF-8 character takes at most four bytes, so 2000 bytes hold the first 500 characters; a 1
  // MB text is decoded only that far.
  QString text = QString::fromUtf8(cell.bytes.data(), static_cast<qsizetype>(std::min<size_t>(cell.bytes.size(), kShownCharacters * 4)));
  if (text.size() > kShownCharacters) text = text.left(kShownCharacters) + QChar(0x2026);
  // Line breaks become spaces so a row stays one line high.
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text;
}

}  // namespace

TSqlResultModel::TSqlResultModel(TSqlExecution& execution, QObject* parent)
    : QAbstractTableModel(parent), execution_(execution) {}

void TSqlResultModel::Reset(const TSqlRunResult& result) {
  beginResetModel();
  // Raising the generation makes any block or post reply still on its way for the previous result
  // be ignored.
  ++generation_;
  rows_.Clear();
  rows_.SetColumns(result.columns);
  rows_.Append(result.firstRows);
  editable_ = result.editable;
  pending_.clear();
  posted_.clear();
  atEnd_ = result.atEnd;
  fetching_ = false;
  afterFetchAll_ = nullptr;
  endResetModel();
}

void TSqlResultModel::Clear() {
  beginResetModel();
  ++generation_;
  rows_.Clear();
  editable_.clear();
  pending_.clear();
  posted_.clear();
  atEnd_ = true;
  fetching_ = false;
  afterFetchAll_ = nullptr;
  endResetModel();
  // Unlike Reset, Clear tells listeners that no fetch and no edit is left.
  emit FetchingChanged(false);
  emit PendingEditsChanged(false);
}

int TSqlResultModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.RowCount());
}

int TSqlResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_.ColumnCount(); }

QVariant TSqlResultModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TCellKey key{static_cast<size_t>(index.row()), index.column()};
  const auto pending = pending_.find(key);
  // Cells with unposted values get a pale yellow background; posted ones look normal.
  if (role == Qt::BackgroundRole && pending != pending_.end()) return QColor(255, 243, 176);
  const bool changed = pending != pending_.end() || posted_.contains(key);
  // A pending value wins over a posted one, and both over the fetched cell, for display and
  // editing.
  if (changed && (role == Qt::DisplayRole || role == Qt::EditRole))
    return pending != pending_.end() ? pending->second : posted_.at(key);
  const TCell cell = rows_.Cell(key.first, key.second);
  if (role == Qt::DisplayRole) return Shown(cell);
  // Editing starts from the full text, not the shortened display text.
  if (role == Qt::EditRole) return QString::fromStdString(CellText(cell));
  if (role == Qt::TextAlignmentRole && (cell.type == TCellType::Integer || cell.type == TCellType::Float))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags TSqlResultModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // editable_ may be shorter than the column count; columns past its end are read-only.
  if (index.isValid() && editable_.size() > static_cast<size_t>(index.column()) && editable_[static_cast<size_t>(index.column())])
    flags |= Qt::ItemIsEditable;
  return flags;
}

bool TSqlResultModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  // A value left as it was is no change: a NULL stays NULL, a blob stays a blob.
  if (value.toString() == data(index, Qt::EditRole).toString()) return false;
  pending_[{static_cast<size_t>(index.row()), index.column()}] = value.toString();
  emit dataChanged(index, index);
  emit PendingEditsChanged(true);
  return true;
}

void TSqlResultModel::PostEdits(std::function<void(const QString& error, size_t written)> done) {
  // Each pending value becomes an edit by row id and column; the blob flag comes from the fetched
  // cell's type.
  std::vector<TFieldEdit> edits;
  for (const auto& [key, value] : pending_)
    edits.push_back({rows_.RowId(key.first), key.second, value.toStdString(),
                     rows_.Cell(key.first, key.second).type == TCellType::Blob});
  const unsigned generation = generation_;
  QPointer<TSqlResultModel> self(this);
  // The reply comes on the worker thread and is queued to the model's thread; the QPointer and
  // generation checks drop it when the model is gone or a new result opened, and then done is not
  // called.
  execution_.ApplyEdits(std::move(edits), [self, generation, done = std::move(done)](std::string error) {
    QMetaObject::invokeMethod(self, [self, generation, done, error] {
      if (!self || generation != self->generation_) return;
      // On success every pending value counts as written and moves to posted_; on failure written
      // is 0 and the values stay pending.
      const size_t written = error.empty() ? self->pending_.size() : 0;
      if (error.empty()) {
        for (auto& [key, value] : self->pending_) self->posted_[key] = value;
        self->pending_.clear();
        emit self->dataChanged(self->index(0, 0), self->index(self->rowCount() - 1, self->columnCount() - 1));
        emit self->PendingEditsChanged(false);
      }
      done(QString::fromStdString(error), written);
    }, Qt::QueuedConnection);
  });
}

void TSqlResultModel::CancelEdits() {
  if (pending_.empty()) return;
  pending_.clear();
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit PendingEditsChanged(false);
}

QVariant TSqlResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // Rows are numbered from 1.
  if (orientation == Qt::Vertical) return section + 1;
  return QString::fromStdString(rows_.ColumnNames().at(static_cast<size_t>(section)));
}

// No new request while one is in flight, so the view cannot start overlapping fetches.
bool TSqlResultModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !atEnd_ && !fetching_; }

void TSqlResultModel::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) RequestRows(TSqlExecution::kBlockRows);
}

void TSqlResultModel::FetchAll(std::function<void()> done) {
  // With every row already there, done runs at once and nothing is stored.
  if (atEnd_) return done();
  afterFetchAll_ = std::move(done);
  // A fetch already on its way ends first; its last block asks for the rest.
  if (!fetching_) RequestRows(SIZE_MAX);
}

void TSqlResultModel::RequestRows(size_t rows) {
  fetching_ = true;
  // SIZE_MAX marks a fetch of every remaining row; AddBlock uses fetchingAll_ to tell it from a
  // block fetch.
  fetchingAll_ = rows == SIZE_MAX;
  emit FetchingChanged(true);
  const unsigned generation = generation_;
  QPointer<TSqlResultModel> self(this);
  // One request may deliver several blocks; only the one marked last ends it.
  execution_.Fetch(rows, [self, generation](TSqlFetchResult block) {
    QMetaObject::invokeMethod(self, [self, generation, block = std::move(block)]() mutable {
      if (self) self->AddBlock(generation, std::move(block));
    }, Qt::QueuedConnection);
  });
}

void TSqlResultModel::AddBlock(unsigned generation, TSqlFetchResult block) {
  if (generation != generation_) return;
  const size_t first = rows_.RowCount();
  const size_t count = block.rows.Rows();
  if (count > 0) {
    // With 1000 rows held and a block of 500, rows 1000 to 1499 are inserted.
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
    rows_.Append(std::move(block.rows));
    endInsertRows();
  }
  atEnd_ = block.atEnd;
  // A failed block still adds its rows and sets atEnd_ before the error is reported.
  if (!block.error.empty()) emit FetchFailed(QString::fromStdString(block.error));
  if (!block.last) return;
  fetching_ = false;
  // A block fetch that was on its way when every row was asked for: now the rest. A fetch
  // of every row that ends before the end was stopped or failed: nothing more.
  if (afterFetchAll_ && !atEnd_ && !fetchingAll_ && block.error.empty()) {
    RequestRows(SIZE_MAX);
    return;
  }
  emit FetchingChanged(false);
  // done runs only when the end was reached; after a stop or failure it is dropped.
  if (auto done = std::exchange(afterFetchAll_, nullptr); done && atEnd_) done();
}

}  // namespace pentra
