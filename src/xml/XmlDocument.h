#pragma once
// The XML document reader: parses a file into a read-only tree of nodes.
//
// How to walk a document:
//   TXmlDocument doc;
//   doc.LoadFromFile(path);                  // raises pentra::Error only for the cases the
//                                            // reader names; other problems are messages
//   TXmlElement root = doc.Root();           // none when the file has no root element
//   for (TXmlElement e = root.FirstChildElement(); e; e = e.NextSiblingElement()) {
//     e.Name();                              // interned; e.FoldedNameId() compares ignoring case
//     for (TXmlAttribute a = e.FirstAttribute(); a; a = a.NextAttribute())
//       use(a.Name(), a.Value());
//     std::string scratch;                   // reuse across calls: no allocation per value
//     std::string_view text = e.ValueView(scratch);   // or e.Value() as std::string
//   }
// Node handles are cheap values; they are valid while the document lives and is not
// reloaded. A loaded document is never changed, so several threads may read it at once.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlNode.h"
#include "xml/XmlStringTable.h"

namespace pentra {

enum class TXmlMessageLevel : int { Info = 0, Hint = 1, Warn = 2, Fail = 3 };

// "info", "hint", "warn", "fail".
std::string_view XmlMessageLevelName(TXmlMessageLevel level);

struct TXmlMessage {
  TXmlMessageLevel level;
  std::string text;
};

// The problems a load met at warn and fail level: the first few texts in order, how many
// there were in all, and the first failure (the document may then hold only part of the file).
struct TXmlProblems {
  static constexpr size_t kKept = 20;
  std::vector<TXmlMessage> first;
  size_t count = 0;
  std::string failure;
};

class TXmlStore;

class TXmlDocument {
public:
  using TDebugMessageHandler =
      std::function<void(const TXmlDocument& sender, TXmlMessageLevel level, const std::string& text)>;

  TXmlDocument();
  ~TXmlDocument();
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  // Opens the file for reading and parses it, unpacked when it is compressed (see
  // TFileBytes); a file that cannot be opened raises the file system's error. Compressed
  // data that fails ends the text there and is the load's failure.
  void LoadFromFile(const std::string& path);
  // Clears the document and parses the whole stream.
  void LoadFromStream(std::istream& stream);
  // Clears the document and parses bytes (the stream's content).
  void LoadFromBytes(std::string_view bytes);
  void Clear();

  // Every parse message goes to this listener (none by default).
  void SetOnDebugMessage(TDebugMessageHandler handler);
  // What the last load met at warn and fail level, with or without a listener.
  const TXmlProblems& Problems() const { return problems_; }

  TXmlElement Root() const;  // the first top-level element, or none

  // Top-level nodes in file order.
  size_t NodeCount() const;
  TXmlNode GetNodes(size_t i) const;
  TXmlNode FirstNode() const;  // walk on with NextSibling()
  size_t RootContainerCount() const;
  TXmlContainerNode GetRootContainers(size_t i) const;

  const TXmlStringTable& StringTable() const { return *strings_; }
  // The encoding and code page the reader found (for the log).
  const std::string& Encoding() const { return encoding_; }
  int CodePage() const { return codePage_; }

  size_t ElementCount() const;  // all elements of the tree

  // Internal: the node store that node handles read.
  const TXmlStore& Store() const { return *store_; }
  // Internal: what a builder fills when the document is built a piece at a time.
  TXmlStore& Store() { return *store_; }
  TXmlStringTable& StringTable() { return *strings_; }

private:
  // readFailure: why the bytes end short of the file's content; empty when they do not.
  void Load(std::string bytes, const std::string& readFailure = {});
  TXmlContainerNode Top() const;  // the list of top-level nodes

  std::unique_ptr<TXmlStringTable> strings_;
  std::unique_ptr<TXmlStore> store_;
  std::string encoding_;
  int codePage_ = 0;
  TDebugMessageHandler onDebugMessage_;
  TXmlProblems problems_;
};

// The name of the root element from the first 100 lines of the file (unpacked when it is
// compressed), without building a tree; empty for an empty file.
std::string SniffRootName(const std::string& path);
// The same rule on text already read (UTF-8).
std::string SniffRootNameInText(std::string_view text);

}  // namespace pentra
