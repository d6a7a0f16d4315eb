#pragma once
// A reader over another reader: forwards every operation to the inner reader, so that a
// subclass changes only what it adapts. The inner reader is not owned.
#include "rows/DataReader.h"

namespace pentra {

class TFilterDataReader : public TDataReader {
public:
  explicit TFilterDataReader(TDataReader& inner) : inner_(&inner) {}

  TDataReader& Inner() const { return *inner_; }

  int GetRecNo() const override { return inner_->GetRecNo(); }
  std::string GetPositionText() const override { return inner_->GetPositionText(); }
  bool HasFieldNames() const override { return inner_->HasFieldNames(); }
  // "FilterDataReader class " + class name + "\r\n" + " " + the inner reader's info.
  std::string GetInfo() const override;

  void Open() override { inner_->Open(); }
  void Close() override { inner_->Close(); }
  void GotoIndex(int n) override { inner_->GotoIndex(n); }
  bool HasNext() override { return inner_->HasNext(); }
  void Next() override { inner_->Next(); }

  std::string GetFieldName(int i) const override { return inner_->GetFieldName(i); }
  std::string GetValue(int i) override { return inner_->GetValue(i); }
  std::string FilteredValue(int i) override { return inner_->FilteredValue(i); }
  std::string_view FilteredValueView(int i) override { return inner_->FilteredValueView(i); }

  int GetRecordCount() override { return inner_->GetRecordCount(); }
  bool IsRecordCountKnown() override { return inner_->IsRecordCountKnown(); }
  int GetFieldCount() const override { return inner_->GetFieldCount(); }
  std::string GetDescription() const override { return inner_->GetDescription(); }
  std::string GetBadFileName() const override { return inner_->GetBadFileName(); }
  std::string ReadFailure() override { return inner_->ReadFailure(); }
  // ReOpen and Restart keep the base behaviour (this reader's Open, which is forwarded);
  // IsForwardOnly keeps the base answer false.

private:
  TDataReader* inner_;
};

}  // namespace pentra
