// File errors recorded in an error object, and file deletion.
#include "framework/error.h"
#include "framework/paths.h"
#include "platform/core.h"
#include "platform/files.h"

namespace {

constexpr DWORD kMessageCannotDeleteFile = 28123;  // "Impossible de supprimer le fichier <%1!s!>."

}  // namespace

int ReportLastError(int succeeded, CXError* error) {
  if (!error) return 0;
  DWORD code = GetLastError();  // before anything else can change it
  error->Reset();
  if (succeeded) return 0;
  error->SetLevel(kErrorLevelSevere);
  error->SetSystemError(code);
  return 1;
}

BOOL DeleteFileChecked(const WCHAR* file_name, CXError* error) {
  BOOL deleted = DeleteFileW(file_name);
  if (!deleted && error) {
    ReportLastError(0, error);
    error->SetModuleInfo(1);
    error->AppendMessage(kMessageCannotDeleteFile, file_name);
    error->SetInfoItem(kInfoFileName, file_name);
  }
  return deleted;
}
