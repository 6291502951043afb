// Works on a CXString or CXBuffer handle kept inside a record at any byte
// alignment: the handle is moved into an aligned working handle, used there,
// and written back when the working handle goes out of scope. The reference
// the record holds is handed over both ways, so no count changes.
#pragma once

#include <cstring>
#include <new>

#include "framework/string_block.h"

template <class Handle>
class StoredHandle {
 public:
  explicit StoredHandle(void* where) : m_where(where) {
    Handle* handle = new (static_cast<void*>(m_bytes)) Handle();
    void* data = LoadStoredHandle(where);
    std::memcpy(static_cast<void*>(handle), &data, sizeof data);
  }
  ~StoredHandle() {
    // Back into the record; the working handle is not destroyed, since its
    // reference now belongs to the record again.
    std::memcpy(m_where, m_bytes, sizeof(void*));
  }
  StoredHandle(const StoredHandle&) = delete;
  StoredHandle& operator=(const StoredHandle&) = delete;

  Handle* operator->() { return std::launder(reinterpret_cast<Handle*>(m_bytes)); }
  Handle& operator*() { return *operator->(); }

 private:
  void* m_where;
  alignas(Handle) unsigned char m_bytes[sizeof(Handle)];
};
