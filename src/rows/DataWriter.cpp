/*
 * Builds a writer's info text from its class name and description.
 */
#include "rows/DataWriter.h"

#include "app/ClassName.h"

namespace pentra {

std::string TDataWriter::GetInfo() const {
  return "DataWriter class " + ClassNameOf(*this) + "\r\n" + " Desc: " + GetDescription();
}

}  // namespace pentra
