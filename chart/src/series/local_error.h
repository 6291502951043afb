// The error object handed to a host call whose errors nobody reports (host
// errors while reading a source are dropped). Null when memory runs out;
// the host takes a null error as "do not report".
#pragma once

#include <new>

#include "framework/allocation_failures.h"
#include "framework/error.h"
#include "framework/ref_holder.h"

namespace chart {

inline RefHolder<CXError> MakeLocalError() {
  return RefHolder<CXError>::Share(NotedIfNull(new (std::nothrow) CXError));
}

}  // namespace chart
