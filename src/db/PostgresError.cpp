#include "db/PostgresError.h"

namespace pentra {

bool TPostgresError::IsRowError() const {
  const std::string_view errorClass = std::string_view(sqlState_).substr(0, 2);
  return sqlState_.size() == 5 && (errorClass == "22" || errorClass == "23");
}

}  // namespace pentra
