/*
 * Exercises the storage objects behind CXValue that hold text: a single character, an owned wide
 * string and a shared CXString handle. A test gives the value its type through Retype or a setter,
 * then drives the slots of v.Storage() and reads the outcome back. Text, Size and Written also
 * check that the slot answered 0, while StoredPointer looks at the payload itself, so a null
 * pointer can be told from an allocated empty text. The CXString tests run on the StringHeapTest
 * fixture and follow the reference count to show who still holds the text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/string.h"
#include "framework/text_value_storage.h"
#include "support/string_heap_support.h"

namespace {

// Copies the text out, so the result stays valid after the value changes. GetText has to leave a
// non-null pointer, since a std::u16string cannot be built from null.
std::u16string Text(CXValue& v) {
  const char16_t* text = nullptr;
  EXPECT_EQ(v.Storage()->GetText(&text), 0);
  return text;
}

uint32_t Size(CXValue& v, int (CXValueStorage::*slot)(uint32_t*)) {
  // The odd start value exposes a slot that answers 0 without writing a size.
  uint32_t size = 0xDEAD;
  EXPECT_EQ((v.Storage()->*slot)(&size), 0);
  return size;
}

// Bypasses GetText, which answers an empty text even when the payload holds a null pointer.
const char16_t* StoredPointer(CXValue& v) {
  const char16_t* p;
  std::memcpy(&p, v.Storage()->Payload(), sizeof p);
  return p;
}

// Calls a copy slot into a guarded buffer; answers the bytes it wrote, which
// must all lie before the guard.
size_t Written(CXValue& v, int (CXValueStorage::*slot)(void*), std::u16string* units = nullptr) {
  unsigned char out[64];
  std::memset(out, 0xEE, sizeof out);
  EXPECT_EQ((v.Storage()->*slot)(out), 0);
  // Walks back over the untouched 0xEE bytes. A copied "abc" with its terminator gives 8, because
  // the two zero bytes at the end differ from the fill.
  size_t n = sizeof out;
  while (n > 0 && out[n - 1] == 0xEE) --n;
  // Rounding up keeps a last unit whose high byte happens to be 0xEE and was taken for fill.
  if (units) units->assign(reinterpret_cast<const char16_t*>(out), (n + 1) / 2);
  return n;
}

using TextValueStorage = StringHeapTest;

}  // namespace

TEST(CharValueStorage, HoldsOneCharacterReadableAsText) {
  CXValue v;
  v.Retype(kHostTypeInt32, 0);
  // The pattern shows how much Retype clears: byte 3 must become zero and byte 4 must still be
  // 0xAB, so clearing ends after four bytes.
  std::memset(v.Storage()->Payload(), 0xAB, 8);
  v.Retype(kHostTypeChar, 0);
  EXPECT_EQ(v.Storage()->Payload()[3], 0);
  EXPECT_EQ(v.Storage()->Payload()[4], 0xAB);
  v.SetChar(u'Z');
  EXPECT_EQ(Text(v), u"Z");
  // A character has no stored terminator, so all three sizes are the 2 bytes of its one unit,
  // unlike the wide text class, where the data size adds a terminator.
  for (auto slot : {&CXValueStorage::GetStorageSize, &CXValueStorage::GetDataSize, &CXValueStorage::GetRawSize})
    EXPECT_EQ(Size(v, slot), 2u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetTextLength), 1u);
  for (auto slot : {&CXValueStorage::GetStorage, &CXValueStorage::CopyData, &CXValueStorage::CopyRawData})
    EXPECT_EQ(Written(v, slot), 2u);

  struct Case {
    // Whatever the length of the input, one character is kept: "qr" leaves 'q'. The slots without
    // a page argument are expected to convert as Windows-1252, where byte 0x80 is the euro sign
    // U+20AC.
    int (*assign)(CXValueStorage*);
    char16_t expected;
  } cases[] = {
      {[](CXValueStorage* s) { return s->AssignAnsiZ("\xE9t\xE9"); }, u'\u00E9'},
      {[](CXValueStorage* s) { return s->AssignAnsi("\x80", 1); }, u'\u20AC'},
      {[](CXValueStorage* s) { return s->AssignAnsiCP(1251, "\xC0", 1); }, u'\u0410'},
      {[](CXValueStorage* s) { return s->AssignAnsiZCP(1251, "\xC1\xC2"); }, u'\u0411'},
      {[](CXValueStorage* s) { return s->AssignWideZ(u"qr"); }, u'q'},
      {[](CXValueStorage* s) { return s->AssignWide(u"st", 2); }, u's'},
  };
  for (const Case& c : cases) {
    // Resetting to '-' keeps the result of the case before from passing for this one.
    v.SetChar(u'-');
    c.assign(v.Storage());
    EXPECT_EQ(Text(v), std::u16string(1, c.expected));
  }
  // A lead byte of a multi-byte page does not convert on its own.
  v.SetChar(u'-');
  v.Storage()->AssignAnsiZCP(932, "\x82\xA0");
  EXPECT_EQ(Text(v), u"-");

  v.SetNullFlag(1);
  CXValue copy(v);
  EXPECT_EQ(copy.TypeWord(), 0x100 | kHostTypeChar);
  EXPECT_EQ(Text(copy), u"-");
}

TEST(WideTextValueStorage, FreshValueReadsAsTheEmptyText) {
  CXValue v;
  v.Retype(kHostTypeWideText, 0);
  // Nothing is allocated for a fresh value, yet it reads as the empty text. The data size still
  // counts 2 bytes for a terminator, and CopyData writes them, while the raw forms give 0.
  EXPECT_EQ(StoredPointer(v), nullptr);
  EXPECT_EQ(Text(v), u"");
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 2u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetRawSize), 0u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetTextLength), 0u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetStorageSize), sizeof(void*));
  EXPECT_EQ(Written(v, &CXValueStorage::CopyRawData), 0u);
  std::u16string units;
  EXPECT_EQ(Written(v, &CXValueStorage::CopyData, &units), 2u);
}

TEST(WideTextValueStorage, OwnsItsCopyAndAnswersItsSizes) {
  char16_t source[] = u"abc";
  CXValue v;
  v.SetWideText(source);
  EXPECT_NE(StoredPointer(v), source);
  source[0] = u'x';
  EXPECT_EQ(Text(v), u"abc");
  // Three units of 2 bytes make the raw size 6; the terminator brings the data size to 8.
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 8u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetRawSize), 6u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetTextLength), 3u);
  std::u16string units;
  EXPECT_EQ(Written(v, &CXValueStorage::CopyData, &units), 8u);
  EXPECT_EQ(Written(v, &CXValueStorage::CopyRawData, &units), 6u);
  EXPECT_EQ(units, u"abc");
  const char16_t* pointer = nullptr;
  EXPECT_EQ(v.Storage()->GetStorage(&pointer), 0);
  // GetStorage hands out the address the value itself holds, not a copy of the text.
  EXPECT_EQ(pointer, StoredPointer(v));

  CXValue copy(v);
  EXPECT_EQ(copy.TypeWord(), kHostTypeWideText);
  // Two values must not own the same string, or both would free it.
  EXPECT_NE(StoredPointer(copy), StoredPointer(v));
  EXPECT_EQ(Text(copy), u"abc");
}

TEST(WideTextValueStorage, AssigningSlots) {
  CXValue v;
  v.Retype(kHostTypeWideText, 0);
  // The cast gives the cases access to the wide text class and holds only while the value keeps
  // this type.
  auto* s = static_cast<CXWideTextStorage*>(v.Storage());
  struct Case {
    // The cases run in order on one value, each starting from what the last one left. With a null
    // source the last argument of AssignDataEx decides between an allocated empty text (1) and no
    // string (0). A count beyond the text stops at the terminator, so 5 units of "ab" store "ab".
    // For the ANSI forms the count is in bytes: 2 bytes of UTF-8 give the single unit U+00E9.
    void (*assign)(CXWideTextStorage*);
    const char16_t* expected;  // null: no string stored
  } cases[] = {
      {[](CXWideTextStorage* t) { t->AssignDataEx(nullptr, 5, 1); }, u""},
      {[](CXWideTextStorage* t) { t->AssignDataEx(nullptr, 5, 0); }, nullptr},
      {[](CXWideTextStorage* t) { t->AssignDataEx(u"abcdef", 3, 1); }, u"abc"},
      {[](CXWideTextStorage* t) { t->AssignDataEx(u"ab", 5, 1); }, u"ab"},
      {[](CXWideTextStorage* t) { t->AssignDataEx(u"abcdef", 4, 0); }, u"abcd"},
      {[](CXWideTextStorage* t) { t->AssignData(u"abcdef", 2); }, u"ab"},
      {[](CXWideTextStorage* t) { t->AssignData(u"", 2); }, nullptr},
      {[](CXWideTextStorage* t) { t->Assign(u"whole"); }, u"whole"},
      {[](CXWideTextStorage* t) { t->AssignWide(u"dropped length", 3); }, u"dropped length"},
      {[](CXWideTextStorage* t) { t->AssignAnsi("\xE9t\xE9", 3); }, u"\u00E9t\u00E9"},
      {[](CXWideTextStorage* t) { t->AssignAnsi("abc", 0); }, nullptr},
      {[](CXWideTextStorage* t) { t->AssignAnsiZ("z\x80"); }, u"z\u20AC"},
      {[](CXWideTextStorage* t) { t->AssignAnsiZ(nullptr); }, nullptr},
      {[](CXWideTextStorage* t) { t->AssignAnsiZCP(1251, "\xC0\xC1"); }, u"\u0410\u0411"},
      {[](CXWideTextStorage* t) { t->AssignAnsiCP(65001, "\xC3\xA9x", 2); }, u"\u00E9"},
      {[](CXWideTextStorage* t) { t->FreeText(); t->AssignWideN(u"abc", 2); }, u"ab"},
      {[](CXWideTextStorage* t) { t->FreeText(); t->AssignWideDup(u""); }, nullptr},
      {[](CXWideTextStorage* t) { t->FreeText(); t->AssignWideDup(u"dup"); }, u"dup"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i++);
    c.assign(s);
    // Text(v) would show an empty text for a null pointer too, so the payload is compared instead.
    if (c.expected == nullptr) {
      EXPECT_EQ(StoredPointer(v), nullptr);
    } else {
      ASSERT_NE(StoredPointer(v), nullptr);
      EXPECT_EQ(Text(v), c.expected);
    }
  }
}

TEST(WideTextValueStorage, SlotsAboveTheBaseTableByNumber) {
  CXValue v;
  v.SetWideText(u"seed");
  // Reads the virtual table from the object's first word and calls slots by index with the object
  // as first argument. This pins the table order: 26 duplicates with a count, 27 duplicates a
  // whole text and 28 frees. Adding or moving a virtual method breaks it.
  void** table = *reinterpret_cast<void***>(v.Storage());
  using FreeSlot = int (*)(CXValueStorage*);
  using DupSlot = int (*)(CXValueStorage*, const char16_t*);
  using DupNSlot = int (*)(CXValueStorage*, const char16_t*, uint32_t);
  reinterpret_cast<FreeSlot>(table[28])(v.Storage());
  EXPECT_EQ(StoredPointer(v), nullptr);
  reinterpret_cast<DupNSlot>(table[26])(v.Storage(), u"abcdef", 3);
  EXPECT_EQ(Text(v), u"abc");
  reinterpret_cast<FreeSlot>(table[28])(v.Storage());
  reinterpret_cast<DupSlot>(table[27])(v.Storage(), u"xyz");
  EXPECT_EQ(Text(v), u"xyz");
}

TEST(WideTextValueStorage, TakingItsOwnTextKeepsIt) {
  CXValue v;
  v.SetWideText(u"mine");
  // With the flag set the type word differs from the plain code, so Retype cannot take its path
  // for an equal word, which leaves the storage alone.
  v.SetNullFlag(1);
  v.SetWideText(StoredPointer(v));  // the flags make Retype free the string first
  EXPECT_EQ(v.TypeWord(), kHostTypeWideText);
  EXPECT_EQ(Text(v), u"mine");
  // The source lies one unit inside the string about to be replaced, so it must be copied before
  // the old string is freed: "mine" becomes "ine", then two units of that give "in".
  v.SetNative(StoredPointer(v) + 1);
  EXPECT_EQ(Text(v), u"ine");
  v.Storage()->AssignData(StoredPointer(v), 2);
  EXPECT_EQ(Text(v), u"in");
  v.Storage()->CopyTo(&v);
  EXPECT_EQ(Text(v), u"in");
}

TEST(WideTextValueStorage, AnsiTextInItsOwnStringIsReadFirst) {
  // Units 0x6261 0x0063 are the bytes "abc" and a zero.
  const char16_t units[] = {0x6261, 0x0063, 0};
  CXValue v;
  v.SetWideText(units);
  const char* bytes = reinterpret_cast<const char*>(StoredPointer(v));
  EXPECT_EQ(v.Storage()->AssignAnsiCP(1252, bytes, 3), 0);
  EXPECT_EQ(Text(v), u"abc");
  // The string now holds the units of "abc", in bytes 61 00 62 00 63 00. Offset 2 therefore starts
  // at 'b' and ends at its zero high byte.
  EXPECT_EQ(v.Storage()->AssignAnsiZ(reinterpret_cast<const char*>(StoredPointer(v)) + 2), 0);
  EXPECT_EQ(Text(v), u"b");
}

TEST_F(TextValueStorage, StringValuesShareTheHandle) {
  CXString text(u"hello");
  {
    CXValue v;
    v.SetString(&text);
    EXPECT_EQ(text.RefCount(), 2);
    // The payload holds the address of the characters, the same one Data() answers; no text is
    // copied.
    EXPECT_EQ(StoredPointer(v), text.Data());
    CXValue copy(v);
    EXPECT_EQ(copy.TypeWord(), kHostTypeString);
    EXPECT_EQ(text.RefCount(), 3);

    CXValue second;
    second.SetStringType16(&text);
    CXValue copy16(second);
    EXPECT_EQ(copy16.TypeWord(), kHostTypeStringSecond);
    EXPECT_EQ(StoredPointer(copy16), text.Data());
    EXPECT_EQ(text.RefCount(), 5);
    // Only the whole type word 16 copies as 16; with a flag it copies as 19.
    copy16.SetFlag400(1);
    CXValue copy19(copy16);
    EXPECT_EQ(copy19.TypeWord(), 0x400 | kHostTypeString);

    CXString out;
    EXPECT_EQ(v.Storage()->GetStorage(&out), 0);
    EXPECT_EQ(out.Data(), text.Data());
    // The holders are text, v, copy, second, copy16, copy19 and out. GetStorage into a CXString
    // thus adds a reference of its own.
    EXPECT_EQ(text.RefCount(), 7);
  }
  // The six holders of the inner scope are gone and each gave back one reference.
  EXPECT_EQ(text.RefCount(), 1);
}

TEST_F(TextValueStorage, StringSlotsAnswerWithinTheirSizes) {
  CXValue v;
  v.Retype(kHostTypeString, 0);
  EXPECT_EQ(Text(v), u"");
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 2u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetRawSize), 0u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetTextLength), 0u);
  EXPECT_EQ(Written(v, &CXValueStorage::CopyRawData), 0u);

  EXPECT_EQ(v.Storage()->AssignAnsiZ("abc"), 0);
  EXPECT_EQ(Text(v), u"abc");
  EXPECT_EQ(StringBlockOf(StoredPointer(v))->length, 3u);
  // The block's flags record that its text came from an ANSI source.
  EXPECT_EQ(StringBlockOf(StoredPointer(v))->flags & kStringOriginMask, kOriginAnsi);
  std::u16string units;
  EXPECT_EQ(Written(v, &CXValueStorage::CopyRawData, &units), 6u);
  EXPECT_EQ(units, u"abc");

  // A zero unit inside the text: the length slot stops there, the sizes
  // follow the handle's length.
  EXPECT_EQ(v.Storage()->AssignData(u"ab\0cd", 5), 0);
  // All five units are stored: raw size 5 * 2 = 10, data size 12 with the terminator, but the text
  // length ends at the inner zero after 2.
  EXPECT_EQ(Size(v, &CXValueStorage::GetTextLength), 2u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetDataSize), 12u);
  EXPECT_EQ(Size(v, &CXValueStorage::GetRawSize), 10u);

  EXPECT_EQ(v.Storage()->AssignAnsiZCP(1251, "\xC0"), 0);
  EXPECT_EQ(Text(v), u"\u0410");
  EXPECT_EQ(v.Storage()->AssignAnsi("\xE9\xE8", 2), 0);
  EXPECT_EQ(Text(v), u"\u00E9\u00E8");
  EXPECT_EQ(v.Storage()->AssignAnsiCP(65001, "\xFF", 1), 0);  // replaced, not refused
  EXPECT_EQ(v.Storage()->AssignAnsiZ(nullptr), 0);
  // A null source drops the handle and leaves a null pointer, not an empty block.
  EXPECT_EQ(StoredPointer(v), nullptr);
}

TEST_F(TextValueStorage, StringValueTakingItsOwnHandleKeepsIt) {
  CXValue v;
  CXString text(u"kept");
  v.SetString(&text);
  // Giving up this reference leaves v as the sole holder, so releasing its handle too early would
  // destroy the text while it is being assigned.
  text = CXString();
  v.SetNullFlag(1);
  // A CXString is a single pointer in memory, so the payload can be passed as one.
  v.SetString(reinterpret_cast<const CXString*>(v.Storage()->Payload()));
  EXPECT_EQ(v.TypeWord(), kHostTypeString);
  EXPECT_EQ(Text(v), u"kept");
  // A count of 1 shows that the new reference was taken and the old one released, with none left
  // over.
  EXPECT_EQ(StringBlockOf(StoredPointer(v))->refCount, 1);
  v.SetNative(v.Storage()->Payload());
  EXPECT_EQ(Text(v), u"kept");
  EXPECT_EQ(StringBlockOf(StoredPointer(v))->refCount, 1);
}
