// The syntax stubs of the script functions that edit the tree, ask for the
// current item's place and save positions: XMLAddChild, XMLAddAttribute,
// XMLInsertElement, XMLDelete, XMLPath, XMLSavePosition,
// XMLRestorePosition and XMLChildExist. Conventions as in functions_stubs.h.
#pragma once

#include <cstdint>

class CXProxy;
struct CXCallContext;

#define XML_STUB(name) int32_t name(CXCallContext* context, CXProxy* proxy, void** arguments)

XML_STUB(StubAddChild_ss);
XML_STUB(StubAddChild_sss);
XML_STUB(StubAddChild_sssb);
XML_STUB(StubAddChild_siB);
XML_STUB(StubAddAttribute_ss);
XML_STUB(StubAddAttribute_sss);
XML_STUB(StubAddAttribute_sssb);
XML_STUB(StubInsertElement_ss);
XML_STUB(StubInsertElement_sss);
XML_STUB(StubInsertElement_sssI);
XML_STUB(StubInsertElement_sssIb);
XML_STUB(StubDelete_s);
XML_STUB(StubPath_s);
XML_STUB(StubSavePosition_s);
XML_STUB(StubRestorePosition_si);
XML_STUB(StubRestorePosition_sii);
XML_STUB(StubChildExist_s);
XML_STUB(StubChildExist_si);

#undef XML_STUB
