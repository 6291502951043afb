// The script functions that read and write by path: XMLRead and XMLWrite.
#pragma once

#include "framework/script_call.h"
#include "framework/string.h"

namespace xml {

// A missing document answers an empty text, any other failure the default.
CXString Read(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const WCHAR* fallback);
bool Write(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const CXString& value);

}  // namespace xml

ScriptHandlerFunction StubRead_ss;
ScriptHandlerFunction StubRead_sss;
ScriptHandlerFunction StubWrite_sss;
