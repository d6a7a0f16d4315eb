/*
 * Demangles the type name, falling back to the raw name when demangling fails, then keeps what
 * follows the last "::" outside template brackets.
 */
#include "app/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace pentra {

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces: "pentra::TXmlDataReader" reads "TXmlDataReader".
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    // Example: "a::B<c::D>" gives "B<c::D>", because the "::" inside the brackets is seen at depth
    // 1 and is skipped.
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

}  // namespace pentra
