// A temporary directory made the root of handheld paths for one test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/settings.h"

class TemporaryRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quill-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_base = pattern;
    m_root = m_base / "root";
    std::filesystem::create_directory(m_root);
    m_previousRoot = PlatformGetFileRoot();
    PlatformSetFileRoot(m_root.c_str());
  }
  void TearDown() override {
    PlatformSetFileRoot(m_previousRoot.c_str());
    std::error_code ignored;
    std::filesystem::permissions(m_root, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(m_base, ignored);
  }

  // A path of this machine under the root ("a/b").
  std::filesystem::path Host(const std::string& relative) const { return m_root / relative; }

  void Put(const std::string& relative, const std::string& content) const {
    std::ofstream(Host(relative), std::ios::binary) << content;
  }
  std::string Get(const std::string& relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path m_base;  // holds the root and things outside it
  std::string m_previousRoot;     // the root before the test, put back after it
  std::filesystem::path m_root;
};
