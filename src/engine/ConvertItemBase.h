#pragma once
// What the row loop needs of the source-to-table pair it moves: the prepared reader and
// writer, the error limit, the bad-row file, and where the pair stands in an N To 1 set.
#include <memory>

namespace pentra {

class TDataReader;
class TDataWriter;
class TBadFileCreator;

class TConvertItemBase {
public:
  TConvertItemBase();
  virtual ~TConvertItemBase();

  // Builds reader and writer for a run.
  virtual void Prepare() = 0;
  virtual int GetErrorsToAllow() const = 0;
  virtual TDataReader& DataReader() = 0;
  virtual TDataWriter& DataWriter() = 0;
  TBadFileCreator& BadFileCreator() { return *badFileCreator_; }

  // Right after the reader opened: the bad-row file follows the reader, and the writer must
  // take every column the reader gives (more writer columns are fine: they get no value).
  void DoAfterDataReaderOpen();

  // The source is one of an N To 1 set; its first; its last. All false for 1 To 1.
  virtual bool IsNTo1Source() const { return false; }
  virtual bool IsFirstSource() const { return false; }
  virtual bool IsLastSource() const { return false; }

protected:
  // The source's selected columns and all its columns, named in the column-count error.
  virtual int SelectedColumnCount() = 0;
  virtual int OriginColumnCount() = 0;

private:
  std::unique_ptr<TBadFileCreator> badFileCreator_;
};

// A reader and a writer wired directly, without session options.
class TDirectConvertItem : public TConvertItemBase {
public:
  TDirectConvertItem(TDataReader& reader, TDataWriter& writer, int errorsToAllow)
      : reader_(reader), writer_(writer), errorsToAllow_(errorsToAllow) {}

  void Prepare() override {}
  int GetErrorsToAllow() const override { return errorsToAllow_; }
  TDataReader& DataReader() override { return reader_; }
  TDataWriter& DataWriter() override { return writer_; }

protected:
  int SelectedColumnCount() override;
  int OriginColumnCount() override;

private:
  TDataReader& reader_;
  TDataWriter& writer_;
  int errorsToAllow_;
};

}  // namespace pentra
