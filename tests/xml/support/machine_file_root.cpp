// Most tests of this binary name files by their paths on this machine: the
// root of handheld paths is the machine's own root for them. Fixtures that
// want a root of their own (TemporaryRoot) set it and put this one back.
#include <gtest/gtest.h>

#include "platform/settings.h"

namespace {

class MachineFileRoot : public ::testing::Environment {
 public:
  void SetUp() override { PlatformSetFileRoot("/"); }
};

const auto* const kMachineFileRoot = ::testing::AddGlobalTestEnvironment(new MachineFileRoot);

}  // namespace
