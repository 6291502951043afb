// The handlers of the XML component's script functions, one per function,
// shared by the stubs of its syntaxes. A handler that names a document looks
// it up in the document table first (40003 with the name when the table does
// not hold it), makes the tests of its function (40004 when the document has
// no current position), calls the document's operation with the proxy's
// error object and answers the script's result. A handler that raises answers
// its failure result at once.
//
// Texts come from the host as NUL-terminated UTF-16; a null text reads as
// empty. String results are new CXString handles (an empty text gives the
// null handle).
#pragma once

#include <cstdint>

#include "framework/string.h"

class CXProxy;
class CXValue;
struct CXCallContext;

namespace xml_handlers {

// The moves of XMLFirst to XMLRoot.
enum class Move { kFirst, kPrevious, kNext, kLast, kChild, kParent, kRoot };

bool Document(CXProxy& proxy, const WCHAR* name, const CXString& text, int32_t option);
bool Close(CXProxy& proxy, const WCHAR* name);
CXString ElementName(CXProxy& proxy, const WCHAR* name);
CXString Data(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, int32_t options);
bool MoveCursor(CXProxy& proxy, const WCHAR* name, Move move);
bool Out(CXProxy& proxy, const WCHAR* name);
bool Found(CXProxy& proxy, const WCHAR* name);
// context: the call context the stub was given, used when the proxy has no
// current one to ask the host whether the text argument is absent.
bool Find(CXProxy& proxy, CXCallContext* context, const WCHAR* name, const WCHAR* text,
          int32_t where, int32_t options);
CXString ParentName(CXProxy& proxy, const WCHAR* name);
void CancelSearch(CXProxy& proxy, const WCHAR* name);
int32_t ElementType(CXProxy& proxy, const WCHAR* name);
CXString ExtractString(CXProxy& proxy, const WCHAR* text, const WCHAR* tag, int32_t occurrence,
                       int32_t options);
CXString ToText(const WCHAR* text);
CXString TextToXML(const WCHAR* text);
bool Modify(CXProxy& proxy, const WCHAR* name, const CXString& value);
bool Rename(CXProxy& proxy, const WCHAR* name, const WCHAR* new_name);
bool ExecuteXPath(CXProxy& proxy, const WCHAR* name, const WCHAR* expression);
// value: type 0 with the null flag set on entry; filled on success.
void Result(CXProxy& proxy, const WCHAR* name, CXValue& value);
CXString Namespace(CXProxy& proxy, const WCHAR* name);
CXString NamespaceURI(CXProxy& proxy, const WCHAR* name);

// The name check of the functions that create or rename elements and
// attributes: not empty, none of the characters " \t\r\n<>&'\\\"", and every
// character a colon or valid at its place in an XML name.
bool CheckXMLName(const WCHAR* name);

}  // namespace xml_handlers
