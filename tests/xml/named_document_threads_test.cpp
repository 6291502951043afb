// Many threads at once: each on a document of its own, and all on one shared
// document whose cursor they move, read and reload while another thread
// reads the out flag without the lock. Nothing may crash, every value read
// must be one the document can hold, and every thread ends after a fixed
// number of steps.
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "named_document_support.h"

namespace {

using named_document_test::OwnedDocument;
using named_document_test::OwnedError;
using named_document_test::ToAscii;

constexpr int kThreads = 8;

std::u16string Children(int count) {
  std::u16string text = u"<r>";
  for (int i = 0; i < count; ++i) text += u"\n  <c i=\"" + std::u16string(1, u'0' + i % 10) + u"\"/>";
  return text + u"\n</r>";
}

TEST(NamedDocumentThreadsTest, ThreadsOnDocumentsOfTheirOwn) {
  xmlInitParser();
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      const int count = 20 + 7 * t;
      const std::u16string text = Children(count);
      for (int round = 0; round < 25; ++round) {
        OwnedDocument document(t % 2 ? u"Odd" : u"Even");
        OwnedError err;
        if (document.Load(text) != 1 || document->MoveChild() != 1) {
          ++failures;
          continue;
        }
        int seen = 1;
        while (document->MoveNext(*err)) ++seen;
        CXWString name;
        document->GetElementName(name);
        if (seen != count || document->GetOut() != 1 || ToAscii(name) != "c") ++failures;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
}

TEST(NamedDocumentThreadsTest, ThreadsOnOneSharedDocument) {
  xmlInitParser();
  std::u16string text = u"<r a=\"1\" b=\"2\">";
  for (int i = 0; i < 60; ++i) text += u"<c k=\"v\">t<d>x</d><!--m--></c>";
  text += u"</r>";
  OwnedDocument document;
  ASSERT_EQ(document.Load(text), 1);

  const std::set<std::string> names = {"r", "a", "b", "c", "k", "d", "comment"};
  const std::set<std::string> values = {"", "1", "2", "v", "t", "x"};
  std::atomic<int> bad{0};
  std::atomic<bool> done{false};

  std::thread flag_reader([&] {
    while (!done.load()) {
      int out = document->GetOut();
      if (out != 0 && out != 1) ++bad;
    }
  });
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      unsigned seed = 12345u + 977u * t;
      OwnedError err;
      for (int step = 0; step < 3000; ++step) {
        seed = seed * 1103515245u + 12345u;
        switch ((seed >> 16) % 9) {
          case 0: document->MoveFirst(); break;
          case 1: document->MovePrevious(*err); break;
          case 2: case 3: document->MoveNext(*err); break;
          case 4: document->MoveLast(); break;
          case 5: document->MoveChild(); break;
          case 6: document->MoveParent(*err); break;
          case 7: document->MoveRoot(); break;
          case 8:
            if (t == 0 && step % 300 == 0) {
              if (document.Load(text) != 1) ++bad;
            }
            break;
        }
        CXWString name, parent, value;
        {
          // Several reads seen as one state.
          xml::DocumentLock lock(*document);
          document->GetElementName(name);
          document->GetParentName(parent);
          document->GetItemValueW(value);
          if (document->HasPosition() && !names.count(ToAscii(name))) ++bad;
        }
        if (!values.count(ToAscii(value))) ++bad;
        int type = document->GetElementType();
        if (type != 1 && type != 2 && type != -1) ++bad;
        {
          // A reference handed out is given back before the tree can change.
          xml::DocumentLock lock(*document);
          if (IXMLNode* item = document->GetCurrentItem()) item->Release();
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  done = true;
  flag_reader.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(document->MoveRoot(), 1);
}

// Reading by path is one step: the position it saves, the query, the value
// read and the position restored are not interleaved with other threads'
// moves, nor with a reload that frees the tree it reads.
TEST(NamedDocumentThreadsTest, ReadByPathIsOneStepOnASharedDocument) {
  xmlInitParser();
  std::u16string text = u"<r>";
  for (int i = 0; i < 20; ++i) text += u"<c>t</c>";
  text += u"<d>x</d></r>";
  OwnedDocument document;
  ASSERT_EQ(document.Load(text), 1);
  std::atomic<int> wrong{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> movers;
  for (int t = 0; t < 3; ++t) {
    movers.emplace_back([&, t] {
      OwnedError err;
      for (int step = 0; !done.load(); ++step) {
        document->MoveRoot();
        document->MoveChild();
        document->MoveNext(*err);
        if (t == 0 && step % 50 == 0 && document.Load(text) != 1) ++wrong;
      }
    });
  }
  std::vector<std::thread> readers;
  for (int t = 0; t < 2; ++t) {
    readers.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        OwnedError err;
        CXWString value;
        document->ReadPath(u"d", *err, value);
        if (ToAscii(value) != "x") ++wrong;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  done = true;
  for (std::thread& mover : movers) mover.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Inserting a copy of another document's item while a third thread reloads
// the receiving document: the copy is always made for the tree it joins.
TEST(NamedDocumentThreadsTest, InsertDocumentWhileTheTargetReloads) {
  xmlInitParser();
  const std::u16string target_text = u"<r><a/></r>";
  OwnedDocument target;
  OwnedDocument source(u"Source");
  ASSERT_EQ(target.Load(target_text), 1);
  // A large item, so that each copy takes a while.
  std::u16string source_text = u"<s x=\"1\">";
  for (int i = 0; i < 2000; ++i) source_text += u"<b>t</b>";
  ASSERT_EQ(source.Load(source_text + u"</s>"), 1);
  std::atomic<bool> done{false};
  std::thread reloader([&] {
    while (!done.load()) target.Load(target_text);
  });
  int foreign = 0;
  for (int i = 0; i < 2000; ++i) {
    OwnedError err;
    target->InsertDocument(*source, 16);
    xml::DocumentLock lock(*target);
    xmlDocPtr doc = target->GetDocumentObject()->GetXmlDoc();
    xmlNodePtr root = doc != nullptr ? xmlDocGetRootElement(doc) : nullptr;
    for (xmlNodePtr n = root != nullptr ? root->children : nullptr; n != nullptr; n = n->next) {
      if (n->doc != doc) ++foreign;
    }
  }
  done = true;
  reloader.join();
  EXPECT_EQ(foreign, 0);
  EXPECT_EQ(target.Load(target_text), 1);
}

}  // namespace
