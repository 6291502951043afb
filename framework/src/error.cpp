// The error object.
#include "framework/error.h"
#include "framework/allocation_failures.h"
#include "framework/memory.h"
#include "framework/string_block.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "framework/ref_holder.h"
#include "framework/wide_string.h"
#include "framework/wide_text.h"
#include "platform/core.h"
#include "platform/text.h"

#if UINTPTR_MAX == 0xFFFFFFFF
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// Fixes the 32-bit layout at compile time: adding, removing or reordering a field so that an
// offset moves fails the build. The two arrays take 28 bytes apiece (44 to 72, 72 to 100), so a
// change in the array class shows up here as well.
struct CXErrorLayout {
  static_assert(sizeof(CXError) == 132);
  static_assert(offsetof(CXError, m_level) == 8);
  static_assert(offsetof(CXError, m_identifier) == 12);
  static_assert(offsetof(CXError, m_message) == 16);
  static_assert(offsetof(CXError, m_trace) == 20);
  static_assert(offsetof(CXError, m_text24) == 24);
  static_assert(offsetof(CXError, m_moduleName) == 28);
  static_assert(offsetof(CXError, m_version) == 32);
  static_assert(offsetof(CXError, m_byte36) == 36);
  static_assert(offsetof(CXError, m_code) == 40);
  static_assert(offsetof(CXError, m_messageNumbers) == 44);
  static_assert(offsetof(CXError, m_infoItems) == 72);
  static_assert(offsetof(CXError, m_systemCode) == 100);
  static_assert(offsetof(CXError, m_systemText) == 104);
  static_assert(offsetof(CXError, m_text108) == 108);
  static_assert(offsetof(CXError, m_word112) == 112);
  static_assert(offsetof(CXError, m_word114) == 114);
  static_assert(offsetof(CXError, m_nested) == 116);
  static_assert(offsetof(CXError, m_text120) == 120);
  static_assert(offsetof(CXError, m_ownerModule) == 124);
  static_assert(offsetof(CXError, m_word128) == 128);
};
#pragma GCC diagnostic pop
#endif

namespace {

// Texts of this many characters or more are refused.
constexpr size_t kMaxTextLength = 0x7fffff00;
constexpr int kNestedGrowStep = 10;
const WCHAR kLineBreak[] = u"\r\n";

const WCHAR kTraceNoDefinition[] =
    u"##(CXError)-Pas de d\u00e9finition d'erreur dans gstErrorDef pour l'identifiant <%1!u!>##";
const WCHAR kTraceNotLoaded[] = u"##(CXError)-Ressource <%1!u!> non charg\u00e9e##";
const WCHAR kTraceEmpty[] = u"##(CXError)-Ressource <%1!u!> vide. LastError = <%2!u!>##";
const WCHAR kTraceNotFormatted[] = u"##(CXError)-Message non format\u00e9 : <";
const WCHAR kTraceNotFormattedEnd[] = u">##";

bool IsEmptyText(const WCHAR* text) { return !text || !*text; }

// The text's length, or kMaxTextLength when it reaches the limit.
size_t LengthOf(const WCHAR* text) { return text ? WideLengthBounded(text, kMaxTextLength) : 0; }

// characters excludes the terminator, which the caller must write. The limit keeps the byte count
// within 32 bits: the largest accepted length, 0x7ffffeff, needs 0xfffffe00 bytes. A text that
// LengthOf cut off at the limit is refused here too.
WCHAR* AllocateText(size_t characters) {
  if (characters >= kMaxTextLength) return nullptr;
  return static_cast<WCHAR*>(AllocateMemory((characters + 1) * sizeof(WCHAR)));
}

// The terminator's position counts as inside, so a pointer to the empty tail of the buffer is
// recognised. Addresses are compared as integers because ordering pointers into unrelated buffers
// is not defined by the language.
bool PointsInto(const WCHAR* p, const WCHAR* buffer) {
  if (!p || !buffer) return false;
  auto a = reinterpret_cast<uintptr_t>(p);
  auto b = reinterpret_cast<uintptr_t>(buffer);
  return a >= b && a <= b + WideLength(buffer) * sizeof(WCHAR);
}

const ComponentErrorInfo& Component() { return gComponentErrorInfo; }

}  // namespace

// Decides how an item's value is stored, copied and released. Numbers in range that are not listed
// count as text, so a new kind with another sort of value needs its own case, or FreeInfoItem
// would free that value as a string.
InfoItemKind InfoItemKindOf(LONG kind) {
  switch (kind) {
    case 12: return InfoItemKind::kTwoWords;
    case 15: case 16: case 17: case 30: return InfoItemKind::kWord;
    case 21: return InfoItemKind::kObject;
    case 29: return InfoItemKind::kAddress;
    default: return kind >= 1 && kind <= kInfoLastKind ? InfoItemKind::kText : InfoItemKind::kNone;
  }
}

int CXErrorArray::FillAgain(const void* element, int n) { return Fill(element, n); }

// ---- construction and destruction ----

CXError::CXError()
    : m_level(kErrorLevelNone),
      m_identifier(0),
      m_message(nullptr),
      m_trace(nullptr),
      m_text24(nullptr),
      m_moduleName(nullptr),
      m_version(nullptr),
      m_byte36(0),
      m_unused37{},
      m_code(0),
      m_messageNumbers(sizeof(DWORD), 1),
      m_infoItems(sizeof(ErrorInfoItem), 1),
      m_systemCode(0),
      m_systemText(nullptr),
      m_text108(nullptr),
      m_word112(0),
      m_word114(0),
      m_nested(nullptr),
      m_text120(nullptr),
      m_ownerModule(nullptr),
      m_word128(0) {
  // The owner name is set at construction and is not among the carried texts, so Reset, CopyFrom
  // and MoveFrom leave it alone. The copying methods compare it to decide whether object items may
  // pass between two errors.
  DupText(&m_ownerModule, Component().module_name);
}

// The delegated constructor first makes a valid empty error with this module's own name; the other
// error's content then goes in. other is not const because a move empties it.
CXError::CXError(CXError& other, int move) : CXError() {
  if (move) {
    MoveFrom(other);
  } else {
    CopyFrom(other);
  }
}

// Items and nested errors are released by hand because the arrays know just an element size. The
// text loop ends at the first null from CarriedText, and the owner name, which is not in that
// list, goes separately.
CXError::~CXError() {
  FreeInfoItems();
  FreeNested();
  for (int i = 0;; ++i) {
    WCHAR** field = CarriedText(i);
    if (!field) break;
    FreeText(field);
  }
  FreeText(&m_ownerModule);
}

// Bit 0 of flags asks for the memory to be freed as well; without it the object is destroyed in
// place.
void CXError::DeletingDestructor(unsigned flags) {
  this->~CXError();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

// ---- text slots ----

WCHAR* CXError::DupText(WCHAR** field, const WCHAR* text) {
  // Overwrites the field without freeing its old buffer, so callers pass an empty slot or free it
  // first. A null text gives an allocated empty string, and a failed allocation leaves the field
  // as it was.
  if (!field) return nullptr;
  size_t n = LengthOf(text);
  WCHAR* copy = AllocateText(n);
  if (!copy) return nullptr;
  if (n) std::memcpy(copy, text, n * sizeof(WCHAR));
  copy[n] = 0;
  *field = copy;
  return copy;
}

// characters excludes the terminator. On failure the field keeps its old buffer. A growing buffer
// keeps its old text and terminator, leaving the caller to fill the new room.
WCHAR* CXError::ResizeText(WCHAR** field, int characters) {
  if (!field || characters < 0 || static_cast<size_t>(characters) >= kMaxTextLength) return nullptr;
  bool fresh = *field == nullptr;
  auto* buffer = static_cast<WCHAR*>(ResizeMemory(*field, (static_cast<size_t>(characters) + 1) * sizeof(WCHAR)));
  if (!buffer) return nullptr;
  if (fresh) buffer[0] = 0;
  buffer[characters] = 0;
  *field = buffer;
  return buffer;
}

WCHAR* CXError::SetText(WCHAR** field, const WCHAR* text) {
  if (!field) return nullptr;
  if (text && text == *field) return *field;
  size_t n = LengthOf(text);
  // A refused text leaves the old one in place. A null text has length 0 and passes, so the field
  // ends up as an empty string rather than null.
  if (n >= kMaxTextLength) return nullptr;
  if (PointsInto(text, *field)) {
    // A part of the field's own text: copy it before the buffer changes.
    WCHAR* copy = AllocateText(n);
    if (!copy) return nullptr;
    std::memcpy(copy, text, n * sizeof(WCHAR));
    copy[n] = 0;
    // The old buffer holds the source text, so it can go only after the copy is complete.
    ReleaseMemory(*field);
    *field = copy;
    return copy;
  }
  WCHAR* buffer = ResizeText(field, static_cast<int>(n));
  if (!buffer) return nullptr;
  if (n) std::memcpy(buffer, text, n * sizeof(WCHAR));
  buffer[n] = 0;
  return buffer;
}

WCHAR* CXError::AppendText(WCHAR** field, const WCHAR* text) {
  if (!field) return nullptr;
  if (!*field) return DupText(field, text);
  size_t n = LengthOf(text);
  if (n == 0) return *field;
  size_t length = WideLength(*field);
  if (n >= kMaxTextLength || length + n >= kMaxTextLength) return nullptr;
  // The text may be (a part of) the field's own buffer, which may move.
  bool own = PointsInto(text, *field);
  // The position is kept as an offset because the resize may move the buffer and leave text
  // dangling. With the field abcd and text pointing at its cd, the offset is 2, and the two units
  // are copied to position 4, giving abcdcd.
  size_t offset = own ? static_cast<size_t>(text - *field) : 0;
  WCHAR* buffer = ResizeText(field, static_cast<int>(length + n));
  if (!buffer) return nullptr;
  const WCHAR* source = own ? buffer + offset : text;
  std::memmove(buffer + length, source, n * sizeof(WCHAR));
  buffer[length + n] = 0;
  return buffer;
}

void CXError::FreeText(WCHAR** field) {
  if (!field) return;
  ReleaseMemory(*field);
  *field = nullptr;
}

// ---- nested errors ----

int CXError::AddNested(CXError* other, int move, int quiet) {
  // Nesting an error in itself would make it own itself.
  if (!other || other == this) return 0;
  // The array is created on the first nested error, so a null m_nested means there are none.
  if (!m_nested) {
    m_nested = NotedIfNull(new (std::nothrow) CXArray(static_cast<int>(sizeof(CXError*)), kNestedGrowStep, 30));
    if (!m_nested) return 0;
  }
  // The array gets a new error built from other, not other itself, so the caller keeps its own
  // object; with move set, that object's content has been taken.
  RefHolder<CXError> nested = ShareRef(NotedIfNull(new (std::nothrow) CXError(*other, move)));
  if (!nested) return 0;
  CXError* entry = nested.Get();
  if (m_nested->Add(&entry) == 0) return 0;
  // The array holds the reference from now on; FreeNested gives it back.
  static_cast<void>(nested.Detach());
  // The first nested error lends its message to this one. CopyFrom passes quiet because it has
  // already copied the complete message, and the line would otherwise appear twice.
  if (!quiet && m_nested->GetCount() == 1) AppendMessageLine(entry->GetMessage());
  return 1;
}

void CXError::FreeNested() {
  if (!m_nested) return;
  CXArray* nested = m_nested;
  // The member is cleared before the releases, so code run by a release finds no half-freed list.
  // CopyFrom also relies on this method working on whatever m_nested points to.
  m_nested = nullptr;
  for (int i = 0; i < nested->GetCount(); ++i) {
    CXError* error = *static_cast<CXError**>(nested->ElementAt(i));
    if (error) error->Release();
  }
  nested->DeletingDestructor(1);
}

int CXError::GetNestedCount() const { return m_nested ? m_nested->GetCount() : 0; }

// The pointer is borrowed: no reference is added, and it holds until the nested errors are freed
// unless the caller takes its own.
CXError* CXError::GetNested(int index) const {
  if (!m_nested) return nullptr;
  void* element = m_nested->ElementAt(index);
  return element ? *static_cast<CXError**>(element) : nullptr;
}

// ---- level, reset and module ----

void CXError::SetLevel(LONG level) {
  if (level == m_level) return;
  // Setting the level to none is a full reset that also drops texts, items and nested errors, so
  // it cannot be used just to lower the level.
  if (level == kErrorLevelNone) {
    Reset();
  } else {
    m_level = level;
  }
}

void CXError::Reset() {
  for (int i = 0;; ++i) {
    WCHAR** field = CarriedText(i);
    if (!field) break;
    FreeText(field);
  }
  m_messageNumbers.RemoveAll();
  FreeInfoItems();
  FreeNested();
  m_level = kErrorLevelNone;
  m_identifier = 0;
  m_code = 0;
  m_systemCode = 0;
  m_byte36 = 0;
  m_word112 = 0;
  m_word114 = 0;
  m_word128 = 0;
}

// Without force, a module name that is already present stays, together with its version. Both
// slots are freed before DupText because that method does not release what it overwrites.
void CXError::SetModuleInfo(int force) {
  if (!force && !IsEmptyText(m_moduleName)) return;
  FreeText(&m_moduleName);
  DupText(&m_moduleName, Component().module_name);
  FreeText(&m_version);
  DupText(&m_version, Component().version);
}

// ---- raising ----

void CXError::SetErrorV(DWORD identifier, const MessageInserts& inserts) {
  Reset();
  SetErrorById(identifier, inserts);
}

// Records an identifier and a level but builds no message, since loading and formatting text would
// need memory that may not be there.
void CXError::SetOutOfMemory() {
  Reset();
  m_identifier = kStringStatusOutOfMemory;
  SetLevel(kErrorLevelSevere);
}

// Adds to the current content; SetErrorV is the variant that resets first. The first table row
// with the identifier wins. With no matching row, m_identifier stays unchanged, the level becomes
// severe and the trace names the identifier.
void CXError::SetErrorById(DWORD identifier, const MessageInserts& inserts) {
  SetModuleInfo(1);
  const ComponentErrorInfo& component = Component();
  for (int i = 0; component.table && i < component.count; ++i) {
    const ErrorDefinition& row = component.table[i];
    if (row.identifier != identifier) continue;
    m_identifier = identifier;
    PrependMessageV(row.message, inserts);
    m_code = row.code;
    // The level comes last because SetLevel may call Reset, which would wipe anything written
    // before it.
    SetLevel(row.level);
    return;
  }
  SetLevel(kErrorLevelSevere);
  AddTrace(kTraceNoDefinition, identifier);
}

int CXError::FormatForMessage(DWORD number, const MessageInserts& inserts, CXWString& out) {
  CXWString pattern;
  if (!LoadMessageText(number, pattern)) {
    AddTrace(kTraceNotLoaded, number);
    return 0;
  }
  // A failed check does not stop the formatting. It sets the last error beforehand, so that the
  // trace below has a code to report if formatting then fails without setting one.
  if (!CheckMessageInserts(pattern.GetText(), inserts)) SetLastError(ERROR_INVALID_PARAMETER);
  if (FormatWithInserts(pattern.GetText(), out, inserts) == 0 || out.IsEmpty()) {
    AddTrace(kTraceEmpty, number, GetLastError());
    return 0;
  }
  return 1;
}

// An empty message may still own a buffer. DupText would lose it, so a non-null field goes through
// SetText, which reuses or releases it.
void CXError::TakeFirstMessage(const WCHAR* text) {
  if (m_message) {
    SetText(&m_message, text);
  } else {
    DupText(&m_message, text);
  }
}

void CXError::PrependMessageV(DWORD number, const MessageInserts& inserts) {
  SetModuleInfo(0);
  // The number is recorded before formatting, so it is kept even when no text can be produced.
  // Inserting at 0 matches the message, where the newest line goes on top.
  m_messageNumbers.InsertAt(&number, 0);
  CXWString text;
  if (!FormatForMessage(number, inserts, text)) return;
  if (IsEmptyText(m_message)) {
    TakeFirstMessage(text.GetText());
    return;
  }
  size_t n = static_cast<size_t>(text.GetLength());
  size_t old = WideLength(m_message);
  size_t total = n + 2 + old;
  if (total >= kMaxTextLength) return;
  WCHAR* buffer = ResizeText(&m_message, static_cast<int>(total));
  if (!buffer) return;
  // The old text must move before the new one is written over its start, and the ranges can
  // overlap, hence memmove. With a new text of 2 units and an old one of 3, total is 7: the old
  // text moves to index 4, the line break fills 2 and 3, and the terminator lands at 7.
  std::memmove(buffer + n + 2, buffer, old * sizeof(WCHAR));
  std::memcpy(buffer, text.GetText(), n * sizeof(WCHAR));
  buffer[n] = u'\r';
  buffer[n + 1] = u'\n';
  buffer[total] = 0;
}

void CXError::AppendMessageV(DWORD number, const MessageInserts& inserts) {
  SetModuleInfo(0);
  // The number goes at the end, as the text does, and is kept even if formatting fails.
  m_messageNumbers.Add(&number);
  CXWString text;
  if (!FormatForMessage(number, inserts, text)) return;
  if (IsEmptyText(m_message)) {
    TakeFirstMessage(text.GetText());
    return;
  }
  if (!AppendText(&m_message, kLineBreak)) return;
  AppendText(&m_message, text.GetText());
}

void CXError::AddTraceV(const WCHAR* pattern, const MessageInserts& inserts) {
  CXWString text;
  // When formatting yields nothing, the raw pattern is recorded between two markers instead, so
  // the trace still shows which one failed.
  if (pattern && FormatWithInserts(pattern, text, inserts) != 0) {
    if (!IsEmptyText(m_trace) && !AppendText(&m_trace, kLineBreak)) return;
    AppendText(&m_trace, text.GetText());
    return;
  }
  // The separator goes in even when the trace was empty.
  if (!AppendText(&m_trace, kLineBreak)) return;
  if (!AppendText(&m_trace, kTraceNotFormatted)) return;
  if (!IsEmptyText(pattern) && !AppendText(&m_trace, pattern)) return;
  AppendText(&m_trace, kTraceNotFormattedEnd);
}

void CXError::SetSystemError(DWORD code) {
  m_systemCode = code;
  if (code == 0) {
    FreeText(&m_systemText);
    return;
  }
  WCHAR* text = nullptr;
  // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the function store its own buffer's address in text,
  // which explains the cast and the LocalFree below. Inserts are ignored because no arguments are
  // passed for placeholders in system messages.
  DWORD n = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  if (n > 0 && text) {
    // If the new text cannot be stored, the old one is dropped too, because it would describe an
    // earlier code. m_systemCode stays set either way.
    if (!SetText(&m_systemText, text)) FreeText(&m_systemText);
  } else {
    FreeText(&m_systemText);
  }
  if (text) LocalFree(text);
}

// ---- information items ----

void CXError::FreeInfoItem(ErrorInfoItem& item) {
  // Text is owned and objects hold a counted reference; words and addresses own nothing. value and
  // extra are zeroed afterwards, so freeing the same item twice releases nothing the second time.
  switch (InfoItemKindOf(item.kind)) {
    case InfoItemKind::kText: {
      auto* text = reinterpret_cast<WCHAR*>(item.value);
      FreeText(&text);
      break;
    }
    case InfoItemKind::kObject:
      if (item.value) reinterpret_cast<CXRefCounted*>(item.value)->Release();
      break;
    default:
      break;
  }
  item.value = 0;
  item.extra = 0;
}

void CXError::FreeInfoItems() {
  for (int i = 0; i < m_infoItems.GetCount(); ++i) {
    FreeInfoItem(*static_cast<ErrorInfoItem*>(m_infoItems.ElementAt(i)));
  }
  // The array stores items as plain elements, so what they own has to be released before they are
  // removed.
  m_infoItems.RemoveAll();
}

const ErrorInfoItem* CXError::GetInfoItem(int index) const {
  return static_cast<const ErrorInfoItem*>(m_infoItems.ElementAt(index));
}

const ErrorInfoItem* CXError::FindInfoItem(LONG kind) const {
  for (int i = 0; i < m_infoItems.GetCount(); ++i) {
    const ErrorInfoItem* item = GetInfoItem(i);
    if (item->kind == kind) return item;
  }
  return nullptr;
}

// What value points to depends on the kind: a text, one DWORD, two DWORDs or an object. For
// kAddress the pointer itself is the value. Null or an unknown kind returns 0 and changes nothing.
// An item of the same kind is replaced, which keeps one item per kind.
int CXError::SetInfoItem(LONG kind, const void* value) {
  auto* existing = const_cast<ErrorInfoItem*>(FindInfoItem(kind));
  InfoItemKind what = InfoItemKindOf(kind);
  if (!value || what == InfoItemKind::kNone) return 0;

  ErrorInfoItem item{kind, 0, 0};
  switch (what) {
    case InfoItemKind::kText: {
      auto* text = static_cast<const WCHAR*>(value);
      // The copy is made before the old text goes, which also covers a
      // value that is the item's own text.
      WCHAR* copy = nullptr;
      if (!DupText(&copy, text)) return 0;
      item.value = reinterpret_cast<uintptr_t>(copy);
      break;
    }
    case InfoItemKind::kTwoWords: {
      const auto* words = static_cast<const DWORD*>(value);
      item.value = words[0];
      item.extra = words[1];
      break;
    }
    case InfoItemKind::kWord:
      item.value = *static_cast<const DWORD*>(value);
      break;
    case InfoItemKind::kObject: {
      auto* object = const_cast<CXRefCounted*>(static_cast<const CXRefCounted*>(value));
      // The same object again keeps the reference it already has.
      if (existing && existing->value == reinterpret_cast<uintptr_t>(object)) return 1;
      object->AddRef();
      item.value = reinterpret_cast<uintptr_t>(object);
      break;
    }
    case InfoItemKind::kAddress:
      item.value = reinterpret_cast<uintptr_t>(value);
      break;
    case InfoItemKind::kNone:
      return 0;
  }

  // The new value is complete by now, so the earlier failure returns leave the existing item
  // intact.
  if (existing) {
    FreeInfoItem(*existing);
    *existing = item;
    return 1;
  }
  if (m_infoItems.Add(&item) == 0) {
    // The item was not stored, so the text copy or object reference made above has to be given
    // back here.
    FreeInfoItem(item);
    return 0;
  }
  return 1;
}

// ---- copy and move ----

WCHAR** CXError::CarriedText(int index) {
  // Indexes run from 0 without gaps, because the loops in the destructor, Reset, CopyFrom and
  // MoveFrom stop at the first null. A new text field that belongs to the error's content must be
  // added here, or those four will miss it.
  switch (index) {
    case 0: return &m_message;
    case 1: return &m_moduleName;
    case 2: return &m_version;
    case 3: return &m_trace;
    case 4: return &m_text24;
    case 5: return &m_systemText;
    case 6: return &m_text108;
    case 7: return &m_text120;
    default: return nullptr;
  }
}

WCHAR** CXError::TextField(ErrorTextField which) {
  switch (which) {
    case ErrorTextField::kMessage: return &m_message;
    case ErrorTextField::kTrace: return &m_trace;
    case ErrorTextField::kText24: return &m_text24;
    case ErrorTextField::kModuleName: return &m_moduleName;
    case ErrorTextField::kVersion: return &m_version;
    case ErrorTextField::kSystemText: return &m_systemText;
    case ErrorTextField::kText108: return &m_text108;
    case ErrorTextField::kText120: return &m_text120;
    case ErrorTextField::kOwnerModule: return &m_ownerModule;
  }
  return nullptr;
}

const WCHAR* const* CXError::CarriedText(int index) const {
  return const_cast<CXError*>(this)->CarriedText(index);
}

void CXError::CopyFrom(const CXError& other) {
  if (&other == this) return;
  m_level = other.m_level;
  m_identifier = other.m_identifier;
  m_word128 = other.m_word128;
  for (int i = 0;; ++i) {
    WCHAR** field = CarriedText(i);
    if (!field) break;
    const WCHAR* source = *other.CarriedText(i);
    // An empty source frees the field rather than storing an empty string, so the copy holds null
    // there.
    if (IsEmptyText(source)) {
      FreeText(field);
    } else {
      SetText(field, source);
    }
  }
  m_systemCode = other.m_systemCode;
  m_code = other.m_code;
  m_byte36 = other.m_byte36;
  m_word112 = other.m_word112;
  m_word114 = other.m_word114;

  m_messageNumbers.RemoveAll();
  for (int i = 0; i < other.m_messageNumbers.GetCount(); ++i) {
    m_messageNumbers.Add(other.m_messageNumbers.ElementAt(i));
  }

  FreeInfoItems();
  // An object item holds a reference into its own module: it is not copied
  // into an error that another module made.
  bool same_module = WideEqual(GetOwnerModuleName(), other.GetOwnerModuleName());
  for (int i = 0; i < other.GetInfoItemCount(); ++i) {
    const ErrorInfoItem& item = *other.GetInfoItem(i);
    switch (InfoItemKindOf(item.kind)) {
      case InfoItemKind::kObject:
        if (same_module) SetInfoItem(item.kind, reinterpret_cast<const void*>(item.value));
        break;
      case InfoItemKind::kText:
      case InfoItemKind::kAddress:
        SetInfoItem(item.kind, reinterpret_cast<const void*>(item.value));
        break;
      case InfoItemKind::kTwoWords: {
        // SetInfoItem reads words through a pointer, so the stored numbers are put into locals
        // first; text, object and address values are already pointers.
        DWORD words[2] = {static_cast<DWORD>(item.value), static_cast<DWORD>(item.extra)};
        SetInfoItem(item.kind, words);
        break;
      }
      case InfoItemKind::kWord: {
        DWORD word = static_cast<DWORD>(item.value);
        SetInfoItem(item.kind, &word);
        break;
      }
      case InfoItemKind::kNone:
        break;
    }
  }

  // The copy's nested errors replace this error's own. They are made before
  // the old ones go, in case the other error is one of them.
  CXArray* old = m_nested;
  m_nested = nullptr;
  for (int i = 0; i < other.GetNestedCount(); ++i) AddNested(other.GetNested(i), 0, 1);
  if (old) {
    CXArray* fresh = m_nested;
    // FreeNested works on m_nested, so the old list is put back for the call and the fresh one
    // restored afterwards.
    m_nested = old;
    FreeNested();
    m_nested = fresh;
  }
}

// Texts, items and nested errors change hands without being duplicated, so nothing is allocated
// for the texts. As in CopyFrom, this error keeps its own owner name.
void CXError::MoveFrom(CXError& other) {
  if (&other == this) return;
  m_level = other.m_level;
  m_identifier = other.m_identifier;
  m_word128 = other.m_word128;
  other.m_level = kErrorLevelNone;
  other.m_identifier = 0;
  other.m_word128 = 0;
  for (int i = 0;; ++i) {
    WCHAR** field = CarriedText(i);
    if (!field) break;
    WCHAR** source = other.CarriedText(i);
    FreeText(field);
    *field = *source;
    *source = nullptr;
  }
  m_systemCode = other.m_systemCode;
  m_code = other.m_code;
  m_byte36 = other.m_byte36;
  m_word112 = other.m_word112;
  m_word114 = other.m_word114;

  m_messageNumbers.RemoveAll();
  for (int i = 0; i < other.m_messageNumbers.GetCount(); ++i) {
    m_messageNumbers.Add(other.m_messageNumbers.ElementAt(i));
  }
  other.m_messageNumbers.RemoveAll();

  FreeInfoItems();
  bool same_module = WideEqual(GetOwnerModuleName(), other.GetOwnerModuleName());
  for (int i = 0; i < other.GetInfoItemCount(); ++i) {
    auto& item = *static_cast<ErrorInfoItem*>(other.m_infoItems.ElementAt(i));
    if (InfoItemKindOf(item.kind) == InfoItemKind::kObject && !same_module) {
      // Not taken: the other error gives its reference back.
      other.FreeInfoItem(item);
      continue;
    }
    // The element is copied as it stands, so its text or reference now belongs to this error and
    // no AddRef is needed. If it cannot be added, it is released here, because nobody would own it
    // after the removal below.
    if (m_infoItems.Add(&item) == 0) {
      other.FreeInfoItem(item);
    }
  }
  // Plain removal without FreeInfoItem: the owned values have been taken over or released in the
  // loop.
  other.m_infoItems.RemoveAll();

  // Taken before this error's own go, in case the other error is one of them.
  CXArray* taken = other.m_nested;
  other.m_nested = nullptr;
  FreeNested();
  m_nested = taken;
}

// ---- reading and the message ----

const WCHAR* CXError::GetMessage() const { return TextOrEmpty(m_message); }

// Works like AppendMessageV for a finished text, but records no message number and leaves the
// module information alone.
void CXError::AppendMessageLine(const WCHAR* text) {
  if (IsEmptyText(m_message)) {
    TakeFirstMessage(text);
    return;
  }
  if (!AppendText(&m_message, kLineBreak)) return;
  AppendText(&m_message, text);
}

DWORD CXError::GetMessageNumber(int index) const {
  const void* element = m_messageNumbers.ElementAt(index);
  return element ? *static_cast<const DWORD*>(element) : 0;
}
