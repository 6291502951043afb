// GetModuleDirectory: the folder of the running program.
#include "framework/paths.h"
#include "framework/wide_text.h"
#include "platform/core.h"

int GetModuleDirectory(WCHAR* out, CXError* error) {
  WCHAR file[kPathBufferChars];
  DWORD n = GetModuleFileNameW(nullptr, file, kPathBufferChars);
  // A name that filled the buffer was cut short: its folder would be wrong.
  if (n == 0 || n >= static_cast<DWORD>(kPathBufferChars)) {
    if (out) out[0] = 0;
    return 0;
  }
  SplitFolderAndFileName(file, out, nullptr);
  StripTrailingSeparators(out);
  return 1;
}
