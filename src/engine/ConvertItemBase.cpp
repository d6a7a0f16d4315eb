/*
 * Shared setup for convert items. Each item owns the bad-row file creator. Once the reader is
 * open, the item attaches the creator to the reader and requires the writer to have at least as
 * many columns as the reader.
 */
#include "engine/ConvertItemBase.h"

#include <cstdio>

#include "app/Error.h"
#include "engine/BadFileCreator.h"
#include "rows/DataReader.h"
#include "rows/DataWriter.h"

namespace pentra {

TConvertItemBase::TConvertItemBase() : badFileCreator_(std::make_unique<TBadFileCreator>()) {}

TConvertItemBase::~TConvertItemBase() = default;

void TConvertItemBase::DoAfterDataReaderOpen() {
  TDataReader& reader = DataReader();
  badFileCreator_->Attach(reader);
  const int readColumns = reader.GetFieldCount();
  const int writeColumns = static_cast<int>(DataWriter().GetFieldNames().size());
  // With 5 reader columns, 4 writer names throw and 6 pass. snprintf cuts the message to 255
  // characters.
  if (writeColumns >= readColumns) return;
  char text[256];
  std::snprintf(text, sizeof text,
                "ReadColumnCount: %d > WriteColumnCount: %d, SourceOptions.SelectedColumnCount: %d, "
                "SourceOptions.OriginColumnCount: %d. ",
                readColumns, writeColumns, SelectedColumnCount(), OriginColumnCount());
  throw Error(text);
}

// Without session options, both the selected and the original count are the reader's field count.
int TDirectConvertItem::SelectedColumnCount() { return reader_.GetFieldCount(); }
int TDirectConvertItem::OriginColumnCount() { return reader_.GetFieldCount(); }

}  // namespace pentra
