// A scratch directory made the root of handheld paths for as long as the
// object lives; the previous root comes back and the directory goes after.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/settings.h"

namespace chart_test {

class ScratchFileRoot {
 public:
  ScratchFileRoot() : m_previous(PlatformGetFileRoot()) {
    char pattern[] = "/tmp/quill-chart-files-XXXXXX";
    if (mkdtemp(pattern) != nullptr) m_root = pattern;
    PlatformSetFileRoot(m_root.c_str());
  }
  ~ScratchFileRoot() {
    PlatformSetFileRoot(m_previous.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }
  ScratchFileRoot(const ScratchFileRoot&) = delete;
  ScratchFileRoot& operator=(const ScratchFileRoot&) = delete;

  // A path of this machine under the root ("a/b").
  std::filesystem::path Path(const std::string& relative) const { return m_root / relative; }
  std::string Read(const std::string& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Every file under the root, by path, in one text.
  std::string Contents() const {
    std::string contents;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root, ignored)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      contents += entry.path().string() + ":" + std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
  }
  // Removes everything under the root; the root stays.
  void Clear() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(m_root, ignored))
      std::filesystem::remove_all(entry.path(), ignored);
  }

 private:
  std::string m_previous;
  std::filesystem::path m_root;
};

}  // namespace chart_test
