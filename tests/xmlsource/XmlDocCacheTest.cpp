#include "xmlsource/XmlDocCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "ReaderHelpers.h"
#include "TempDir.h"
#include "app/Error.h"

namespace pentra {
namespace {

class XmlDocCacheTest : public ::testing::Test {
protected:
  TXmlDocCache cache;
  testing::TempDir dir;
};

TEST_F(XmlDocCacheTest, UnchangedFileIsParsedOnceAndAChangedOneAgain) {
  const std::string path = dir.Write("a.xml", "<r><v>1</v></r>");
  const auto first = cache.GetDocument(path);
  EXPECT_EQ(cache.GetDocument(path), first);

  dir.Write("a.xml", "<r><v>2</v></r>");  // same size, written within the same second
  const auto second = cache.GetDocument(path);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Root().FirstChildElement().Value(), "2");
  // The first document stays whole for whoever still holds it.
  EXPECT_EQ(first->Root().FirstChildElement().Value(), "1");
  EXPECT_EQ(cache.Count(), 1u);
}

TEST_F(XmlDocCacheTest, TwentySecondFileDropsTheFirstInserted) {
  std::vector<std::string> paths;
  std::vector<std::shared_ptr<const TXmlDocument>> documents;
  for (int i = 0; i < 22; ++i) {
    paths.push_back(dir.Write("f" + std::to_string(i) + ".xml", "<r>" + std::to_string(i) + "</r>"));
    documents.push_back(cache.GetDocument(paths.back()));
  }
  EXPECT_EQ(cache.Count(), TXmlDocCache::kMaxDocuments);
  EXPECT_EQ(cache.GetDocument(paths[1]), documents[1]);   // still cached
  EXPECT_EQ(cache.GetDocument(paths[21]), documents[21]);
  const auto reparsed = cache.GetDocument(paths[0]);       // dropped: parsed again
  EXPECT_NE(reparsed, documents[0]);
  EXPECT_EQ(documents[0]->Root().Value(), "0");             // the holder's copy lives on
  EXPECT_EQ(cache.Count(), TXmlDocCache::kMaxDocuments);
  // Re-inserting file 0 dropped the oldest, file 1.
  EXPECT_NE(cache.GetDocument(paths[1]), documents[1]);
}

TEST_F(XmlDocCacheTest, ChangedFileKeepsItsPlaceInTheOrder) {
  std::vector<std::string> paths;
  for (int i = 0; i < 21; ++i) {
    paths.push_back(dir.Write("f" + std::to_string(i) + ".xml", "<r/>"));
    cache.GetDocument(paths.back());
  }
  dir.Write("f0.xml", "<r>changed</r>");
  const auto reloaded = cache.GetDocument(paths[0]);
  cache.GetDocument(dir.Write("new.xml", "<r/>"));  // drops the oldest: still file 0
  EXPECT_NE(cache.GetDocument(paths[0]), reloaded);
}

TEST_F(XmlDocCacheTest, FailedLoadLeavesNoEntryAndTheNextRequestParsesAgain) {
  const std::string path = dir.Write("a.xml", "<r>1</r>");
  const auto held = cache.GetDocument(path);
  // A declaration of the document type cut off by the end of the file fails the load.
  dir.Write("a.xml", "<!DOCTYPE r [ <!ELEMENT r ");
  EXPECT_THROW(cache.GetDocument(path), Error);
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(held->Root().Value(), "1");

  dir.Write("a.xml", "<r>2</r>");
  EXPECT_EQ(cache.GetDocument(path)->Root().Value(), "2");
  std::filesystem::remove(path);
  EXPECT_THROW(cache.GetDocument(path), Error);
}

TEST_F(XmlDocCacheTest, ReadersOnSeveralThreadsWhileFilesChange) {
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) paths.push_back(dir.Write("t" + std::to_string(i) + ".xml", "<r>0</r>"));
  std::vector<std::thread> threads;
  std::atomic<int> wrongValues{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        const auto document = cache.GetDocument(paths[(t + i) % paths.size()]);
        if (document->Root().Value().empty()) ++wrongValues;
      }
    });
  for (int i = 1; i <= 20; ++i)  // each version appears whole, as a rename
    std::filesystem::rename(dir.Write("next.xml", "<r>" + std::to_string(i) + "</r>"), paths[1]);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrongValues, 0);
  EXPECT_EQ(cache.GetDocument(paths[1])->Root().Value(), "20");
}

TEST(XmlDocCacheReaders, ReaderParsesAnUnchangedFileOnceAndAChangedFileAgain) {
  testing::TempDir dir;
  const std::string path = dir.Write("feed.xml", "<r><o><v>1</v></o></r>");
  auto preview = test::OpenReader(path, {"<r>|<o>"});
  auto run = test::OpenReader(path, {"<r>|<o>"});
  EXPECT_EQ(preview->Document(), run->Document());

  dir.Write("feed.xml", "<r><o><v>2</v></o><o><v>3</v></o></r>");
  preview->Open();
  EXPECT_NE(preview->Document(), run->Document());
  EXPECT_EQ(test::ReadRows(*preview), (test::Rows{{"2"}, {"3"}}));
  // The run keeps reading the document it opened.
  EXPECT_EQ(test::ReadRows(*run), (test::Rows{{"1"}}));
  // Opened again, it counts the records of the changed file, and so does a reader whose
  // record path names the records inside every o of it.
  run->Close();
  run->Open();
  EXPECT_EQ(run->GetRecordCount(), 2);
  EXPECT_EQ(test::OpenReader(path, {"<r>|<o>|<v>"})->GetRecordCount(), 2);
}

}  // namespace
}  // namespace pentra
