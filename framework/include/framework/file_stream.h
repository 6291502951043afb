// CXFileStream: IXStream over the platform's file calls. The stream keeps
// the byte position itself (updated by reads, writes and seeks) and records
// each failure in its error object: level 3, module information, the system
// error, the trace "##(IXStream)-Handle=<%1!p!>##", the operation's numbered
// message with the display name, and information item 1 = the display name.
//
// Where the plain contract would lose or corrupt data, the stream is strict:
// Open on an open stream closes it first; a name too long once normalised
// fails like an open failure (system error 206); a short write without a
// count out fails; Print writes the whole formatted text; ReadLine ends a
// line at the first CR or LF and refuses a buffer of no character; a last
// line without a line end is a line, whatever its length;
// Preallocate(0) does nothing; CopyTo refuses no destination or itself, and a
// count of 0 or less copies nothing; null names and buffers are refused.
#pragma once

#include "framework/stream.h"

class CXFileStream : public IXStream {
 public:
  // Characters of a normalised name, terminator excluded.
  static constexpr int kMaxName = 260;

  // A new closed stream with one reference, or null when its error object
  // cannot be made.
  static CXFileStream* Create();

  CXFileStream() = default;

  // slot 0: closes an open stream and frees a separate display name.
  void DeletingDestructor(unsigned flags) override;
  int Open(const WCHAR* name, DWORD access, DWORD share, DWORD creation, DWORD flags,
           int* created) override;
  int Close() override;
  int Reopen(DWORD access, DWORD share, DWORD creation, DWORD flags) override;
  int Write(const void* data, DWORD size, DWORD* written) override;
  int WriteAt(uint64_t position, const void* data, DWORD size, DWORD* written) override;
  int Read(void* buffer, DWORD size, DWORD* read) override;
  int ReadAt(uint64_t position, void* buffer, DWORD size, DWORD* read) override;
  int Seek(int64_t offset, DWORD origin) override;
  uint64_t GetSize() override;
  uint64_t SeekToEnd() override;
  int Flush() override;
  int SetSize(uint64_t size, DWORD mode) override;
  int Preallocate(uint64_t n) override;
  int Print(const WCHAR* format, ...) override;
  int PrintV(const WCHAR* format, va_list args) override;
  int ReadLine(WCHAR* buffer, int size, int* truncated, DWORD flags) override;
  int CopyTo(IXStream* destination, int64_t count) override;
  int LockRegion(uint64_t offset, uint64_t length) override;
  int UnlockRegion(uint64_t offset, uint64_t length) override;
  const WCHAR* GetName() override;
  uint64_t GetPosition() override;
  int IsOpen() override;
  int SetName(const WCHAR* display_name) override;
  int ReadLineEx(WCHAR* buffer, int size, int* truncated, DWORD flags) override;
  DWORD GetAccess() override;
  // slot 42: copies count bytes from position of this stream into a new
  // file (always created); a failed copy deletes the new file.
  virtual int ExtractToFile(const WCHAR* file_name, uint64_t position, int64_t count);
  // slot 43: appends count bytes (negative: to its end) of a file from
  // offset to the end of this stream.
  virtual int AppendFromFile(const WCHAR* file_name, uint64_t offset, int64_t count);
  // slots 44-57: reserved.
  virtual void Reserved44();
  virtual void Reserved45();
  virtual void Reserved46();
  virtual void Reserved47();
  virtual void Reserved48();
  virtual void Reserved49();
  virtual void Reserved50();
  virtual void Reserved51();
  virtual void Reserved52();
  virtual void Reserved53();
  virtual void Reserved54();
  virtual void Reserved55();
  virtual void Reserved56();
  virtual void Reserved57();

 private:
  ~CXFileStream() = default;
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);

  // A failure is recorded in two halves so that an operation can add trace
  // lines of its own between them: BeginFailure sets the level, the module,
  // the system error and the handle's trace line; EndFailure the message
  // (0: none) and the information item, and answers 0.
  void BeginFailure(DWORD system_error);
  int EndFailure(DWORD message, const WCHAR* name);
  int EndFailure(DWORD message) { return EndFailure(message, DisplayName()); }
  int RegionFailure(DWORD message, uint64_t offset, uint64_t length);
  int OpenNamed(DWORD access, DWORD share, DWORD creation, DWORD flags, int* created);
  const WCHAR* DisplayName() const { return m_displayName ? m_displayName : m_name; }

  WCHAR m_name[kMaxName + 2] = {};
  HANDLE m_handle = INVALID_HANDLE_VALUE;
  uint64_t m_position = 0;
  DWORD m_access = 0;
  WCHAR* m_displayName = nullptr;  // a separate copy set by SetName, or null
};
