#pragma once
// Loads rows into one PostgreSQL table with COPY ... FROM STDIN (text format), a batch of
// rows per transaction. When the server refuses a batch for a row's values, the batch is
// sent again row by row, each inside a savepoint: exactly the refused rows go to the
// reject handler with the server's message, and every other row is committed. When the
// server itself fails (the connection is lost, the backend terminated, a statement or lock
// timeout, a read-only transaction), the open batch is rolled back and a TDestinationError
// says how many rows are committed and which were lost; nothing more is written.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pentra {

class TPostgresConnection;

class TPostgresCopyLoader {
public:
  using TValues = std::vector<std::optional<std::string>>;  // nullopt is NULL
  struct TColumn {
    std::string name;
    bool bytes = false;  // bytea: the value's bytes, sent hex-encoded
  };
  struct TRejectedRow {
    long long rowNumber = 0;  // 1 for the first row given to AddRow
    TValues values;
    std::string message;  // the server's, or why the row could not be sent
  };
  using TRejectHandler = std::function<void(const TRejectedRow&)>;

  // qualifiedTable as the dialect writes it; rowsPerBatch at least 1.
  TPostgresCopyLoader(TPostgresConnection& connection, std::string qualifiedTable, std::vector<TColumn> columns,
                      int rowsPerBatch, TRejectHandler onReject);

  // Takes one row (one value per column); a full batch is sent and committed. A text that
  // holds a NUL character cannot be stored: its row is rejected here and never sent.
  void AddRow(const TValues& values);
  // Sends and commits the rows held back (at the end of the work, and on Stop).
  void Finish();

  long long CommittedRows() const { return committedRows_; }
  long long RejectedRows() const { return rejectedRows_; }
  int HeldRows() const { return static_cast<int>(held_.size()); }

  // One row as a line of COPY's text format: values separated by tabs, NULL as \N,
  // backslash, tab, newline and carriage return escaped, bytes as \\x and hex digits.
  // Empty when a text value holds a NUL character (why: the message, naming the column).
  static std::optional<std::string> EncodeRow(const std::vector<TColumn>& columns, const TValues& values,
                                              std::string& why);

private:
  struct THeldRow {
    long long rowNumber;
    TValues values;
    std::string line;
  };

  void SendBatch();
  // The batch as one COPY; false when the server refused a row's values.
  bool CopyWhole();
  void CopyRowByRow();
  void Exec(const char* sql);
  // Rolls back, marks the loader failed and raises the destination error.
  [[noreturn]] void Fail(const std::exception& error);

  TPostgresConnection& connection_;
  std::string table_;
  std::vector<TColumn> columns_;
  std::string copySql_;
  int rowsPerBatch_;
  TRejectHandler onReject_;
  std::vector<THeldRow> held_;
  long long rowsGiven_ = 0;
  long long committedRows_ = 0;
  long long rejectedRows_ = 0;
  bool failed_ = false;
};

}  // namespace pentra
