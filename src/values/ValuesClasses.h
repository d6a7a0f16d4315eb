#pragma once

namespace pentra {

// Registers the date parser of SQLite ("USqliteDateFormatParser.TSqliteDateFormatParser")
// with the class registry, so that the parser of a database kind is created by name
// (idempotent).
void RegisterValuesClasses();

}  // namespace pentra
