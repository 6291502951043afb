// The program's array variables as the host serves them to a component
// (IXVM slot 120): one-dimensional arrays, two-dimensional arrays read by
// column, and arrays of objects read by member. Elements are numbers or
// texts, converted by the host's rules (host_conversion.h): slot 15 reads a
// text element that holds a number as that number and answers 0 for any
// other text, and for every text of an array whose element type is a date
// or a time; slot 17 writes a number in its shortest form. A text element
// is handed out as a string handle with one reference, which the reader
// releases.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "framework/host_interfaces.h"

namespace host {

using ArrayElement = std::variant<double, std::u16string>;

class HostArrayVariable final : public IXArrayVariable {
 public:
  enum : int32_t { kOneDimension = 257, kOfObjects = 258, kTwoDimensions = 513 };

  explicit HostArrayVariable(int32_t kind) : m_kind(kind) {}

  int32_t Release() override { return --m_refCount; }
  int32_t GetKind() override { return m_kind; }
  int32_t GetCount() override;
  int32_t GetElementType() override { return m_elementType; }
  int32_t FindMember(LPCWSTR name, int32_t a, int32_t b) override;
  int32_t FindColumn(int32_t column, int32_t a, int32_t b) override;
  int32_t GetDoubleElement(double* value, const void* locator, CXError* error) override;
  int32_t GetTextElement(const WCHAR** text, const void* locator, CXError* error) override;

  // One-dimensional: the elements; two-dimensional: rows of columns;
  // objects: one map of members per object.
  std::vector<ArrayElement> elements;
  std::vector<std::vector<ArrayElement>> rows;
  std::vector<std::map<std::u16string, ArrayElement>> objects;
  // A count that the array answers instead of its real size (negative or
  // huge), for tests of what the reader trusts.
  bool overrideCount = false;
  int32_t countAnswer = 0;

  void SetElementType(int32_t type) { m_elementType = type; }
  void AddRef() { ++m_refCount; }
  int32_t RefCount() const { return m_refCount; }
  // Locators refused for a wrong size word.
  int32_t RefusedLocators() const { return m_refusedLocators; }

 private:
  const ArrayElement* ElementAt(const void* locator);

  int32_t m_kind;
  int32_t m_elementType = 0;
  int32_t m_refCount = 0;
  int32_t m_refusedLocators = 0;
};

class ArrayVariables {
 public:
  HostArrayVariable& Add(const std::u16string& name, int32_t kind);
  // The variable with one reference, or null.
  IXArrayVariable* Find(const std::u16string& name);

 private:
  std::map<std::u16string, std::unique_ptr<HostArrayVariable>> m_variables;
};

}  // namespace host
