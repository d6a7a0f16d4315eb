// The floor: the same rows with pugixml and the SQLite C API, one prepared statement,
// a commit every 1000 rows.
// usage: pugixml-import XML DB
// Prints the rows and the CPU seconds of its two parts: the parse, and the inserts with
// their commits (SQLite's own share of an import).
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pugixml.hpp>

namespace {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pugixml-import XML DB\n");
    return 2;
  }
  const double start = CpuSeconds();
  pugi::xml_document document;
  if (!document.load_file(argv[1])) {
    std::fprintf(stderr, "cannot parse %s\n", argv[1]);
    return 1;
  }
  const double parsed = CpuSeconds();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "cannot open %s\n", argv[2]);
    return 1;
  }
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db,
                     "insert into orders (id, status, customer, date, amount, note) values (?, ?, ?, ?, ?, ?)",
                     -1, &insert, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  long rows = 0;
  for (pugi::xml_node order : document.child("orders").children("order")) {
    sqlite3_bind_int64(insert, 1, std::strtoll(order.attribute("id").value(), nullptr, 10));
    sqlite3_bind_text(insert, 2, order.attribute("status").value(), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, order.child_value("customer"), -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 4, order.child_value("date"), -1, SQLITE_STATIC);
    sqlite3_bind_double(insert, 5, std::strtod(order.child_value("amount"), nullptr));
    sqlite3_bind_text(insert, 6, order.child_value("note"), -1, SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) {
      std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
      return 1;
    }
    sqlite3_reset(insert);
    if (++rows % 1000 == 0) {
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    }
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(insert);
  sqlite3_close(db);
  const double inserted = CpuSeconds();
  std::printf("rows %ld errors 0 parse %.3f s insert %.3f s\n", rows, parsed - start, inserted - parsed);
  return 0;
}
