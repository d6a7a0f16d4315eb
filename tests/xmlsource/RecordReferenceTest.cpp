// The XML reader against an independent reading: generated record structures (optional
// elements at every level, varying order, repeated and interleaved names, empty and
// self-closing containers, any number of sub-records, repeated containers, a thousand
// children) read by both readers must give the rows Python's ElementTree reading of the same
// rules gives (reference/read_records.py).
#include <gtest/gtest.h>

#include <stdio.h>

#include <random>

#include "ReaderTrace.h"
#include "TempDir.h"

namespace pentra {
namespace {

using testing::TempDir;

// Feeds of records whose names are few, so that they repeat, interleave and are left out.
class RecordWriter {
public:
  // Every random choice below draws from this one engine, so the feed depends on the seed alone.
  explicit RecordWriter(unsigned seed) : random_(seed) {}

  std::string Feed(bool batches) {
    std::string xml = "<feed>";
    // With batches the feed holds one to three batch containers; without them there is one group
    // straight under feed. A self-closing batch is skipped at once, so it gets neither records nor
    // an end tag.
    const int groups = batches ? 1 + Pick(3) : 1;
    for (int g = 0; g < groups; ++g) {
      if (batches) xml += Chance(6) ? "<batch/>" : "<batch>";
      if (batches && xml.ends_with("/>")) continue;
      for (int i = Chance(8) ? 0 : 1 + Pick(14); i > 0; --i) xml += Record();
      // This rec is nested in other, off the record path <feed>|<rec> or <feed>|<batch>|<rec> that
      // the test reads.
      if (Chance(4)) xml += "<other><rec><a>" + Value() + "</a></rec></other>";
      if (batches) xml += "</batch>";
    }
    return xml + "</feed>";
  }

private:
  // Pick returns 0 to n-1 inclusive; Chance(6) is true when it returns 0, one time in six.
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(int oneIn) { return Pick(oneIn) == 0; }
  // Non-empty values count up across the feed (v1, v2, ...), so each value names the one element
  // or attribute it was written for.
  std::string Value() { return Chance(10) ? "" : "v" + std::to_string(++values_); }

  std::string Leaf(const std::string& name) {
    if (Chance(8)) return "<" + name + "/>";
    return "<" + name + ">" + Value() + "</" + name + ">";
  }

  std::string Attributes(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
      if (Chance(3)) text += " " + name + "=\"" + Value() + "\"";
    return text;
  }

  // An element with children: optional parts in any order, some repeated.
  std::string Group(const std::string& name, const std::vector<std::string>& parts, int depth) {
    if (Chance(8)) return "<" + name + Attributes({"k"}) + "/>";
    std::string inner;
    // Zero to parts.size()+1 children are drawn with repetition, up to five for line's four parts,
    // so a name can appear twice or between others.
    for (int i = Pick(static_cast<int>(parts.size()) + 2); i > 0; --i) {
      const std::string& part = parts[static_cast<size_t>(Pick(static_cast<int>(parts.size())))];
      // deep nests a further group of x and y only while depth remains; at depth 0 it is written
      // as a plain leaf named deep.
      inner += depth > 0 && part == "deep" ? Group("deep", {"x", "y"}, depth - 1) : Leaf(part);
    }
    return "<" + name + Attributes({"k", "x"}) + ">" + inner + "</" + name + ">";
  }

  std::string Line() { return Group("line", {"s", "t", "u", "deep"}, 1); }

  std::string Lines() {
    if (Chance(6)) return "<lines/>";
    std::string xml = "<lines>";
    for (int i = Pick(5); i > 0; --i) xml += Line();
    return xml + "</lines>";
  }

  std::string Record() {
    std::vector<std::string> children;
    // Up to five leaves are drawn from a, b, c and id, so names repeat, and the record's attribute
    // names id and a can clash with these children.
    for (int i = Pick(6); i > 0; --i) children.push_back(Leaf(std::vector<std::string>{"a", "b", "c", "id"}[Pick(4)]));
    for (int i = Pick(3); i > 0; --i) children.push_back(Group("g", {"x", "y", "deep"}, 2));
    for (int i = Pick(3); i > 0; --i) children.push_back(Lines());  // repeated containers
    for (int i = Pick(3); i > 0; --i) children.push_back(Line());   // sub-records without a container
    if (Chance(12)) {  // a thousand children, names interleaved
      // Index i gives w when i%3 is 0, else c followed by i%7: i=1 gives c1, i=3 gives w, i=4
      // gives c4, so seven c-names interleave with w.
      for (int i = 0; i < 1000; ++i) children.push_back(Leaf(i % 3 == 0 ? "w" : "c" + std::to_string(i % 7)));
    }
    std::shuffle(children.begin(), children.end(), random_);
    // An empty record is self-closing in half the cases, an open-close pair otherwise.
    if (children.empty() && Chance(2)) return "<rec" + Attributes({"id", "a"}) + "/>";
    std::string xml = "<rec" + Attributes({"id", "a"}) + ">";
    for (const std::string& child : children) xml += child;
    return xml + "</rec>";
  }

  std::mt19937 random_;
  int values_ = 0;
};

// What a reading gives, in the reference script's words.
std::string Reading(const std::string& path, const test::TraceSetup& setup, bool streamed) {
  TXmlReader reader;
  reader.SetRecordPath(setup.recordPath);
  reader.SetSublevel(setup.sublevel);
  reader.SetRecordOnPath(setup.recordOnPath);
  // For the streamed reading the file is taken in 61-byte blocks.
  reader.SetStreamed(streamed, {61, 4096});
  // Collects the run log's lines for the reading's length; none of them is compared.
  test::LoggedLines quiet(TLog::CmdLine());
  reader.SetFileName(path);
  // Nothing is caught, so an error in Open or Next fails the test directly.
  reader.Open();
  // The output follows the script's format: a C line with the column names, then one R line per
  // row, all tab-separated.
  std::string text = "C";
  for (int i = 0; i < reader.GetFieldCount(); ++i) text += "\t" + reader.GetFieldName(i);
  text += "\n";
  const int count = reader.GetRecordCount();
  if (count > 0) reader.GotoIndex(1);
  while (reader.HasNext() && reader.GetRecNo() <= count) {
    text += "R";
    for (int i = 0; i < reader.GetFieldCount(); ++i) text += "\t" + reader.GetValue(i);
    text += "\n";
    reader.Next();
  }
  return text;
}

struct Job {
  std::string path;
  test::TraceSetup setup;
};

// The reference's readings of the jobs, in their order.
std::vector<std::string> ReferenceReadings(const TempDir& dir, const std::vector<Job>& jobs) {
  // One tab-separated job per line: file path, record path, sublevel, record-on path.
  std::string list;
  for (const Job& job : jobs)
    list += job.path + "\t" + job.setup.recordPath + "\t" + std::to_string(job.setup.sublevel) + "\t" +
            job.setup.recordOnPath + "\n";
  const std::string command = "python3 '" + std::string(PENTRA_SOURCE_DIR) +
                              "/tests/xmlsource/reference/read_records.py' '" + dir.Write("jobs.tsv", list) + "'";
  // If the script cannot be started the readings come back empty, and the size check in the test
  // stops it.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string text;
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  // A failing exit of the script fails the test, but its output is still split.
  EXPECT_EQ(pclose(pipe), 0) << command;
  std::vector<std::string> readings;
  // Each reading begins after a J line and ends with the newline before the next one:
  // "J\nC\ta\nR\t1\nJ\nC\n" splits into "C\ta\nR\t1\n" and "C\n".
  for (size_t at = 0; (at = text.find("J\n", at)) != std::string::npos; at += 2) {
    const size_t next = text.find("\nJ\n", at);
    readings.push_back(text.substr(at + 2, next == std::string::npos ? std::string::npos : next + 1 - at - 2));
  }
  return readings;
}

TEST(RecordReference, GeneratedRecordsReadAsTheReferenceReadsThem) {
  // Record-on paths rotate by (seed+sublevel) mod 4, so a feed's three sublevels get three of the
  // four: seed 1 gives line, g/deep and the empty path.
  const std::vector<std::string> recordOnPaths = {"", "lines/line", "line", "g/deep"};
  TempDir dir;
  std::vector<Job> jobs;
  for (unsigned seed = 1; seed <= 80; ++seed) {
    RecordWriter writer(seed);
    const bool batches = seed % 3 == 0;
    const std::string path = dir.Write("feed" + std::to_string(seed) + ".xml", writer.Feed(batches));
    for (int sublevel = 1; sublevel <= 3; ++sublevel)
      jobs.push_back({path, {batches ? "<feed>|<batch>|<rec>" : "<feed>|<rec>", sublevel,
                             recordOnPaths[(seed + sublevel) % recordOnPaths.size()]}});
  }
  // All 240 jobs (80 seeds, three sublevels each) go to one run of the script.
  const std::vector<std::string> expected = ReferenceReadings(dir, jobs);
  ASSERT_EQ(expected.size(), jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    const test::TraceSetup& setup = jobs[i].setup;
    SCOPED_TRACE(jobs[i].path + " sublevel " + std::to_string(setup.sublevel) + " on \"" + setup.recordOnPath + "\"");
    // Both readers must match the reference exactly, and hence each other.
    ASSERT_EQ(Reading(jobs[i].path, setup, false), expected[i]);
    ASSERT_EQ(Reading(jobs[i].path, setup, true), expected[i]);
  }
}

}  // namespace
}  // namespace pentra
