// The script functions that work on texts only: XMLExtractString, XMLToText
// and TextToXML.
#pragma once

#include <cstdint>

#include "framework/script_stub.h"
#include "framework/string.h"
#include "functions/document_lookup.h"

namespace xml {

// Occurrences count from 1: a value below 1 raises kErrorBadOccurrence, while a missing start or
// end tag just gives an empty string with no error.
CXString ExtractString(CXProxy& proxy, const WCHAR* text, const WCHAR* tag, int32_t occurrence,
                       int32_t options);
CXString ToText(const WCHAR* text);
CXString TextToXML(const WCHAR* text);

}  // namespace xml

// ScriptStub's extra values fill the trailing parameters: two script arguments run with occurrence
// 1 and kExact.
inline constexpr ScriptHandlerFunction& StubExtractString_ss =
    ScriptStub<&xml::ExtractString, 1, xml::kExact>;
inline constexpr ScriptHandlerFunction& StubExtractString_ssi =
    ScriptStub<&xml::ExtractString, xml::kExact>;
inline constexpr ScriptHandlerFunction& StubExtractString_ssii = ScriptStub<&xml::ExtractString>;
inline constexpr ScriptHandlerFunction& StubToText_s = ScriptStub<&xml::ToText>;
inline constexpr ScriptHandlerFunction& StubTextToXML_s = ScriptStub<&xml::TextToXML>;
