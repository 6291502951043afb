// The script functions that work on texts only: XMLExtractString, XMLToText
// and TextToXML.
#pragma once

#include <cstdint>

#include "framework/script_call.h"
#include "framework/string.h"

namespace xml {

CXString ExtractString(CXProxy& proxy, const WCHAR* text, const WCHAR* tag, int32_t occurrence,
                       int32_t options);
CXString ToText(const WCHAR* text);
CXString TextToXML(const WCHAR* text);

}  // namespace xml

ScriptHandlerFunction StubExtractString_ss;
ScriptHandlerFunction StubExtractString_ssi;
ScriptHandlerFunction StubExtractString_ssii;
ScriptHandlerFunction StubToText_s;
ScriptHandlerFunction StubTextToXML_s;
