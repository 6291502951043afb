// LocalError: an error object for one host request whose error the caller
// does not report. Error objects live on the heap only (slot 0 frees them).
#pragma once

#include <new>

#include "framework/allocation_failures.h"
#include "framework/error.h"

namespace chart {

class LocalError {
 public:
  LocalError() : m_error(NotedIfNull(new (std::nothrow) CXError())) {}
  ~LocalError() {
    if (m_error != nullptr) m_error->DeletingDestructor(1);
  }
  LocalError(const LocalError&) = delete;
  LocalError& operator=(const LocalError&) = delete;

  // Null when memory ran out; the host services take a null error.
  CXError* Get() const { return m_error; }

 private:
  CXError* m_error;
};

}  // namespace chart
