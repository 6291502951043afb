// The error object: raising by identifier and by message number, traces,
// system errors, information items, nested errors, copies and moves, and its
// slots called by number as the host calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/error.h"
#include "framework/ref_counted.h"
#include "platform/core.h"
#include "support/text_support.h"

namespace {

// An error held by one reference, released at the end of the test.
class ErrorRef {
 public:
  // A new error starts without a reference, so this AddRef brings the count to one and the Release
  // in the destructor is what deletes the object.
  ErrorRef() : m_error(new CXError) { m_error->AddRef(); }
  ~ErrorRef() { m_error->Release(); }
  // Not copyable: a second holder would release the same single reference again.
  ErrorRef(const ErrorRef&) = delete;
  ErrorRef& operator=(const ErrorRef&) = delete;
  CXError* operator->() const { return m_error; }
  CXError& operator*() const { return *m_error; }
  CXError* get() const { return m_error; }

 private:
  CXError* m_error;
};

std::vector<DWORD> Numbers(const CXError& e) {
  std::vector<DWORD> out;
  for (int i = 0; i < e.GetMessageNumberCount(); ++i) out.push_back(e.GetMessageNumber(i));
  return out;
}

std::u16string ItemText(const CXError& e, LONG kind) {
  const ErrorInfoItem* item = e.FindInfoItem(kind);
  return item ? Text(reinterpret_cast<const WCHAR*>(item->value)) : u"<none>";
}

// A shared object that counts its destructions.
class Counted : public CXRefCounted {
 public:
  static int destroyed;
  void DeletingDestructor(unsigned flags) override {
    // Counts first and then passes the flags on, since the base class does the actual destruction
    // and freeing.
    ++destroyed;
    CXRefCounted::DeletingDestructor(flags);
  }
};
int Counted::destroyed = 0;

// The texts that messages 28002 and 28003 give for a.txt. U16 is used where the text has accented
// letters.
const std::u16string kOpenText = U16("Impossible d'ouvrir ou de créer le fichier <a.txt>.");
const std::u16string kReadText = u"Impossible de lire le fichier <a.txt>.";

TEST(Error, NewErrorIsEmptyAndNamesItsModule) {
  ErrorRef e;
  EXPECT_EQ(e->RefCount(), 1);
  EXPECT_EQ(e->GetLevel(), 1);
  EXPECT_EQ(e->GetIdentifier(), 0u);
  EXPECT_EQ(Text(e->GetMessage()), u"");
  EXPECT_EQ(Text(e->GetModuleName()), u"");
  // The owner module is known from construction, while the module name stays empty until a message
  // or an error is set.
  EXPECT_EQ(Text(e->GetOwnerModuleName()), u"QUILLXML.DLL");
  EXPECT_EQ(e->GetNestedCount(), 0);
}

TEST(Error, RaisingByIdentifierFillsTheTableRow) {
  ErrorRef e;
  // The identifier selects a table row that supplies the level, the code and the message number;
  // the remaining argument is inserted into the message text.
  e->SetError(40001, u"a");
  EXPECT_EQ(e->GetLevel(), 3);
  EXPECT_EQ(e->GetIdentifier(), 40001u);
  EXPECT_EQ(e->GetCode(), 1u);
  EXPECT_EQ(Numbers(*e), std::vector<DWORD>{3133});
  EXPECT_EQ(Text(e->GetMessage()), U16("Le document XML \"a\" existe déjà."));
  EXPECT_EQ(Text(e->GetModuleName()), u"QUILLXML.DLL");
  EXPECT_EQ(Text(e->GetVersion()), u"7.5.2 (test)");
  EXPECT_EQ(Text(e->GetTrace()), u"");

  // Raising again starts from a reset error.
  e->SetError(40016, -4);
  EXPECT_EQ(e->GetLevel(), 2);
  // The code and the number left by 40001 are gone, so nothing of the earlier error mixes with the
  // new one.
  EXPECT_EQ(e->GetCode(), 0u);
  EXPECT_EQ(Numbers(*e), std::vector<DWORD>{5246});
  EXPECT_EQ(Text(e->GetMessage()), U16("La valeur -4 du filtre est invalide.\nLa valeur d'un filtre dans une "
                                       "requête XPath doit être supérieur ou égale à 1."));
}

TEST(Error, IdentifiersAndMessagesThatCannotBeFoundLeaveATrace) {
  struct Case {
    DWORD identifier;
    // Raising still sets a level when a lookup fails, so the error does not look empty. An unknown
    // identifier is kept as 0, whereas a known one stays and its message number is listed even
    // though no text was found for it.
    LONG level;
    DWORD identifier_kept;
    std::vector<DWORD> numbers;
    std::u16string trace_start;
  };
  const Case cases[] = {
      {40099, 3, 0, {}, U16("##(CXError)-Pas de définition d'erreur dans gstErrorDef pour l'identifiant <40099>##")},
      {40091, 3, 40091, {4242}, U16("##(CXError)-Ressource <4242> non chargée##")},
      // Number 0 names the start marker, whose text is not a message.
      {40092, 2, 40092, {0}, U16("##(CXError)-Ressource <0> non chargée##")},
      {40090, 3, 40090, {28102}, u"##(CXError)-Ressource <28102> vide. LastError = <"},
  };
  for (const Case& c : cases) {
    ErrorRef e;
    e->SetError(c.identifier, u"a");
    EXPECT_EQ(e->GetLevel(), c.level) << c.identifier;
    EXPECT_EQ(e->GetIdentifier(), c.identifier_kept) << c.identifier;
    EXPECT_EQ(Numbers(*e), c.numbers) << c.identifier;
    EXPECT_EQ(Text(e->GetMessage()), u"") << c.identifier;
    // Compared by its beginning, because the last row's trace goes on with a system error value
    // that the test does not fix.
    EXPECT_EQ(Text(e->GetTrace()).substr(0, c.trace_start.size()), c.trace_start) << c.identifier;
    EXPECT_EQ(Text(e->GetModuleName()), u"QUILLXML.DLL");
  }
}

TEST(Error, MessagesByNumberGoInFrontOrAtTheEnd) {
  ErrorRef e;
  // The message added last ends up first, so the list reads 28002, 28003 and the texts follow the
  // same order, joined by a line break.
  e->PrependMessage(28003, u"a.txt");
  e->PrependMessage(28002, u"a.txt");
  EXPECT_EQ(Numbers(*e), (std::vector<DWORD>{28002, 28003}));
  EXPECT_EQ(Text(e->GetMessage()), kOpenText + u"\r\n" + kReadText);
  EXPECT_EQ(Text(e->GetModuleName()), u"QUILLXML.DLL");
  EXPECT_EQ(e->GetLevel(), 1);  // adding messages does not raise

  ErrorRef f;
  f->AppendMessage(28003, u"a.txt");
  // No text can be loaded for 3136. Its number is still listed, the failure goes to the trace, and
  // the message gets no empty line between its neighbours.
  f->AppendMessage(3136);
  f->AppendMessage(28002, u"a.txt");
  EXPECT_EQ(Numbers(*f), (std::vector<DWORD>{28003, 3136, 28002}));
  EXPECT_EQ(Text(f->GetMessage()), kReadText + u"\r\n" + kOpenText);
  EXPECT_EQ(Text(f->GetTrace()), U16("##(CXError)-Ressource <3136> non chargée##"));
}

TEST(Error, ModuleInfoIsSetWhenEmptyOrForced) {
  ErrorRef e;
  CXError& error = *e;
  // A name set by hand counts as filled in, so adding a message leaves both it and the still empty
  // version alone. Passing 1 to SetModuleInfo overwrites them regardless.
  error.SetText(error.TextField(ErrorTextField::kModuleName), u"OTHER.DLL");
  e->PrependMessage(28003, u"a.txt");
  EXPECT_EQ(Text(e->GetModuleName()), u"OTHER.DLL");
  EXPECT_EQ(Text(e->GetVersion()), u"");
  e->SetModuleInfo(1);
  EXPECT_EQ(Text(e->GetModuleName()), u"QUILLXML.DLL");
  EXPECT_EQ(Text(e->GetVersion()), u"7.5.2 (test)");
}

TEST(Error, TraceLinesAndPatternsThatCannotBeFormatted) {
  ErrorRef e;
  const char16_t* pattern = u"##(Test)-<%1!u!> <%2!s!>##";
  // The pattern needs a second argument that is not passed. Instead of the formatted line, the
  // trace then receives the pattern itself, so the information is not lost.
  e->AddTrace(pattern, 5u);
  EXPECT_EQ(Text(e->GetTrace()), U16("\r\n##(CXError)-Message non formaté : <##(Test)-<%1!u!> <%2!s!>##>##"));
  e->AddTrace(u"##(Test)-Handle=<%1!u!>##", 17u);
  EXPECT_EQ(Text(e->GetTrace()), U16("\r\n##(CXError)-Message non formaté : <##(Test)-<%1!u!> <%2!s!>##>##"
                                     "\r\n##(Test)-Handle=<17>##"));
  ErrorRef f;
  // Lines that can be formatted are separated by a line break, with none before the first one.
  f->AddTrace(u"first <%1!d!>", -1);
  f->AddTrace(u"second <%1>", u"x");
  EXPECT_EQ(Text(f->GetTrace()), u"first <-1>\r\nsecond <x>");
}

TEST(Error, SystemErrorTakesThePlatformsText) {
  ErrorRef e;
  e->SetSystemError(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(e->GetSystemCode(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // Checked only for being non-empty, since the wording depends on the platform and its language.
  EXPECT_NE(Text(e->GetSystemText()), u"");
  // Code 0 clears the stored code and its text together.
  e->SetSystemError(0);
  EXPECT_EQ(e->GetSystemCode(), 0u);
  EXPECT_EQ(Text(e->GetSystemText()), u"");
}

TEST(Error, SetLevelOneEmptiesOtherLevelsAreStored) {
  ErrorRef e;
  e->SetError(40001, u"a");
  e->SetInfoItem(kInfoFileName, u"a.txt");
  e->AddTrace(u"trace");
  e->SetSystemError(ERROR_ACCESS_DENIED);
  // A level other than 1 is simply stored, and the identifier and message stay.
  e->SetLevel(2);
  EXPECT_EQ(e->GetLevel(), 2);
  EXPECT_EQ(e->GetIdentifier(), 40001u);
  EXPECT_EQ(Text(e->GetMessage()), U16("Le document XML \"a\" existe déjà."));
  // Level 1 means no error, so setting it empties the texts, numbers, codes and items as well.
  e->SetLevel(1);
  EXPECT_EQ(e->GetLevel(), 1);
  EXPECT_EQ(e->GetIdentifier(), 0u);
  EXPECT_EQ(e->GetCode(), 0u);
  EXPECT_EQ(e->GetSystemCode(), 0u);
  EXPECT_EQ(Text(e->GetMessage()), u"");
  EXPECT_EQ(Text(e->GetTrace()), u"");
  EXPECT_EQ(Text(e->GetModuleName()), u"");
  EXPECT_EQ(Text(e->GetSystemText()), u"");
  EXPECT_EQ(e->GetMessageNumberCount(), 0);
  EXPECT_EQ(e->GetInfoItemCount(), 0);
  // The owner module survives, because it tells which module the object belongs to and not what
  // went wrong.
  EXPECT_EQ(Text(e->GetOwnerModuleName()), u"QUILLXML.DLL");
}

TEST(Error, InfoItemsAreReplacedByKind) {
  ErrorRef e;
  EXPECT_NE(e->SetInfoItem(1, u"first.txt"), 0);
  EXPECT_NE(e->SetInfoItem(1, u"second.txt"), 0);
  // A null value and kinds outside the range, here 0 and 40, are refused with 0. The count of one
  // below shows that a refusal neither adds an item nor removes the one already there.
  EXPECT_EQ(e->SetInfoItem(1, nullptr), 0);
  EXPECT_EQ(e->SetInfoItem(40, u"x"), 0);
  EXPECT_EQ(e->SetInfoItem(0, u"x"), 0);
  EXPECT_EQ(e->GetInfoItemCount(), 1);
  EXPECT_EQ(ItemText(*e, 1), u"second.txt");

  // An item set again from its own text keeps that text.
  const auto* own = reinterpret_cast<const WCHAR*>(e->FindInfoItem(1)->value);
  EXPECT_NE(e->SetInfoItem(1, own), 0);
  EXPECT_EQ(ItemText(*e, 1), u"second.txt");

  // How the pointer is used depends on the kind: two words are copied into value and extra, kind
  // 15 reads one word, and an address is stored as the pointer itself without being followed.
  const DWORD words[2] = {7, 9};
  const DWORD word = 42;
  int address = 0;
  EXPECT_NE(e->SetInfoItem(kInfoTwoWords, words), 0);
  EXPECT_NE(e->SetInfoItem(15, &word), 0);
  EXPECT_NE(e->SetInfoItem(kInfoAddress, &address), 0);
  EXPECT_NE(e->SetInfoItem(31, u"last kind"), 0);
  // Kind 1 counts once although it was set several times; the other four kinds add one each.
  ASSERT_EQ(e->GetInfoItemCount(), 5);
  EXPECT_EQ(e->FindInfoItem(kInfoTwoWords)->value, 7u);
  EXPECT_EQ(e->FindInfoItem(kInfoTwoWords)->extra, 9u);
  EXPECT_EQ(e->FindInfoItem(15)->value, 42u);
  EXPECT_EQ(e->FindInfoItem(kInfoAddress)->value, reinterpret_cast<uintptr_t>(&address));
  EXPECT_EQ(ItemText(*e, 31), u"last kind");
  // Replacing an item keeps its place, so the first kind set is still at index 0.
  EXPECT_EQ(e->GetInfoItem(0)->kind, 1);
  EXPECT_EQ(e->GetInfoItem(5), nullptr);
}

TEST(Error, ObjectItemsHoldOneReference) {
  // The counter is static and outlives a test, so it starts from zero here.
  Counted::destroyed = 0;
  auto* first = new Counted;
  auto* second = new Counted;
  // The test holds its own reference to both objects, which makes the error's share visible as the
  // second one.
  first->AddRef();
  second->AddRef();
  {
    ErrorRef e;
    EXPECT_NE(e->SetInfoItem(kInfoObject, first), 0);
    EXPECT_EQ(first->RefCount(), 2);
    // The same object again: still one reference, and never released first.
    first->Release();
    EXPECT_EQ(first->RefCount(), 1);
    // The error now has the last reference. Releasing the old item before taking the new one would
    // bring the count to 0 and destroy the object while it is being stored.
    EXPECT_NE(e->SetInfoItem(kInfoObject, first), 0);
    EXPECT_EQ(first->RefCount(), 1);
    EXPECT_EQ(Counted::destroyed, 0);
    // Another object replaces it and the first one goes.
    EXPECT_NE(e->SetInfoItem(kInfoObject, second), 0);
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(second->RefCount(), 2);
  }
  // The error went out of scope and gave back its reference, leaving the one held by the test.
  EXPECT_EQ(second->RefCount(), 1);
  second->Release();
  EXPECT_EQ(Counted::destroyed, 2);
}

TEST(Error, ObjectItemsAreNotCarriedIntoAnotherModulesError) {
  auto* object = new Counted;
  object->AddRef();
  ErrorRef source;
  source->SetError(40002);
  source->SetInfoItem(kInfoObject, object);
  source->SetInfoItem(kInfoFileName, u"a.txt");

  ErrorRef same;
  same->CopyFrom(*source);
  // The three references are the test's own, the source's item and the copied item.
  EXPECT_EQ(object->RefCount(), 3);
  EXPECT_NE(same->FindInfoItem(kInfoObject), nullptr);

  ErrorRef other;
  CXError& o = *other;
  // Renaming the owner makes this error look as if it belonged to another module, which is what
  // the copy and the move compare.
  o.SetText(o.TextField(ErrorTextField::kOwnerModule), u"QUILLGRF.DLL");
  other->CopyFrom(*source);
  EXPECT_EQ(other->FindInfoItem(kInfoObject), nullptr);
  EXPECT_EQ(ItemText(*other, kInfoFileName), u"a.txt");
  // The skipped item must not leave an extra reference behind; the file name, being text, was
  // carried over.
  EXPECT_EQ(object->RefCount(), 3);

  // A move into the other module's error does not take the item either; the
  // reference it held is given back.
  other->MoveFrom(*source);
  EXPECT_EQ(other->FindInfoItem(kInfoObject), nullptr);
  EXPECT_EQ(ItemText(*other, kInfoFileName), u"a.txt");
  EXPECT_EQ(source->GetInfoItemCount(), 0);
  // The source gave up its item in the move, so the test and the error named same hold the
  // remaining two.
  EXPECT_EQ(object->RefCount(), 2);
  same->Reset();
  EXPECT_EQ(object->RefCount(), 1);
  object->Release();
}

TEST(Error, CopyAndMoveCarryEveryField) {
  ErrorRef source;
  source->SetError(40001, u"a");
  source->AddTrace(u"trace");
  source->SetSystemError(ERROR_ACCESS_DENIED);
  source->SetInfoItem(kInfoFileName, u"a.txt");
  CXError& s = *source;
  // These three fields are filled through TextField so that the copy and the move are checked on
  // them as well.
  s.SetText(s.TextField(ErrorTextField::kText24), u"t24");
  s.SetText(s.TextField(ErrorTextField::kText108), u"t108");
  s.SetText(s.TextField(ErrorTextField::kText120), u"t120");
  ErrorRef inner;
  inner->SetError(40002);
  // The 0 asks for a copy of the inner error and the 1 keeps its message out of the outer one, so
  // the outer message stays as raised.
  source->AddNested(inner.get(), 0, 1);

  ErrorRef copy;
  copy->SetError(40016, 1);  // replaced entirely
  ErrorRef stale;
  // A nested error already present in the target; the count of one below shows that copying
  // replaces the list and does not append to it.
  copy->AddNested(stale.get(), 0, 1);
  copy->CopyFrom(*source);
  // The source goes through the same checks, which proves that copying leaves it intact.
  for (CXError* e : {source.get(), copy.get()}) {
    EXPECT_EQ(e->GetLevel(), 3);
    EXPECT_EQ(e->GetIdentifier(), 40001u);
    EXPECT_EQ(e->GetCode(), 1u);
    EXPECT_EQ(Numbers(*e), std::vector<DWORD>{3133});
    EXPECT_EQ(Text(e->GetMessage()), U16("Le document XML \"a\" existe déjà."));
    EXPECT_EQ(Text(e->GetTrace()), u"trace");
    EXPECT_EQ(e->GetSystemCode(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ItemText(*e, kInfoFileName), u"a.txt");
    EXPECT_EQ(Text(*e->TextField(ErrorTextField::kText24)), u"t24");
    EXPECT_EQ(Text(*e->TextField(ErrorTextField::kText108)), u"t108");
    EXPECT_EQ(Text(*e->TextField(ErrorTextField::kText120)), u"t120");
    ASSERT_EQ(e->GetNestedCount(), 1);
    EXPECT_EQ(e->GetNested(0)->GetIdentifier(), 40002u);
  }
  // Different pointers for the nested error and the message mean a deep copy: either error can be
  // changed or released without touching the other.
  EXPECT_NE(copy->GetNested(0), source->GetNested(0));
  EXPECT_NE(copy->GetMessage(), source->GetMessage());

  ErrorRef moved;
  // Remembered before the move, so the test can tell that the target received the same memory.
  const WCHAR* message = source->GetMessage();
  moved->MoveFrom(*source);
  EXPECT_EQ(moved->GetMessage(), message);  // taken over, not copied
  EXPECT_EQ(moved->GetIdentifier(), 40001u);
  EXPECT_EQ(moved->GetNestedCount(), 1);
  EXPECT_EQ(ItemText(*moved, kInfoFileName), u"a.txt");
  // After the move the source is an ordinary empty error again, at level 1 and without nested
  // errors.
  EXPECT_EQ(source->GetLevel(), 1);
  EXPECT_EQ(source->GetIdentifier(), 0u);
  EXPECT_EQ(Text(source->GetMessage()), u"");
  EXPECT_EQ(source->GetMessageNumberCount(), 0);
  EXPECT_EQ(source->GetInfoItemCount(), 0);
  EXPECT_EQ(source->GetNestedCount(), 0);
}

TEST(Error, NestedErrorsAreCopiesAndTheFirstAddsItsMessage) {
  ErrorRef outer;
  outer->SetError(40001, u"a");
  ErrorRef first;
  first->PrependMessage(28003, u"a.txt");
  ErrorRef second;
  second->PrependMessage(28002, u"a.txt");

  // With both options at 0 the error is copied and, being the first nested one, adds its message
  // to the outer text. The second one is stored in the same way but adds nothing.
  EXPECT_EQ(outer->AddNested(first.get(), 0, 0), 1);
  EXPECT_EQ(outer->AddNested(second.get(), 0, 0), 1);
  EXPECT_EQ(outer->GetNestedCount(), 2);
  EXPECT_EQ(Text(outer->GetMessage()), U16("Le document XML \"a\" existe déjà.\r\n") + kReadText);
  EXPECT_NE(outer->GetNested(0), first.get());
  EXPECT_EQ(Text(outer->GetNested(1)->GetMessage()), kOpenText);
  // Indexes outside the list, negative ones included, give null.
  EXPECT_EQ(outer->GetNested(2), nullptr);
  EXPECT_EQ(outer->GetNested(-1), nullptr);
  EXPECT_EQ(first->GetLevel(), 1);
  EXPECT_EQ(Text(first->GetMessage()), kReadText);  // copied, not moved

  ErrorRef quiet;
  quiet->SetError(40002);
  // The first 1 moves the nested error, which empties second; the other 1 keeps its message out
  // even though it is the first nested one.
  EXPECT_EQ(quiet->AddNested(second.get(), 1, 1), 1);
  EXPECT_EQ(Text(quiet->GetMessage()), u"Le document n'est pas au format XML.");
  EXPECT_EQ(Text(second->GetMessage()), u"");  // moved
  EXPECT_EQ(Text(quiet->GetNested(0)->GetMessage()), kOpenText);

  // An error cannot be nested in itself, and a null pointer is refused too; both answer 0 and
  // leave the list unchanged.
  EXPECT_EQ(quiet->AddNested(quiet.get(), 0, 0), 0);
  EXPECT_EQ(quiet->AddNested(nullptr, 0, 0), 0);
  EXPECT_EQ(quiet->GetNestedCount(), 1);
  quiet->FreeNested();
  EXPECT_EQ(quiet->GetNestedCount(), 0);
}

TEST(Error, TextSlotsKeepTheFieldSound) {
  ErrorRef e;
  CXError& error = *e;
  // This is the address of the field, not of the text. It stays valid while the text calls put a
  // new pointer into the field.
  WCHAR** field = error.TextField(ErrorTextField::kText24);
  EXPECT_EQ(error.AppendText(field, u"abc"), *field);
  EXPECT_EQ(Text(*field), u"abc");
  // Appending or setting the field's own text, or a part of it.
  error.AppendText(field, *field);
  EXPECT_EQ(Text(*field), u"abcabc");
  // Position 4 of "abcabc" is "bc", so the source lies inside the text being extended. It has to
  // be read correctly even if the text moves to a larger block.
  error.AppendText(field, *field + 4);
  EXPECT_EQ(Text(*field), u"abcabcbc");
  const WCHAR* before = *field;
  // Setting a field to its own text changes nothing, and the same pointer comes back.
  EXPECT_EQ(error.SetText(field, *field), before);
  EXPECT_EQ(Text(*field), u"abcabcbc");
  // Position 6 of "abcabcbc" is the final "bc"; the source is again part of the text it replaces.
  error.SetText(field, *field + 6);
  EXPECT_EQ(Text(*field), u"bc");
  // Sizes out of bounds are refused and leave the text.
  EXPECT_EQ(error.ResizeText(field, -1), nullptr);
  EXPECT_EQ(error.ResizeText(field, 0x7fffff00), nullptr);
  EXPECT_EQ(Text(*field), u"bc");
  // The size counts characters without the terminator: 1 keeps "b" and ends the text after it.
  WCHAR* resized = error.ResizeText(field, 1);
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(Text(*field), u"b");
  error.FreeText(field);
  EXPECT_EQ(*field, nullptr);
  // Without a field to store into, the text calls answer null.
  EXPECT_EQ(error.DupText(nullptr, u"x"), nullptr);
  EXPECT_EQ(error.SetText(nullptr, u"x"), nullptr);
}

TEST(Error, SlotsByNumberAsTheHostCallsThem) {
  using DeletingDestructor = void (*)(CXError*, unsigned);
  using Release = int32_t (*)(CXError*);
  using DupText = WCHAR* (*)(CXError*, WCHAR**, const WCHAR*);
  using ResizeText = WCHAR* (*)(CXError*, WCHAR**, int);
  using SetText = WCHAR* (*)(CXError*, WCHAR**, const WCHAR*);
  using AppendText = WCHAR* (*)(CXError*, WCHAR**, const WCHAR*);
  using FreeText = void (*)(CXError*, WCHAR**);
  using AddNested = int (*)(CXError*, CXError*, int, int);
  using FreeNested = void (*)(CXError*);

  auto* e = new CXError;
  // Two references are taken so that the Release slot further down can drop one and answer 1 while
  // the object lives on.
  e->AddRef();
  e->AddRef();
  // The object begins with a pointer to its table of slots. Calling an entry as a plain function
  // with the object as first argument fixes the slot order, so reordering the virtual methods
  // would break these calls.
  void** table = *reinterpret_cast<void***>(e);
  WCHAR** trace = e->TextField(ErrorTextField::kTrace);

  WCHAR* dup = reinterpret_cast<DupText>(table[2])(e, trace, u"host");
  ASSERT_NE(dup, nullptr);
  EXPECT_EQ(*trace, dup);
  EXPECT_EQ(Text(e->GetTrace()), u"host");
  // Growing the field to 10 characters keeps the text already in it.
  WCHAR* resized = reinterpret_cast<ResizeText>(table[3])(e, trace, 10);
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(Text(e->GetTrace()), u"host");
  reinterpret_cast<SetText>(table[4])(e, trace, u"line");
  reinterpret_cast<AppendText>(table[5])(e, trace, u" two");
  EXPECT_EQ(Text(e->GetTrace()), u"line two");
  reinterpret_cast<FreeText>(table[6])(e, trace);
  EXPECT_EQ(*trace, nullptr);

  ErrorRef other;
  other->SetError(40002);
  // Slot 7 must act like AddNested called by name: the first nested error also brings its message
  // along.
  EXPECT_EQ(reinterpret_cast<AddNested>(table[7])(e, other.get(), 0, 0), 1);
  EXPECT_EQ(e->GetNestedCount(), 1);
  EXPECT_EQ(Text(e->GetMessage()), u"Le document n'est pas au format XML.");
  reinterpret_cast<FreeNested>(table[8])(e);
  EXPECT_EQ(e->GetNestedCount(), 0);

  EXPECT_EQ(reinterpret_cast<Release>(table[1])(e), 1);
  // Gives the error an item with its own text, so the destruction that follows has something to
  // release.
  e->SetInfoItem(kInfoFileName, u"a.txt");
  reinterpret_cast<DeletingDestructor>(table[0])(e, 1);  // frees it, with its texts
}

}  // namespace
