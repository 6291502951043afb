// The script functions on whole documents: XMLDocument, XMLClose,
// XMLBuildString, XMLExtractDocument and XMLInsertDocument.
#pragma once

#include <cstdint>

#include "framework/script_stub.h"
#include "framework/string.h"

namespace xml {

// XMLBuildString's defaults: the current position, the document's encoding.
constexpr int32_t kCurrentPosition = 1;
constexpr int32_t kDocumentDefault = 0;
// XMLInsertDocument's default place: as the last child.
constexpr int32_t kChildItem = 16;

// Creates the named document from the text and moves to its root element:
// 40001 when the name is taken, 40002 when the text is not XML.
bool Document(CXProxy& proxy, const WCHAR* name, const CXString& text, int32_t option);
// The same without a text.
bool EmptyDocument(CXProxy& proxy, const WCHAR* name);
bool Close(CXProxy& proxy, const WCHAR* name);
CXString BuildString(CXProxy& proxy, const WCHAR* name, int32_t encoding, int32_t options);
bool ExtractDocument(CXProxy& proxy, const WCHAR* source, const WCHAR* target);
bool InsertDocument(CXProxy& proxy, const WCHAR* target, const WCHAR* source, int32_t place);

}  // namespace xml

inline constexpr ScriptHandlerFunction& StubDocument_sS = ScriptStub<&xml::Document, 0>;
inline constexpr ScriptHandlerFunction& StubDocument_s = ScriptStub<&xml::EmptyDocument>;
inline constexpr ScriptHandlerFunction& StubDocument_sSi = ScriptStub<&xml::Document>;
inline constexpr ScriptHandlerFunction& StubClose_s = ScriptStub<&xml::Close>;
inline constexpr ScriptHandlerFunction& StubBuildString_s =
    ScriptStub<&xml::BuildString, xml::kDocumentDefault, xml::kCurrentPosition>;
inline constexpr ScriptHandlerFunction& StubBuildString_si =
    ScriptStub<&xml::BuildString, xml::kCurrentPosition>;
inline constexpr ScriptHandlerFunction& StubBuildString_sii = ScriptStub<&xml::BuildString>;
inline constexpr ScriptHandlerFunction& StubExtractDocument_ss = ScriptStub<&xml::ExtractDocument>;
inline constexpr ScriptHandlerFunction& StubInsertDocument_ss =
    ScriptStub<&xml::InsertDocument, xml::kChildItem>;
inline constexpr ScriptHandlerFunction& StubInsertDocument_ssI = ScriptStub<&xml::InsertDocument>;
