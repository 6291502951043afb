// The script functions that edit the tree: XMLAddChild, XMLAddAttribute,
// XMLInsertElement, XMLDelete, XMLModify and XMLRename. A new name is checked
// first (40008 with the name).
#pragma once

#include <cstdint>

#include "framework/buffer.h"
#include "framework/script_stub.h"
#include "framework/string.h"
#include "functions/document_lookup.h"

namespace xml {

// XMLInsertElement's default place: XMLNextElement.
constexpr int32_t kPlaceNext = 2;

// In the shorter syntaxes value arrives as kNoText and move as false. A parameter added at the end
// needs a default in each shorter stub below.
bool AddChild(CXProxy& proxy, const WCHAR* name, const WCHAR* child, const WCHAR* value,
              bool move);
// Only the child type CDATA is taken (40014 otherwise).
bool AddCDataChild(CXProxy& proxy, const WCHAR* name, int32_t type, const CXBuffer& bytes);
// Parameters run in the same order as AddChild's, so the two families of stubs take the same
// defaults.
bool AddAttribute(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, const WCHAR* value,
                  bool move);
// where holds a place value: XMLPreviousElement is 1, and XMLNextElement is 2, the value of
// kPlaceNext.
bool InsertElement(CXProxy& proxy, const WCHAR* name, const WCHAR* element, const WCHAR* value,
                   int32_t where, bool move);
bool Delete(CXProxy& proxy, const WCHAR* name);
bool Modify(CXProxy& proxy, const WCHAR* name, const WCHAR* value);
bool Rename(CXProxy& proxy, const WCHAR* name, const WCHAR* new_name);

}  // namespace xml

// The template arguments after the handler fill its last parameters, in order. Here the script
// gives name and child, then value is kNoText and move is false. Being a reference to a function,
// &StubAddChild_ss yields the instance's own address for the syntax tables.
inline constexpr ScriptHandlerFunction& StubAddChild_ss =
    ScriptStub<&xml::AddChild, xml::kNoText, false>;
inline constexpr ScriptHandlerFunction& StubAddChild_sss = ScriptStub<&xml::AddChild, false>;
inline constexpr ScriptHandlerFunction& StubAddChild_sssb = ScriptStub<&xml::AddChild>;
// The suffix differs because this one binds another handler: a text, an integer and a buffer, all
// from the script.
inline constexpr ScriptHandlerFunction& StubAddChild_siB = ScriptStub<&xml::AddCDataChild>;
inline constexpr ScriptHandlerFunction& StubAddAttribute_ss =
    ScriptStub<&xml::AddAttribute, xml::kNoText, false>;
inline constexpr ScriptHandlerFunction& StubAddAttribute_sss =
    ScriptStub<&xml::AddAttribute, false>;
inline constexpr ScriptHandlerFunction& StubAddAttribute_sssb = ScriptStub<&xml::AddAttribute>;
// Three defaults follow two script texts, making up the five parameters after proxy. Their order
// must stay value, where, move.
inline constexpr ScriptHandlerFunction& StubInsertElement_ss =
    ScriptStub<&xml::InsertElement, xml::kNoText, xml::kPlaceNext, false>;
inline constexpr ScriptHandlerFunction& StubInsertElement_sss =
    ScriptStub<&xml::InsertElement, xml::kPlaceNext, false>;
inline constexpr ScriptHandlerFunction& StubInsertElement_sssI =
    ScriptStub<&xml::InsertElement, false>;
inline constexpr ScriptHandlerFunction& StubInsertElement_sssIb = ScriptStub<&xml::InsertElement>;
inline constexpr ScriptHandlerFunction& StubDelete_s = ScriptStub<&xml::Delete>;
inline constexpr ScriptHandlerFunction& StubModify_ss = ScriptStub<&xml::Modify>;
inline constexpr ScriptHandlerFunction& StubRename_ss = ScriptStub<&xml::Rename>;
