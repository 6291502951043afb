// The script functions that move the cursor and read the current item:
// XMLFirst to XMLRoot, XMLOut, XMLFound, XMLElementName, XMLParentName,
// XMLNamespace, XMLNamespaceURI, XMLData and XMLElementType.
#pragma once

#include <cstdint>

#include "framework/script_stub.h"
#include "framework/string.h"
#include "functions/document_lookup.h"

namespace xml {

// The moves of XMLFirst to XMLRoot.
enum class Move { kFirst, kPrevious, kNext, kLast, kChild, kParent, kRoot };

// One handler serves all seven moves, with move fixed by the stubs below. A new Move value also
// needs a case in the handler's switch, which has no default: without it the answer stays 0 and
// the call reports false.
bool MoveCursor(CXProxy& proxy, const WCHAR* name, Move move);
// A missing document is out, and is also reported as found.
bool Out(CXProxy& proxy, const WCHAR* name);
bool Found(CXProxy& proxy, const WCHAR* name);
// These four name queries need a current position. An empty name and a failed lookup both come
// back as the null handle, so only the raised error separates them.
CXString ElementName(CXProxy& proxy, const WCHAR* name);
CXString ParentName(CXProxy& proxy, const WCHAR* name);
CXString Namespace(CXProxy& proxy, const WCHAR* name);
CXString NamespaceURI(CXProxy& proxy, const WCHAR* name);
CXString Data(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, int32_t options);
int32_t ElementType(CXProxy& proxy, const WCHAR* name);

}  // namespace xml

// Constants after the handler fill its last parameters, and the script supplies the ones before
// them. Here the script gives the name and the stub gives the move. The order of the handler's
// parameters therefore matters: one that a shorter syntax leaves out has to stand at the end.
inline constexpr ScriptHandlerFunction& StubFirst_s =
    ScriptStub<&xml::MoveCursor, xml::Move::kFirst>;
inline constexpr ScriptHandlerFunction& StubPrevious_s =
    ScriptStub<&xml::MoveCursor, xml::Move::kPrevious>;
inline constexpr ScriptHandlerFunction& StubNext_s = ScriptStub<&xml::MoveCursor, xml::Move::kNext>;
inline constexpr ScriptHandlerFunction& StubLast_s = ScriptStub<&xml::MoveCursor, xml::Move::kLast>;
inline constexpr ScriptHandlerFunction& StubChild_s =
    ScriptStub<&xml::MoveCursor, xml::Move::kChild>;
inline constexpr ScriptHandlerFunction& StubParent_s =
    ScriptStub<&xml::MoveCursor, xml::Move::kParent>;
inline constexpr ScriptHandlerFunction& StubRoot_s = ScriptStub<&xml::MoveCursor, xml::Move::kRoot>;
inline constexpr ScriptHandlerFunction& StubOut_s = ScriptStub<&xml::Out>;
inline constexpr ScriptHandlerFunction& StubFound_s = ScriptStub<&xml::Found>;
inline constexpr ScriptHandlerFunction& StubElementName_s = ScriptStub<&xml::ElementName>;
inline constexpr ScriptHandlerFunction& StubParentName_s = ScriptStub<&xml::ParentName>;
inline constexpr ScriptHandlerFunction& StubNamespace_s = ScriptStub<&xml::Namespace>;
inline constexpr ScriptHandlerFunction& StubNamespaceURI_s = ScriptStub<&xml::NamespaceURI>;
// Three syntaxes share Data: the name alone passes a null attribute and kExact (1), name and
// attribute still pass kExact, and the last form takes the options from the script.
inline constexpr ScriptHandlerFunction& StubData_s = ScriptStub<&xml::Data, nullptr, xml::kExact>;
inline constexpr ScriptHandlerFunction& StubData_ss = ScriptStub<&xml::Data, xml::kExact>;
inline constexpr ScriptHandlerFunction& StubData_ssi = ScriptStub<&xml::Data>;
inline constexpr ScriptHandlerFunction& StubElementType_s = ScriptStub<&xml::ElementType>;
