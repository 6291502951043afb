// List boxes and tables of the program's window as the host serves them to
// a component: elements found by name (IXVM slot 81), their rows (element
// slot 9), the program's objects behind them (slot 12, id at slot 35), and
// the "ObjGate" module that reads members of those objects by id: 26 the
// row count, 1 a row's cell, 2 the column's data type (20002 date, 20003
// time). A table column is named TABLE.COLUMN. References are counted.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/host_interfaces.h"
#include "host/data_files.h"

namespace host {

class ListControls;

// A list, a table or a row. The program's object behind it is the element
// itself.
class HostListElement final : public IXElement {
 public:
  HostListElement(ListControls* owner, intptr_t id) : m_owner(owner), m_id(id) {}
  int32_t AddRef() override { return ++m_refCount; }
  int32_t Release() override { return --m_refCount; }
  IXElement* GetChild(int32_t i, CXError* error) override;
  IXElement* GetElement() override {
    AddRef();
    return this;
  }
  int32_t GetElementKind() override { return kind; }
  intptr_t GetObjectId() override { return m_id; }
  IXControl* GetControl() override { return nullptr; }

  int32_t RefCount() const { return m_refCount; }
  intptr_t Id() const { return m_id; }

  int32_t kind = 0;
  int32_t dataType = 0;  // gate member 2 of the rows
  int32_t rowCount = 0;  // gate member 26
  std::vector<DataCell> cells;
  std::vector<std::unique_ptr<HostListElement>> rows;
  HostListElement* parent = nullptr;  // of a row

 private:
  ListControls* m_owner;
  intptr_t m_id;
  int32_t m_refCount = 0;
};

class HostObjectGate final : public IXObjectGate {
 public:
  explicit HostObjectGate(ListControls* owner) : m_owner(owner) {}
  int32_t Release() override { return --m_refCount; }
  int32_t ReadMember(intptr_t id, int32_t member, CXValue* value, CXError* error) override;
  void AddRef() { ++m_refCount; }
  int32_t RefCount() const { return m_refCount; }

 private:
  ListControls* m_owner;
  int32_t m_refCount = 0;
};

class ListControls {
 public:
  ListControls() : m_gate(this) {}
  // A list box with one row per cell.
  HostListElement& AddList(const std::u16string& name, std::vector<DataCell> cells);
  // A table and its columns, each named TABLE.COLUMN.
  HostListElement& AddTable(const std::u16string& name,
                            const std::vector<std::pair<std::u16string, std::vector<DataCell>>>&
                                columns);
  // The element named so with one reference, or null.
  IXElement* Find(const std::u16string& name);
  // The gate with one reference for the caller.
  IXObjectGate* Gate() {
    m_gate.AddRef();
    return &m_gate;
  }
  HostObjectGate& GateObject() { return m_gate; }
  HostListElement* ById(intptr_t id);
  // References held by the component on every element and row.
  int32_t HeldReferences() const;

 private:
  HostListElement& Make(const std::u16string& name, std::vector<DataCell> cells);

  std::map<std::u16string, std::unique_ptr<HostListElement>> m_elements;
  std::map<intptr_t, HostListElement*> m_byId;
  intptr_t m_nextId = 100;
  HostObjectGate m_gate;
};

}  // namespace host
