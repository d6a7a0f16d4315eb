// Any bytes as a session file: the program loads it as the command line does, against a
// logged-on SQLite destination, and makes the import plan of its destination table. Every
// input ends in a plan or in an error that says something; a crash, a sanitizer report or an
// error without a message stops the fuzzer. A plan is made twice from the same session and
// must come out the same (nothing in it may depend on what was made before).
// The first byte chooses the file's extension: a 1 To 1 (.xif) or an N To 1 (.xin) session.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/RegistryStore.h"
#include "db/DBObjectFactory.h"
#include "engine/ImportPlan.h"
#include "program/CoreClasses.h"
#include "session/ConvertSession.h"
#include "session/DestSetOptions.h"
#include "session/SessionObjectFactory.h"
#include "session/TableDestOptions.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A folder of this process with a destination database, a source file for the sessions that
// name "in.xml", and the settings store; removed when the process ends.
struct TSetup {
  TSetup() : folder("/dev/shm/pentra-fuzz-session-" + std::to_string(::getpid())), dbFactory("Sqlite") {
    std::filesystem::create_directories(folder + "/in");
    ::setenv("HOME", folder.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    pentra::RegisterCoreClasses();
    WriteFile(folder + "/in.xml", "<orders><order id=\"1\"><date>2024-02-29</date><amount>9.90</amount></order></orders>");
    WriteFile(folder + "/in/a.xml", "<orders><order id=\"2\"/></orders>");
    const std::string database = folder + "/t.db";
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_exec(db, "create table t (id INTEGER PRIMARY KEY, date DATETIME, amount DOUBLE, note TEXT)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    dbFactory.GetLogon().LogonFromCommandLine({{"sqlite_database", database}});
    factory = std::make_unique<pentra::TQuandorSessionObjectFactory>(
        std::make_unique<pentra::TIniRegistryStore>(folder + "/registry.ini"));
    factory->SetDestDBFactory(&dbFactory);
    ::chdir(folder.c_str());  // a relative path in a session names a file of this folder
  }
  ~TSetup() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
  pentra::TDBObjectFactory dbFactory;
  std::unique_ptr<pentra::TConvertSessionObjectFactory> factory;
};

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

std::string PlanText(const pentra::TImportPlan& plan) {
  std::string text = plan.qualifiedTable + "|" + std::to_string(static_cast<int>(plan.writeMode)) + "|" +
                     plan.sql.insert + "|" + plan.sql.update + "|" + plan.sql.upsert + "|" + plan.sql.clear;
  for (const auto& column : plan.columns)
    text += "|" + column.name + ":" + std::to_string(column.sourceColumn) + ":" +
            std::to_string(static_cast<int>(column.binding)) + ":" + column.dateFormat + ":" + column.nullMarker;
  return text;
}

void LoadAndPlan(const TSetup& setup, const std::string& file) {
  const std::unique_ptr<pentra::TConvertSession> session = setup.factory->LoadSessionFromFile(file);
  auto* dest = dynamic_cast<pentra::TTableDestOptions*>(&session->DestSet().DestOptions());
  if (!dest) return;
  const std::string first = PlanText(pentra::MakeImportPlan(dest->PlanSource()));
  const std::string second = PlanText(pentra::MakeImportPlan(dest->PlanSource()));
  if (first != second) Fail("two plans of one session differ", first + "\n" + second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const TSetup setup;
  const std::string file = setup.folder + ((data[0] & 1) ? "/run.xin" : "/run.xif");
  WriteFile(file, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    LoadAndPlan(setup, file);
  } catch (const std::exception& error) {
    if (error.what()[0] == '\0') Fail("an error without a message", typeid(error).name());
  }
  std::filesystem::remove(file);
  return 0;
}
