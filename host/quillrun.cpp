// quillrun SCRIPT LIBRARY...: loads the component libraries through the host
// stand-in, binds and starts each, runs the call script against them and
// prints each call's result and error. The scripts run in a small sample
// program whose procedures, arrays and tables can feed chart series. Exit status: 0 when every line ran,
// 1 when some line failed to parse or to call, 2 on a usage or loading error.
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "host/call_script.h"
#include "host/host.h"
#include "host/sample_program.h"
#include "platform/core.h"

namespace {
constexpr intptr_t kXMLComponentNumber = 4;
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: quillrun SCRIPT LIBRARY...\n";
    return 2;
  }
  std::ifstream script(argv[1]);
  if (!script) {
    std::cerr << "quillrun: cannot read " << argv[1] << "\n";
    return 2;
  }
  int status = 0;
  {
    host::Host host;
    host::FillSampleProgram(host.Program());
    std::vector<std::unique_ptr<host::Component>> loaded;
    std::vector<host::Component*> components;
    for (int i = 2; i < argc; ++i) {
      std::unique_ptr<host::Component> component = host.Load(std::string(argv[i]));
      if (component == nullptr) {
        std::cerr << "quillrun: cannot load " << argv[i] << " (error " << GetLastError() << ")\n";
        return 2;
      }
      if (!component->Bind() || !component->MakeProxy() || !component->Start()) {
        std::cerr << "quillrun: cannot bind and start " << argv[i] << "\n";
        return 2;
      }
      // The XML component serves the document object other components ask
      // the host for ("XMLDoc").
      if (component->Info(kInfoComponentNumber) == kXMLComponentNumber) host.ServeXMLDoc(component.get());
      components.push_back(component.get());
      loaded.push_back(std::move(component));
    }
    if (host::RunCallScript(script, std::cout, components) != 0) status = 1;
    host.ServeXMLDoc(nullptr);
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
      (*it)->Stop();
      (*it)->DestroyProxy();
      (*it)->Unload();
    }
  }
  return status;
}
