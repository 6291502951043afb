/*
 * Runs the path functions that touch the file system, or record failures in a CXError, against a
 * temporary directory tree. Tests build their files on the host side through Host and Put, then
 * call the functions with backslash paths that lead to the same tree. Each test gets a fresh
 * m_error, and within a test its state carries over from one call to the next, so the order of the
 * checks matters. Relative names depend on the program path, which a test sets itself and TearDown
 * clears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/error.h"
#include "framework/paths.h"
#include "platform/core.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/support/temporary_root.h"
#include "support/text_support.h"

namespace {

class PathFiles : public TemporaryRoot {
 protected:
  void SetUp() override {
    TemporaryRoot::SetUp();
    // The reference taken here belongs to the fixture and is given back by the Release in
    // TearDown.
    m_error = new CXError();
    m_error->AddRef();
  }
  void TearDown() override {
    m_error->Release();
    // The program path is not tied to the fixture object. Left set, it would change how later
    // tests resolve relative names.
    PlatformSetProgramPath(nullptr);
    TemporaryRoot::TearDown();
  }
  // Looks through the host's own file system, so the result does not rest on the functions under
  // test.
  bool IsHostDirectory(const std::string& relative) const {
    return std::filesystem::is_directory(Host(relative));
  }

  CXError* m_error = nullptr;
};

}  // namespace

TEST_F(PathFiles, CreateDirectoryTreeMakesWhatIsMissing) {
  std::filesystem::create_directory(Host("a"));
  EXPECT_EQ(CreateDirectoryTree(u"\\a\\b\\c\\"), 1);
  EXPECT_TRUE(IsHostDirectory("a/b/c"));
  EXPECT_EQ(CreateDirectoryTree(u"\\a\\b\\c"), 1);  // the last one already is a directory
  EXPECT_EQ(CreateDirectoryTree(u"\\x"), 1);
  EXPECT_TRUE(IsHostDirectory("x"));

  Put("a/f", "file");
  EXPECT_EQ(CreateDirectoryTree(u"\\a\\f\\g"), 0);  // the second exists as a file
  EXPECT_EQ(CreateDirectoryTree(u"\\a\\f"), 0);     // the last exists as a file
  EXPECT_EQ(CreateDirectoryTree(u"\\\\server"), 0);  // a server without a share

  std::u16string overlong = u"\\a\\" + std::u16string(kMaxPathChars, u'n');
  EXPECT_EQ(CreateDirectoryTree(overlong.c_str()), 0);
  EXPECT_EQ(CreateDirectoryTree(nullptr), 0);
}

TEST_F(PathFiles, AttributesOfFilesDirectoriesAndRelativeNames) {
  std::filesystem::create_directory(Host("App"));
  Put("App/data.txt", "x");
  // The program's folder is the base for relative names, so data.txt below means \App\data.txt.
  PlatformSetProgramPath(u"\\App\\prog.exe");
  struct Case {
    const char16_t* path;
    int exists;
    int directory;
  };
  // In the fourth path no directory x exists. The name is still found because x and the .. after
  // it cancel as text, before the lookup.
  const Case cases[] = {
      {u"\\App", 1, 1},          {u"\\App\\data.txt", 1, 0}, {u"data.txt", 1, 0},
      {u"\\App\\.\\x\\..\\data.txt", 1, 0}, {u"\\absent", 0, 0}, {u"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.path));
    DWORD attributes = 0;
    EXPECT_EQ(GetPathAttributes(&attributes, c.path), c.exists);
    // The variable started at 0, so this value shows that a failed lookup does write it.
    if (!c.exists) {
      EXPECT_EQ(attributes, INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(FileExists(c.path), c.exists);
    EXPECT_EQ(IsDirectory(c.path), c.directory);
  }
  // A name whose normalised form does not fit is not looked up.
  std::u16string overlong = u"\\App\\" + std::u16string(kMaxPathChars, u'.') + u"\\..\\data.txt";
  EXPECT_EQ(FileExists(overlong.c_str()), 0);
}

TEST_F(PathFiles, DeleteFileCheckedRecordsTheFailure) {
  Put("gone.txt", "x");
  EXPECT_EQ(DeleteFileChecked(u"\\gone.txt", m_error), TRUE);
  EXPECT_FALSE(std::filesystem::exists(Host("gone.txt")));
  // A successful delete leaves the error object without a level.
  EXPECT_EQ(m_error->GetLevel(), kErrorLevelNone);

  // The file is already gone, so both calls fail. Without an error object the failure shows in the
  // answer alone.
  EXPECT_EQ(DeleteFileChecked(u"\\gone.txt", nullptr), FALSE);
  EXPECT_EQ(DeleteFileChecked(u"\\gone.txt", m_error), FALSE);
  EXPECT_EQ(m_error->GetLevel(), kErrorLevelSevere);
  EXPECT_EQ(m_error->GetSystemCode(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  ASSERT_EQ(m_error->GetMessageNumberCount(), 1);
  EXPECT_EQ(m_error->GetMessageNumber(0), 28123u);
  const ErrorInfoItem* item = m_error->FindInfoItem(kInfoFileName);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Text(reinterpret_cast<const WCHAR*>(item->value)), u"\\gone.txt");
}

TEST_F(PathFiles, ReportLastError) {
  EXPECT_EQ(ReportLastError(0, nullptr), 0);
  // The last error is read inside ReportLastError, so it has to be set directly before the call.
  SetLastError(ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReportLastError(0, m_error), 1);
  EXPECT_EQ(m_error->GetLevel(), kErrorLevelSevere);
  EXPECT_EQ(m_error->GetSystemCode(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(ReportLastError(1, m_error), 0);  // success clears what was there
  EXPECT_EQ(m_error->GetLevel(), kErrorLevelNone);
  EXPECT_EQ(m_error->GetSystemCode(), 0u);
}

TEST_F(PathFiles, ModuleDirectoryFailureIsRecorded) {
  // The folder alone has kMaxPathChars + 1 characters, one more than the longest path accepted.
  std::u16string overlong = u"\\" + std::u16string(kMaxPathChars, u'd') + u"\\p.exe";
  PlatformSetProgramPath(overlong.c_str());
  WCHAR out[kPathBufferChars];
  EXPECT_EQ(GetModuleDirectory(out, m_error), 0);
  // The buffer was never initialised, so the empty text shows that the failing call terminates it.
  EXPECT_EQ(Text(out), u"");
  EXPECT_EQ(m_error->GetLevel(), kErrorLevelSevere);
  EXPECT_EQ(m_error->GetSystemCode(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  ASSERT_EQ(m_error->GetMessageNumberCount(), 1);
  EXPECT_EQ(m_error->GetMessageNumber(0), 28307u);
}
