#pragma once
// The one exception type of the system. Its text is the message users and logs see.
#include <stdexcept>
#include <string>

namespace pentra {

class Error : public std::runtime_error {
public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

}  // namespace pentra
