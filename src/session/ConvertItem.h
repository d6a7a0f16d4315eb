#pragma once
// One source-to-table pair of a session: takes its reader from the source options and its
// writer from the destination options, and narrows the reader to the chosen row window.
#include <memory>

#include "engine/ConvertItemBase.h"

namespace pentra {

class TConvertTypeOptions;
class TSourceOptions;
class TDestOptions;
class TConvertRowsSelectOptions;
class TConvertMiscOptions;
class TPartRowDataReader;

class TConvertItem : public TConvertItemBase {
public:
  TConvertItem();
  ~TConvertItem() override;

  // The options of the current item; the item only reads them.
  void Configure(const TConvertTypeOptions& type, TSourceOptions& source, TDestOptions& dest,
                 const TConvertRowsSelectOptions& rows, const TConvertMiscOptions& misc, bool forceReadSample);

  // Prepares the source, takes its reader; prepares the destination and takes its writer
  // (an N To 1 set's first item to get that far does; the later ones keep its writer);
  // applies the row window; lets the writer see the source's structure and samples.
  void Prepare() override;
  int GetErrorsToAllow() const override;
  TDataReader& DataReader() override { return *reader_; }
  TDataWriter& DataWriter() override { return *writer_; }

  bool IsNTo1Source() const override;
  bool IsFirstSource() const override;
  bool IsLastSource() const override;

protected:
  int SelectedColumnCount() override;
  int OriginColumnCount() override;

private:
  void ApplyRowWindow();

  const TConvertTypeOptions* type_ = nullptr;
  TSourceOptions* source_ = nullptr;
  TDestOptions* dest_ = nullptr;
  const TConvertRowsSelectOptions* rows_ = nullptr;
  const TConvertMiscOptions* misc_ = nullptr;
  bool forceReadSample_ = false;
  bool firstSource_ = false;  // this item prepared the writer
  TDataReader* reader_ = nullptr;  // the source's, or the row window over it
  TDataWriter* writer_ = nullptr;  // the destination's
  std::unique_ptr<TPartRowDataReader> rowWindow_;
};

}  // namespace pentra
