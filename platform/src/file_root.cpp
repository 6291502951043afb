// The root directory of this machine under which handheld paths live.
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "file_root.h"
#include "platform/settings.h"

namespace platform {
namespace {

std::mutex gRootMutex;
std::string* gRoot = nullptr;  // null: not chosen yet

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
  if (!gRoot) gRoot = new std::string(Tidy(DefaultRoot()));
  return *gRoot;
}

}  // namespace

std::string FileRoot() {
  std::lock_guard<std::mutex> lock(gRootMutex);
  return RootLocked();
}

}  // namespace platform

using namespace platform;

PLATFORM_API void PlatformSetFileRoot(const char* directory) {
  std::lock_guard<std::mutex> lock(gRootMutex);
  // The previous text is kept alive: a caller may still hold what
  // PlatformGetFileRoot answered.
  static std::string* retired = nullptr;
  delete retired;
  retired = gRoot;
  gRoot = new std::string(Tidy(directory && *directory ? directory : DefaultRoot()));
}

PLATFORM_API const char* PlatformGetFileRoot(void) {
  std::lock_guard<std::mutex> lock(gRootMutex);
  return RootLocked().c_str();
}
