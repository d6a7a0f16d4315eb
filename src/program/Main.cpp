/*
 * Handles the command line before the application starts. --version and --help are answered
 * directly, and every other call goes to RunApplication, which records the arguments and runs the
 * single TPentravisor instance. The usage text is the program's command-line reference. It goes to
 * stderr with exit code 2 when there are no parameters and no window to open, and to stdout for
 * --help.
 */
#include "program/Main.h"

#include <iostream>
#include <string_view>

#include "app/DebugHelper.h"
#include "program/Pentravisor.h"

namespace pentra {

// The text holds the product name and the PENTRA_VERSION macro, printed as a single line for
// --version.
std::string VersionText() { return std::string("Pentravisor ") + PENTRA_VERSION; }

// Every example repeats the program name as it was invoked, so the lines can be pasted as shown.
// The continuation lines are indented to column 24, just past the widest entry "
// sqlite_database=FILE  ". The exit codes listed at the end are the ones RunProgram and the
// command-line run return, so the two must change together.
std::string UsageText(const std::string& programName) {
  return "Usage: " + programName + " source=FILE sqlite_database=FILE [name=value ...]\n"
         "       " + programName + " session=FILE [name=value ...]\n"
         "       " + programName + " --help | --version\n"
         "Import an XML file in one line (the database is created when missing):\n"
         "  " + programName + " source=orders.xml sqlite_database=orders.db\n"
         "Runs without a window; quote a value with blanks: session=\"/my sessions/a.xif\".\n"
         "Parameters (names in any case; the first of a name counts):\n"
         "  source=FILE           quick import, no session file: the XML file, a folder of\n"
         "                        *.xml files, a web address (downloaded beside the database)\n"
         "                        or - for standard input. The records are the element path\n"
         "                        that repeats most under one parent (a tie: the shorter path,\n"
         "                        then the first in the file; of a folder, the first file where\n"
         "                        an element repeats), the columns those the wizard's source\n"
         "                        page shows; the table, named after the record element, is\n"
         "                        created with the types and date formats Create Table and the\n"
         "                        field map suggest, and columns go to the fields of their\n"
         "                        names. The decisions are printed, then the run's lines.\n"
         "  record=PATH           with source=: the record path instead, e.g.\n"
         "                        record=\"<orders>|<order>\"\n"
         "  table=NAME            with source=: the table; an existing one is mapped by name and\n"
         "                        a warning names each column and field without its match\n"
         "  load_type=TYPE        with source=: Append (default), Replace, Update or Upsert\n"
         "                        (the last two with update_key=FIELD)\n"
         "  save_session=FILE     with source=: also save the session it used (.xif; .xin for a\n"
         "                        folder) naming the database: the wizard opens it, session=FILE\n"
         "                        runs it again\n"
         "  dry_run=yes           with source=: print the decisions and the first rows, write\n"
         "                        nothing\n"
         "  session=FILE          a session file (.xif 1 To 1, .xin N To 1) to run\n"
         "  watch=yes             with an N To 1 session: watch its data folder and import each\n"
         "                        file once it is complete (closed after writing or moved in;\n"
         "                        one there at the start or still open once unchanged for the\n"
         "                        settle time), moved as the session says. The ledger in the\n"
         "                        data folder (.pentravisor-watch-SESSION.ledger) keeps every\n"
         "                        file from being imported twice, also across restarts; a file\n"
         "                        that fails is logged and tried again only when it changes.\n"
         "                        Ctrl+C or SIGTERM stops the watch after the file in hand\n"
         "                        (exit 1 when a file failed). The systemd user unit runs it as\n"
         "                        a service, its instance the session's path:\n"
         "                        systemctl --user enable --now\n"
         "                        pentravisor-watch@$(systemd-escape --path FILE).service\n"
         "  watch_settle=SECONDS  the settle time of watch=yes (default 10)\n"
         "  workspace=FILE        a text file listing session files, one per line; runs\n"
         "                        instead of session= (whose TargetDB section still serves the logon)\n"
         "  dest_sql=FILE         an SQL script to run on the destination database\n"
         "  sql=FILE              the same (there is no source database); statements run one\n"
         "                        by one, and a failing statement or a transaction the script\n"
         "                        leaves open is rolled back (exit 1)\n"
         "  logfile=FILE          the run's log file (optional): a regular file or a terminal\n"
         "  sqlite_database=FILE  the destination database; without it the session file's\n"
         "                        [TargetDB] section gives the logon (the wizard's Save Session\n"
         "                        writes it, without a password)\n"
         "  sqlite_password=TEXT  the database password (encrypted databases are not supported)\n"
         "  sqlite_unicode=TEXT   the connection's Unicode option, True or False\n"
         "A source file compressed with gzip, zstd, xz or bzip2 (orders.xml.gz, .zst, .xz,\n"
         "  .bz2; known by its first bytes) is unpacked as it is read, never to disk; damaged or\n"
         "  cut-off compressed data fails the item (exit 1), its rows before that point kept,\n"
         "  the log naming the file and the byte.\n"
         "An N To 1 session with FileNameAsColumn=1 gives every row a column FileName: the\n"
         "  file's path below the data folder (FileNameWithoutExt=1: without its extension,\n"
         "  nor a compressed file's suffix: day1/orders.xml.gz gives day1/orders).\n"
         "A row with a value its column cannot hold (a date its format does not read, a text\n"
         "in a number column) is not written: it goes to the bad-row file with its reason;\n"
         "the session key KeepUnconvertibleValues=1 stores such values as they came.\n"
         "Exit codes: 0 every item succeeded, 1 an item failed or ended Partly (also when a\n"
         "            file could not be moved after its import: a rerun would import it again),\n"
         "            2 nothing could run (no logon, missing or invalid session or workspace file,\n"
         "            a quick import's source missing, unreadable or without repeating elements).\n";
}

int RunProgram(int argc, char** argv, const std::function<int()>& runGui) {
  // argc can be 0 when the program is started without an argv[0], hence the fallback name.
  const std::string program = argc > 0 ? std::string(argv[0]) : "pentravisor";
  // find_last_of gives npos when there is no slash, and npos + 1 wraps to 0, so the whole name is
  // kept; /usr/bin/pentravisor gives pentravisor.
  const std::string name = program.substr(program.find_last_of('/') + 1);
  // A command-line build passes an empty runGui. With no parameters it can only show how to call
  // it, and that counts as nothing run.
  if (argc <= 1 && !runGui) {
    std::cerr << UsageText(name);
    return 2;
  }
  // Without parameters the application object opens the window (with its logs set up).
  if (argc <= 1) return RunApplication(std::vector<std::string>(argv, argv + argc), runGui);
  // Only the first parameter is checked. A --help or --version further on is handed to the
  // application like any other parameter.
  const std::string_view first = argv[1];
  if (first == "--version") {
    std::cout << VersionText() << "\n";
    return 0;
  }
  // -h is accepted as a short form of --help; --version has none.
  if (first == "--help" || first == "-h") {
    std::cout << UsageText(name);
    return 0;
  }
  // Any other first parameter, whatever its form, is left for the application to accept or refuse.
  return RunApplication(std::vector<std::string>(argv, argv + argc), runGui);
}

int RunApplication(std::vector<std::string> arguments, const std::function<int()>& runGui) {
  TDebugHelper::Instance();  // the debug log listens from the start
  // The whole vector is stored, program name included; RunCommandLine later drops that first
  // entry.
  TApp::SetCommandLine(std::move(arguments));
  try {
    TPentravisor& program = TPentravisor::GetInstance();
    // The runner is handed over before Run, which decides between the window and the command line.
    program.SetGuiRunner(runGui);
    return program.Run();
  } catch (const TAbort&) {
    return 2;  // the construction failed and has shown why
  }
}

}  // namespace pentra
