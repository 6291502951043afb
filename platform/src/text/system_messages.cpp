// English texts of every error number the platform sets (types.h).
#include "text/system_messages.h"

namespace platform {
namespace {

// Turns an error number into fixed English text by searching a constant table compiled into the
// program. Each row pairs a number with its message, and the lookup hands out the row's own
// pointer, so nothing is allocated, formatted or changed at run time and no set-up call is needed.
struct SystemMessage {
  DWORD id;
  // Zero-terminated UTF-16 in static storage: it stays valid for the life of the program and must
  // not be freed or written to.
  const char16_t* text;
};

// Each text ends in a full stop and \r\n, so a caller that wants the bare sentence has to trim the
// line break itself. Keep that ending in new rows. Row order carries no meaning for the search,
// but if a number were listed twice only the earlier row would be found.
constexpr SystemMessage kMessages[] = {
    {ERROR_SUCCESS, u"The operation succeeded.\r\n"},
    {ERROR_INVALID_FUNCTION, u"The function is not valid here.\r\n"},
    {ERROR_FILE_NOT_FOUND, u"The file was not found.\r\n"},
    {ERROR_PATH_NOT_FOUND, u"The path was not found.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, u"Too many files are open.\r\n"},
    {ERROR_ACCESS_DENIED, u"Access is refused.\r\n"},
    {ERROR_INVALID_HANDLE, u"The handle is not valid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"There is not enough memory for this command.\r\n"},
    {ERROR_INVALID_DATA, u"The data is not valid.\r\n"},
    {ERROR_OUTOFMEMORY, u"Memory ran out before the operation could complete.\r\n"},
    {ERROR_WRITE_PROTECT, u"The medium is write-protected.\r\n"},
    {ERROR_NOT_READY, u"The device is not ready.\r\n"},
    {ERROR_SEEK, u"The seek to the requested position failed.\r\n"},
    {ERROR_WRITE_FAULT, u"Writing to the device failed.\r\n"},
    {ERROR_READ_FAULT, u"Reading from the device failed.\r\n"},
    {ERROR_SHARING_VIOLATION, u"The file is in use by another process.\r\n"},
    {ERROR_LOCK_VIOLATION, u"Part of the file is locked by another process.\r\n"},
    {ERROR_HANDLE_EOF, u"The end of the file was reached.\r\n"},
    {ERROR_NOT_SUPPORTED, u"The request is not supported.\r\n"},
    {ERROR_FILE_EXISTS, u"The file already exists.\r\n"},
    {ERROR_INVALID_PARAMETER, u"A parameter is not valid.\r\n"},
    {ERROR_BROKEN_PIPE, u"The pipe was closed.\r\n"},
    {ERROR_OPEN_FAILED, u"The file or device could not be opened.\r\n"},
    {ERROR_BUFFER_OVERFLOW, u"The file name is too long for the buffer.\r\n"},
    {ERROR_DISK_FULL, u"The disk is full.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, u"This function is not available on this system.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The buffer is too small for the data.\r\n"},
    {ERROR_INVALID_NAME, u"The file name, directory name or volume label is not valid.\r\n"},
    {ERROR_MOD_NOT_FOUND, u"The module was not found.\r\n"},
    {ERROR_PROC_NOT_FOUND, u"The procedure was not found.\r\n"},
    {ERROR_NEGATIVE_SEEK, u"The file pointer cannot move before the start of the file.\r\n"},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty.\r\n"},
    {ERROR_BUSY, u"The resource is busy.\r\n"},
    {ERROR_ALREADY_EXISTS, u"The item already exists.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, u"The file name or extension is too long.\r\n"},
    {ERROR_DIRECTORY, u"The directory name is not valid.\r\n"},
    {ERROR_MR_MID_NOT_FOUND, u"No message text exists for this message number.\r\n"},
    {ERROR_INVALID_ADDRESS, u"The address is not valid.\r\n"},
    {ERROR_ARITHMETIC_OVERFLOW, u"The arithmetic result does not fit in the bits available.\r\n"},
    {ERROR_INVALID_FLAGS, u"The flags are not valid.\r\n"},
    {ERROR_NO_UNICODE_TRANSLATION, u"A character has no mapping in the target code page.\r\n"},
    {ERROR_RESOURCE_LANG_NOT_FOUND, u"No resource exists for the requested language.\r\n"},
};

}  // namespace

// ERROR_SUCCESS has a row too, so it yields a text rather than null.
const char16_t* SystemMessageText(DWORD id) {
  // A linear scan that stops at the first match; a number without a row costs a pass over the
  // whole table.
  for (const SystemMessage& m : kMessages)
    if (m.id == id) return m.text;
  // Null means the table has no such number; callers must test for it before reading the text.
  return nullptr;
}

}  // namespace platform
