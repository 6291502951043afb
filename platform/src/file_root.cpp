// The root directory of this machine under which handheld paths live.
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "file_root.h"
#include "platform/settings.h"

namespace quill_core {
namespace {

std::mutex g_root_mutex;
std::string* g_root = nullptr;  // null: not chosen yet

std::string DefaultRoot() {
  if (const char* env = std::getenv("QUILL_FILE_ROOT"); env && *env) return env;
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer)) return buffer;
  return ".";
}

// Trailing slashes are dropped so that the root joins handheld paths
// with one slash ("/" itself stays).
std::string Tidy(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

const std::string& RootLocked() {
  if (!g_root) g_root = new std::string(Tidy(DefaultRoot()));
  return *g_root;
}

}  // namespace

std::string FileRoot() {
  std::lock_guard<std::mutex> lock(g_root_mutex);
  return RootLocked();
}

}  // namespace quill_core

using namespace quill_core;

PLATFORM_API void PlatformSetFileRoot(const char* directory) {
  std::lock_guard<std::mutex> lock(g_root_mutex);
  // The previous text is kept alive: a caller may still hold what
  // PlatformGetFileRoot answered.
  static std::string* retired = nullptr;
  delete retired;
  retired = g_root;
  g_root = new std::string(Tidy(directory && *directory ? directory : DefaultRoot()));
}

PLATFORM_API const char* PlatformGetFileRoot(void) {
  std::lock_guard<std::mutex> lock(g_root_mutex);
  return RootLocked().c_str();
}
