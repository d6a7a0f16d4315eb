#pragma once
// The "Errors to allow" and "Log File" part of the summary page: the log file a new wizard
// proposes and the check of a chosen log file.
#include <chrono>
#include <string>

namespace pentra {

// The folder "Pentravisor" in the user's application data folder (created when missing)
// + "/" + the day as yyyymmdd + ".log". Raises "Cannot create \"" + folder + "\"".
std::string DefaultLogFile(std::chrono::year_month_day day);

// Empty when the file can be written (an empty line is added to it, so a new file is
// created and an existing log keeps its lines); otherwise "Can not create log file \"" +
// name + "\": " + the system's reason + ", please select another file.".
std::string CheckLogFile(const std::string& fileName);

}  // namespace pentra
