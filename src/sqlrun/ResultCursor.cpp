#include "sqlrun/ResultCursor.h"

namespace pentra {

namespace {

// A block stops growing here, so that a few rows of large values stay one moderate block.
constexpr size_t kMaxBlockBytes = 64u << 20;

}  // namespace

TResultCursor::TResultCursor(TSqliteStatement statement, bool hasRow)
    : statement_(std::move(statement)), hasRow_(hasRow) {
  for (int column = 0; column < statement_.ColumnCount(); ++column) {
    names_.push_back(statement_.ColumnName(column));
    declaredTypes_.push_back(statement_.ColumnDeclaredType(column));
  }
}

TRowBlock TResultCursor::Fetch(size_t maxRows) {
  TRowBlock block(static_cast<int>(names_.size()));
  try {
    while (hasRow_ && block.Rows() < maxRows && block.ByteSize() < kMaxBlockBytes) {
      block.AddRow(statement_.Handle());
      hasRow_ = statement_.Step();
    }
  } catch (...) {
    hasRow_ = false;
    throw;
  }
  return block;
}

}  // namespace pentra
