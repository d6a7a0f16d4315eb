#pragma once
// A database writer that empties the table when asked and drives a write executor over
// one connection.
#include <memory>
#include <string>

#include "engine/DBWriter.h"
#include "engine/DBWriteExecutor.h"

namespace pentra {

class TSqliteConnection;

class TUniDBWriter : public TDBWriter {
public:
  TUniDBWriter();
  ~TUniDBWriter() override;

  void SetConnection(TSqliteConnection* connection) { connection_ = connection; }  // not owned

  void BeforeWork() override;
  void AfterWork() override;
  void NewRecord() override;
  void SetValue(int i, std::string_view text) override { executor_->SetValue(rowIndex_, i, text); }
  // Only a row the executor wrote counts.
  void Write() override;
  void Commit() override;
  bool IsBatchMode() const override;
  void Flush() override { executor_->FlushBatch(); }
  std::string GetDescription() const override;

protected:
  virtual std::string ChooseExecutorKind() const { return "one_by_one"; }
  virtual void DoBeforeWork() {}
  virtual void DoAfterEmptyTable() {}
  virtual void DoAfterWork() {}
  void SkipWork() { skipWork_ = true; }

private:
  void EmptyTable();
  std::unique_ptr<TDBWriteExecutor> CreateExecutor() const;

  std::unique_ptr<TDBWriteExecutor> executor_;
  TSqliteConnection* connection_ = nullptr;
  int rowIndex_ = 0;
  bool skipWork_ = false;
};

}  // namespace pentra
