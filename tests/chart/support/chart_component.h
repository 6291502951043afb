// The chart component loaded, bound and started through the host stand-in,
// with short makers of call arguments and a call that checks the error it
// left.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace chart_test {

using host::HostValue;

inline HostValue T(const char16_t* text) { return HostValue::Text(text); }
inline HostValue N(int32_t n) { return HostValue::Integer(n); }
inline HostValue R(double d) { return HostValue::Real(d); }
inline HostValue B(bool b) { return HostValue::Boolean(b); }

inline std::unique_ptr<host::Component> LoadChartComponent(host::Host& h) {
  return h.Load(std::string(QUILL_CHART_COMPONENT));
}

class ChartComponent : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  void Open() {
    component = LoadChartComponent(h);
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->Bind(), 1);
    ASSERT_TRUE(component->MakeProxy());
    ASSERT_EQ(component->Start(), 1);
  }
  void Close() {
    if (component == nullptr) return;
    component->Stop();
    component->DestroyProxy();
    EXPECT_TRUE(component->Unload());
    component.reset();
  }

  // The XML component loaded and started, its document object served to
  // the chart as "XMLDoc"; given back before the host goes.
  void ServeXMLDocuments() {
    xml = h.Load(std::string(QUILL_XML_COMPONENT));
    ASSERT_NE(xml, nullptr);
    ASSERT_EQ(xml->Bind(), 1);
    ASSERT_TRUE(xml->MakeProxy());
    ASSERT_EQ(xml->Start(), 1);
    h.ServeXMLDoc(xml.get());
  }
  void StopXMLDocuments() {
    if (xml == nullptr) return;
    h.ServeXMLDoc(nullptr);
    xml->Stop();
    xml->DestroyProxy();
    EXPECT_TRUE(xml->Unload());
    xml.reset();
  }

  host::CallResult Call(const std::u16string& name, std::vector<HostValue> arguments) {
    host::CallResult r = component->Call(name, arguments);
    EXPECT_TRUE(r.called) << host::UTF16ToUTF8(name) << ": " << host::UTF16ToUTF8(r.failure);
    return r;
  }
  // The error identifier the call left, 0 for none.
  uint32_t ErrorOf(const std::u16string& name, std::vector<HostValue> arguments) {
    host::CallResult r = Call(name, std::move(arguments));
    return r.hasError ? r.error.identifier : 0;
  }
  // The call's result, expecting no error.
  HostValue Value(const std::u16string& name, std::vector<HostValue> arguments) {
    host::CallResult r = Call(name, std::move(arguments));
    EXPECT_FALSE(r.hasError) << host::UTF16ToUTF8(name) << ": " << r.error.identifier;
    return r.value;
  }

  host::Host h;
  std::unique_ptr<host::Component> component;
  std::unique_ptr<host::Component> xml;
};

}  // namespace chart_test
