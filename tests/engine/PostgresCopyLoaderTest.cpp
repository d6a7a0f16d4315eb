/*
 * Tests TPostgresCopyLoader in two ways: the static EncodeRow is checked alone, and the other
 * tests run the loader against a database of the shared PgCluster. The PostgresLoad fixture makes
 * a new database in each SetUp and opens two connections to it. The loader writes through
 * loaderConnection, and checker reads only what the server has committed. Rows that the loader
 * refuses reach the test through the callback given in Loader, which appends them to `rejected`.
 * Rows are added one by one and sent in batches of rowsPerBatch. Finish sends the rows still held,
 * and the counters report committed, held and rejected rows.
 */
#include <gtest/gtest.h>

#include <random>

#include "PgCluster.h"
#include "db/PostgresConnection.h"
#include "engine/PostgresCopyLoader.h"
#include "rows/DestinationError.h"

namespace pentra {
namespace {

using test::PgCluster;
using TValues = TPostgresCopyLoader::TValues;

// Wraps a C string as a present value; std::nullopt is the way these tests write NULL.
std::optional<std::string> V(const char* text) { return std::string(text); }

TEST(PostgresCopyLoader, EncodesTheTextFormat) {
  // The third column is flagged true, so its values are encoded as bytes, for example "hi" becomes
  // \\x6869: the hex escape with its backslash doubled by the text format.
  const std::vector<TPostgresCopyLoader::TColumn> columns = {{"a"}, {"b"}, {"c", true}};
  const struct {
    TValues values;
    const char* line;
  } cases[] = {
      {{V("plain"), std::nullopt, V("hi")}, "plain\t\\N\t\\\\x6869\n"},
      {{V("tab\there"), V("line\nnext\r"), V("")}, "tab\\there\tline\\nnext\\r\t\\\\x\n"},
      {{V("back\\slash"), V("\\N"), V(std::string("\0\xff", 2).c_str())}, "back\\\\slash\t\\\\N\t\\\\x\n"},
      {{V("Grüße €"), V(""), std::nullopt}, "Grüße €\t\t\\N\n"},
  };
  // The expected lines show the rules: tab, newline, CR and backslash are escaped; a text "\N" is
  // written with a doubled backslash so it cannot read as NULL; NULL is \N; an empty text is an
  // empty field; UTF-8 passes through unchanged.
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(TPostgresCopyLoader::EncodeRow(columns, c.values, why), std::optional<std::string>(c.line));
    EXPECT_EQ(why, "");
  }
  std::string why;
  // Column b's text holds a NUL, but column c takes bytes, so only b's NUL refuses the row.
  const TValues nul = {V("x"), std::string("a\0b", 3), std::string("\0", 1)};
  EXPECT_EQ(TPostgresCopyLoader::EncodeRow(columns, nul, why), std::nullopt);
  // The byte position counts from 1: in "a\0b" the NUL is the second byte.
  EXPECT_EQ(why, "Column b: a NUL character (at byte 2) cannot be stored in PostgreSQL text.");
}

// The fixture's connection fields are reused across SetUp calls, because
// AFailedServerLeavesTheCommittedRowsAndSaysSo calls SetUp again for each case to get a new
// database.
class PostgresLoad : public ::testing::Test {
protected:
  void SetUp() override {
    database = PgCluster::Shared().CreateDatabase();
    loaderConnection.Open(Server());
    checker.Open(Server());
  }

  TPostgresServer Server() const {
    TPostgresServer server;
    server.Uri = PgCluster::Shared().ConnInfo(database);
    return server;
  }

  // Every loader targets "public"."t" in the current database, and each refused row it reports is
  // appended to `rejected`.
  std::unique_ptr<TPostgresCopyLoader> Loader(std::vector<TPostgresCopyLoader::TColumn> columns, int rowsPerBatch) {
    return std::make_unique<TPostgresCopyLoader>(
        loaderConnection, "\"public\".\"t\"", std::move(columns), rowsPerBatch,
        [this](const TPostgresCopyLoader::TRejectedRow& row) { rejected.push_back(row); });
  }

  // Counts through checker, a separate session, so a batch that is still open or was rolled back
  // is not counted.
  long long TableRows() { return std::stoll(std::string(checker.Exec("select count(*) from t").Value(0, 0))); }

  std::string database;
  TPostgresConnection loaderConnection;
  TPostgresConnection checker;
  std::vector<TPostgresCopyLoader::TRejectedRow> rejected;
};

// Generated texts full of what the text format escapes come back from the table exactly,
// NULL apart from the empty text and from the text "\N"; bytes come back as bytes.
TEST_F(PostgresLoad, EveryTextAndByteComesBackAsItWent) {
  checker.Exec("create table t (id int, txt text, raw bytea)");
  // The pieces are the characters the text format escapes, the pieces "\\N" and "N" that can join
  // into "\N", multi-byte UTF-8 up to four bytes, and a control byte.
  const std::string alphabet[] = {"\t", "\n", "\r", "\\", "\\N", "N", "a", " ", "\"", "'", ",", "é", "€", "😀", "\x01"};
  // The seed is fixed so that a failure shows the same rows when the test is run again.
  std::mt19937 random(20261213);
  std::vector<TValues> rows;
  for (int id = 0; id < 500; ++id) {
    std::optional<std::string> text;
    // About one text in ten is NULL; the others take 0 to 11 pieces, so empty texts occur too.
    if (random() % 10 != 0) {
      text.emplace();
      for (int n = static_cast<int>(random() % 12); n > 0; --n) *text += alphabet[random() % std::size(alphabet)];
    }
    std::string bytes;
    // Up to 7 bytes of any value, NUL included, because bytea accepts every byte.
    for (int n = static_cast<int>(random() % 8); n > 0; --n) bytes += static_cast<char>(random() % 256);
    rows.push_back({std::to_string(id), text, bytes});
  }
  // Batches of 64 give 7 full batches (448 rows); the remaining 52 rows are held until Finish
  // sends them.
  auto loader = Loader({{"id"}, {"txt"}, {"raw", true}}, 64);
  for (const TValues& row : rows) loader->AddRow(row);
  loader->Finish();
  EXPECT_EQ(loader->CommittedRows(), 500);
  EXPECT_TRUE(rejected.empty());
  // The bytes are read back as hex, so they are compared without the client decoding them as text.
  const TPostgresResult result = checker.Exec("select txt, encode(raw, 'hex') from t order by id");
  ASSERT_EQ(result.Rows(), 500);
  for (int i = 0; i < 500; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(result.IsNull(i, 0) ? std::nullopt : std::optional<std::string>(result.Value(i, 0)), rows[i][1]);
    std::string hex;
    // The expected bytes are turned into lowercase hex, the form encode(raw, 'hex') returns.
    for (const char c : *rows[i][2]) {
      constexpr char digits[] = "0123456789abcdef";
      hex += digits[static_cast<unsigned char>(c) >> 4];
      hex += digits[static_cast<unsigned char>(c) & 15];
    }
    EXPECT_EQ(result.Value(i, 1), hex);
  }
}

// A batch the server refuses is sent again row by row: exactly the refused rows are
// rejected, with the server's message, and every other row is committed.
TEST_F(PostgresLoad, ExactlyTheRefusedRowsAreRejected) {
  // Each constraint refuses some of the rows: the primary key refuses the repeated id, smallint
  // refuses 99999 and "x7", not null refuses the missing n, and the check refuses the note 'bad'.
  checker.Exec("create table t (id int primary key, n smallint not null, note text check (note <> 'bad'))");
  // With 6 rows per batch, rows 1-6 are sent at the sixth AddRow and rows 7-11 at Finish, so each
  // batch holds refused rows.
  auto loader = Loader({{"id"}, {"n"}, {"note"}}, 6);
  const std::vector<TValues> rows = {
      {V("1"), V("1"), V("ok")},   {V("2"), V("2"), V("ok")},     {V("1"), V("3"), V("dup key")},
      {V("4"), V("4"), V("ok")},   {V("5"), V("99999"), V("range")}, {V("6"), V("6"), V("ok")},
      {V("7"), V("x7"), V("text")}, {V("8"), std::nullopt, V("null")}, {V("9"), V("9"), V("bad")},
      {V("10"), V("10"), std::string("nul\0", 4)}, {V("11"), V("11"), V("ok")},
  };
  for (const TValues& row : rows) loader->AddRow(row);
  loader->Finish();
  std::vector<long long> numbers;
  for (const auto& row : rejected) numbers.push_back(row.rowNumber);
  // Row 10 never left the program; the first batch's refused rows were found when it was sent.
  EXPECT_EQ(numbers, (std::vector<long long>{3, 5, 10, 7, 8, 9}));
  // The rejected rows come in the order of `numbers`, so messages[i] is the expected substring for
  // rejected[i].
  ASSERT_EQ(rejected.size(), 6u);
  // A rejected row carries the values exactly as they were added.
  EXPECT_EQ(rejected[0].values, rows[2]);
  const char* messages[] = {"duplicate key value violates unique constraint", "out of range for type smallint",
                            "Column note: a NUL character (at byte 4)", "invalid input syntax for type smallint",
                            "null value in column \"n\"", "check constraint"};
  for (size_t i = 0; i < rejected.size(); ++i)
    EXPECT_NE(rejected[i].message.find(messages[i]), std::string::npos) << rejected[i].message;
  // The rows left are 1, 2, 4, 6 and 11; the table holds exactly these ids, as the string_agg
  // check confirms.
  EXPECT_EQ(loader->CommittedRows(), 5);
  EXPECT_EQ(loader->RejectedRows(), 6);
  EXPECT_EQ(TableRows(), 5);
  EXPECT_EQ(std::string(checker.Exec("select string_agg(id::text, ',' order by id) from t").Value(0, 0)),
            "1,2,4,6,11");
}

// When the server fails, the open batch is rolled back and the error says what the table
// holds: the committed rows, which the table holds exactly; nothing more is written.
TEST_F(PostgresLoad, AFailedServerLeavesTheCommittedRowsAndSaysSo) {
  // Each case breaks the loader's session or its table after 12 rows were added. With 5 rows per
  // batch, rows 1-10 are committed by then and rows 11-12 are held.
  struct Case {
    const char* name;
    std::function<void(TPostgresConnection& loader, TPostgresConnection& checker)> breakIt;
    const char* message;
  };
  const Case cases[] = {
      {"backend terminated",
       [](TPostgresConnection& loader, TPostgresConnection& checker) {
         // The pid of the loader's own backend, which checker then terminates from the outside.
         const std::string pid(loader.Exec("select pg_backend_pid()").Value(0, 0));
         checker.Exec("select pg_terminate_backend(" + pid + ")");
       },
       "terminating connection due to administrator command"},
      {"statement timeout",
       [](TPostgresConnection& loader, TPostgresConnection& checker) {
         // The trigger sleeps 2 s only for rows whose v is 'slow'. Only the third batch holds such
         // rows, and 2 s is longer than the loader's 200 ms statement timeout.
         checker.Exec(
             "create function slow() returns trigger language plpgsql as "
             "$$ begin if new.v = 'slow' then perform pg_sleep(2); end if; return new; end $$;"
             "create trigger slow before insert on t for each row execute function slow()");
         loader.Exec("set statement_timeout = '200ms'");
       },
       "canceling statement due to statement timeout"},
      {"lock timeout",
       [](TPostgresConnection& loader, TPostgresConnection& checker) {
         // Checker keeps the table locked in an open transaction, so the loader's COPY waits for
         // the lock and gives up after lock_timeout.
         checker.Exec("begin; lock table t in access exclusive mode");
         loader.Exec("set lock_timeout = '200ms'");
       },
       "canceling statement due to lock timeout"},
      {"read-only transaction",
       [](TPostgresConnection& loader, TPostgresConnection& checker) { loader.Exec("set default_transaction_read_only = on"); },
       "cannot execute COPY FROM in a read-only transaction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new database and new connections, so one case's trigger, lock or session
    // settings cannot reach the next.
    SetUp();
    rejected.clear();
    checker.Exec("create table t (id int, v text)");
    auto loader = Loader({{"id"}, {"v"}}, 5);
    for (int id = 1; id <= 12; ++id) loader->AddRow({std::to_string(id), V("fast")});
    c.breakIt(loaderConnection, checker);
    std::string message;
    int lost = -1;
    try {
      // Row 15 fills the third batch (rows 11-15), so the loader sends that batch and the
      // sabotaged server fails it.
      for (int id = 13; id <= 15; ++id) loader->AddRow({std::to_string(id), V("slow")});
      ADD_FAILURE() << "no destination error";
    } catch (const TDestinationError& error) {
      message = error.what();
      lost = error.LostRows();
    }
    checker.Exec("rollback");  // ends the lock case's transaction; a warning elsewhere
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // The message names the failed range, the target table and the server's host.
    EXPECT_NE(message.find("copying rows 11-15 into \"public\".\"t\" on 127.0.0.1:"), std::string::npos) << message;
    EXPECT_NE(message.find("; 10 rows committed, rows 11-15 rolled back"), std::string::npos) << message;
    // LostRows counts the rolled-back rows 11-15: 5 rows.
    EXPECT_EQ(lost, 5);
    EXPECT_EQ(loader->CommittedRows(), 10);
    EXPECT_EQ(TableRows(), 10);
    EXPECT_TRUE(rejected.empty());
    // Once the loader has failed it takes no more rows: AddRow throws.
    EXPECT_THROW(loader->AddRow({V("16"), V("fast")}), Error);
    loader->Finish();  // after a failure: nothing sent, nothing raised
    EXPECT_EQ(TableRows(), 10);
  }
}

// Stop ends the work early: the rows held back are committed and the count says so.
TEST_F(PostgresLoad, StoppingCommitsTheRowsHeldBack) {
  checker.Exec("create table t (id int)");
  // With 5 rows per batch, the fifth AddRow commits rows 1-5, and rows 6-7 stay held until Finish.
  auto loader = Loader({{"id"}}, 5);
  for (int id = 1; id <= 7; ++id) loader->AddRow({std::to_string(id)});
  EXPECT_EQ(loader->CommittedRows(), 5);
  EXPECT_EQ(loader->HeldRows(), 2);
  EXPECT_EQ(TableRows(), 5);
  loader->Finish();
  EXPECT_EQ(loader->CommittedRows(), 7);
  EXPECT_EQ(TableRows(), 7);
}

}  // namespace
}  // namespace pentra
