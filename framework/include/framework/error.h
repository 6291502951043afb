// CXError: one error on its way from where it happens to the host: an error
// identifier, a level, a French message text with its inserts, the numbers of
// the messages used, a debug trace, the name and version of the component
// that raised it, an optional system error with its text, typed information
// items and nested errors.
//
// The object is handed to the host, so its fields and slots keep the order
// the host reads (132 bytes on the handheld). Its texts are NUL-terminated
// UTF-16, owned by the object, and always made and freed through its own
// slots 2 to 6, so that the library that owns the object manages their
// memory whichever side fills them. A null text is an empty one.
//
// Levels: 1 no error (after a reset), 2 and 3 errors, 3 the graver.
#pragma once

#include <cstddef>
#include <cstdint>

#include "framework/array.h"
#include "framework/message_text.h"
#include "framework/ref_counted.h"
#include "platform/types.h"

// One row of a component's error table gstErrorDef.
struct ErrorDefinition {
  DWORD identifier;
  DWORD message;  // message number in the message block
  DWORD code;
  LONG level;     // 2 or 3
};
static_assert(sizeof(ErrorDefinition) == 16 && offsetof(ErrorDefinition, message) == 4 &&
              offsetof(ErrorDefinition, code) == 8 && offsetof(ErrorDefinition, level) == 12);

// What each component gives the error object: its error table (searched
// from the first row), its module name and its version text. A library that
// defines none gets an empty table and empty names.
struct ComponentErrorInfo {
  const ErrorDefinition* table;
  int count;
  const WCHAR* module_name;  // "QUILLXML.DLL", "QUILLGRF.DLL"
  const WCHAR* version;      // a build constant of the component
};
extern const ComponentErrorInfo gComponentErrorInfo;

constexpr LONG kErrorLevelNone = 1;
constexpr LONG kErrorLevelWarning = 2;
constexpr LONG kErrorLevelSevere = 3;

// Kinds of information items.
constexpr LONG kInfoFileName = 1;       // the file name of a file error
constexpr LONG kInfoTwoWords = 12;      // value: address of two 32-bit words
constexpr LONG kInfoObject = 21;        // value: a CXRefCounted, one reference held
constexpr LONG kInfoAddress = 29;       // value: an address, not owned
constexpr LONG kInfoLastKind = 31;

// Kind of what an item of a kind holds.
enum class InfoItemKind { kNone, kText, kTwoWords, kWord, kObject, kAddress };
InfoItemKind InfoItemKindOf(LONG kind);

struct ErrorInfoItem {
  LONG kind;
  uintptr_t value;  // a text, a word, an object or an address
  uintptr_t extra;  // the second word of kind 12
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(ErrorInfoItem) == 12);
static_assert(offsetof(ErrorInfoItem, value) == 4 && offsetof(ErrorInfoItem, extra) == 8);
#endif

// The arrays that the error object embeds: a CXArray whose slot 4 does what
// slot 2 does.
class CXErrorArray : public CXArray {
 public:
  CXErrorArray(int element_size, int grow_step) : CXArray(element_size, grow_step, 30) {}
  // slot 4
  virtual int FillAgain(const void* element, int n);
};

// The text fields of the error object, for slots 2 to 6.
enum class ErrorTextField {
  kMessage,
  kTrace,
  kText24,
  kModuleName,
  kVersion,
  kSystemText,
  kText108,
  kText120,
  kOwnerModule,
};

class CXError : public CXRefCounted {
 public:
  // Count 0, level 1, every other field empty; the owner module name set.
  CXError();
  // A new error filled from another one: copied, or moved when move is
  // non-zero.
  CXError(CXError& other, int move);

  // ---- slots, in order ----
  // slot 0: frees every text (the owner module name too), the information
  // items, the nested errors and both arrays; bit 0 frees the object.
  void DeletingDestructor(unsigned flags) override;
  // slot 1 is CXRefCounted::Release.
  // slot 2: stores a new copy of text in the field (the old pointer is not
  // freed); answers the copy, null when out of memory.
  virtual WCHAR* DupText(WCHAR** field, const WCHAR* text);
  // slot 3: resizes the field's buffer to characters plus a terminator;
  // answers the new buffer, null when out of memory.
  virtual WCHAR* ResizeText(WCHAR** field, int characters);
  // slot 4: replaces the field's text by a copy; the field's own buffer is
  // left alone; answers the buffer, null when out of memory.
  virtual WCHAR* SetText(WCHAR** field, const WCHAR* text);
  // slot 5: appends text to the field (a null field receives a copy);
  // answers the buffer, null when out of memory.
  virtual WCHAR* AppendText(WCHAR** field, const WCHAR* text);
  // slot 6: frees the field's text and stores null.
  virtual void FreeText(WCHAR** field);
  // slot 7: appends a copy of other (moved when move is non-zero) to the
  // nested errors; unless quiet, the first nested error's message becomes a
  // new line of this message. Answers 1 when added.
  virtual int AddNested(CXError* other, int move, int quiet);
  // slot 8: destroys every nested error and their array.
  virtual void FreeNested();

  // ---- raising ----
  // Reset, then SetErrorById.
  template <class... A>
  void SetError(DWORD identifier, const A&... inserts) {
    SetErrorV(identifier, MessageInserts::Of(inserts...));
  }
  void SetErrorV(DWORD identifier, const MessageInserts& inserts);
  // Fills the error from the table row of the identifier.
  void SetErrorById(DWORD identifier, const MessageInserts& inserts);
  // Reset, then the framework's out-of-memory status (identifier 100) at
  // the graver level, with no message: making one could run out again.
  void SetOutOfMemory();
  // Unchanged level: nothing; 1: Reset; other levels are stored.
  void SetLevel(LONG level);
  // Frees every text except the owner module name, empties the message
  // numbers, the information items and the nested errors; level 1; the
  // identifier, code, system code and the other words 0.
  void Reset();
  // Sets the module name and version of this component, when force is set
  // or the module name is empty.
  void SetModuleInfo(int force);

  // Message number and its formatted text in front of the message.
  template <class... A>
  void PrependMessage(DWORD number, const A&... inserts) {
    PrependMessageV(number, MessageInserts::Of(inserts...));
  }
  void PrependMessageV(DWORD number, const MessageInserts& inserts);
  // Message number and its formatted text after the message (used by the
  // XML component).
  template <class... A>
  void AppendMessage(DWORD number, const A&... inserts) {
    AppendMessageV(number, MessageInserts::Of(inserts...));
  }
  void AppendMessageV(DWORD number, const MessageInserts& inserts);
  // A formatted line in the debug trace.
  template <class... A>
  void AddTrace(const WCHAR* pattern, const A&... inserts) {
    AddTraceV(pattern, MessageInserts::Of(inserts...));
  }
  void AddTraceV(const WCHAR* pattern, const MessageInserts& inserts);
  // Stores the system error code and the platform's text for it (code 0
  // clears both).
  void SetSystemError(DWORD code);
  // Stores or replaces the item of a kind (see ErrorInfoItem); answers
  // non-zero when stored.
  int SetInfoItem(LONG kind, const void* value);

  void CopyFrom(const CXError& other);
  void MoveFrom(CXError& other);

  // The message text, "" when there is none.
  const WCHAR* GetMessage() const;
  // Appends "\r\n" and text to the message (an empty message just takes the
  // text).
  void AppendMessageLine(const WCHAR* text);
  int GetNestedCount() const;
  // Null outside 0 to count - 1.
  CXError* GetNested(int index) const;

  // ---- reading ----
  LONG GetLevel() const { return m_level; }
  DWORD GetIdentifier() const { return m_identifier; }
  DWORD GetCode() const { return m_code; }
  DWORD GetSystemCode() const { return m_systemCode; }
  const WCHAR* GetTrace() const { return TextOrEmpty(m_trace); }
  const WCHAR* GetModuleName() const { return TextOrEmpty(m_moduleName); }
  const WCHAR* GetVersion() const { return TextOrEmpty(m_version); }
  const WCHAR* GetSystemText() const { return TextOrEmpty(m_systemText); }
  const WCHAR* GetOwnerModuleName() const { return TextOrEmpty(m_ownerModule); }
  int GetMessageNumberCount() const { return m_messageNumbers.GetCount(); }
  DWORD GetMessageNumber(int index) const;
  int GetInfoItemCount() const { return m_infoItems.GetCount(); }
  // The item at an index, null outside 0 to count - 1.
  const ErrorInfoItem* GetInfoItem(int index) const;
  // The first item of a kind, or null.
  const ErrorInfoItem* FindInfoItem(LONG kind) const;
  // Address of a text field, as slots 2 to 6 take it.
  WCHAR** TextField(ErrorTextField which);

 protected:
  ~CXError();

 private:
  friend struct CXErrorLayout;
  static const WCHAR* TextOrEmpty(const WCHAR* text) { return text ? text : u""; }
  void FreeInfoItem(ErrorInfoItem& item);
  void FreeInfoItems();
  // Sets the message (slot 2 or 4) to text when it is empty.
  void TakeFirstMessage(const WCHAR* text);
  // Loads and formats a message for PrependMessageV and AppendMessageV;
  // answers 0 (after a trace line) when there is no text to add.
  int FormatForMessage(DWORD number, const MessageInserts& inserts, CXWString& out);
  // The texts that copies and moves carry, in order.
  WCHAR** CarriedText(int index);
  const WCHAR* const* CarriedText(int index) const;

  LONG m_level;                  // 8
  DWORD m_identifier;            // 12
  WCHAR* m_message;              // 16: lines separated by "\r\n"
  WCHAR* m_trace;                // 20: lines separated by "\r\n"
  WCHAR* m_text24;               // 24: carried, not set here
  WCHAR* m_moduleName;           // 28: module that raised the error
  WCHAR* m_version;              // 32: its version text
  BYTE m_byte36;                 // 36: carried, not set here
  BYTE m_unused37[3];            // 37
  DWORD m_code;                  // 40
  CXErrorArray m_messageNumbers; // 44: DWORD message numbers
  CXErrorArray m_infoItems;      // 72: ErrorInfoItem
  DWORD m_systemCode;            // 100
  WCHAR* m_systemText;           // 104
  WCHAR* m_text108;              // 108: carried, not set here
  WORD m_word112;                // 112: carried, not set here
  WORD m_word114;                // 114: carried, not set here
  CXArray* m_nested;             // 116: CXError addresses, made at the first
  WCHAR* m_text120;              // 120: carried, not set here
  WCHAR* m_ownerModule;          // 124: module that made the object
  DWORD m_word128;               // 128: carried, not set here
};
