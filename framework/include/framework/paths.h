// Paths in the handheld's style: terminated UTF-16 texts; absolute paths
// start with a backslash (or name a drive with ':'); there is no current
// directory, so a relative name is taken relative to the running program's
// directory.
//
// Both '\' and '/' separate components when splitting; normalisation and
// directory creation work with the backslash only.
//
// Every path is at most kMaxPathChars (260) characters long. The splitting
// routines refuse a longer path (their outs are then empty and they answer
// 0), so each out buffer they are given must hold kPathBufferChars (261)
// characters; every out may be null.
#pragma once

#include "platform/types.h"

class CXError;

constexpr int kMaxPathChars = 260;
constexpr int kPathBufferChars = kMaxPathChars + 1;

// Removes every trailing '\' and '/' in place (a path of separators only
// becomes empty). Null: nothing.
void StripTrailingSeparators(WCHAR* path);
// The last '\' or '/' among the first n characters of path (stopping at its
// terminator); null when there is none.
WCHAR* FindLastSeparator(const WCHAR* path, int n);

// The prefix of path (its first length characters): the first two
// characters when the second is ':' (count 2); for a path that starts with
// two separators, everything up to the separator that follows the share
// name, or the whole path when none follows it; otherwise (also for a server
// name alone) empty with count 0. Answers 1, or 0 with an empty out and
// count 0 when length is negative or above kMaxPathChars.
int SplitPathPrefix(WCHAR* out, const WCHAR* path, int length, int* count);
// The text up to and including its last separator (count = that length);
// empty with count 0 when there is none. Answers as SplitPathPrefix.
int SplitDirectory(WCHAR* out, const WCHAR* text, int length, int* count);
// The text before its last '.' (count = the position of that '.'); the whole
// text (count = length) when there is no '.'. Answers as SplitPathPrefix.
int SplitNameAndExtension(WCHAR* out, const WCHAR* text, int length, int* count);
// Prefix (SplitPathPrefix), directory of the rest (SplitDirectory), name of
// the rest (SplitNameAndExtension) and the extension, everything after the
// name (with its '.'; empty when there is none); stops as soon as no later
// part is wanted. Answers 1, or 0 (every out empty) for a null path or one
// longer than kMaxPathChars.
int SplitPath(const WCHAR* path, WCHAR* prefix, WCHAR* directory, WCHAR* name, WCHAR* extension);
// SplitPath with folder = prefix followed by directory.
int SplitPathFolder(const WCHAR* path, WCHAR* folder, WCHAR* name, WCHAR* extension);
// SplitPathFolder with file = name followed by extension.
int SplitFolderAndFileName(const WCHAR* path, WCHAR* folder, WCHAR* file);

// The running program's folder (out holds kPathBufferChars characters),
// without trailing separators; answers 1. When the program's file name
// cannot be obtained (or does not fit in kMaxPathChars) it answers 0 and,
// when error is given, records the system error (ReportLastError) and
// message 28307; that is the XML component's form, and the chart component
// calls it with a null error, as its own form reports nothing.
int GetModuleDirectory(WCHAR* out, CXError* error);
// Writes the absolute normalised form of path into out, size counting the
// terminator: "\..\" folds away the component before it and "\.\" is
// removed. A path that starts with "\..\" has no component to fold: the
// parent reference is dropped, as the root is its own parent. A path with a
// ':' is copied as it is. Answers the length written; when the result does
// not fit, the size it needs (larger than size) and out holds nothing
// useful; 0 for an empty path or when the program directory cannot be found.
// Never writes beyond size characters.
int NormalizePath(const WCHAR* path, int size, WCHAR* out);

// No error object: 0. Otherwise resets the error; succeeded non-zero: 0;
// otherwise level 3 and the system error of GetLastError, answers 1.
int ReportLastError(int succeeded, CXError* error);
// DeleteFileW; on failure with an error object: the system error, message
// 28123 with the file name and information item 1 = the file name. Answers
// DeleteFileW's result.
BOOL DeleteFileChecked(const WCHAR* file_name, CXError* error);

// Chart component: the attributes of path, normalised with a limit of
// kMaxPathChars, into *attributes (0xFFFFFFFF when absent or when the name
// does not fit); 1 when they were read.
int GetPathAttributes(DWORD* attributes, const WCHAR* path);
// Chart component: true when the attributes of path could be read.
bool FileExists(const WCHAR* path);
// Chart component: true when path names a directory.
bool IsDirectory(const WCHAR* path);
// Chart component: creates every missing directory of path (backslashes
// separate). 1 when the last one was made or already is a directory; 0 at
// the first directory that can be neither found nor created, or for a path
// longer than kMaxPathChars.
int CreateDirectoryTree(const WCHAR* path);
