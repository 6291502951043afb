// The syntax stubs of the XML component's script functions: one per syntax
// that has a handler. Each reads its arguments from the host's array, makes
// the copies its handler keeps, supplies the syntax's defaults, calls the
// handler and hands the result to the host through the call context it was
// given. Every stub answers 0.
#pragma once

#include <cstdint>

class CXProxy;
struct CXCallContext;

#define XML_STUB(name) int32_t name(CXCallContext* context, CXProxy* proxy, void** arguments)

XML_STUB(StubDocument_sS);
XML_STUB(StubDocument_s);
XML_STUB(StubDocument_sSi);
XML_STUB(StubClose_s);
XML_STUB(StubElementName_s);
XML_STUB(StubData_s);
XML_STUB(StubData_ss);
XML_STUB(StubData_ssi);
XML_STUB(StubFirst_s);
XML_STUB(StubPrevious_s);
XML_STUB(StubNext_s);
XML_STUB(StubLast_s);
XML_STUB(StubOut_s);
XML_STUB(StubChild_s);
XML_STUB(StubFind_ss);
XML_STUB(StubFind_ssi);
XML_STUB(StubFind_ssii);
XML_STUB(StubParentName_s);
XML_STUB(StubParent_s);
XML_STUB(StubRoot_s);
XML_STUB(StubCancelSearch_s);
XML_STUB(StubElementType_s);
XML_STUB(StubExtractString_ss);
XML_STUB(StubExtractString_ssi);
XML_STUB(StubExtractString_ssii);
XML_STUB(StubFound_s);
XML_STUB(StubToText_s);
XML_STUB(StubTextToXML_s);
XML_STUB(StubModify_ss);
XML_STUB(StubRename_ss);
XML_STUB(StubExecuteXPath_ss);
XML_STUB(StubResult_s);
XML_STUB(StubNamespace_s);
XML_STUB(StubNamespaceURI_s);

#undef XML_STUB
