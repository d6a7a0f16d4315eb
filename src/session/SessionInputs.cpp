/*
 * Reads a session file's keys to list the files a run reads (SessionInputFiles) and the files it
 * writes or keeps (SessionRunFiles), and refuses an output path that names one of them. Both lists
 * start with the session file. Both take their keys from the first section not named TargetDB,
 * plus the Database key of every TargetDB section. RefuseOutputOverInput is then checked against
 * one of these lists.
 */
#include "session/SessionInputs.h"

#include <filesystem>

#include "app/Error.h"
#include "app/FileUtils.h"
#include "app/IniFile.h"
#include "app/TextUtils.h"
#include "xmlsource/FolderScanner.h"

namespace pentra {

namespace {

// The section of the session file that holds the options ("Load" in every kind).
std::string OptionsSection(const TIniFile& ini) {
  // Sections come in the order ReadSections gives them, compared ignoring case; a file with only
  // TargetDB sections, or none, gives an empty section name.
  for (const std::string& section : ini.ReadSections())
    if (!SameText(section, "TargetDB")) return section;
  return "";
}

}  // namespace

std::vector<TRunInput> SessionInputFiles(const std::string& sessionFile) {
  std::vector<TRunInput> inputs = {{"Session File", sessionFile}};
  std::error_code missing;
  // A missing path, a folder or a failed status check stops here with just the session file; the
  // error_code keeps the check from throwing.
  if (!std::filesystem::is_regular_file(sessionFile, missing)) return inputs;
  const TIniFile ini(sessionFile, TIniFile::kLongValueLength);
  const std::string section = OptionsSection(ini);
  std::string source = ini.ReadString(section, "SourceFile");
  // SourceFile wins; DataFile is read only when SourceFile is empty.
  if (source.empty()) source = ini.ReadString(section, "DataFile");
  if (!source.empty()) inputs.push_back({"Source Data File", source});
  if (const std::string folder = ini.ReadString(section, "DataFolder"); !folder.empty()) {
    TFolderScanner scanner;
    // Each file the scanner lists for the folder is one more input; Recursive is false when the
    // key is absent.
    scanner.Scan(folder, ini.ReadString(section, "Filter"), ini.ReadBool(section, "Recursive", false));
    for (const std::string& file : scanner.Files()) inputs.push_back({"Source Data File", file});
  }
  for (const std::string& target : ini.ReadSections()) {
    // Every TargetDB section adds its Database value, even an empty one.
    if (SameText(target, "TargetDB")) inputs.push_back({"Database File", ini.ReadString(target, "Database")});
  }
  return inputs;
}

std::vector<TRunInput> SessionRunFiles(const TIniFile& ini) {
  std::vector<TRunInput> files = {{"Session File", ini.Path()}};
  const std::string section = OptionsSection(ini);
  files.push_back({"Log File", ini.ReadString(section, "LogFile")});
  // The SQL file is listed only when SaveToSql is true, while the log file is listed whatever its
  // value, empty included.
  if (ini.ReadBool(section, "SaveToSql", false)) files.push_back({"SQL File", ini.ReadString(section, "SaveToSqlFile")});
  for (const std::string& target : ini.ReadSections()) {
    if (SameText(target, "TargetDB")) files.push_back({"Database File", ini.ReadString(target, "Database")});
  }
  return files;
}

void RefuseOutputOverInput(const std::string& outputRole, const std::string& output,
                           const std::vector<TRunInput>& inputs) {
  for (const TRunInput& input : inputs) {
    // Paths are compared by IsSameFile, not by their text, and the first match in list order names
    // the message.
    if (IsSameFile(output, input.path))
      throw Error(outputRole + " can not set to " + input.role + ".\r\n" + input.path);
  }
}

}  // namespace pentra
