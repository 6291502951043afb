/*
 * Serves lists and tables of cells to components as elements with numeric ids. Make builds an
 * element and its rows, owns them through unique pointers and enters each in the id map.
 * Components walk them with Find and GetChild, then read members through the gate, which looks the
 * id up again with ById.
 */
#include "host/list_controls.h"

#include <algorithm>

#include "framework/value.h"

namespace host {

// Rows count from 1, and the row comes back with a reference added for the caller.
IXElement* HostListElement::GetChild(int32_t i, CXError*) {
  if (i < 1 || static_cast<size_t>(i) > rows.size()) return nullptr;
  HostListElement* row = rows[static_cast<size_t>(i - 1)].get();
  row->AddRef();
  return row;
}

int32_t HostObjectGate::ReadMember(intptr_t id, int32_t member, CXValue* value, CXError*) {
  HostListElement* element = m_owner->ById(id);
  if (element == nullptr || value == nullptr) return 0;
  switch (member) {
    case 26:
      value->SetInt32(element->rowCount);
      return 1;
    case 1: {
      // Only rows have a parent and a cell; a list itself is refused, which keeps front() off an
      // empty vector.
      if (element->parent == nullptr) return 0;
      const DataCell& cell = element->cells.front();
      if (const double* number = std::get_if<double>(&cell)) {
        value->SetDouble(*number);
      } else if (const std::u16string* text = std::get_if<std::u16string>(&cell)) {
        value->SetWideText(text->c_str());
      }
      // A cell that is neither number nor text leaves the value untouched and still answers 1.
      return 1;
    }
    case 2:
      if (element->parent == nullptr) return 0;
      value->SetInt32(element->parent->dataType);
      return 1;
    default:
      return 0;
  }
}

HostListElement& ListControls::Make(const std::u16string& name, std::vector<DataCell> cells) {
  // Ids are handed out in order: if the next is 5, a list of two cells takes 5 and its rows 6 and
  // 7.
  auto element = std::make_unique<HostListElement>(this, m_nextId++);
  HostListElement& made = *element;
  m_byId[made.Id()] = &made;
  made.rowCount = static_cast<int32_t>(cells.size());
  for (DataCell& cell : cells) {
    auto row = std::make_unique<HostListElement>(this, m_nextId++);
    row->parent = &made;
    row->cells.push_back(std::move(cell));
    m_byId[row->Id()] = row.get();
    made.rows.push_back(std::move(row));
  }
  m_elements[name] = std::move(element);
  return made;
}

HostListElement& ListControls::AddList(const std::u16string& name, std::vector<DataCell> cells) {
  return Make(name, std::move(cells));
}

HostListElement& ListControls::AddTable(
    const std::u16string& name,
    const std::vector<std::pair<std::u16string, std::vector<DataCell>>>& columns) {
  size_t count = 0;
  for (const auto& column : columns) {
    // The table reports its longest column: columns of 3 and 2 cells give a row count of 3. It has
    // no row elements of its own, so the cells are reached through lists named like
    // "table.column".
    count = std::max(count, column.second.size());
    Make(name + u"." + column.first, column.second);
  }
  HostListElement& table = Make(name, {});
  table.rowCount = static_cast<int32_t>(count);
  return table;
}

IXElement* ListControls::Find(const std::u16string& name) {
  const auto found = m_elements.find(name);
  if (found == m_elements.end()) return nullptr;
  found->second->AddRef();
  return found->second.get();
}

// Unlike Find, this adds no reference; the pointer is borrowed.
HostListElement* ListControls::ById(intptr_t id) {
  const auto found = m_byId.find(id);
  return found != m_byId.end() ? found->second : nullptr;
}

int32_t ListControls::HeldReferences() const {
  int32_t held = 0;
  for (const auto& entry : m_byId) held += entry.second->RefCount();
  return held;
}

}  // namespace host
