// The XML component library loaded through the host stand-in.
#include <gtest/gtest.h>

#include <libxml/encoding.h>
#include <libxml/parser.h>

#include <memory>
#include <set>
#include <string>
#include <iterator>
#include <thread>

#include "framework/component.h"
#include "host/host.h"
#include "host/slot_call.h"
#include "platform/core.h"
#include "functions/functions_table.h"
#include "xml/xml_dtd.h"

namespace {

const char kMalformed[] = "<a><b></a>";

// Parses a malformed text in a new thread, after before() ran there; answers
// what the thread wrote to stderr.
template <class F>
std::string MalformedParseOutput(F before) {
  testing::internal::CaptureStderr();
  std::thread thread([&] {
    before();
    xmlDocPtr doc = xmlReadMemory(kMalformed, sizeof kMalformed - 1, "malformed.xml", nullptr, 0);
    EXPECT_EQ(doc, nullptr);
    if (doc != nullptr) xmlFreeDoc(doc);
  });
  thread.join();
  return testing::internal::GetCapturedStderr();
}

class XMLComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    component = h.Load(std::string(QUILL_XML_COMPONENT));
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->Bind(), 1);
  }
  void TearDown() override {
    if (component != nullptr) {
      if (component->Proxy() != nullptr) component->DestroyProxy();
      h.ServeXMLDoc(nullptr);
      EXPECT_TRUE(component->Unload());
    }
  }

  host::Host h;
  std::unique_ptr<host::Component> component;
};

TEST_F(XMLComponent, DescribesItselfStartsAndStops) {
  EXPECT_EQ(component->Info(kInfoVersion), 2);
  EXPECT_EQ(component->Info(kInfoComponentNumber), 4);
  EXPECT_EQ(component->Info(kInfoFunctionCount), xml::kXMLPublishedFunctionCount);
  EXPECT_EQ(component->Info(kInfoConstantCount), 35);
  EXPECT_EQ(component->MessageText(3133), u"Le document XML \"%1\" existe d\u00e9j\u00e0.");

  ASSERT_TRUE(component->MakeProxy());
  void* proxy = component->Proxy();
  EXPECT_EQ(host::CallSlot<intptr_t>(proxy, 0), 6);
  EXPECT_EQ(host::CallSlot<intptr_t>(proxy, 1), 2);
  EXPECT_EQ(host::CallSlot<intptr_t>(proxy, 2), 4);
  WCHAR description[64] = {};
  host::CallSlot<intptr_t>(proxy, 12, description, 64);
  EXPECT_EQ(std::u16string(description), u"G\u00e9n\u00e9ration de fichier XML");

  ASSERT_EQ(xmlGetEncodingAlias("UNICODE"), nullptr);
  EXPECT_EQ(component->Start(), 1);
  ASSERT_NE(xmlGetEncodingAlias("UNICODE"), nullptr);
  EXPECT_STREQ(xmlGetEncodingAlias("ISO8859-9"), "ISO-8859-9");
  component->Stop();
  EXPECT_EQ(xmlGetEncodingAlias("UNICODE"), nullptr);
  // A second stop is not a further last stop.
  component->Stop();
  EXPECT_EQ(component->Start(), 1);
  EXPECT_NE(xmlGetEncodingAlias("UNICODE"), nullptr);
  component->Stop();
  EXPECT_EQ(xmlGetEncodingAlias("UNICODE"), nullptr);
}

TEST_F(XMLComponent, ServiceObjectsByIdentifier) {
  for (int32_t id : {3, 61, -1}) EXPECT_EQ(component->QueryProxy(id), nullptr) << id;

  // The document object, by slot number as other components use it.
  void* direct = component->QueryProxy(1);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(host::CallSlot<int>(direct, 0), 8);
  EXPECT_EQ(host::CallSlot<int>(direct, 1), 6);
  EXPECT_EQ(host::CallSlot<int>(direct, 2), 4);
  EXPECT_EQ(host::CallSlot<int>(direct, 9), 0);  // no document yet
  host::CallSlot<int>(direct, 6);

  // The host hands it out as "XMLDoc" once it knows which component serves
  // it, and nothing for other names.
  IXHost* services = h.Services();
  auto query = [&](const WCHAR* name) {
    return host::CallSlot<void*>(services, 13, 1, 4, 8, 1, name, 6, static_cast<void*>(nullptr));
  };
  EXPECT_EQ(query(u"XMLDoc"), nullptr);
  h.ServeXMLDoc(component.get());
  void* served = query(u"XMLDoc");
  ASSERT_NE(served, nullptr);
  EXPECT_EQ(host::CallSlot<int>(served, 0), 8);
  host::CallSlot<int>(served, 6);
  EXPECT_EQ(query(u"Other"), nullptr);
}

// Another component reaches a document's DTD through "XMLDoc", by slot
// number: the subset, a listing of its entities and a declaration lookup.
TEST_F(XMLComponent, DtdThroughTheServedDocument) {
  h.ServeXMLDoc(component.get());
  void* document = host::CallSlot<void*>(h.Services(), 13, 1, 4, 8, 1, u"XMLDoc", 6,
                                         static_cast<void*>(nullptr));
  ASSERT_NE(document, nullptr);
  const WCHAR text[] = u"<!DOCTYPE r [<!ENTITY a 'A'><!ENTITY b 'B'><!ELEMENT r EMPTY>]><r/>";
  ASSERT_EQ(host::CallSlot<int>(document, 28, text, 0, 0, static_cast<int>(std::size(text) - 1)), 1);
  void* dtd = host::CallSlot<void*>(document, 12);
  ASSERT_NE(dtd, nullptr);
  std::set<std::string> names;
  XMLHashState state{};
  for (void* entity = host::CallSlot<void*>(dtd, 46, &state); entity != nullptr;
       entity = host::CallSlot<void*>(dtd, 47, &state)) {
    names.insert(reinterpret_cast<const char*>(host::CallSlot<const unsigned char*>(entity, 3)));
    host::CallSlot<int32_t>(entity, 1);
  }
  EXPECT_EQ(names, (std::set<std::string>{"a", "b"}));
  host::CallSlot<int32_t>(dtd, 1);
  void* r = host::CallSlot<void*>(document, 41, reinterpret_cast<const unsigned char*>("r"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(host::CallSlot<int>(r, 46), 1);  // EMPTY
  host::CallSlot<int32_t>(r, 1);
  host::CallSlot<int>(document, 6);
}

TEST_F(XMLComponent, NoGenericErrorOutputFromThreadsThatEnterIt) {
  // Without the component, libxml2 prints its parse errors: the checks below
  // can see them.
  EXPECT_NE(MalformedParseOutput([] {}), "");
  // A thread that entered the component by any entry point prints nothing.
  EXPECT_EQ(MalformedParseOutput([&] { component->QueryProxy(3); }), "");

  // The component's own parse of a malformed text, in a new thread.
  testing::internal::CaptureStderr();
  std::thread thread([&] {
    void* document = component->QueryProxy(1);
    ASSERT_NE(document, nullptr);
    const WCHAR text[] = u"<a><b></a>";
    EXPECT_EQ(host::CallSlot<int>(document, 29, text, 0, 0, static_cast<int>(std::size(text) - 1)), 0);
    host::CallSlot<int>(document, 6);
  });
  thread.join();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
