#pragma once
// The number of records under a container, remembered for the last container counted: a run
// opens its reader again after the column scan, and a large feed is walked once, not twice.
// The memory holds its document weakly, so a document that is gone (or reloaded) is never
// mistaken for the one counted.
#include <cstddef>
#include <memory>

#include "xml/XmlDocument.h"
#include "xmlsource/NamedChildCursor.h"

namespace pentra {

// The records from first on under container (named foldedName), as first.CountRemaining().
size_t CountRecords(const std::shared_ptr<const TXmlDocument>& document, const TXmlElement& container,
                    TXmlStringId foldedName, const TNamedChildCursor& first);

}  // namespace pentra
