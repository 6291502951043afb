// The script functions that move the cursor and read the current item:
// XMLFirst to XMLRoot, XMLOut, XMLFound, XMLElementName, XMLParentName,
// XMLNamespace, XMLNamespaceURI, XMLData and XMLElementType.
#pragma once

#include <cstdint>

#include "framework/script_call.h"
#include "framework/string.h"

namespace xml {

// The moves of XMLFirst to XMLRoot.
enum class Move { kFirst, kPrevious, kNext, kLast, kChild, kParent, kRoot };

bool MoveCursor(CXProxy& proxy, const WCHAR* name, Move move);
// A missing document is out, and is also reported as found.
bool Out(CXProxy& proxy, const WCHAR* name);
bool Found(CXProxy& proxy, const WCHAR* name);
CXString ElementName(CXProxy& proxy, const WCHAR* name);
CXString ParentName(CXProxy& proxy, const WCHAR* name);
CXString Namespace(CXProxy& proxy, const WCHAR* name);
CXString NamespaceURI(CXProxy& proxy, const WCHAR* name);
CXString Data(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, int32_t options);
int32_t ElementType(CXProxy& proxy, const WCHAR* name);

}  // namespace xml

ScriptHandlerFunction StubFirst_s;
ScriptHandlerFunction StubPrevious_s;
ScriptHandlerFunction StubNext_s;
ScriptHandlerFunction StubLast_s;
ScriptHandlerFunction StubChild_s;
ScriptHandlerFunction StubParent_s;
ScriptHandlerFunction StubRoot_s;
ScriptHandlerFunction StubOut_s;
ScriptHandlerFunction StubFound_s;
ScriptHandlerFunction StubElementName_s;
ScriptHandlerFunction StubParentName_s;
ScriptHandlerFunction StubNamespace_s;
ScriptHandlerFunction StubNamespaceURI_s;
ScriptHandlerFunction StubData_s;
ScriptHandlerFunction StubData_ss;
ScriptHandlerFunction StubData_ssi;
ScriptHandlerFunction StubElementType_s;
