#pragma once
// The number of records of a record path, remembered for the last path counted: a run opens
// its reader again after the column scan, and a large feed is walked once, not twice. The
// memory holds its document weakly, so a document that is gone (or reloaded) is never
// mistaken for the one counted.
#include <cstddef>
#include <memory>
#include <vector>

#include "xml/XmlDocument.h"
#include "xmlsource/ElementPathCursor.h"

namespace pentra {

// The records from first on, as first.CountRemaining(); first stands on the first element
// steps reach below the document's root.
size_t CountRecords(const std::shared_ptr<const TXmlDocument>& document, const std::vector<TXmlStringId>& steps,
                    const TElementPathCursor& first);

}  // namespace pentra
