/*
 * Checks how directory, attribute and deletion calls act on a temporary host directory, and which
 * last error each failure leaves. The tests build their files on the host side with Put and Host,
 * then reach them through platform paths that start at the root of that directory. Those paths are
 * matched without regard to case and accept either slash. The errno table is also tested directly,
 * as a plain function.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/core.h"
#include "platform/files.h"
#include "support/temporary_root.h"

// The errno table itself, for the values a test cannot provoke on this
// machine (a full disk, too many open files...).
#include "../platform/src/files/file_errors.cpp"

namespace {

class PlatformFileEntries : public TemporaryRoot {};

}  // namespace

// The directory flag changes the answer for some values: EEXIST gives ERROR_FILE_EXISTS for a file
// but ERROR_ALREADY_EXISTS for a directory, and ENOTDIR differs likewise.
TEST(PlatformFileErrors, ErrnoValuesMapToThePlatformNumbers) {
  struct {
    int error;
    bool directory;
    DWORD expected;
  } cases[] = {
      {ENOENT, false, ERROR_FILE_NOT_FOUND}, {ENOTDIR, false, ERROR_PATH_NOT_FOUND},
      {ENOTDIR, true, ERROR_DIRECTORY},      {EACCES, false, ERROR_ACCESS_DENIED},
      {EPERM, false, ERROR_ACCESS_DENIED},   {EISDIR, false, ERROR_ACCESS_DENIED},
      {EEXIST, false, ERROR_FILE_EXISTS},    {EEXIST, true, ERROR_ALREADY_EXISTS},
      {ENOSPC, false, ERROR_DISK_FULL},      {ENAMETOOLONG, false, ERROR_FILENAME_EXCED_RANGE},
      {EMFILE, false, ERROR_TOO_MANY_OPEN_FILES}, {EBADF, false, ERROR_INVALID_HANDLE},
      {ENOTEMPTY, true, ERROR_DIR_NOT_EMPTY}, {EINVAL, false, ERROR_INVALID_PARAMETER},
      {EROFS, false, ERROR_WRITE_PROTECT},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::ErrorFromErrno(c.error, c.directory), c.expected) << "errno " << c.error;
}

TEST_F(PlatformFileEntries, ErrorsOfTheFileFunctions) {
  Put("file.txt", "x");
  std::filesystem::create_directories(Host("dir/sub"));
  // Answers the last error of a failed open, or 0 when the file opened. The handle is closed at
  // once, so one case cannot cause a sharing conflict in the next.
  auto open_error = [](const char16_t* path, DWORD disposition) {
    SetLastError(0);
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return file == INVALID_HANDLE_VALUE ? GetLastError() : 0;
  };
  // A missing last component is a missing file; a missing parent is a missing path, even for a
  // disposition that would create the file. A file used as a parent, as in \file.txt\x, also
  // counts as a missing path.
  EXPECT_EQ(open_error(u"\\missing.txt", OPEN_EXISTING), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(open_error(u"\\nodir\\missing.txt", OPEN_EXISTING), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(open_error(u"\\nodir\\new.txt", CREATE_ALWAYS), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(open_error(u"\\file.txt\\x", OPEN_ALWAYS), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(open_error(u"\\dir", OPEN_EXISTING), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(open_error(u"\\file.txt", CREATE_NEW), static_cast<DWORD>(ERROR_FILE_EXISTS));

  SetLastError(0);
  // The directory was made as dir on the host, so this also shows that a name differing only in
  // case is taken.
  EXPECT_FALSE(CreateDirectoryW(u"\\DIR", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(u"\\file.txt", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(u"\\a\\b", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // dir still holds sub, so the removal is refused.
  EXPECT_FALSE(RemoveDirectoryW(u"\\dir"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_FALSE(RemoveDirectoryW(u"\\file.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_FALSE(RemoveDirectoryW(u"\\gone"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(DeleteFileW(u"\\dir"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(DeleteFileW(u"\\nodir\\x"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(u"\\missing"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  if (geteuid() != 0) {  // permissions do not stop the superuser
    // Creating an entry needs write permission on the directory, which this takes away.
    std::filesystem::permissions(Host("dir"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(open_error(u"\\dir\\new.txt", CREATE_NEW), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Write permission comes back here, since without it sub could not be removed from dir.
    std::filesystem::permissions(Host("dir"), std::filesystem::perms::owner_all);
  }
}

TEST_F(PlatformFileEntries, DirectoriesAttributesAndDeletion) {
  ASSERT_TRUE(CreateDirectoryW(u"\\Reports", nullptr));
  // The parent is spelled in another case and must resolve to the existing Reports, not create a
  // second directory beside it. The host check that follows uses the exact spelling.
  ASSERT_TRUE(CreateDirectoryW(u"\\reports\\2024", nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(Host("Reports/2024")));
  EXPECT_EQ(GetFileAttributesW(u"\\REPORTS\\2024"), FILE_ATTRIBUTE_DIRECTORY);

  Put("Reports/a.txt", "a");
  EXPECT_EQ(GetFileAttributesW(u"\\Reports\\A.TXT"), FILE_ATTRIBUTE_NORMAL);
  // Taking away write permission on the host is what makes the file read-only for the platform.
  std::filesystem::permissions(Host("Reports/a.txt"), std::filesystem::perms::owner_read);
  EXPECT_EQ(GetFileAttributesW(u"\\Reports\\a.txt"), FILE_ATTRIBUTE_READONLY);
  SetLastError(0);
  EXPECT_FALSE(DeleteFileW(u"\\Reports\\a.txt"));  // read-only files are kept
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // The host itself would allow deleting a read-only file in a writable directory, so the refusal
  // above comes from the platform layer. With write permission back, the same deletion succeeds.
  std::filesystem::permissions(Host("Reports/a.txt"), std::filesystem::perms::owner_all);
  EXPECT_TRUE(DeleteFileW(u"\\Reports\\A.txt"));
  EXPECT_FALSE(std::filesystem::exists(Host("Reports/a.txt")));
  SetLastError(0);
  EXPECT_FALSE(DeleteFileW(u"\\Reports\\a.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // The child goes first, because a directory must be empty to be removed.
  EXPECT_TRUE(RemoveDirectoryW(u"\\REPORTS\\2024"));
  EXPECT_TRUE(RemoveDirectoryW(u"/reports/"));
  EXPECT_TRUE(std::filesystem::is_empty(m_root));
  // The root itself stays, even when empty.
  for (const char16_t* root : {u"\\", u"\\x\\..", u"/./"}) {
    // Each spelling comes down to the root once dots are resolved; \x\.. does so although x does
    // not exist.
    SetLastError(0);
    EXPECT_FALSE(RemoveDirectoryW(root));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
  EXPECT_TRUE(std::filesystem::is_directory(m_root));
}
