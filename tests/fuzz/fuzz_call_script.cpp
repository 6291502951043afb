// Call scripts through the runner's parser, each parsed call run against
// the XML component. Input: the script text.
#include <sstream>

#include "fuzz_support.h"
#include "host/call_script.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::Component& xml = XMLComponent();
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  host::RunCallScript(script, out, {&xml});
  CloseAllDocuments();
  return 0;
}
