#pragma once
// The "Errors to allow" and "Log File" part of the summary page: the log file a new wizard
// proposes and the check of a chosen log file.
#include <chrono>
#include <ctime>
#include <string>

namespace pentra {

// The folder "Pentravisor" in the user's application data folder (created when missing)
// + "/" + the day as yyyymmdd + ".log". Raises "Cannot create \"" + folder + "\"".
std::string DefaultLogFile(std::chrono::year_month_day day);
// The day of the moment in the user's time zone (the log file is named by the local date).
std::chrono::year_month_day LocalDay(std::time_t moment);

// Empty when the file can be written (an empty line is added to it, so a new file is
// created and an existing log keeps its lines); otherwise "Can not create log file \"" +
// name + "\": " + the system's reason + ", please select another file.".
std::string CheckLogFile(const std::string& fileName);

}  // namespace pentra
