// The script functions that read and write by path: XMLRead and XMLWrite.
#pragma once

#include "framework/script_stub.h"
#include "framework/string.h"
#include "functions/document_lookup.h"

namespace xml {

// A missing document answers an empty text, any other failure the default.
CXString Read(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const WCHAR* fallback);
bool Write(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const WCHAR* value);

}  // namespace xml

inline constexpr ScriptHandlerFunction& StubRead_ss = ScriptStub<&xml::Read, xml::kNoText>;
inline constexpr ScriptHandlerFunction& StubRead_sss = ScriptStub<&xml::Read>;
inline constexpr ScriptHandlerFunction& StubWrite_sss = ScriptStub<&xml::Write>;
