#pragma once
// What the XML reader shows of a file, written down line by line so that the document reader
// and the streaming reader can be compared: the parse problems the run's log hears and the
// reason the file is incomplete, the error Open raises, or the columns and the row count;
// then every row as the row loop reads it, each failure of Next in its place; then a few
// steps back and forth as a preview and a row window take them. Used by the sameness tests
// and the fuzz target.
#include <algorithm>
#include <string>
#include <vector>

#include "app/Log.h"
#include "xml/XmlDocument.h"
#include "xmlsource/XmlReader.h"

namespace pentra::test {

struct TraceSetup {
  std::string recordPath;
  int sublevel = 1;
  std::string recordOnPath;
};

// The lines a logger writes while it is attached.
class LoggedLines : public TLogAppender {
public:
  explicit LoggedLines(TLogger& logger) : logger_(logger) { logger_.AddAppender(this); }
  ~LoggedLines() override { logger_.RemoveAppender(this); }
  void Append(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;

private:
  TLogger& logger_;
};

inline std::string Joined(const std::vector<std::string>& values) {
  std::string line;
  for (const std::string& value : values) line += "[" + value + "]";
  return line;
}

// The trace of a reader over path; streamed readers read in the sizes given.
inline std::vector<std::string> TraceReader(const std::string& path, const TraceSetup& setup, bool streamed,
                                            const TXmlStreamSizes& sizes = {}) {
  std::vector<std::string> trace;
  TXmlReader reader;
  reader.SetRecordPath(setup.recordPath);
  reader.SetSublevel(setup.sublevel);
  reader.SetRecordOnPath(setup.recordOnPath);
  reader.SetStreamed(streamed, sizes);
  const auto row = [&](const std::string& label) {
    std::vector<std::string> values;
    for (int i = 0; i < reader.GetFieldCount(); ++i) values.push_back(reader.GetValue(i));
    trace.push_back(label + " " + std::to_string(reader.GetRecNo()) + " " + Joined(values));
  };
  const auto attempt = [&](const std::string& label, auto&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      trace.push_back(label + " failed at " + std::to_string(reader.GetRecNo()) + ": " + e.what());
    }
  };
  LoggedLines runLog(TLog::CmdLine());
  try {
    reader.SetFileName(path);
    reader.Open();
  } catch (const std::exception& e) {
    trace.insert(trace.end(), runLog.lines.begin(), runLog.lines.end());
    trace.push_back(std::string("open failed: ") + e.what());
    return trace;
  }
  // a streaming reader tells the parse problems once its row count is in, which may come
  // after what the first rows showed: the notes on rows go last, in their order
  const int count = reader.GetRecordCount();
  std::stable_partition(runLog.lines.begin(), runLog.lines.end(),
                        [](const std::string& line) { return line.find("(first met at row") == std::string::npos; });
  trace.insert(trace.end(), runLog.lines.begin(), runLog.lines.end());
  trace.push_back("read failure: " + reader.ReadFailure());
  std::vector<std::string> columns;
  for (int i = 0; i < reader.GetFieldCount(); ++i) columns.push_back(reader.GetFieldName(i));
  trace.push_back("columns " + Joined(columns) + " rows " + std::to_string(count));
  row("opened");
  // the row loop
  if (count > 0) attempt("goto", [&] { reader.GotoIndex(1); });
  while (reader.HasNext() && reader.GetRecNo() <= count) {
    row("row");
    attempt("next", [&] { reader.Next(); });
  }
  trace.push_back("has next " + std::to_string(reader.HasNext()));
  // back to the start, a few rows on, then a window further down
  attempt("again", [&] { reader.GotoIndex(1); });
  row("again");
  attempt("next", [&] { reader.Next(); });
  row("then");
  attempt("window", [&] { reader.GotoIndex(count / 2 + 1); });
  row("window");
  reader.Close();
  return trace;
}

// The setups a file's own structure suggests: record paths to its children and grandchildren
// at several sublevels, its repeated paths as record-on paths, and paths that miss.
inline std::vector<TraceSetup> SetupsOf(const std::string& path) {
  std::vector<TraceSetup> setups = {{"<r>|<nothing>|<x>"}, {"r"}, {""}};
  TXmlDocument document;
  try {
    document.LoadFromFile(path);
  } catch (const std::exception&) {
  }
  const TXmlElement root = document.Root();
  if (!root) return setups;
  const std::string r(root.Name());
  const auto distinctChildren = [](const TXmlElement& parent, size_t most) {
    std::vector<std::string> names;
    for (TXmlElement c = parent.FirstChildElement(); c && names.size() < most; c = c.NextSiblingElement()) {
      const std::string name(c.Name());
      bool seen = false;
      for (const std::string& n : names) seen = seen || n == name;
      if (!seen) names.push_back(name);
    }
    return names;
  };
  setups.push_back({"<" + r + ">"});
  setups.push_back({"<" + r + ">|<nothing>"});
  setups.push_back({"<" + r + ">|<nothing>|<x>"});
  for (const std::string& child : distinctChildren(root, 3)) {
    const std::string recordPath = "<" + r + ">|<" + child + ">";
    for (int sublevel : {1, 2, 4}) setups.push_back({recordPath, sublevel});
    setups.push_back({"|" + child});
    setups.push_back({recordPath, 2, "nothing/x"});
    setups.push_back({recordPath, 1, "x"});
    // the record-on paths the document offers
    TXmlReader probe;
    probe.SetRecordPath(recordPath);
    probe.SetSublevel(3);
    try {
      probe.SetFileName(path);
      probe.Open();
      for (size_t i = 1; i < probe.RepeatedPaths().size() && i <= 3; ++i) {
        setups.push_back({recordPath, 1, probe.RepeatedPaths()[i]});
        setups.push_back({recordPath, 3, probe.RepeatedPaths()[i]});
      }
    } catch (const std::exception&) {
    }
  }
  for (TXmlElement child = root.FirstChildElement(); child; child = child.NextSiblingElement()) {
    if (!child.FirstChildElement()) continue;
    for (const std::string& grandchild : distinctChildren(child, 2))
      for (int sublevel : {1, 3})
        setups.push_back({"<" + r + ">|<" + std::string(child.Name()) + ">|<" + grandchild + ">", sublevel});
    break;
  }
  return setups;
}

}  // namespace pentra::test
