/*
 * Builds a wrapping reader's info text, nesting the inner reader's text.
 */
#include "rows/FilterDataReader.h"

#include "app/ClassName.h"

namespace pentra {

std::string TFilterDataReader::GetInfo() const {
  return "FilterDataReader class " + ClassNameOf(*this) + "\r\n" + " " + inner_->GetInfo();
}

}  // namespace pentra
