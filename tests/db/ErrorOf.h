#pragma once
// The message of the project error an action raises; empty when it raises none.
#include <functional>
#include <string>

#include "app/Error.h"

namespace pentra::test {

inline std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "";
}

}  // namespace pentra::test
