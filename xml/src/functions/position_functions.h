// The script functions on the current item's place and the saved positions:
// XMLPath, XMLSavePosition, XMLRestorePosition and XMLChildExist.
#pragma once

#include <cstdint>

#include "framework/script_stub.h"
#include "framework/string.h"

namespace xml {

// XMLRestorePosition's default options: XMLRPDefault.
constexpr int32_t kRestoreDefault = 4;
// XMLChildExist's default type: XMLElement, XMLTag + XMLAttribute.
constexpr int32_t kChildElement = 3;

// A failed path gives an empty text and no error.
CXString Path(CXProxy& proxy, const WCHAR* name);
int32_t SavePosition(CXProxy& proxy, const WCHAR* name);
bool RestorePosition(CXProxy& proxy, const WCHAR* name, int32_t number, int32_t options);
bool ChildExist(CXProxy& proxy, const WCHAR* name, int32_t type);

}  // namespace xml

inline constexpr ScriptHandlerFunction& StubPath_s = ScriptStub<&xml::Path>;
inline constexpr ScriptHandlerFunction& StubSavePosition_s = ScriptStub<&xml::SavePosition>;
inline constexpr ScriptHandlerFunction& StubRestorePosition_si =
    ScriptStub<&xml::RestorePosition, xml::kRestoreDefault>;
inline constexpr ScriptHandlerFunction& StubRestorePosition_sii = ScriptStub<&xml::RestorePosition>;
inline constexpr ScriptHandlerFunction& StubChildExist_s =
    ScriptStub<&xml::ChildExist, xml::kChildElement>;
inline constexpr ScriptHandlerFunction& StubChildExist_si = ScriptStub<&xml::ChildExist>;
