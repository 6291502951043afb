// Files and directories of the handheld platform. Paths are handheld paths:
// backslashes (or slashes), no drive, letter case ignored; "\dir\file" names
// a file under the root directory of this machine that settings.h chooses.
// No path leaves that root.
//
// Every path must be absolute: a relative path answers ERROR_PATH_NOT_FOUND,
// one with a drive (any ':') or with a character names cannot hold (control
// characters, < > " | ? *) ERROR_INVALID_NAME, one longer than MAX_PATH
// characters ERROR_FILENAME_EXCED_RANGE. "." and ".." are resolved in the
// text; a path climbing above the root, or through a symbolic link whose
// target lies outside the root, answers ERROR_ACCESS_DENIED. Each component
// is found by its exact name, else by its name ignoring letter case; new
// files and directories get the name as given.
//
// Handles are records of this process; CloseHandle closes file handles and
// fails with ERROR_INVALID_HANDLE for anything else. Opens of one file by
// several handles follow the share modes (ERROR_SHARING_VIOLATION).
#pragma once

#include "platform/types.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

PLATFORM_API HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD share_mode,
                                LPSECURITY_ATTRIBUTES security, DWORD disposition,
                                DWORD attributes, HANDLE template_file);
PLATFORM_API BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read,
                           LPVOID overlapped);
PLATFORM_API BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written,
                            LPVOID overlapped);
PLATFORM_API DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD method);
PLATFORM_API BOOL SetEndOfFile(HANDLE file);
PLATFORM_API BOOL FlushFileBuffers(HANDLE file);
PLATFORM_API DWORD GetFileSize(HANDLE file, LPDWORD size_high);
PLATFORM_API BOOL CloseHandle(HANDLE handle);
PLATFORM_API BOOL DeleteFileW(LPCWSTR path);
PLATFORM_API DWORD GetFileAttributesW(LPCWSTR path);
PLATFORM_API BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
PLATFORM_API BOOL RemoveDirectoryW(LPCWSTR path);
