#pragma once
// Tests on the sample values of one source column, shared by the table structure's format
// detection and the column-type guess.
#include <string_view>

#include "values/DateFormatNames.h"

namespace pentra {

// A detected column format that makes the column a date column: not "CANNOT DETECT" (any
// case), no spreadsheet serial number, neither "yyyymm" nor "yymmdd".
bool IsDateColumnFormat(std::string_view format);

// Every sample text of the column that is neither empty nor "N/A" (any case) reads completely
// as a floating-point number with "." as decimal separator and no thousands separators; a
// column without such text is not numeric. Rows shorter than the column count as empty.
bool IsNumericSampleColumn(const TSampleRows& rows, size_t column);

}  // namespace pentra
