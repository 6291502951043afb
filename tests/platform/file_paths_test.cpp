/*
 * Checks that handheld-style paths, with either slash and no drive, resolve to host files under a
 * temporary root and cannot reach beyond it. The tests prepare host state with Host and Put, act
 * through the wide-character file calls, then inspect the result. Refusals are judged by the
 * returned value and, for opens, by the last error too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core.h"
#include "platform/files.h"
#include "support/temporary_root.h"

namespace {

class PlatformFilePaths : public TemporaryRoot {};

// Makes a single read of at most 256 bytes, so longer content would come back cut short. The
// caller still has to close the handle.
std::string ReadAll(HANDLE file) {
  char buffer[256];
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  return std::string(buffer, read);
}

}  // namespace

TEST_F(PlatformFilePaths, MapsUnderTheRootIgnoringCaseAndKeepingNewNamesAsGiven) {
  std::filesystem::create_directory(Host("Data"));
  HANDLE file = CreateFileW(u"\\data\\Report.TXT", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "hello", 5, &written, nullptr));
  EXPECT_TRUE(CloseHandle(file));
  // The existing directory keeps its name; the new file has the name as given.
  EXPECT_EQ(Get("Data/Report.TXT"), "hello");
  // The root still holds one entry, so no second directory or stray file appeared beside Data.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_root), {}), 1);

  // The third spelling doubles a separator and passes through x, which does not exist, so x\.. has
  // to cancel out in the text of the path. The fourth steps up to the root itself, which is
  // allowed.
  for (const char16_t* spelling : {u"\\DATA\\report.txt", u"/data/REPORT.txt", u"\\\\Data\\.\\x\\..\\report.TXT",
                                   u"\\Data\\..\\Data\\Report.TXT"}) {
    HANDLE again = CreateFileW(spelling, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(again, INVALID_HANDLE_VALUE) << GetLastError();
    EXPECT_EQ(ReadAll(again), "hello");
    CloseHandle(again);
  }
  EXPECT_EQ(GetFileAttributesW(u"\\"), FILE_ATTRIBUTE_DIRECTORY);

  // Letter case is ignored beyond ASCII, against the UTF-8 names on disk.
  std::filesystem::create_directory(Host("Donn\xC3\xA9" "es"));
  // The literal is split after \xA9 because a hex escape takes in any hex digits that follow, and
  // the e of "es" is one.
  Put("Donn\xC3\xA9""es/\xC3\x89t\xC3\xA9.txt", "summer");
  HANDLE accented = CreateFileW(u"\\DONN\u00C9ES\\\u00E9T\u00C9.TXT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(accented, INVALID_HANDLE_VALUE) << GetLastError();
  EXPECT_EQ(ReadAll(accented), "summer");
  CloseHandle(accented);
}

TEST_F(PlatformFilePaths, RefusesPathsThatAreNotAbsoluteHandheldPathsOrLeaveTheRoot) {
  Put("inside.txt", "in");
  std::filesystem::create_directory(m_base / "outside");
  {
    std::ofstream(m_base / "outside" / "secret.txt") << "secret";
  }
  std::filesystem::create_directory_symlink(m_base / "outside", Host("escape"));
  std::filesystem::create_symlink(m_base / "outside" / "secret.txt", Host("secret-link.txt"));
  std::filesystem::create_symlink(Host("inside.txt"), Host("inside-link.txt"));

  // Climbing above the root is refused even if the path would come back: \a\..\.. cancels a, then
  // goes one level too far. Links are judged by where they lead.
  struct {
    const char16_t* path;
    DWORD error;
  } refused[] = {
      {u"\\..\\outside\\secret.txt", ERROR_ACCESS_DENIED},
      {u"\\a\\..\\..\\outside\\secret.txt", ERROR_ACCESS_DENIED},
      {u"/../root/inside.txt", ERROR_ACCESS_DENIED},
      {u"\\escape\\secret.txt", ERROR_ACCESS_DENIED},
      {u"\\Escape\\Secret.txt", ERROR_ACCESS_DENIED},
      {u"\\secret-link.txt", ERROR_ACCESS_DENIED},
      {u"inside.txt", ERROR_PATH_NOT_FOUND},
      {u"", ERROR_PATH_NOT_FOUND},
      {u"C:\\inside.txt", ERROR_INVALID_NAME},
      {u"\\in*.txt", ERROR_INVALID_NAME},
      {u"\\in?ide.txt", ERROR_INVALID_NAME},
      {u"\\a\x01.txt", ERROR_INVALID_NAME},
  };
  for (const auto& r : refused) {
    // CREATE_ALWAYS is tried as well because it would truncate or create the target if the path
    // were checked too late.
    for (DWORD disposition : {DWORD{OPEN_EXISTING}, DWORD{CREATE_ALWAYS}}) {
      SetLastError(0);
      EXPECT_EQ(CreateFileW(r.path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr),
                INVALID_HANDLE_VALUE);
      EXPECT_EQ(GetLastError(), r.error) << std::filesystem::path(r.path).string() << " disposition " << disposition;
    }
    EXPECT_EQ(GetFileAttributesW(r.path), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(DeleteFileW(r.path));
    EXPECT_FALSE(CreateDirectoryW(r.path, nullptr));
  }
  // The outside file keeps its text and has no neighbour, so no refused create or delete took
  // effect there.
  std::ifstream secret(m_base / "outside" / "secret.txt");
  std::string content;
  secret >> content;
  EXPECT_EQ(content, "secret");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_base / "outside"), {}), 1);

  // A link that stays under the root is followed.
  HANDLE file = CreateFileW(u"\\inside-link.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ReadAll(file), "in");
  CloseHandle(file);
}

TEST_F(PlatformFilePaths, PathsLongerThanMaxPathAreRefused) {
  std::u16string directory = u"\\" + std::u16string(200, u'd');
  ASSERT_TRUE(CreateDirectoryW(directory.c_str(), nullptr));
  // The directory is 201 characters, so with MAX_PATH at 260 the name gets 260 - 201 - 1 = 58 and
  // the path is exactly at the limit.
  std::u16string longest = directory + u"\\" + std::u16string(MAX_PATH - directory.size() - 1, u'f');
  ASSERT_EQ(longest.size(), static_cast<size_t>(MAX_PATH));
  HANDLE file = CreateFileW(longest.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  EXPECT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  CloseHandle(file);

  std::u16string too_long = longest + u"f";
  SetLastError(0);
  EXPECT_EQ(CreateFileW(too_long.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
  EXPECT_EQ(GetFileAttributesW(too_long.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));

  // A name too long for this machine's file system within the handheld limit.
  std::u16string long_name = u"\\" + std::u16string(256, u'n');
  SetLastError(0);
  // This path is 257 characters and passes the overall limit; its single name of 256 exceeds the
  // 255 that common file systems hold.
  EXPECT_EQ(CreateFileW(long_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
}
