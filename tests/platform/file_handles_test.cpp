/*
 * Checks file handles from opening to closing: what each disposition does, how the position moves,
 * which access a handle grants and when two handles on one file conflict. Files are prepared and
 * inspected from the host side, so the platform calls are not checked against themselves. The last
 * error is set to a known value before many calls, which shows whether the call itself changed it.
 * Handles must be closed before the next case, since an open one takes part in the sharing checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core.h"
#include "platform/files.h"
#include "support/temporary_root.h"

namespace {

class PlatformFileHandles : public TemporaryRoot {};

// Reads up to count bytes from the current position and cuts the buffer to what arrived. The end
// of the file is therefore a shorter or empty string, not a failure.
std::string Read(HANDLE file, DWORD count) {
  std::string buffer(count, '\0');
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(file, buffer.data(), count, &read, nullptr));
  buffer.resize(read);
  return buffer;
}

}  // namespace

// Crosses each disposition with a file that holds "old" and with no file at all. The content
// afterwards tells emptying from keeping: CREATE_ALWAYS leaves "", OPEN_ALWAYS leaves "old".
TEST_F(PlatformFileHandles, EachDispositionOnAnExistingAndAMissingFile) {
  struct {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;          // last error after the call
    const char* content;  // file content afterwards, null when there is no file
  } cases[] = {
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_NEW, false, true, 0, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {CREATE_ALWAYS, false, true, 0, ""},
      {OPEN_EXISTING, true, true, 0, "old"},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
      {OPEN_ALWAYS, false, true, 0, ""},
      {TRUNCATE_EXISTING, true, true, 0, ""},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "disposition " << c.disposition << (c.exists ? " existing" : " missing"));
    std::filesystem::remove(Host("f.txt"));
    if (c.exists) Put("f.txt", "old");
    // A value no case expects, so a successful open must itself set the last error: to 0, or to
    // ERROR_ALREADY_EXISTS when CREATE_ALWAYS or OPEN_ALWAYS found a file.
    SetLastError(12345);
    HANDLE file = CreateFileW(u"\\f.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, c.disposition, 0, nullptr);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(GetLastError(), c.error);
    if (file != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(file));
    }
    EXPECT_EQ(std::filesystem::exists(Host("f.txt")), c.content != nullptr);
    if (c.content) {
      EXPECT_EQ(Get("f.txt"), c.content);
    }
  }
  SetLastError(0);
  // Disposition 0 is none of the valid ones and is refused even though the file may be there.
  EXPECT_EQ(CreateFileW(u"\\f.txt", GENERIC_READ, 0, nullptr, 0, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(PlatformFileHandles, ReadWriteSeekAndTruncate) {
  HANDLE file = CreateFileW(u"\\data.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, "0123456789", 10, &written, nullptr));
  EXPECT_EQ(written, 10u);

  // From 3, reading 4 bytes moves to 7, and -2 gives 5. A further -6 would give -1, which is
  // refused.
  EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_BEGIN), 3u);
  EXPECT_EQ(Read(file, 4), "3456");
  EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_CURRENT), 5u);
  SetLastError(0);
  EXPECT_EQ(SetFilePointer(file, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  EXPECT_EQ(Read(file, 100), "56789");  // the failed seek left the position; short read at the end
  EXPECT_EQ(Read(file, 10), "");

  // Three back from the end of 10 bytes is 7, and the file is cut there.
  EXPECT_EQ(SetFilePointer(file, -3, nullptr, FILE_END), 7u);
  EXPECT_TRUE(SetEndOfFile(file));
  // Starts at 99 to show that the call writes the high part even when it is zero.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(file, &high), 7u);
  EXPECT_EQ(high, 0u);

  // Writing past the end fills the gap with zeros.
  EXPECT_EQ(SetFilePointer(file, 9, nullptr, FILE_BEGIN), 9u);
  // The file ends at 7 and the write is at 9, so bytes 7 and 8 become zeros and the size becomes
  // 10.
  ASSERT_TRUE(WriteFile(file, "X", 1, &written, nullptr));
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_EQ(Get("data.bin"), std::string("0123456\0\0X", 10));

  // With a high part the low part is unsigned: 0x80000000 is 2 GB forward.
  LONG high_part = 0;
  // A leftover error must be cleared on success: with a high part, the last error is what tells a
  // valid 0xFFFFFFFF from a failure.
  SetLastError(5);
  EXPECT_EQ(SetFilePointer(file, static_cast<LONG>(0x80000000u), &high_part, FILE_BEGIN), 0x80000000u);
  EXPECT_EQ(high_part, 0);
  EXPECT_EQ(GetLastError(), 0u);
  high_part = 1;
  EXPECT_EQ(SetFilePointer(file, 0, &high_part, FILE_BEGIN), 0u);  // 4 GB
  EXPECT_EQ(high_part, 1);
  // High and low parts of -1 form one 64-bit offset of -1, so the position goes from 4 GB to
  // 0xFFFFFFFF with a high part of 0.
  high_part = -1;
  EXPECT_EQ(SetFilePointer(file, -1, &high_part, FILE_CURRENT), 0xFFFFFFFFu);  // 4 GB - 1
  EXPECT_EQ(high_part, 0);
  EXPECT_EQ(GetLastError(), 0u);  // not a failure despite the all-ones answer
  // Without a high part the new position must fit in 32 bits.
  EXPECT_EQ(SetFilePointer(file, 1, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  // One past 0xFFFFFFFF is 4 GB, which needs the high part.
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_TRUE(CloseHandle(file));
  // Seeking far beyond the end does not grow the file; only a write or SetEndOfFile would.
  EXPECT_EQ(std::filesystem::file_size(Host("data.bin")), 10u);
}

TEST_F(PlatformFileHandles, AccessAndHandleChecks) {
  Put("f.txt", "abc");
  // Both handles share reading and writing, so they can be open together and only their own access
  // rights are tested.
  HANDLE reader = CreateFileW(u"\\f.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  HANDLE writer = CreateFileW(u"\\f.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  char buffer[4];
  DWORD count = 0;
  SetLastError(0);
  EXPECT_FALSE(WriteFile(reader, "x", 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(SetEndOfFile(reader));
  SetLastError(0);
  EXPECT_FALSE(ReadFile(writer, buffer, 1, &count, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Get("f.txt"), "abc");
  EXPECT_TRUE(CloseHandle(reader));
  EXPECT_TRUE(CloseHandle(writer));

  int not_a_handle = 0;
  // reader was closed above, so its old value must be refused like the values that never were
  // handles.
  for (HANDLE bad : {reader, INVALID_HANDLE_VALUE, HANDLE{nullptr}, static_cast<HANDLE>(&not_a_handle)}) {
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(bad));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(0);
    EXPECT_FALSE(ReadFile(bad, buffer, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(GetFileSize(bad, nullptr), INVALID_FILE_SIZE);
    EXPECT_EQ(SetFilePointer(bad, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  }
}

// Two opens agree only if each one's access is covered by what the other shares. With W/SR then
// R/SR, the second does not share the writing that the first already has, so it fails.
TEST_F(PlatformFileHandles, SharingViolationsBetweenHandlesOfThisProcess) {
  const DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  struct {
    DWORD access1, share1, access2, share2;
    bool second_opens;
  } cases[] = {
      {R, SR, R, SR, true},
      {R, SR, W, SR | SW, false},   // the first does not share writing
      {W, SR, R, SR, false},        // the second does not let the first write
      {W, SR, R, SR | SW, true},
      {R, 0, R, SR | SW, false},    // exclusive
      {R | W, SR | SW, R | W, SR | SW, true},
      {R, 0, 0, 0, true},           // no data access: no conflict
  };
  Put("f.txt", "keep");
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.access1 << "/" << c.share1 << " then " << c.access2 << "/" << c.share2);
    HANDLE first = CreateFileW(u"\\f.txt", c.access1, c.share1, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    SetLastError(0);
    // The other spelling shows that conflicts are tracked by file, not by the path text.
    HANDLE second = CreateFileW(u"\\F.TXT", c.access2, c.share2, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.second_opens);
    if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
    else EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(first);
  }

  HANDLE exclusive = CreateFileW(u"\\f.txt", R, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // A refused CREATE_ALWAYS does not empty the file; deleting an open file is refused.
  EXPECT_EQ(CreateFileW(u"\\f.txt", W, SR | SW, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(DeleteFileW(u"\\f.txt"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_EQ(Get("f.txt"), "keep");
  CloseHandle(exclusive);
  // Opening with no sharing succeeds only if closing the exclusive handle ended its claim on the
  // file.
  HANDLE writer = CreateFileW(u"\\f.txt", W, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  CloseHandle(writer);
  EXPECT_TRUE(DeleteFileW(u"\\f.txt"));
}
