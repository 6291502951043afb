// Every allocation of an operation made to fail in turn (the driver of
// out_of_memory/allocation_failures.h): the string handles and error copies
// end each run with the documented failure, keep what they held, and give
// back every block (the sanitizer build also sees any leak).
#include <gtest/gtest.h>

#include <string>

#include "framework/buffer.h"
#include "framework/error.h"
#include "framework/string.h"
#include "out_of_memory/allocation_failures.h"
#include "support/string_heap_support.h"
#include "support/text_support.h"

namespace {

std::u16string Read(const CXString& s) { return s.IsNull() ? std::u16string() : std::u16string(s.Data(), s.Length()); }

std::string Read(const CXBuffer& b) {
  return b.IsNull() ? std::string() : std::string(reinterpret_cast<const char*>(b.Data()), b.Length());
}

// One run over the handle operations that allocate; answers whether all of
// them were done, and checks what each failure leaves.
bool HandleOperations() {
  const std::u16string sixty(60, u'x'), six_hundred(600, u'y');
  const std::string bytes(2000, 'b');
  CXString s(u"some text");
  if (s.IsNull()) return false;  // the constructor's failure is the null handle

  CXString shared(s);
  int status = shared.Assign(sixty.c_str(), 60);
  if (status != kStringStatusOk) {
    EXPECT_EQ(status, kStringStatusOutOfMemory);
    EXPECT_TRUE(shared.IsNull()) << "a shared text is let go before the new block";
    EXPECT_EQ(Read(s), u"some text");
    return false;
  }
  // Unshared and too small: grown through its heap; on failure it stays.
  status = s.Assign(six_hundred.c_str(), 600);
  if (status != kStringStatusOk) {
    EXPECT_EQ(status, kStringStatusOutOfMemory);
    EXPECT_EQ(Read(s), u"some text");
    return false;
  }
  CXString cut(s);
  status = cut.Truncate(5);
  if (status != kStringStatusOk) {
    EXPECT_EQ(status, kStringStatusOutOfMemory);
    EXPECT_TRUE(cut.IsNull());
    EXPECT_EQ(Read(s), six_hundred);
    return false;
  }
  CXString ansi;
  status = ansi.AssignAnsi("caf\xe9", -1, 1252, 0, 0);
  if (status != kStringStatusOk) {
    EXPECT_EQ(status, kStringStatusOutOfMemory);
    EXPECT_TRUE(ansi.IsNull());
    return false;
  }
  CXBuffer b;
  status = b.Assign(reinterpret_cast<const BYTE*>(bytes.data()), 10);
  if (status != kStringStatusOk) {
    EXPECT_EQ(status, kStringStatusOutOfMemory);
    EXPECT_TRUE(b.IsNull());
    return false;
  }
  CXBuffer grown(b);
  status = grown.Assign(reinterpret_cast<const BYTE*>(bytes.data()), 2000);
  if (status != kStringStatusOk) {
    EXPECT_EQ(status, kStringStatusOutOfMemory);
    EXPECT_TRUE(grown.IsNull());
    EXPECT_EQ(Read(b), bytes.substr(0, 10));
    return false;
  }
  EXPECT_EQ(Read(cut), u"yyyyy");
  EXPECT_EQ(Read(ansi), U16("café"));
  EXPECT_EQ(Read(grown), bytes);
  return true;
}

class OutOfMemory : public StringHeapTest {};

TEST_F(OutOfMemory, StringHandlesInEachHeapMode) {
  const LONG own_lists = 0;
  for (const LONG* word : {static_cast<const LONG*>(nullptr), &own_lists}) {
    SCOPED_TRACE(word ? "own lists" : "direct");
    SetBlockCacheSwitch(word);
    const long live = LiveStringBlocks();
    int runs = RunWithFailingAllocations([&](FailureMode, int) {
      bool done = HandleOperations();
      // Listed blocks are not lost ones: flush them before counting.
      ProcessStringHeap()->Flush();
      EXPECT_EQ(LiveStringBlocks(), live) << "blocks left behind";
      return done;
    });
    EXPECT_GT(runs, 10);
  }
}

// An error with every kind of content a copy carries.
CXError* MakeFullError() {
  auto* error = new CXError;
  error->AddRef();
  error->SetError(40001, u"nom");
  error->AddTrace(u"trace %s", u"ligne");
  error->SetSystemError(2);
  error->SetInfoItem(kInfoFileName, u"\\dossier\\fichier.xml");
  auto* inner = new CXError;
  inner->AddRef();
  inner->SetError(40002, u"autre");
  error->AddNested(inner, 0, 1);
  inner->Release();
  return error;
}

bool SameError(const CXError& a, const CXError& b) {
  auto item = [](const CXError& e) {
    const ErrorInfoItem* found = e.FindInfoItem(kInfoFileName);
    return found ? Text(reinterpret_cast<const WCHAR*>(found->value)) : std::u16string();
  };
  return a.GetIdentifier() == b.GetIdentifier() && Text(a.GetMessage()) == Text(b.GetMessage()) &&
         Text(a.GetTrace()) == Text(b.GetTrace()) && Text(a.GetModuleName()) == Text(b.GetModuleName()) &&
         Text(a.GetSystemText()) == Text(b.GetSystemText()) && item(a) == item(b) &&
         a.GetMessageNumberCount() == b.GetMessageNumberCount() && a.GetNestedCount() == b.GetNestedCount() &&
         (a.GetNestedCount() == 0 || Text(a.GetNested(0)->GetMessage()) == Text(b.GetNested(0)->GetMessage()));
}

TEST_F(OutOfMemory, ErrorCopies) {
  CXError* source = MakeFullError();
  // A copy made by the copying constructor, and one added as a nested error.
  int copy_runs = RunWithFailingAllocations([&](FailureMode, int) {
    auto* copy = new (std::nothrow) CXError(*source, 0);
    if (!copy) return false;
    copy->AddRef();
    bool done = SameError(*copy, *source);
    copy->Release();
    return done;
  });
  int nested_runs = RunWithFailingAllocations([&](FailureMode, int) {
    auto* holder = new (std::nothrow) CXError;
    if (!holder) return false;
    holder->AddRef();
    const int added = holder->AddNested(source, 0, 1);
    EXPECT_EQ(added != 0, holder->GetNestedCount() == 1) << "AddNested answers what it did";
    bool done = added != 0 && SameError(*holder->GetNested(0), *source);
    holder->Release();
    return done;
  });
  source->Release();
  // Each text, array and object of a copy is an allocation of its own.
  EXPECT_GT(copy_runs, 20);
  EXPECT_GT(nested_runs, 20);
}

}  // namespace
