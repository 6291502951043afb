// The script functions on the current item's place and the saved positions:
// XMLPath, XMLSavePosition, XMLRestorePosition and XMLChildExist.
#pragma once

#include <cstdint>

#include "framework/script_call.h"
#include "framework/string.h"

namespace xml {

// A failed path gives an empty text and no error.
CXString Path(CXProxy& proxy, const WCHAR* name);
int32_t SavePosition(CXProxy& proxy, const WCHAR* name);
bool RestorePosition(CXProxy& proxy, const WCHAR* name, int32_t number, int32_t options);
bool ChildExist(CXProxy& proxy, const WCHAR* name, int32_t type);

}  // namespace xml

ScriptHandlerFunction StubPath_s;
ScriptHandlerFunction StubSavePosition_s;
ScriptHandlerFunction StubRestorePosition_si;
ScriptHandlerFunction StubRestorePosition_sii;
ScriptHandlerFunction StubChildExist_s;
ScriptHandlerFunction StubChildExist_si;
