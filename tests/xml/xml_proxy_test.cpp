// Counted start and stop of the XML component's proxies, and the service
// objects of pQueryProxy.
#include "component/xml_proxy.h"

#include <gtest/gtest.h>

#include <libxml/encoding.h>

#include <string>

#include "component/component_object.h"
#include "document/document_table.h"
#include "component/encoding_aliases.h"
#include "host/slot_call.h"

namespace {

// How many of the twelve aliases libxml2 holds, each for its encoding.
int AliasesHeld() {
  int held = 0;
  for (const xml::EncodingAlias& a : xml::gXMLEncodingAliases) {
    const char* encoding = xmlGetEncodingAlias(a.alias);
    if (encoding != nullptr && std::string(encoding) == a.encoding) ++held;
  }
  return held;
}

// A proxy driven through its slots by number, as the host drives it.
struct Proxy {
  CXProxy* p = xml::CreateXMLProxy();
  ~Proxy() {
    if (p != nullptr) host::CallSlot<void>(p, 37, 1u);
  }
  intptr_t Start() { return host::CallSlot<intptr_t>(p, 38); }
  intptr_t Stop() { return host::CallSlot<intptr_t>(p, 39); }
};

TEST(XMLProxy, FirstStartAndLastStopDoTheWork) {
  ASSERT_EQ(xml::XMLStartCount(), 0);
  ASSERT_EQ(AliasesHeld(), 0);
  Proxy first, second;
  ASSERT_NE(first.p, nullptr);
  ASSERT_NE(second.p, nullptr);

  EXPECT_EQ(first.Start(), 1);
  EXPECT_EQ(AliasesHeld(), 12);
  EXPECT_TRUE(gXMLDocumentTable.IsLockEnabled());
  // The aliases are what the encoding handlers are found by.
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler("WINDOWS-1252");
  ASSERT_NE(handler, nullptr);
  EXPECT_STREQ(handler->name, "ISO-8859-1");
  xmlCharEncCloseFunc(handler);

  ASSERT_NE(gXMLDocumentTable.Create(u"Kept"), nullptr);
  EXPECT_EQ(second.Start(), 1);
  EXPECT_EQ(xml::XMLStartCount(), 2);

  second.Stop();
  EXPECT_EQ(AliasesHeld(), 12);
  EXPECT_NE(gXMLDocumentTable.Find(u"kept"), nullptr);
  EXPECT_TRUE(gXMLDocumentTable.IsLockEnabled());

  first.Stop();
  EXPECT_EQ(xml::XMLStartCount(), 0);
  EXPECT_EQ(AliasesHeld(), 0);
  EXPECT_FALSE(gXMLDocumentTable.IsLockEnabled());
  EXPECT_EQ(gXMLDocumentTable.GetCount(), 0);
  // The name is free again.
  ASSERT_NE(gXMLDocumentTable.Create(u"Kept"), nullptr);
  EXPECT_EQ(gXMLDocumentTable.Remove(u"Kept"), 1);
}

TEST(XMLProxy, StopWithoutStartChangesNothing) {
  ASSERT_EQ(xml::XMLStartCount(), 0);
  Proxy proxy;
  ASSERT_NE(proxy.p, nullptr);
  ASSERT_NE(gXMLDocumentTable.Create(u"Early"), nullptr);
  proxy.Stop();
  proxy.Stop();
  EXPECT_EQ(xml::XMLStartCount(), 0);
  EXPECT_NE(gXMLDocumentTable.Find(u"Early"), nullptr);

  // The next start is still the first one.
  EXPECT_EQ(proxy.Start(), 1);
  EXPECT_EQ(AliasesHeld(), 12);
  EXPECT_TRUE(gXMLDocumentTable.IsLockEnabled());
  // A document made before the first start goes at the last stop.
  proxy.Stop();
  EXPECT_EQ(gXMLDocumentTable.Find(u"Early"), nullptr);
  EXPECT_EQ(AliasesHeld(), 0);
}

TEST(XMLProxy, ServiceObjectsByIdentifier) {
  void* document = CreateComponentObject(kXMLObjectDocument);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(host::CallSlot<int>(document, 0), 8);
  host::CallSlot<int>(document, 6);
  for (int32_t id : {3, 4, 59, 60, 61, 102, -1, 1000}) EXPECT_EQ(CreateComponentObject(id), nullptr) << id;
}

}  // namespace
