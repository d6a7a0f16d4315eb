// The result grid's reading of a large table, as the SQL window does it: "select * from" a
// table of ROWS rows (made first when the database file does not hold it), the first rows as
// the window shows them, then every further row as a user scrolling to the last one makes
// the grid fetch them, kept the way the grid keeps them. Prints, one "name value" a line:
// the seconds to the first rows, the rows of the first screen, the resident memory the
// reading added by then, the seconds to the last row, the rows read, the memory added by
// then, and the bytes the fetched rows hold.
//
// usage: pentra-sqlgrid DATABASE_FILE [ROWS]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>

#include "db/SqliteConnection.h"
#include "sqlrun/SqlExecution.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The resident memory now, from /proc/self/statm.
long ResidentKb() {
  long pages = 0;
  long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void MakeTable(pentra::TSqliteConnection& connection, long rows) {
  pentra::TSqliteStatement count = connection.Prepare(
      "select count(*) from sqlite_master where name = 'big'");
  count.Step();
  if (count.ColumnInt64(0) > 0) return;
  connection.ExecSql("create table big (id integer primary key, customer text, amount double, note text)");
  connection.ExecSql(
      "with recursive c(x) as (select 1 union all select x + 1 from c where x < " + std::to_string(rows) + ") "
      "insert into big select x, 'customer ' || (x % 9973), x * 0.25, 'a note of some length for row ' || x from c");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: pentra-sqlgrid DATABASE_FILE [ROWS]\n");
    return 2;
  }
  try {
    pentra::TSqliteConnection connection;
    connection.SetDatabase(argv[1]);
    connection.SetSpecificOption("ForceCreateDatabase", "True");
    connection.Open();
    MakeTable(connection, argc > 2 ? std::atol(argv[2]) : 5000000);
    const long baseKb = ResidentKb();

    pentra::TSqlExecution execution(connection);
    pentra::TResultRows rows;
    auto start = std::chrono::steady_clock::now();
    std::promise<pentra::TSqlRunResult> opened;
    execution.Run("select * from big", false, nullptr, [&](pentra::TSqlRunResult r) { opened.set_value(std::move(r)); });
    pentra::TSqlRunResult first = opened.get_future().get();
    if (first.failed) throw std::runtime_error(first.error);
    const double firstSeconds = SecondsSince(start);
    rows.SetColumns(first.columns);
    rows.Append(std::move(first.firstRows));
    std::printf("first_rows_s %.4f\nfirst_screen_rows %zu\nfirst_rows_kb %ld\n", firstSeconds, rows.RowCount(),
                ResidentKb() - baseKb);

    start = std::chrono::steady_clock::now();
    size_t bytes = 0;
    bool atEnd = first.atEnd;
    std::string error;
    while (!atEnd && error.empty()) {
      std::promise<void> done;
      execution.Fetch(pentra::TSqlExecution::kBlockRows, [&](pentra::TSqlFetchResult block) {
        error = block.error;
        bytes += block.rows.ByteSize();
        atEnd = block.atEnd;
        rows.Append(std::move(block.rows));
        if (block.last) done.set_value();
      });
      done.get_future().get();
    }
    if (!error.empty()) throw std::runtime_error(error);
    std::printf("last_row_s %.4f\nrows %zu\nlast_row_kb %ld\nrow_bytes %zu\n", SecondsSince(start), rows.RowCount(),
                ResidentKb() - baseKb, bytes);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pentra-sqlgrid: %s\n", error.what());
    return 1;
  }
  return 0;
}
