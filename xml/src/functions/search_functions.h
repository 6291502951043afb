// The script functions that search: XMLFind, XMLCancelSearch,
// XMLExecuteXPath and XMLResult.
#pragma once

#include <cstdint>

#include "framework/script_stub.h"
#include "functions/document_lookup.h"

class CXValue;

namespace xml {

// XMLFind's default where: XMLTag + XMLAttribute + XMLChildItem +
// XMLCurrentLevel.
constexpr int32_t kDefaultWhere = 51;

// A null text searches with no text: every candidate matches.
bool Find(CXProxy& proxy, const WCHAR* name, const WCHAR* text, int32_t where, int32_t options);
// XMLFind as the host calls it: it may report the search text as absent,
// and the search then runs with no text.
bool FindAsCalled(const ScriptCall& call, const WCHAR* name, const WCHAR* text, int32_t where,
                  int32_t options);
void CancelSearch(CXProxy& proxy, const WCHAR* name);
bool ExecuteXPath(CXProxy& proxy, const WCHAR* name, const WCHAR* expression);
// value: type 0 with the null flag set on entry; filled on success.
void Result(CXProxy& proxy, const WCHAR* name, CXValue& value);

}  // namespace xml

inline constexpr ScriptHandlerFunction& StubFind_ss =
    ScriptStub<&xml::FindAsCalled, xml::kDefaultWhere, xml::kExact>;
inline constexpr ScriptHandlerFunction& StubFind_ssi = ScriptStub<&xml::FindAsCalled, xml::kExact>;
inline constexpr ScriptHandlerFunction& StubFind_ssii = ScriptStub<&xml::FindAsCalled>;
inline constexpr ScriptHandlerFunction& StubCancelSearch_s = ScriptStub<&xml::CancelSearch>;
inline constexpr ScriptHandlerFunction& StubExecuteXPath_ss = ScriptStub<&xml::ExecuteXPath>;
// The result is a whole value the stub makes: written out below its handler.
ScriptHandlerFunction StubResult_s;
