// The script functions on whole documents: XMLDocument, XMLClose,
// XMLBuildString, XMLExtractDocument and XMLInsertDocument.
#pragma once

#include <cstdint>

#include "framework/script_call.h"
#include "framework/string.h"

namespace xml {

// Creates the named document from the text and moves to its root element:
// 40001 when the name is taken, 40002 when the text is not XML.
bool Document(CXProxy& proxy, const WCHAR* name, const CXString& text, int32_t option);
bool Close(CXProxy& proxy, const WCHAR* name);
CXString BuildString(CXProxy& proxy, const WCHAR* name, int32_t encoding, int32_t options);
bool ExtractDocument(CXProxy& proxy, const WCHAR* source, const WCHAR* target);
bool InsertDocument(CXProxy& proxy, const WCHAR* target, const WCHAR* source, int32_t place);

}  // namespace xml

ScriptHandlerFunction StubDocument_sS;
ScriptHandlerFunction StubDocument_s;
ScriptHandlerFunction StubDocument_sSi;
ScriptHandlerFunction StubClose_s;
ScriptHandlerFunction StubBuildString_s;
ScriptHandlerFunction StubBuildString_si;
ScriptHandlerFunction StubBuildString_sii;
ScriptHandlerFunction StubExtractDocument_ss;
ScriptHandlerFunction StubInsertDocument_ss;
ScriptHandlerFunction StubInsertDocument_ssI;
