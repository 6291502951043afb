#include "host/array_variables.h"

#include <string>

#include "host_strings.h"

namespace host {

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

int32_t HostArrayVariable::FindMember(LPCWSTR name, int32_t, int32_t) {
  if (name == nullptr || objects.empty()) return 1;
  return objects.front().count(name) != 0 ? 0 : 1;
}

int32_t HostArrayVariable::FindColumn(int32_t column, int32_t, int32_t) {
  if (column < 0 || rows.empty()) return 1;
  return static_cast<size_t>(column) < rows.front().size() ? 0 : 1;
}

const ArrayElement* HostArrayVariable::ElementAt(const void* locator) {
  const auto* place = static_cast<const ArrayElementLocator*>(locator);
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

int32_t HostArrayVariable::GetDoubleElement(double* value, const void* locator, CXError*) {
  const ArrayElement* element = ElementAt(locator);
  const double* number = element != nullptr ? std::get_if<double>(element) : nullptr;
  if (number == nullptr || value == nullptr) return 0;
  *value = *number;
  return 1;
}

int32_t HostArrayVariable::GetTextElement(const WCHAR** text, const void* locator, CXError*) {
  const ArrayElement* element = ElementAt(locator);
  if (element == nullptr || text == nullptr) return 0;
  std::u16string shown;
  if (const std::u16string* t = std::get_if<std::u16string>(element)) {
    shown = *t;
  } else {
    for (const char c : std::to_string(std::get<double>(*element))) shown.push_back(static_cast<char16_t>(c));
  }
  *text = static_cast<const WCHAR*>(MakeStringHandle(shown));
  return 1;
}

HostArrayVariable& ArrayVariables::Add(const std::u16string& name, int32_t kind) {
  auto& slot = m_variables[name];
  slot = std::make_unique<HostArrayVariable>(kind);
  return *slot;
}

IXArrayVariable* ArrayVariables::Find(const std::u16string& name) {
  const auto found = m_variables.find(name);
  if (found == m_variables.end()) return nullptr;
  found->second->AddRef();
  return found->second.get();
}

}  // namespace host
