#include "core/xml_library.h"

#include <mutex>

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace {

void DropGenericError(void* context, const char* message, ...) {}

}  // namespace

void PrepareXMLThread() {
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });
  // xmlGenericError reads the calling thread's handler. Another copy of this
  // code (a second library in the process) installs its own handler, so the
  // test is on the function, not on a per-thread flag.
  if (xmlGenericError != &DropGenericError) xmlSetGenericErrorFunc(nullptr, &DropGenericError);
}

void ReleaseXMLThread() {
  if (xmlGenericError == &DropGenericError) xmlSetGenericErrorFunc(nullptr, nullptr);
}
