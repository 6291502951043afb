// IXStream: the framework's byte stream. A counted object that keeps an
// error object of its own: every operation that can fail resets it first and
// fills it on failure, so the caller copies it (CXError::CopyFrom) when it
// wants to report the failure.
//
// Slots, in order (0 and 1 are CXRefCounted's). Operations answer non-zero on
// success and 0 on failure unless said otherwise. Sizes of one read or write
// are 32-bit; positions, offsets, file sizes and copy counts are 64-bit, one
// parameter each (nothing outside the framework calls these slots, and on the
// 32-bit ARM calling convention a 64-bit value is two words, low first).
// The base answers of a stream that does nothing are given per slot; the
// file stream (file_stream.h) implements them.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "framework/error.h"
#include "framework/ref_counted.h"
#include "framework/ref_holder.h"
#include "platform/types.h"

class IXStream : public CXRefCounted {
 public:
  // Answers of GetSize, SeekToEnd and GetPosition that are no position.
  static constexpr uint64_t kNoPosition = ~uint64_t{0};

  // Line ends of ReadLine: the default ends a line at the first CR or LF;
  // kCRLFOnly ends it only at a CR immediately followed by LF.
  static constexpr DWORD kCRLFOnly = 1;

  // The error object is made here; a stream without one is not usable (the
  // factories check IsUsable and answer null).
  IXStream();

  // slot 0: releases the error object; bit 0 frees the stream.
  void DeletingDestructor(unsigned flags) override;
  // slot 1 is CXRefCounted::Release.
  // slot 2: opens name with CreateFileW's access, share mode, creation and
  // flags; *created (optional) is 1 when a file was created. Base: 1.
  virtual int Open(const WCHAR* name, DWORD access, DWORD share, DWORD creation, DWORD flags,
                   int* created);
  // slot 3
  virtual int Close() = 0;
  // slot 4: Close, then Open on the same name. Base: 1.
  virtual int Reopen(DWORD access, DWORD share, DWORD creation, DWORD flags);
  // slot 5: *written (optional) receives the bytes written; without it a
  // short write fails. Base: 1.
  virtual int Write(const void* data, DWORD size, DWORD* written);
  // slot 6: Write at a position from the start. Base: 1.
  virtual int WriteAt(uint64_t position, const void* data, DWORD size, DWORD* written);
  // slot 7: *read (optional) receives the bytes read; without it the read is
  // exact and a short read fails. Base: 1.
  virtual int Read(void* buffer, DWORD size, DWORD* read);
  // slot 8: Read at a position from the start. Base: 1.
  virtual int ReadAt(uint64_t position, void* buffer, DWORD size, DWORD* read);
  // slot 9: origin FILE_BEGIN, FILE_CURRENT or FILE_END. Base: 1.
  virtual int Seek(int64_t offset, DWORD origin);
  // slot 10: the size in bytes, the position unchanged; kNoPosition on
  // failure. Base: 0.
  virtual uint64_t GetSize();
  // slot 11: the new position, kNoPosition on failure. Base: 0.
  virtual uint64_t SeekToEnd();
  // slot 12. Base: 1.
  virtual int Flush();
  // slot 13: mode 0 sets the end size bytes from the start, mode 1 size bytes
  // from the end. Base: 1.
  virtual int SetSize(uint64_t size, DWORD mode);
  // slot 14: grows the file by n bytes. Base: 1.
  virtual int Preallocate(uint64_t n);
  // slot 15: formats with the platform's wide printf and writes the text
  // without its terminator. Base: 1.
  virtual int Print(const WCHAR* format, ...);
  // slot 16. Base: 1.
  virtual int PrintV(const WCHAR* format, va_list args);
  // slot 17: reads one UTF-16 line into buffer (size in characters, the
  // terminator included) without its line end and leaves the position after
  // the line end; *truncated is 1 when the line did not fit (the position is
  // then after the last character kept). Answers 0 at the end of the stream.
  // Base: 1.
  virtual int ReadLine(WCHAR* buffer, int size, int* truncated, DWORD flags);
  // slot 18: copies count bytes from the position (negative: to the end)
  // into destination. Base: 1.
  virtual int CopyTo(IXStream* destination, int64_t count);
  // slot 19: LockBytes, recording 28145 when it fails. Base: 1.
  virtual int LockRegion(uint64_t offset, uint64_t length);
  // slot 20: UnlockBytes, recording 28146 when it fails. Base: 1.
  virtual int UnlockRegion(uint64_t offset, uint64_t length);
  // slot 21: takes no lock. Base: 1.
  virtual int LockBytes(uint64_t offset, uint64_t length);
  // slot 22. Base: 1.
  virtual int UnlockBytes(uint64_t offset, uint64_t length);
  // slot 23. Base: null.
  virtual const WCHAR* GetName();
  // slot 24. Base: kNoPosition.
  virtual uint64_t GetPosition();
  // slot 25. Base: 1.
  virtual int IsOpen();
  // slot 26: the stream's own error object (no reference added).
  virtual CXError* GetError();
  // slot 27: the same.
  virtual CXError* GetLastError();
  // slot 28: the name used in error messages (null: the opened name again).
  // Base: 1.
  virtual int SetName(const WCHAR* display_name);
  // slot 29: the same operation as slot 17.
  virtual int ReadLineEx(WCHAR* buffer, int size, int* truncated, DWORD flags);
  // slot 30: the access mask given to Open.
  virtual DWORD GetAccess() = 0;
  // slots 31-41: reserved.
  virtual int Reserved31();
  virtual intptr_t Reserved32(intptr_t word);
  virtual void Reserved33();
  virtual void Reserved34();
  virtual void Reserved35();
  virtual void Reserved36();
  virtual void Reserved37();
  virtual void Reserved38();
  virtual void Reserved39();
  virtual void Reserved40();
  virtual void Reserved41();

  bool IsUsable() const { return static_cast<bool>(m_error); }

 protected:
  ~IXStream() = default;

  RefHolder<CXError> m_error;
};

#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(IXStream) == 12, "slot table, count, error object");
#endif
