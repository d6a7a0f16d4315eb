#pragma once
// Test doubles of the row loop's collaborators: a scripted reader, a recording writer and a
// log capture.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Log.h"
#include "rows/DataReader.h"
#include "rows/DataWriter.h"
#include "rows/DestinationError.h"

namespace pentra::testing {

// Rows of text in memory; Next can be made to fail on chosen rows.
class ScriptedReader : public TDataReader {
public:
  ScriptedReader(std::vector<std::string> names, std::vector<std::vector<std::string>> rows)
      : names_(std::move(names)), rows_(std::move(rows)) {
    SetHasFieldNames(true);
  }
  // `count` rows "1".."count" with a second column "v1".."vcount".
  static std::vector<std::vector<std::string>> Numbered(int count) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({std::to_string(i), "v" + std::to_string(i)});
    return rows;
  }

  std::set<int> failNextAt;  // Next raises while standing on these rows (and moves on)
  int countKnownFromRow = 0;   // the row count comes in once the reader stands on this row
  std::string badFileName = "/nonexistent-folder/memory_bad.txt";
  int gotoCalls = 0;
  int closeCalls = 0;
  bool openFails = false;

  void Open() override {
    if (openFails) throw std::runtime_error("cannot open");
    SetRecNo(0);
  }
  void Close() override { ++closeCalls; }
  void GotoIndex(int n) override {
    ++gotoCalls;
    SetRecNo(n);
  }
  bool HasNext() override { return GetRecNo() >= 1 && GetRecNo() <= static_cast<int>(rows_.size()); }
  void Next() override {
    const int row = GetRecNo();
    SetRecNo(row + 1);
    if (failNextAt.count(row)) throw std::runtime_error("broken record after row " + std::to_string(row));
  }
  std::string GetFieldName(int i) const override { return names_.at(static_cast<size_t>(i)); }
  std::string GetValue(int i) override { return rows_.at(static_cast<size_t>(GetRecNo() - 1)).at(static_cast<size_t>(i)); }
  int GetRecordCount() override {
    ++countCalls;
    return static_cast<int>(rows_.size());
  }
  bool IsRecordCountKnown() override { return GetRecNo() >= countKnownFromRow; }
  int GetFieldCount() const override { return static_cast<int>(names_.size()); }
  std::string GetDescription() const override { return "From Memory"; }

  int countCalls = 0;
  std::string GetBadFileName() const override { return badFileName; }

private:
  std::vector<std::string> names_;
  std::vector<std::vector<std::string>> rows_;
};

// Keeps the rows it was given; fails on chosen values, or fails as a destination.
class RecordingWriter : public TDataWriter {
public:
  explicit RecordingWriter(std::vector<std::string> names) : names_(std::move(names)) {}

  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> calls;  // "BeforeWork", "Commit", "AfterWork"
  std::string failWriteOnFirstValue;  // Write raises for rows whose first value is this
  bool failEveryWrite = false;
  std::string failSetValueOn;  // SetValue raises for this value
  bool failBeforeWork = false;
  bool failAfterWork = false;
  // The destination fails in this call ("BeforeWork", "SetValue", "Write", "Commit",
  // "AfterWork"); SetValue and Write fail at the row that would be the nth written. The
  // last lostRows rows written are then gone.
  std::string destinationFailsIn;
  int destinationFailsAtRow = 0;
  int lostRows = 0;

  std::vector<std::string> GetFieldNames() const override { return names_; }
  void BeforeWork() override {
    calls.push_back("BeforeWork");
    FailAsDestinationIn("BeforeWork");
    if (failBeforeWork) throw std::runtime_error("cannot start");
  }
  void Commit() override {
    calls.push_back("Commit");
    FailAsDestinationIn("Commit");
  }
  void AfterWork() override {
    calls.push_back("AfterWork");
    FailAsDestinationIn("AfterWork");
    if (failAfterWork) throw std::runtime_error("cannot end");
  }
  void NewRecord() override { current_.assign(names_.size(), ""); }
  void SetValue(int i, std::string_view text) override {
    if (static_cast<int>(rows.size()) + 1 == destinationFailsAtRow) FailAsDestinationIn("SetValue");
    if (!failSetValueOn.empty() && text == failSetValueOn) throw std::runtime_error("bad value");
    current_.at(static_cast<size_t>(i)) = std::string(text);
  }
  void Write() override {
    if (static_cast<int>(rows.size()) + 1 == destinationFailsAtRow) FailAsDestinationIn("Write");
    if (failEveryWrite || (!current_.empty() && current_[0] == failWriteOnFirstValue))
      throw std::runtime_error("constraint failed");
    rows.push_back(current_);
  }
  std::string GetDescription() const override { return "To Memory"; }

private:
  void FailAsDestinationIn(const char* call) {
    if (destinationFailsIn == call) throw TDestinationError("the destination failed in " + destinationFailsIn, lostRows);
  }

  std::vector<std::string> names_;
  std::vector<std::string> current_;
};

// Collects the lines of the global logger while it lives.
class LogCapture : public TLogAppender {
public:
  LogCapture() {
    SetDebugLevel();
    TLog::Global().AddAppender(this);
  }
  ~LogCapture() override { TLog::Global().RemoveAppender(this); }
  void Append(const std::string& text) override { lines.push_back(text); }

  int Count(const std::string& part) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  int CountLine(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<std::string> lines;
};

}  // namespace pentra::testing
