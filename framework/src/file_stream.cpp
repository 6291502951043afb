// CXFileStream: the stream over the platform's file calls.
#include "framework/file_stream.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "framework/allocation_failures.h"
#include "framework/paths.h"
#include "framework/wide_string.h"
#include "framework/wide_text.h"
#include "platform/core.h"
#include "platform/files.h"

namespace {

// Messages of the stream; insert 1 is the display name.
constexpr DWORD kMessageCannotFlush = 28001;
constexpr DWORD kMessageCannotOpenOrCreate = 28002;
constexpr DWORD kMessageCannotRead = 28003;
constexpr DWORD kMessageCannotResize = 28004;
constexpr DWORD kMessageCannotSeek = 28005;
constexpr DWORD kMessageCannotWrite = 28008;
constexpr DWORD kMessageCannotOpen = 28139;
constexpr DWORD kMessageCannotCreate = 28140;
constexpr DWORD kMessageCannotLock = 28145;    // inserts 2 and 3: offset, length
constexpr DWORD kMessageCannotUnlock = 28146;  // likewise

// A flags value that the handheld's file system does not take; Open passes 0.
constexpr DWORD kUnsupportedFlags = 0x8000000;
// Flags of the files that ExtractToFile and AppendFromFile open.
constexpr DWORD kRandomAccess = 0x10000000;

// Read errors after which the rest of a read is asked for again.
constexpr DWORD kErrorIOPending = 997;
constexpr DWORD kErrorSignalPending = 162;

// A multiple of the character size, so a full chunk ends on a whole character. ReadLine also
// compares the byte count with it to tell a full chunk from the last one.
constexpr DWORD kLineChunkBytes = 160;
constexpr DWORD kCopyStepBytes = 0x10000;

// Gives 0 for the other creation modes. EndFailure then adds no message text but still records the
// file name.
DWORD OpenMessageFor(DWORD creation) {
  switch (creation) {
    case CREATE_ALWAYS: return kMessageCannotCreate;
    case OPEN_EXISTING: return kMessageCannotOpen;
    case OPEN_ALWAYS: return kMessageCannotOpenOrCreate;
    default: return 0;
  }
}

}  // namespace

// The stream comes back with one reference already taken, which is why ExtractToFile and
// AppendFromFile adopt it instead of adding their own. A stream that is not usable is destroyed
// before that, and the caller gets null.
CXFileStream* CXFileStream::Create() {
  auto* stream = NotedIfNull(new (std::nothrow) CXFileStream);
  if (stream == nullptr) return nullptr;
  if (!stream->IsUsable()) {
    DestroyInstance(stream, 1);
    return nullptr;
  }
  stream->AddRef();
  return stream;
}

// The handle and the display name are let go while the object still exists; DestroyInstance comes
// last and gets the flags unchanged.
void CXFileStream::DeletingDestructor(unsigned flags) {
  if (m_handle != INVALID_HANDLE_VALUE) Close();
  std::free(m_displayName);
  m_displayName = nullptr;
  DestroyInstance(this, flags);
}

// First half of recording a failure; EndFailure is the second. The system error is a parameter
// because the caller has to fetch it before other calls can change it.
void CXFileStream::BeginFailure(DWORD system_error) {
  m_error->SetLevel(kErrorLevelSevere);
  m_error->SetModuleInfo(1);
  m_error->SetSystemError(system_error);
  m_error->AddTrace(u"##(IXStream)-Handle=<%1!p!>##", m_handle);
}

// The result is 0 in each case, so a failing method can return this call directly. A message of 0
// means that there is no text to put in front.
int CXFileStream::EndFailure(DWORD message, const WCHAR* name) {
  if (message != 0) m_error->PrependMessage(message, name);
  m_error->SetInfoItem(kInfoFileName, name);
  return 0;
}

// ---- opening and closing ----

int CXFileStream::Open(const WCHAR* name, DWORD access, DWORD share, DWORD creation, DWORD flags,
                       int* created) {
  m_error->SetLevel(kErrorLevelNone);
  if (created != nullptr) *created = 0;
  // Opening again must not leave the old handle behind.
  if (m_handle != INVALID_HANDLE_VALUE) Close();
  if (name == nullptr) {
    BeginFailure(ERROR_INVALID_PARAMETER);
    EndFailure(OpenMessageFor(creation), u"");
    // Set again after the recording, so that the caller finds this code whatever the error
    // object's calls did to the last error.
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // This compares pointers, not text. Reopen passes m_name itself, which is already normalized and
  // is used as it stands.
  if (name != m_name) {
    WCHAR normalized[kMaxName + 2];
    // The limit is one above kMaxName, so a result that just fits can be told from one that is too
    // long: kMaxName is accepted, kMaxName + 1 is refused.
    int length = NormalizePath(name, kMaxName + 1, normalized);
    if (length <= 0 || length > kMaxName) {
      // Recorded as the open failure it is, with the name as given.
      DWORD code = length <= 0 ? ERROR_PATH_NOT_FOUND : ERROR_FILENAME_EXCED_RANGE;
      BeginFailure(code);
      EndFailure(OpenMessageFor(creation), name);
      SetLastError(code);
      return 0;
    }
    // The 1 is for the terminator. m_name changes only here, after the checks, so a refused name
    // leaves the earlier one in place.
    std::memcpy(m_name, normalized, (static_cast<size_t>(length) + 1) * sizeof(WCHAR));
  }
  return OpenNamed(access, share, creation, flags, created);
}

// Opens the file that m_name holds. Handle, access and position are set only after success; on
// failure the stream stays closed, as Open left it.
int CXFileStream::OpenNamed(DWORD access, DWORD share, DWORD creation, DWORD flags, int* created) {
  if (flags == kUnsupportedFlags) flags = 0;
  HANDLE handle;
  if (creation == OPEN_ALWAYS) {
    // Opening first tells the caller whether the file was there (183).
    handle = CreateFileW(m_name, access, share, nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      SetLastError(ERROR_ALREADY_EXISTS);
    } else {
      // Reached when the plain open failed, usually because there is no such file. Only a success
      // of this second call reports the file as created.
      handle = CreateFileW(m_name, access, share, nullptr, OPEN_ALWAYS, flags, nullptr);
      if (handle != INVALID_HANDLE_VALUE && created != nullptr) *created = 1;
    }
  } else {
    handle = CreateFileW(m_name, access, share, nullptr, creation, flags, nullptr);
  }
  if (handle == INVALID_HANDLE_VALUE) {
    // Fetched before the error object is touched and put back at the end, so the caller sees the
    // platform's own code.
    DWORD code = ::GetLastError();
    BeginFailure(code);
    EndFailure(OpenMessageFor(creation));
    SetLastError(code);
    return 0;
  }
  m_handle = handle;
  m_access = access;
  m_position = 0;
  // CREATE_ALWAYS counts as created even when it emptied a file that was already there.
  if (creation == CREATE_ALWAYS && created != nullptr) *created = 1;
  return 1;
}

// Closing a closed stream succeeds. The state is reset even if CloseHandle fails, so the old
// handle is not used again. m_name is kept, and Reopen depends on that.
int CXFileStream::Close() {
  if (m_handle == INVALID_HANDLE_VALUE) return 1;
  BOOL closed = CloseHandle(m_handle);
  m_handle = INVALID_HANDLE_VALUE;
  m_position = 0;
  m_access = 0;
  return closed ? 1 : 0;
}

int CXFileStream::Reopen(DWORD access, DWORD share, DWORD creation, DWORD flags) {
  Close();
  return Open(m_name, access, share, creation, flags, nullptr);
}

// ---- reading and writing ----

int CXFileStream::Write(const void* data, DWORD size, DWORD* written) {
  m_error->SetLevel(kErrorLevelNone);
  if (written != nullptr) *written = 0;
  if (data == nullptr && size != 0) {
    BeginFailure(ERROR_INVALID_PARAMETER);
    return EndFailure(kMessageCannotWrite);
  }
  DWORD done = 0;
  BOOL ok = WriteFile(m_handle, data, size, &done, nullptr);
  // Stays 0 when the call itself succeeded, so a short write without a count out is recorded with
  // system error 0.
  DWORD code = ok ? 0 : ::GetLastError();
  // Bytes that went out before a failure count too; otherwise m_position would no longer match the
  // file pointer, and WriteAt and ReadAt would skip a seek they need.
  m_position += done;
  if (written != nullptr) *written = done;
  // Without a count out the caller cannot see a short write: it fails.
  if (ok && (written != nullptr || done == size)) return 1;
  BeginFailure(code);
  return EndFailure(kMessageCannotWrite);
}

// Seeks only if the tracked position differs from the wanted one, so writes in sequence cost no
// extra platform call. The stream is left after the written data, not where it was before.
int CXFileStream::WriteAt(uint64_t position, const void* data, DWORD size, DWORD* written) {
  if (position != m_position && !Seek(static_cast<int64_t>(position), FILE_BEGIN)) return 0;
  return Write(data, size, written);
}

// Works in two ways. With a count out, a short read succeeds, and a count of 0 means the end of
// the file. Without one, the read must be exact. With 60 bytes left and a size of 100, the first
// form returns 1 and a count of 60; the second returns 0, though the position has still moved on
// by 60.
int CXFileStream::Read(void* buffer, DWORD size, DWORD* read) {
  m_error->SetLevel(kErrorLevelNone);
  DWORD local = 0;
  DWORD* count = read != nullptr ? read : &local;
  *count = 0;
  if (buffer == nullptr && size != 0) {
    BeginFailure(ERROR_INVALID_PARAMETER);
    return EndFailure(kMessageCannotRead);
  }
  auto* bytes = static_cast<BYTE*>(buffer);
  DWORD total = 0;
  DWORD got = 0;
  BOOL ok = ReadFile(m_handle, bytes, size, &got, nullptr);
  DWORD code = ok ? 0 : ::GetLastError();
  total += got;
  // An interrupted read is asked again for the rest, as long as it moves.
  while (!ok && total < size && (code == kErrorIOPending || code == kErrorSignalPending)) {
    got = 0;
    ok = ReadFile(m_handle, bytes + total, size - total, &got, nullptr);
    code = ok ? 0 : ::GetLastError();
    total += got;
    // Without this stop, a read that keeps reporting a pending error but brings no bytes would
    // loop forever.
    if (got == 0) break;
  }
  *count = total;
  m_position += total;
  if (ok && (read != nullptr || total == size)) return 1;
  BeginFailure(code);
  m_error->AddTrace(u"##(IXStream)-bExact=<%1!d!>##", read == nullptr ? 1 : 0);
  m_error->AddTrace(u"##(IXStream)-A lire=<%1!u!>, lu=<%2!u!>##", size, total);
  return EndFailure(kMessageCannotRead);
}

int CXFileStream::ReadAt(uint64_t position, void* buffer, DWORD size, DWORD* read) {
  if (position != m_position && !Seek(static_cast<int64_t>(position), FILE_BEGIN)) return 0;
  return Read(buffer, size, read);
}

// ---- positions and size ----

int CXFileStream::Seek(int64_t offset, DWORD origin) {
  m_error->SetLevel(kErrorLevelNone);
  // A stale error would turn a real low word of 0xFFFFFFFF into a failure.
  SetLastError(0);
  // The platform takes the offset as two signed halves. An offset of -4 becomes a high word of -1
  // and a low word of -4, so moves backwards work as well.
  LONG high = static_cast<LONG>(static_cast<uint64_t>(offset) >> 32);
  DWORD low = SetFilePointer(m_handle, static_cast<LONG>(offset & 0xFFFFFFFF), &high, origin);
  // 0xFFFFFFFF is also the low word of real positions such as 4294967295, so only a nonzero last
  // error makes it a failure.
  DWORD code = low == 0xFFFFFFFF ? ::GetLastError() : 0;
  if (code != 0) {
    BeginFailure(code);
    return EndFailure(kMessageCannotSeek);
  }
  // SetFilePointer has replaced the high word with that of the new position, so this is an
  // absolute position for each origin. The cast to DWORD keeps a high word with its top bit set
  // from being sign-extended.
  m_position = (static_cast<uint64_t>(static_cast<DWORD>(high)) << 32) | low;
  return 1;
}

// Measures by moving to the end and back, so the caller's position is kept on success. If the way
// back fails, the result is kNoPosition and the stream stays at the end.
uint64_t CXFileStream::GetSize() {
  uint64_t kept = m_position;
  if (!Seek(0, FILE_END)) return kNoPosition;
  uint64_t size = m_position;
  if (!Seek(static_cast<int64_t>(kept), FILE_BEGIN)) return kNoPosition;
  return size;
}

uint64_t CXFileStream::SeekToEnd() { return Seek(0, FILE_END) ? m_position : kNoPosition; }

int CXFileStream::Flush() {
  m_error->SetLevel(kErrorLevelNone);
  if (FlushFileBuffers(m_handle)) return 1;
  BeginFailure(::GetLastError());
  return EndFailure(kMessageCannotFlush);
}

// Mode 0 takes the size as absolute, mode 1 as an amount added to the present end: 10 on a file of
// 100 bytes gives 110. The position ends up at the new end of the file.
int CXFileStream::SetSize(uint64_t size, DWORD mode) {
  m_error->SetLevel(kErrorLevelNone);
  if (mode > 1) return 0;
  if (!Seek(static_cast<int64_t>(size), mode == 0 ? FILE_BEGIN : FILE_END)) return 0;
  if (SetEndOfFile(m_handle)) return 1;
  BeginFailure(::GetLastError());
  return EndFailure(kMessageCannotResize);
}

int CXFileStream::Preallocate(uint64_t n) {
  // Growing by nothing must not write over the file's last byte.
  if (n == 0) return 1;
  // One byte written at the last new position makes the file grow to it. With 100 bytes and n = 50
  // the seek goes to 149, and the write there makes the size 150.
  if (!Seek(static_cast<int64_t>(n - 1), FILE_END)) return 0;
  const BYTE zero = 0;
  return Write(&zero, 1, nullptr);
}

// ---- text ----

int CXFileStream::Print(const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  int written = PrintV(format, args);
  va_end(args);
  return written;
}

// Formats into memory first, then writes in one call without a count out, so a short write is
// reported as a failure. A failed format is recorded as lack of memory.
int CXFileStream::PrintV(const WCHAR* format, va_list args) {
  m_error->SetLevel(kErrorLevelNone);
  CXWString text;
  if (format == nullptr || !text.FormatV(format, args)) {
    BeginFailure(format == nullptr ? ERROR_INVALID_PARAMETER : ERROR_NOT_ENOUGH_MEMORY);
    return EndFailure(kMessageCannotWrite);
  }
  // The whole text is written: a cut would lose what the caller printed.
  return Write(text.GetText(), static_cast<DWORD>(text.GetLength()) * sizeof(WCHAR), nullptr);
}

// Reads whole chunks, looks for the line end and seeks back over what belongs to the next line, so
// the position ends just after the line end. The size counts characters, terminator included. A
// result of 0 after a read means the end of the stream or a failure; the error level tells them
// apart.
int CXFileStream::ReadLine(WCHAR* buffer, int size, int* truncated, DWORD flags) {
  if (truncated != nullptr) *truncated = 0;
  if (buffer == nullptr || size < 1) return 0;
  buffer[0] = 0;
  int length = 0;
  // Room for the chunk, the one unit read after a CR that ends it, and a 0.
  WCHAR chunk[kLineChunkBytes / sizeof(WCHAR) + 2];
  for (;;) {
    DWORD got = 0;
    if (!Read(chunk, kLineChunkBytes, &got)) return 0;
    // A last line without a line end may fill its chunks exactly. The next read then brings
    // nothing, but the text gathered so far is still a line.
    if (got == 0) return length > 0 ? 1 : 0;
    // Taken before the extra character below is added to the count, which would make a full chunk
    // compare as unequal.
    bool full = got == kLineChunkBytes;
    int units = static_cast<int>(got / sizeof(WCHAR));
    // If the CR is character 79 of the chunk and the LF comes next, scanning now would end the
    // line at the CR and leave the LF to be read as an empty line.
    if (full && chunk[units - 1] == u'\r') {
      // A CR LF split between two chunks is found with one more unit.
      DWORD more = 0;
      if (!Read(chunk + units, sizeof(WCHAR), &more)) return 0;
      got += more;
      units = static_cast<int>(got / sizeof(WCHAR));
    }
    // The line end in this chunk: its index, and its length in bytes.
    int end = -1;
    DWORD end_bytes = 0;
    for (int i = 0; i < units && end < 0; ++i) {
      // The pair is tested before the single characters, so a CR LF is consumed whole. With
      // kCRLFOnly a lone CR or LF stays in the text.
      bool pair = chunk[i] == u'\r' && i + 1 < units && chunk[i + 1] == u'\n';
      if (pair) {
        end = i;
        end_bytes = 2 * sizeof(WCHAR);
      } else if ((flags & kCRLFOnly) == 0 && (chunk[i] == u'\r' || chunk[i] == u'\n')) {
        end = i;
        end_bytes = sizeof(WCHAR);
      }
    }
    int text = end >= 0 ? end : units;
    // Equality is already too much, since the terminator needs a place. With a size of 10 and a
    // line of 20 characters, 9 are kept and the stream goes back to the tenth, where the next call
    // continues.
    if (length + text >= size) {
      int keep = size - 1 - length;
      std::memcpy(buffer + length, chunk, static_cast<size_t>(keep) * sizeof(WCHAR));
      buffer[length + keep] = 0;
      if (truncated != nullptr) *truncated = 1;
      return Seek(-static_cast<int64_t>(got - static_cast<DWORD>(keep) * sizeof(WCHAR)),
                  FILE_CURRENT);
    }
    std::memcpy(buffer + length, chunk, static_cast<size_t>(text) * sizeof(WCHAR));
    length += text;
    buffer[length] = 0;
    if (end >= 0) {
      // Counted in bytes. A CR LF at index 10 of a full chunk gives 20 + 4 = 24 consumed, so the
      // stream moves back by 136.
      DWORD consumed = static_cast<DWORD>(end) * sizeof(WCHAR) + end_bytes;
      return got == consumed ? 1 : Seek(-static_cast<int64_t>(got - consumed), FILE_CURRENT);
    }
    if (!full) return 1;  // the end of the stream ends the line
  }
}

int CXFileStream::ReadLineEx(WCHAR* buffer, int size, int* truncated, DWORD flags) {
  return ReadLine(buffer, size, truncated, flags);
}

// ---- copies ----

int CXFileStream::CopyTo(IXStream* destination, int64_t count) {
  if (destination == nullptr || destination == this) {
    m_error->SetLevel(kErrorLevelNone);
    BeginFailure(ERROR_INVALID_PARAMETER);
    return EndFailure(0);
  }
  if (count < 0) {
    uint64_t size = GetSize();
    if (size == kNoPosition) return 0;
    count = static_cast<int64_t>(size - m_position);
  }
  // A position beyond the end leaves nothing to copy.
  if (count <= 0) return 1;
  std::unique_ptr<BYTE[]> step(NotedIfNull(new (std::nothrow) BYTE[kCopyStepBytes]));
  if (!step) return 0;
  for (;;) {
    DWORD got = 0;
    if (!Read(step.get(), kCopyStepBytes, &got)) return 0;
    DWORD wanted = got;
    if (static_cast<int64_t>(got) > count) {
      // Each read asks for a full step, so the last one may go too far. For a count of 100000 the
      // second step needs only 34464 of 65536 bytes, and the seek gives 31072 back. The position
      // then ends right after the last copied byte.
      wanted = static_cast<DWORD>(count);
      if (!Seek(-static_cast<int64_t>(got - wanted), FILE_CURRENT)) return 0;
    }
    if (wanted != 0 && !destination->Write(step.get(), wanted, nullptr)) return 0;
    count -= wanted;
    if (count <= 0 || got < kCopyStepBytes) return 1;
  }
}

int CXFileStream::ExtractToFile(const WCHAR* file_name, uint64_t position, int64_t count) {
  if (file_name == nullptr) return 0;
  // Done before the target is opened, because CREATE_ALWAYS would empty an existing file even if
  // this seek then failed.
  if (!Seek(static_cast<int64_t>(position), FILE_BEGIN)) return 0;
  auto target = RefHolder<CXFileStream>::Adopt(Create());
  if (!target) return 0;
  if (!target->Open(file_name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS,
                    kRandomAccess, nullptr)) {
    return 0;
  }
  int copied = CopyTo(target.Get(), count);
  if (!copied) {
    // The half-written target is closed first so that its own handle does not stand in the way of
    // the deletion. GetName still works, as Close keeps the name.
    target->Close();
    DeleteFileChecked(target->GetName(), nullptr);
  }
  return copied;
}

int CXFileStream::AppendFromFile(const WCHAR* file_name, uint64_t offset, int64_t count) {
  if (file_name == nullptr) return 0;
  // CopyTo writes at this stream's current position, so it has to stand at the end before the copy
  // starts.
  if (SeekToEnd() == kNoPosition) return 0;
  auto source = RefHolder<CXFileStream>::Adopt(Create());
  if (!source) return 0;
  if (!source->Open(file_name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                    kRandomAccess, nullptr)) {
    return 0;
  }
  if (!source->Seek(static_cast<int64_t>(offset), FILE_BEGIN)) return 0;
  // The source drives the copy and calls Write on this stream, which moves its position along.
  // Bytes appended before a failure stay in the file.
  int copied = source->CopyTo(this, count);
  if (!copied) source->Close();
  return copied;
}

// ---- locks, names and state ----

int CXFileStream::LockRegion(uint64_t offset, uint64_t length) {
  m_error->SetLevel(kErrorLevelNone);
  return LockBytes(offset, length) ? 1 : RegionFailure(kMessageCannotLock, offset, length);
}

int CXFileStream::UnlockRegion(uint64_t offset, uint64_t length) {
  m_error->SetLevel(kErrorLevelNone);
  return UnlockBytes(offset, length) ? 1 : RegionFailure(kMessageCannotUnlock, offset, length);
}

// Must be called directly after the failed lock or unlock, since it fetches the last error itself.
int CXFileStream::RegionFailure(DWORD message, uint64_t offset, uint64_t length) {
  BeginFailure(::GetLastError());
  // The message shows the low words of the region, as 32-bit inserts.
  m_error->PrependMessage(message, DisplayName(), static_cast<DWORD>(offset),
                          static_cast<DWORD>(length));
  // The message with its three inserts is already in place, so 0 keeps EndFailure from adding a
  // second one.
  return EndFailure(0);
}

const WCHAR* CXFileStream::GetName() { return m_name; }
// The tracked value, without a platform call; it is right only as long as each move of the handle
// goes through this class.
uint64_t CXFileStream::GetPosition() { return m_position; }
int CXFileStream::IsOpen() { return m_handle != INVALID_HANDLE_VALUE ? 1 : 0; }
DWORD CXFileStream::GetAccess() { return m_access; }

// Changes only the name shown in messages, not m_name, the path that is opened. Null removes it.
// The old one is released first, so a failed allocation leaves no display name.
int CXFileStream::SetName(const WCHAR* display_name) {
  std::free(m_displayName);
  m_displayName = nullptr;
  if (display_name == nullptr) return 1;
  size_t bytes = (WideLength(display_name) + 1) * sizeof(WCHAR);
  m_displayName = static_cast<WCHAR*>(std::malloc(bytes));
  if (m_displayName == nullptr) return 0;
  std::memcpy(m_displayName, display_name, bytes);
  return 1;
}

void CXFileStream::Reserved44() {}
void CXFileStream::Reserved45() {}
void CXFileStream::Reserved46() {}
void CXFileStream::Reserved47() {}
void CXFileStream::Reserved48() {}
void CXFileStream::Reserved49() {}
void CXFileStream::Reserved50() {}
void CXFileStream::Reserved51() {}
void CXFileStream::Reserved52() {}
void CXFileStream::Reserved53() {}
void CXFileStream::Reserved54() {}
void CXFileStream::Reserved55() {}
void CXFileStream::Reserved56() {}
void CXFileStream::Reserved57() {}
