// The error identity of a library built without one: no error table and
// empty names. A component's own definition replaces it at link time.
#include "framework/error.h"

extern const ComponentErrorInfo gComponentErrorInfo __attribute__((weak)) = {nullptr, 0, u"", u""};
