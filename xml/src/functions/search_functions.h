// The script functions that search: XMLFind, XMLCancelSearch,
// XMLExecuteXPath and XMLResult.
#pragma once

#include <cstdint>

#include "framework/script_call.h"

class CXValue;

namespace xml {

// A null text searches with no text: every candidate matches.
bool Find(CXProxy& proxy, const WCHAR* name, const WCHAR* text, int32_t where, int32_t options);
void CancelSearch(CXProxy& proxy, const WCHAR* name);
bool ExecuteXPath(CXProxy& proxy, const WCHAR* name, const WCHAR* expression);
// value: type 0 with the null flag set on entry; filled on success.
void Result(CXProxy& proxy, const WCHAR* name, CXValue& value);

}  // namespace xml

ScriptHandlerFunction StubFind_ss;
ScriptHandlerFunction StubFind_ssi;
ScriptHandlerFunction StubFind_ssii;
ScriptHandlerFunction StubCancelSearch_s;
ScriptHandlerFunction StubExecuteXPath_ss;
ScriptHandlerFunction StubResult_s;
