/*
 * Answers a component's reads of a program array, which has one of three shapes: a flat list, a
 * table of rows, or a list of objects with named members. Both element readers resolve their
 * locator through ElementAt to an element that holds a double or a text, then pass it on as it is
 * or convert it with HostConvert. ArrayVariables owns the arrays by name and hands them out with a
 * reference added.
 */
#include "host/array_variables.h"

#include <cstring>
#include <string>

#include "framework/value.h"
#include "host/host_conversion.h"
#include "host_strings.h"

namespace host {

// For a table the answer is the number of rows, not of cells: 3 rows of 2 columns give 3. A set
// overrideCount wins over the real contents.
int32_t HostArrayVariable::GetCount() {
  if (overrideCount) return countAnswer;
  switch (m_kind) {
    case kOneDimension:
      return static_cast<int32_t>(elements.size());
    case kTwoDimensions:
      return static_cast<int32_t>(rows.size());
    default:
      return static_cast<int32_t>(objects.size());
  }
}

// 0 means found, 1 not found. Only the first object is consulted, so ElementAt still looks the
// member up in the object actually read.
int32_t HostArrayVariable::FindMember(LPCWSTR name, int32_t, int32_t) {
  if (name == nullptr || objects.empty()) return 1;
  return objects.front().count(name) != 0 ? 0 : 1;
}

// Columns count from 0 and are checked against the first row alone; ElementAt checks again, as
// rows may differ in length.
int32_t HostArrayVariable::FindColumn(int32_t column, int32_t, int32_t) {
  if (column < 0 || rows.empty()) return 1;
  return static_cast<size_t>(column) < rows.front().size() ? 0 : 1;
}

// The answer points into the array's own storage, so it is borrowed and must be used before the
// array changes.
const ArrayElement* HostArrayVariable::ElementAt(const void* locator) {
  const auto* place = static_cast<const ArrayElementLocator*>(locator);
  // The size is checked before the other fields are used. Only a null or wrongly sized locator
  // counts as refused; an index out of range just answers null.
  if (place == nullptr || place->size != static_cast<intptr_t>(sizeof(ArrayElementLocator))) {
    ++m_refusedLocators;
    return nullptr;
  }
  if (place->index < 0) return nullptr;
  const auto index = static_cast<size_t>(place->index);
  switch (m_kind) {
    case kOneDimension:
      return index < elements.size() ? &elements[index] : nullptr;
    case kTwoDimensions:
      if (index >= rows.size() || place->column < 0 ||
          static_cast<size_t>(place->column) >= rows[index].size())
        return nullptr;
      return &rows[index][static_cast<size_t>(place->column)];
    default: {
      if (index >= objects.size() || place->member == nullptr) return nullptr;
      const auto found = objects[index].find(place->member);
      return found != objects[index].end() ? &found->second : nullptr;
    }
  }
}

namespace {

// A text element read as a number by the host's conversion rules.
bool NumberOfText(const std::u16string& text, double* number) {
  const char16_t* characters = text.c_str();
  alignas(8) unsigned char buffer[kHostConversionBufferSize];
  // Results of 100 and above count as failure, and number is then left untouched.
  if (HostConvert(&characters, kHostTypeWideText, buffer, kHostTypeDouble) >= 100) return false;
  std::memcpy(number, buffer, sizeof *number);
  return true;
}

// A number element as the host writes it (shortest C-locale form).
std::u16string TextOfNumber(double number) {
  alignas(8) unsigned char buffer[kHostConversionBufferSize];
  if (HostConvert(&number, kHostTypeDouble, buffer, kHostTypeWideText) >= 100) return u"";
  const char16_t* characters = nullptr;
  std::memcpy(&characters, buffer, sizeof characters);
  std::u16string text = characters != nullptr ? characters : u"";
  // The characters are copied into text first, because their pointer came from the conversion that
  // ends here.
  HostEndConversion(buffer, kHostTypeWideText);
  return text;
}

}  // namespace

// Answers 1 once value is written, and 0 with value untouched otherwise.
int32_t HostArrayVariable::GetDoubleElement(double* value, const void* locator, CXError*) {
  const ArrayElement* element = ElementAt(locator);
  if (element == nullptr || value == nullptr) return 0;
  if (const double* number = std::get_if<double>(element)) {
    *value = *number;
    return 1;
  }
  // Dates and times do not convert to numbers, whatever their digits.
  const int32_t code = m_elementType & 0xFF;
  // Double elements have already returned above, so this refusal concerns texts only.
  if (code == kHostTypeDate || code == kHostTypeTime) return 0;
  return NumberOfText(std::get<std::u16string>(*element), value) ? 1 : 0;
}

int32_t HostArrayVariable::GetTextElement(const WCHAR** text, const void* locator, CXError*) {
  const ArrayElement* element = ElementAt(locator);
  if (element == nullptr || text == nullptr) return 0;
  const std::u16string* own = std::get_if<std::u16string>(element);
  // A number that cannot be converted becomes an empty text, and the read still answers 1.
  const std::u16string shown = own != nullptr ? *own : TextOfNumber(std::get<double>(*element));
  *text = static_cast<const WCHAR*>(MakeStringHandle(shown));
  return 1;
}

// Adding a name again destroys the earlier array, which ends the life of references and pointers
// to it.
HostArrayVariable& ArrayVariables::Add(const std::u16string& name, int32_t kind) {
  auto& slot = m_variables[name];
  slot = std::make_unique<HostArrayVariable>(kind);
  return *slot;
}

// The reference is added for the caller, while the map keeps ownership of the object.
IXArrayVariable* ArrayVariables::Find(const std::u16string& name) {
  const auto found = m_variables.find(name);
  if (found == m_variables.end()) return nullptr;
  found->second->AddRef();
  return found->second.get();
}

}  // namespace host
