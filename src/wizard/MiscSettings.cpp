/*
 * Builds the proposed daily log path from a local date, and checks a chosen log file by opening it
 * for append.
 */
#include "wizard/MiscSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/FileUtils.h"

namespace pentra {

std::string DefaultLogFile(std::chrono::year_month_day day) {
  // "yyyymmdd.log" needs 13 bytes with its terminator, so 16 leaves room.
  char name[16];
  std::snprintf(name, sizeof name, "%04d%02u%02u.log", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                static_cast<unsigned>(day.day()));
  return ApplicationDataFolder() + "/" + name;
}

std::chrono::year_month_day LocalDay(std::time_t moment) {
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1 below.
  localtime_r(&moment, &local);
  return std::chrono::year(local.tm_year + 1900) / std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
         std::chrono::day(static_cast<unsigned>(local.tm_mday));
}

std::string CheckLogFile(const std::string& fileName) {
  // "ab" creates a missing file and never truncates an existing one.
  std::FILE* file = std::fopen(fileName.c_str(), "ab");
  int error = file ? 0 : errno;
  if (file) {
    // A failed write with errno 0 falls back to EIO, so the failure still yields a message.
    if (std::fputs("\n", file) < 0) error = errno ? errno : EIO;
    // A close error is recorded only when nothing failed earlier, so the first cause is reported.
    if (std::fclose(file) != 0 && !error) error = errno;
  }
  if (!error) return "";
  return "Can not create log file \"" + fileName + "\": " + std::strerror(error) + ", please select another file.";
}

}  // namespace pentra
