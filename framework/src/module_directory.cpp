// GetModuleDirectory: the folder of the running program.
#include "framework/error.h"
#include "framework/paths.h"
#include "platform/core.h"

namespace {

constexpr DWORD kMessageNoCurrentDirectory = 28307;  // "Impossible de déterminer le répertoire en cours."

}  // namespace

int GetModuleDirectory(WCHAR* out, CXError* error) {
  WCHAR file[kPathBufferChars];
  DWORD n = GetModuleFileNameW(nullptr, file, kPathBufferChars);
  // A name that filled the buffer was cut short: its folder would be wrong.
  if (n == 0 || n >= static_cast<DWORD>(kPathBufferChars)) {
    if (out) out[0] = 0;
    if (error) {
      ReportLastError(0, error);
      error->SetModuleInfo(0);
      error->AppendMessage(kMessageNoCurrentDirectory);
    }
    return 0;
  }
  SplitFolderAndFileName(file, out, nullptr);
  StripTrailingSeparators(out);
  return 1;
}
