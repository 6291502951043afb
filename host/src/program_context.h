// The running program's context as IXVM slot 80 hands it out (with 8): its
// slot 7 with 2 answers the owner the host makes services such as
// "Persistance" for; here the program's interface itself.
#pragma once

#include <cstdint>

#include "framework/host_interfaces.h"

namespace host {

class ProgramContext final : public IXProgramContext {
 public:
  explicit ProgramContext(void* owner) : m_owner(owner) {}
  void* GetObject(int32_t which) override { return which == kOwner ? m_owner : nullptr; }

 private:
  static constexpr int32_t kOwner = 2;
  void* m_owner;
};

}  // namespace host
