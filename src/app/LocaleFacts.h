#pragma once
// The system's locale facts, read once. Tests install fixed facts instead of the machine's.
#include <array>
#include <memory>
#include <string>

namespace pentra {

struct LocaleFacts {
  std::string decimalSeparator = ".";
  std::string thousandSeparator = ",";
  std::array<std::string, 12> shortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 12> longMonthNames{"January", "February", "March",     "April",
                                             "May",     "June",     "July",      "August",
                                             "September", "October", "November", "December"};
  std::string amWord = "AM";
  std::string pmWord = "PM";
  // The short date writes the day before the month (31/12/2024, 31.12.2024).
  bool dayFirst = false;
  std::string languageName = "English (United States)";
};

// The facts of the current process: read from the POSIX locale on first use, unless a
// test (or the program) installed others with SetLocaleFacts.
const LocaleFacts& GetLocaleFacts();
void SetLocaleFacts(const LocaleFacts& facts);
// Reads the facts of the environment's locale (LC_ALL / LC_NUMERIC / LC_TIME).
LocaleFacts ReadPosixLocaleFacts();

}  // namespace pentra
