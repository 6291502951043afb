// Handheld paths mapped to paths of this machine under the root directory.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/types.h"

namespace platform {

enum class PathState {
  kExists,         // every component exists; `status` describes the last one
  kParentExists,   // all but the last component exist, as directories
  kParentMissing,  // a directory on the way is missing or is not a directory
};

struct MappedPath {
  std::string host;  // path of this machine (existing components with their names on disk)
  PathState state = PathState::kParentMissing;
  bool is_root = false;  // the path names the root directory itself
  struct stat status {};
};

// Maps a handheld path. A path must start with '\' or '/' (there is no
// current directory): a relative path answers ERROR_PATH_NOT_FOUND and one
// with a drive (any ':') ERROR_INVALID_NAME. '\' and '/' both separate; empty
// and "." components are skipped and ".." removes the component before it;
// a path that would climb above the root answers ERROR_ACCESS_DENIED. More
// than MAX_PATH characters answer ERROR_FILENAME_EXCED_RANGE; characters that
// handheld names cannot hold (control characters, < > : " | ? *) answer
// ERROR_INVALID_NAME.
//
// Each component is looked up by its exact name first, then by a directory
// scan ignoring letter case; a missing component keeps the name as given. A
// symbolic link on the way is followed only when its target stays under the
// root (ERROR_ACCESS_DENIED otherwise), so the mapped path holds no link.
// Answers 0 or the error number.
DWORD MapPath(const WCHAR* path, MappedPath& out);

// The error for a mapped path that does not exist: ERROR_FILE_NOT_FOUND when
// its directory exists, ERROR_PATH_NOT_FOUND when it does not.
DWORD MissingError(const MappedPath& path);

}  // namespace platform
