// The script functions that edit the tree: XMLAddChild, XMLAddAttribute,
// XMLInsertElement, XMLDelete, XMLModify and XMLRename. A new name is checked
// first (40008 with the name).
#pragma once

#include <cstdint>

#include "framework/buffer.h"
#include "framework/script_call.h"
#include "framework/string.h"

namespace xml {

bool AddChild(CXProxy& proxy, const WCHAR* name, const WCHAR* child, const WCHAR* value,
              bool move);
// Only the child type CDATA is taken (40014 otherwise).
bool AddCDataChild(CXProxy& proxy, const WCHAR* name, int32_t type, const CXBuffer& bytes);
bool AddAttribute(CXProxy& proxy, const WCHAR* name, const WCHAR* attribute, const WCHAR* value,
                  bool move);
bool InsertElement(CXProxy& proxy, const WCHAR* name, const WCHAR* element, const WCHAR* value,
                   int32_t where, bool move);
bool Delete(CXProxy& proxy, const WCHAR* name);
bool Modify(CXProxy& proxy, const WCHAR* name, const CXString& value);
bool Rename(CXProxy& proxy, const WCHAR* name, const WCHAR* new_name);

}  // namespace xml

ScriptHandlerFunction StubAddChild_ss;
ScriptHandlerFunction StubAddChild_sss;
ScriptHandlerFunction StubAddChild_sssb;
ScriptHandlerFunction StubAddChild_siB;
ScriptHandlerFunction StubAddAttribute_ss;
ScriptHandlerFunction StubAddAttribute_sss;
ScriptHandlerFunction StubAddAttribute_sssb;
ScriptHandlerFunction StubInsertElement_ss;
ScriptHandlerFunction StubInsertElement_sss;
ScriptHandlerFunction StubInsertElement_sssI;
ScriptHandlerFunction StubInsertElement_sssIb;
ScriptHandlerFunction StubDelete_s;
ScriptHandlerFunction StubModify_ss;
ScriptHandlerFunction StubRename_ss;
