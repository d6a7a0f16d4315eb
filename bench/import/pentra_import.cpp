// The engine end to end: an XML file into an existing SQLite table through the row loop,
// the XML record reader and the SQLite writer (Append, a commit every 1000 rows).
// usage: pentra-import XML DB [--progress-stub]
//   --progress-stub: a counting progress hook and progress listener, as a window binds them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "db/FieldType.h"
#include "db/SqliteConnection.h"
#include "engine/ImportPlan.h"
#include "engine/ConvertItemBase.h"
#include "engine/GridDataConverter.h"
#include "rows/PartColumnDataReader.h"
#include "engine/SqliteWriter.h"
#include "xmlsource/XmlReader.h"

using namespace pentra;

namespace {

// The plan source of the table: its columns in table order, with their field types.
TImportPlanSource PlanSourceOfTable(TSqliteConnection& connection, const std::string& table) {
  TImportPlanSource source;
  source.dbType = "Sqlite";
  source.table = table;
  TSqliteStatement info = connection.Prepare("PRAGMA table_info('" + table + "')");
  while (info.Step()) {
    const std::string name = info.ColumnText(1);
    source.fields.push_back(name);
    source.tableColumns.push_back({name, FieldTypeOfDeclaredType(info.ColumnText(2)), ""});
  }
  return source;
}

// The reader column of each table column, by name ("@id" for an attribute id).
std::vector<int> ColumnIndexes(TDataReader& reader, const std::vector<std::string>& fields) {
  std::vector<int> indexes;
  for (const std::string& field : fields) {
    int found = -1;
    for (int i = 0; i < reader.GetFieldCount() && found < 0; ++i) {
      std::string name = reader.GetFieldName(i);
      if (!name.empty() && name[0] == '@') name.erase(0, 1);
      if (name == field) found = i;
    }
    indexes.push_back(found);
  }
  return indexes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pentra-import XML DB [--progress-stub]\n");
    return 2;
  }
  const bool progressStub = argc > 3 && std::strcmp(argv[3], "--progress-stub") == 0;
  try {
    TSqliteConnection connection;
    connection.SetDatabase(argv[2]);
    connection.SetOneThreadAtATime(true);  // as the program's runs open theirs
    connection.Open();

    TImportPlanSource source = PlanSourceOfTable(connection, "orders");
    source.loadType = "Append";
    source.dateFormats.SetValue("date", "yyyy-mm-dd hh24:mi:ss");

    TXmlReader xmlReader;
    xmlReader.SetFileName(argv[1]);
    xmlReader.SetRecordPath("<orders>|<order>");
    xmlReader.SetSublevel(1);
    xmlReader.SetStreamed(true);  // as the run's reader is set
    // The column selection needs the reader's columns: the source options open it once
    // for the field map before the run.
    xmlReader.Open();
    TPartColumnDataReader reader(xmlReader, ColumnIndexes(xmlReader, source.fields));

    TSqliteWriter writer;
    writer.SetPlanSource(std::move(source));
    writer.SetConnection(&connection);

    TDirectConvertItem item(reader, writer, 0);
    TGridDataConverter converter;
    converter.SetConvertItem(&item);
    long hookCalls = 0, progressEvents = 0;
    if (progressStub) {
      converter.SetProgressHook([&] { ++hookCalls; });
      converter.Status().OnProgress = [&](TConvertStatus&) { ++progressEvents; };
    }
    converter.Convert();
    const TConvertStatus& status = converter.Status();
    std::printf("rows %d errors %d", status.SuccessRows, status.ErrorRows);
    if (progressStub) std::printf(" hook %ld progress %ld", hookCalls, progressEvents);
    std::printf("\n");
    return status.ErrorRows == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
