#pragma once
// The plain class name of an object's dynamic type ("TSqliteWriter"), as info texts and
// cast errors show it.
#include <string>
#include <typeinfo>

namespace pentra {

std::string ClassNameOf(const std::type_info& type);

template <typename T>
std::string ClassNameOf(const T& object) {
  return ClassNameOf(typeid(object));
}

}  // namespace pentra
