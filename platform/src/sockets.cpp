// Socket library start and stop: nothing to set up on this machine, so both
// succeed and do nothing beyond filling the version block.
#include <cstring>

#include "platform/core.h"

PLATFORM_API int WSAStartup(WORD version, LPWSADATA data) {
  if (data) {
    std::memset(data, 0, sizeof(*data));
    data->wVersion = version;
    data->wHighVersion = MAKEWORD(2, 2);
    std::strcpy(data->szDescription, "Quill sockets");
    std::strcpy(data->szSystemStatus, "Running");
    data->iMaxSockets = 100;
  }
  return 0;
}

PLATFORM_API int WSACleanup(void) { return 0; }
