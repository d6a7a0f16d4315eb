#pragma once
// The single-byte code pages that the system converter does not know, or converts otherwise
// than their vendor's published table, held as data.
#include "xml/CodePageDecoder.h"

namespace pentra {

// The upper half of a code page held here; null for every other page.
const TUpperHalf* BuiltInUpperHalf(int codePage);

}  // namespace pentra
