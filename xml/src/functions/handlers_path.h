// The handlers and syntax stubs of the script functions that read and write
// by path, build text and move documents: XMLRead, XMLWrite, XMLBuildString,
// XMLExtractDocument and XMLInsertDocument. They follow the conventions of
// handlers.h and functions_stubs.h.
#pragma once

#include <cstdint>

#include "framework/string.h"

class CXProxy;
struct CXCallContext;

namespace xml_handlers {

// A missing document answers an empty text, any other failure the default.
CXString Read(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const WCHAR* fallback);
bool Write(CXProxy& proxy, const WCHAR* name, const WCHAR* path, const CXString& value);
CXString BuildString(CXProxy& proxy, const WCHAR* name, int32_t encoding, int32_t options);
bool ExtractDocument(CXProxy& proxy, const WCHAR* source, const WCHAR* target);
bool InsertDocument(CXProxy& proxy, const WCHAR* target, const WCHAR* source, int32_t place);

}  // namespace xml_handlers

#define XML_STUB(name) int32_t name(CXCallContext* context, CXProxy* proxy, void** arguments)

XML_STUB(StubExtractDocument_ss);
XML_STUB(StubInsertDocument_ss);
XML_STUB(StubInsertDocument_ssI);
XML_STUB(StubBuildString_s);
XML_STUB(StubBuildString_si);
XML_STUB(StubBuildString_sii);
XML_STUB(StubRead_ss);
XML_STUB(StubRead_sss);
XML_STUB(StubWrite_sss);

#undef XML_STUB
