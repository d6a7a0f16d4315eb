#pragma once
// The field-type enumeration of the data access layer and the four classes every part of
// the system tests.
#include <string>
#include <string_view>

namespace pentra {

enum class TFieldType : int {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD,
  ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic,
  ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar, ftWideString,
  ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob, ftVariant,
  ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar, ftWideMemo,
  ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended, ftConnection,
  ftParams, ftStream, ftTimeStampOffset, ftObject, ftSingle
};

inline constexpr int kFieldTypeCount = 52;

// The member name, e.g. "ftString".
std::string_view FieldTypeName(TFieldType type);
// The member of that name (exact spelling); ftUnknown for any other text.
TFieldType FieldTypeFromName(std::string_view name);

bool IsDateTimeType(TFieldType type);
bool IsNumericType(TFieldType type);
bool IsBlobType(TFieldType type);  // binary large object
bool IsClobType(TFieldType type);  // text large object
inline bool IsLobType(TFieldType type) { return IsBlobType(type) || IsClobType(type); }

// The field type of a column from its declared type, compared without regard to case.
// Known type names map to their member (date, datetime, time, timestamp are date/time
// types; integer, bigint, numeric, decimal, real, double are numeric; blob and bytea are binary and
// text, ntext, clob are text large objects; boolean is ftBoolean); any other text follows
// SQLite's affinity rules; a column without a declared type is ftString.
TFieldType FieldTypeOfDeclaredType(std::string_view declaredType);

}  // namespace pentra
