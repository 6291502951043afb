/*
 * Runs CXFileStream against real files kept under a temporary root and checks return values,
 * positions, sizes and the error record left behind. The fixture makes one unopened stream for
 * each test, and the tests then open it on files that they put there or let Open create. Every
 * check of a failure goes through the stream's own CXError, which belongs to the latest operation,
 * so it has to be read before the stream is used again. File contents are compared through the
 * root's Put and Get, outside the stream, after the writing stream has been closed.
 */
#include "framework/file_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core.h"
#include "platform/files.h"
#include "platform/support/temporary_root.h"
#include "support/text_support.h"

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

class FileStream : public TemporaryRoot {
 protected:
  // The root is set up before the stream exists, and TearDown goes the other way round, so the
  // stream is let go while the root is still in place.
  void SetUp() override {
    TemporaryRoot::SetUp();
    m_stream = RefHolder<CXFileStream>::Adopt(CXFileStream::Create());
    ASSERT_TRUE(m_stream);
  }
  void TearDown() override {
    m_stream.Reset();
    TemporaryRoot::TearDown();
  }

  // Puts UTF-16 text in a file and opens it for reading and writing.
  void OpenText(const std::u16string& text) {
    // Writes the raw UTF-16 units, two bytes each, with no byte order mark and no terminator, so
    // character n of the text starts at byte 2n of the file.
    Put("t", std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
    ASSERT_EQ(m_stream->Open(u"\\t", kReadWrite, 0, OPEN_EXISTING, 0, nullptr), 1);
  }
  // Collects the message numbers of the current error in order. Tests compare the whole vector, so
  // an extra or missing message fails as surely as a wrong number.
  std::vector<DWORD> Messages() const {
    std::vector<DWORD> numbers;
    CXError* error = m_stream->GetError();
    for (int i = 0; i < error->GetMessageNumberCount(); ++i) numbers.push_back(error->GetMessageNumber(i));
    return numbers;
  }

  RefHolder<CXFileStream> m_stream;
};

// Slot numbers the framework's callers reach the stream through.
using OpenSlot = int (*)(IXStream*, const WCHAR*, DWORD, DWORD, DWORD, DWORD, int*);
using AccessSlot = DWORD (*)(IXStream*);
using WordSlot = intptr_t (*)(IXStream*, intptr_t);

// Reads the object's first pointer as its table of functions and returns the entry at that index.
// The result is a plain function pointer, so the caller must pass the stream again as the first
// argument.
template <class F>
F Slot(IXStream* stream, int slot) {
  return reinterpret_cast<F>((*reinterpret_cast<void***>(stream))[slot]);
}

}  // namespace

// The indexes are written as numbers on purpose: adding or moving a virtual function in the
// interface shifts the slots and makes these calls land on another function.
TEST_F(FileStream, SlotsInTheirPlaces) {
  int created = 0;
  EXPECT_EQ(Slot<OpenSlot>(m_stream.Get(), 2)(m_stream.Get(), u"\\new", kReadWrite, 0, CREATE_ALWAYS,
                                               0, &created),
            1);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(Slot<AccessSlot>(m_stream.Get(), 30)(m_stream.Get()), kReadWrite);
  EXPECT_EQ(Slot<WordSlot>(m_stream.Get(), 32)(m_stream.Get(), 77), 77);
}

TEST_F(FileStream, OpenCreationModesAndTheirFailures) {
  // Starts at a value Open would not store, so the 1 below proves that Open wrote it.
  int created = 5;
  EXPECT_EQ(m_stream->Open(u"\\a", kReadWrite, 0, OPEN_ALWAYS, 0, &created), 1);
  EXPECT_EQ(created, 1);  // missing: made
  Put("b", "xyz");
  EXPECT_EQ(m_stream->Open(u"\\b", kReadWrite, 0, OPEN_ALWAYS, 0x8000000, &created), 1);
  EXPECT_EQ(created, 0);
  // A successful OPEN_ALWAYS on an existing file still sets the last error, as CreateFile does,
  // and Open must not disturb it on the way out.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(m_stream->GetSize(), 3u);
  // Opening again closed the first handle; a fresh stream can still write b.
  EXPECT_EQ(m_stream->Open(u"\\b", kReadWrite, 0, CREATE_ALWAYS, 0, &created), 1);
  EXPECT_EQ(m_stream->GetSize(), 0u);  // truncated

  // The stream still has b open here. The failed Open leaves it closed, as IsOpen shows below, and
  // does not go back to the earlier file.
  EXPECT_EQ(m_stream->Open(u"\\missing", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  CXError* error = m_stream->GetError();
  EXPECT_EQ(error->GetLevel(), kErrorLevelSevere);
  EXPECT_EQ(error->GetSystemCode(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(Messages(), std::vector<DWORD>{28139});
  EXPECT_NE(Text(error->GetTrace()).find(u"##(IXStream)-Handle=<"), std::u16string::npos);
  ASSERT_NE(error->FindInfoItem(kInfoFileName), nullptr);
  EXPECT_EQ(m_stream->IsOpen(), 0);

  EXPECT_EQ(m_stream->Open(u"\\no\\dir", kReadWrite, 0, CREATE_ALWAYS, 0, nullptr), 0);
  EXPECT_EQ(Messages(), std::vector<DWORD>{28140});

  // A name too long once normalised fails as an open failure, not silently.
  std::u16string overlong = u"\\" + std::u16string(CXFileStream::kMaxName, u'n');
  EXPECT_EQ(m_stream->Open(overlong.c_str(), kReadWrite, 0, OPEN_ALWAYS, 0, nullptr), 0);
  EXPECT_EQ(Messages(), std::vector<DWORD>{28002});
  EXPECT_EQ(m_stream->GetError()->GetSystemCode(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
  // A null name is reported as a failed open through the return value.
  EXPECT_EQ(m_stream->Open(nullptr, kReadWrite, 0, OPEN_ALWAYS, 0, nullptr), 0);
}

TEST_F(FileStream, ExactAndCountedReads) {
  Put("f", std::string(100, 'x'));
  ASSERT_EQ(m_stream->Open(u"\\f", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 1);
  char buffer[100];
  ASSERT_EQ(m_stream->Seek(60, FILE_BEGIN), 1);
  // With no count pointer the read must be filled completely. From offset 60 of a 100-byte file
  // only 40 bytes are left, so asking for 100 fails.
  EXPECT_EQ(m_stream->Read(buffer, 100, nullptr), 0);  // exact: a short read fails
  EXPECT_EQ(Messages(), std::vector<DWORD>{28003});
  // The system code stays 0 because running out of data is not a system error; only the message
  // number and the trace tell what happened.
  EXPECT_EQ(m_stream->GetError()->GetSystemCode(), 0u);
  std::u16string trace = Text(m_stream->GetError()->GetTrace());
  EXPECT_NE(trace.find(u"##(IXStream)-bExact=<1>##"), std::u16string::npos);
  EXPECT_NE(trace.find(u"##(IXStream)-A lire=<100>, lu=<40>##"), std::u16string::npos);

  DWORD count = 0;
  // The same short read succeeds once a count pointer is given, since the caller can now see the
  // 40. The position ends at 60 + 40 = 100.
  EXPECT_EQ(m_stream->ReadAt(60, buffer, 100, &count), 1);
  EXPECT_EQ(count, 40u);
  EXPECT_EQ(m_stream->GetPosition(), 100u);
  EXPECT_EQ(m_stream->GetError()->GetLevel(), kErrorLevelNone);  // reset by the next operation
}

TEST_F(FileStream, WritesPrintsAndSizes) {
  ASSERT_EQ(m_stream->Open(u"\\w", kReadWrite, 0, CREATE_ALWAYS, 0, nullptr), 1);
  // Prints "n=42;", which is 5 characters or 10 bytes; no terminator goes into the file, as the
  // size check below shows.
  EXPECT_EQ(m_stream->Print(u"%s=%d;", u"n", 42), 1);
  // A text longer than any fixed buffer is written whole.
  std::u16string lengthy(3000, u'z');
  EXPECT_EQ(m_stream->Print(u"%s", lengthy.c_str()), 1);
  EXPECT_EQ(m_stream->GetSize(), (5 + 3000) * 2u);
  EXPECT_EQ(m_stream->GetPosition(), (5 + 3000) * 2u);

  // Mode 0 takes the size as absolute and cuts the file from 6010 bytes to 10. Preallocate instead
  // adds to the current size: 10 + 6 = 16.
  EXPECT_EQ(m_stream->SetSize(10, 0), 1);
  EXPECT_EQ(m_stream->GetSize(), 10u);
  EXPECT_EQ(m_stream->Preallocate(0), 1);  // nothing written over the last byte
  EXPECT_EQ(m_stream->GetSize(), 10u);
  EXPECT_EQ(m_stream->Preallocate(6), 1);
  EXPECT_EQ(m_stream->GetSize(), 16u);
  // An unknown mode returns 0 but leaves no error in the record, so a caller has to look at the
  // return value here.
  EXPECT_EQ(m_stream->SetSize(1, 7), 0);  // an unknown mode
  EXPECT_EQ(m_stream->GetError()->GetLevel(), kErrorLevelNone);
  EXPECT_EQ(m_stream->WriteAt(0, "AB", 2, nullptr), 1);
  EXPECT_EQ(m_stream->Flush(), 1);
  EXPECT_EQ(m_stream->LockRegion(0, 4), 1);
  EXPECT_EQ(m_stream->UnlockRegion(0, 4), 1);
  m_stream->Close();
  // WriteAt replaced the two bytes of "n", while "=" and its zero high byte remain. The explicit
  // length 4 keeps that zero byte in the expected string.
  EXPECT_EQ(Get("w").substr(0, 4), std::string("AB=\0", 4));
  EXPECT_EQ(Get("w").size(), 16u);

  // Past 4 GiB the position keeps its high word.
  ASSERT_EQ(m_stream->Open(u"\\big", kReadWrite, 0, CREATE_ALWAYS, 0, nullptr), 1);
  const uint64_t beyond = (uint64_t{1} << 32) + 6;
  EXPECT_EQ(m_stream->SetSize(beyond, 0), 1);
  EXPECT_EQ(m_stream->GetSize(), beyond);
  // Seeking back 2 from the end gives 4294967300, whose high word is 1 and low word 4; a position
  // held in 32 bits would come out as 4.
  EXPECT_EQ(m_stream->Seek(-2, FILE_END), 1);
  EXPECT_EQ(m_stream->GetPosition(), beyond - 2);
  EXPECT_EQ(m_stream->Seek(-1, FILE_BEGIN), 0);
  EXPECT_EQ(Messages(), std::vector<DWORD>{28005});
}

TEST_F(FileStream, AFullStorageFailsTheWrite) {
  ASSERT_EQ(m_stream->Open(u"\\full", kReadWrite, 0, CREATE_ALWAYS, 0, nullptr), 1);
  PlatformSetWriteLimit(3);
  DWORD written = 0;
  // An EXPECT rather than an ASSERT, so that a failure here cannot leave the test before the write
  // limit is put back.
  EXPECT_EQ(m_stream->Write("abcd", 4, &written), 0);
  PlatformSetWriteLimit(-1);
  // A failed write may still have stored something: 3 of the 4 bytes went in, and both the count
  // and the position say so.
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(m_stream->GetPosition(), 3u);
  EXPECT_EQ(Messages(), std::vector<DWORD>{28008});
  EXPECT_EQ(m_stream->GetError()->GetSystemCode(), static_cast<DWORD>(ERROR_DISK_FULL));
}

TEST_F(FileStream, WritingToAClosedStreamFails) {
  EXPECT_EQ(m_stream->Write("x", 1, nullptr), 0);
  EXPECT_EQ(Messages(), std::vector<DWORD>{28008});
  EXPECT_EQ(m_stream->Close(), 1);  // already closed
}

TEST_F(FileStream, ReadLineEndsAndPositions) {
  struct Case {
    std::u16string text;
    // The room in units, terminator included: size 2 leaves space for one character, and size 1
    // only for the empty string.
    int size;
    DWORD flags;
    std::u16string line;
    int truncated;
    uint64_t position;  // in characters
  };
  // The position shows what was consumed. A line end is skipped but not returned, so "ab" followed
  // by CR LF stops at 4, while a truncated line stops right after the last character returned, so
  // that the next read goes on from there. The texts of 79 and 80 characters move the line end
  // across the 80th unit, with CR and LF on either side of it.
  const Case cases[] = {
      {u"ab\r\ncd", 10, 0, u"ab", 0, 4},
      {u"ab\r\ncd", 2, 0, u"a", 1, 1},
      {u"ab\r\ncd", 1, 0, u"", 1, 0},
      {u"a\rb\r\n", 10, IXStream::kCRLFOnly, u"a\rb", 0, 5},
      {u"a\rb\r\n", 10, 0, u"a", 0, 2},    // a lone CR ends the line and keeps b
      {u"a\nb\rc", 10, 0, u"a", 0, 2},     // the first end wins, whichever it is
      {u"abc\r", 10, 0, u"abc", 0, 4},     // a CR as the last unit of the file
      {u"abc", 10, 0, u"abc", 0, 3},
      {std::u16string(79, u'x') + u"\r\nz", 200, 0, std::u16string(79, u'x'), 0, 81},
      {std::u16string(79, u'x') + u"\r\nz", 200, IXStream::kCRLFOnly, std::u16string(79, u'x'), 0, 81},
      {std::u16string(80, u'x'), 200, 0, std::u16string(80, u'x'), 0, 80},
      {std::u16string(170, u'y') + u"\n", 200, 0, std::u16string(170, u'y'), 0, 171},
      {std::u16string(170, u'y'), 100, 0, std::u16string(99, u'y'), 1, 99},
  };
  for (const Case& c : cases) {
    OpenText(c.text);
    std::vector<WCHAR> buffer(static_cast<size_t>(c.size) + 1, u'#');
    // Neither 0 nor 1, so ReadLine must set the flag in both outcomes.
    int truncated = -1;
    EXPECT_EQ(m_stream->ReadLine(buffer.data(), c.size, &truncated, c.flags), 1) << U8(c.text);
    EXPECT_EQ(Text(buffer.data()), c.line) << U8(c.text);
    EXPECT_EQ(truncated, c.truncated) << U8(c.text);
    EXPECT_EQ(m_stream->GetPosition(), c.position * 2) << U8(c.text);
  }
  OpenText(u"one\r\ntwo");
  WCHAR line[16];
  EXPECT_EQ(m_stream->ReadLineEx(line, 16, nullptr, 0), 1);
  // The last line has no line end, yet it counts as a line; only the read after it reports the end
  // and empties the buffer.
  EXPECT_EQ(m_stream->ReadLineEx(line, 16, nullptr, 0), 1);
  EXPECT_EQ(Text(line), u"two");
  EXPECT_EQ(m_stream->ReadLine(line, 16, nullptr, 0), 0);  // the end
  EXPECT_EQ(Text(line), u"");
  EXPECT_EQ(m_stream->ReadLine(line, 0, nullptr, 0), 0);
}

TEST_F(FileStream, CopiesExtractsAndAppends) {
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += static_cast<char>('0' + i % 10);
  Put("src", hundred);
  // Read sharing matters because AppendFromFile below is given this same file by name while this
  // stream still has it open.
  ASSERT_EQ(m_stream->Open(u"\\src", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, nullptr), 1);
  auto target = RefHolder<CXFileStream>::Adopt(CXFileStream::Create());
  ASSERT_EQ(target->Open(u"\\dst", kReadWrite, 0, CREATE_ALWAYS, 0, nullptr), 1);

  ASSERT_EQ(m_stream->Seek(10, FILE_BEGIN), 1);
  EXPECT_EQ(m_stream->CopyTo(target.Get(), 5), 1);
  EXPECT_EQ(m_stream->GetPosition(), 15u);
  // A length of -1 copies the rest: 85 bytes from offset 15, which with the first 5 makes 90.
  EXPECT_EQ(m_stream->CopyTo(target.Get(), -1), 1);
  EXPECT_EQ(target->GetSize(), 90u);
  ASSERT_EQ(m_stream->Seek(200, FILE_BEGIN), 1);
  EXPECT_EQ(m_stream->CopyTo(target.Get(), -1), 1);  // nothing beyond the end
  EXPECT_EQ(target->GetSize(), 90u);
  EXPECT_EQ(m_stream->CopyTo(m_stream.Get(), 5), 0);
  EXPECT_EQ(m_stream->CopyTo(nullptr, 5), 0);
  // The target was opened without sharing, so it is closed before its contents are read back.
  target->Close();
  EXPECT_EQ(Get("dst"), hundred.substr(10));

  // Only 5 bytes exist from offset 95, so a length beyond the end is cut down and does not fail.
  EXPECT_EQ(m_stream->ExtractToFile(u"\\part", 95, 10), 1);
  EXPECT_EQ(Get("part"), hundred.substr(95));
  ASSERT_EQ(target->Open(u"\\part", kReadWrite, 0, OPEN_EXISTING, 0, nullptr), 1);
  // The target has just been opened and not moved to its end, yet the two bytes from offset 98
  // land after the 5 already there.
  EXPECT_EQ(target->AppendFromFile(u"\\src", 98, -1), 1);
  target->Close();
  EXPECT_EQ(Get("part"), hundred.substr(95) + hundred.substr(98));
  EXPECT_EQ(target->AppendFromFile(u"\\missing", 0, -1), 0);
}

TEST_F(FileStream, DisplayNameInMessages) {
  EXPECT_EQ(m_stream->SetName(u"mon fichier"), 1);
  EXPECT_EQ(m_stream->Open(u"\\missing", GENERIC_READ, 0, OPEN_EXISTING, 0, nullptr), 0);
  const ErrorInfoItem* item = m_stream->GetError()->FindInfoItem(kInfoFileName);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Text(reinterpret_cast<const WCHAR*>(item->value)), u"mon fichier");
  // Clearing the display name brings back one that contains the file name last given to Open, even
  // though that Open failed.
  EXPECT_EQ(m_stream->SetName(nullptr), 1);
  EXPECT_NE(Text(m_stream->GetName()).find(u"missing"), std::u16string::npos);
}
