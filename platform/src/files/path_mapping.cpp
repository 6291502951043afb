// Handheld paths mapped to paths of this machine under the root directory.
#include "path_mapping.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <vector>

#include "file_errors.h"
#include "file_root.h"
#include "name_text.h"

namespace platform {
namespace {

// Turns handheld paths into host paths in two passes. Components first reduces the text to plain
// names without touching the disk; MapPath then walks those names from the resolved root, checking
// each with lstat, scanning the directory when the exact name is absent and resolving links. The
// result is a snapshot: the disk can change before the caller acts on it, so callers still handle
// the errno of their own operation.
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsForbidden(char16_t c) {
  return c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' || c == u'*';
}

// Splits and folds the components; answers 0 or the error number.
DWORD Components(std::u16string_view path, std::vector<std::u16string>& out) {
  if (path.size() > MAX_PATH) return ERROR_FILENAME_EXCED_RANGE;
  if (path.find(u':') != std::u16string_view::npos) return ERROR_INVALID_NAME;
  if (path.empty() || !IsSeparator(path[0])) return ERROR_PATH_NOT_FOUND;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    size_t start = i;
    while (i < path.size() && !IsSeparator(path[i])) ++i;
    std::u16string_view part = path.substr(start, i - start);
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      if (out.empty()) return ERROR_ACCESS_DENIED;
      // Folding is purely textual: "\a\..\b" becomes just "b", even if "a" does not exist or is a
      // link.
      out.pop_back();
      continue;
    }
    for (char16_t c : part)
      if (IsForbidden(c)) return ERROR_INVALID_NAME;
    out.emplace_back(part);
  }
  return 0;
}

bool IsUnder(const std::string& path, const std::string& root) {
  if (path == root) return true;
  if (root == "/") return !path.empty() && path[0] == '/';
  // The slash after the prefix matters: with root "/data/q", "/data/q/x" is under it but
  // "/data/quill" is not.
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

std::string Join(const std::string& directory, std::string_view name) {
  std::string joined = directory;
  if (joined.empty() || joined.back() != '/') joined += '/';
  joined += name;
  return joined;
}

// The entry of the directory whose name matches ignoring letter case.
bool FindIgnoringCase(const std::string& directory, std::u16string_view name, std::string& found) {
  // A directory that cannot be opened counts as having no match, so MapPath reports the component
  // as missing.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), &closedir);
  if (!dir) return false;
  while (struct dirent* entry = readdir(dir.get())) {
    std::string_view entry_name(entry->d_name);
    if (entry_name == "." || entry_name == "..") continue;
    // If several names differ only in case, the first one readdir delivers wins.
    if (EqualIgnoringCase(UTF8ToUTF16(entry_name), name)) {
      found = entry->d_name;
      return true;
    }
  }
  return false;
}

}  // namespace

DWORD MapPath(const WCHAR* path, MappedPath& out) {
  out = MappedPath{};
  if (!path) return ERROR_INVALID_PARAMETER;
  std::vector<std::u16string> components;
  if (DWORD error = Components(std::u16string_view(path, TextLength(path)), components)) return error;

  char resolved[PATH_MAX];
  // The root is resolved too, because IsUnder compares it as text with link targets that realpath
  // has resolved.
  if (!realpath(FileRoot().c_str(), resolved)) return ERROR_PATH_NOT_FOUND;
  const std::string root = resolved;

  std::string current = root;
  for (size_t i = 0; i < components.size(); ++i) {
    bool last = i + 1 == components.size();
    std::string name = UTF16ToUTF8(components[i]);
    std::string candidate = Join(current, name);
    struct stat status {};
    if (lstat(candidate.c_str(), &status) != 0) {
      if (errno != ENOENT) return errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno);
      std::string found;
      if (!FindIgnoringCase(current, components[i], found)) {
        // Missing: this and the following components keep their names as given.
        out.host = candidate;
        // If only "a" exists, "\a\b" gives kParentExists, while "\a\b\c" gives kParentMissing with
        // host root/a/b/c.
        for (size_t k = i + 1; k < components.size(); ++k) out.host = Join(out.host, UTF16ToUTF8(components[k]));
        out.state = last ? PathState::kParentExists : PathState::kParentMissing;
        return 0;
      }
      candidate = Join(current, found);
      if (lstat(candidate.c_str(), &status) != 0) return ErrorFromErrno(errno);
    }
    if (S_ISLNK(status.st_mode)) {
      // A dangling link makes realpath fail and is refused like one that leaves the root.
      if (!realpath(candidate.c_str(), resolved) || !IsUnder(resolved, root)) return ERROR_ACCESS_DENIED;
      candidate = resolved;
      if (lstat(candidate.c_str(), &status) != 0) return ErrorFromErrno(errno);
    }
    if (!last && !S_ISDIR(status.st_mode)) {
      out.host = candidate;
      out.state = PathState::kParentMissing;
      return 0;
    }
    current = candidate;
    out.status = status;
  }
  out.host = current;
  out.state = PathState::kExists;
  // A link that resolves to the root also counts, so RemoveDirectoryW refuses it as well.
  out.is_root = components.empty() || current == root;
  // With no components the loop never ran, so the status is still to be filled.
  if (components.empty() && lstat(current.c_str(), &out.status) != 0) return ErrorFromErrno(errno);
  return 0;
}

DWORD MissingError(const MappedPath& path) {
  return path.state == PathState::kParentExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace platform
