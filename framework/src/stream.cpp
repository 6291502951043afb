// IXStream's base answers: a stream that does nothing and fails nothing.
#include "framework/stream.h"

#include "framework/allocation_failures.h"

// A failed allocation does not throw here; the null passes through NotedIfNull on its way to the
// holder.
IXStream::IXStream() : m_error(RefHolder<CXError>::Share(NotedIfNull(new (std::nothrow) CXError))) {}

// Runs the destructor, and frees the memory only when bit 0 of flags is set; with 0 the storage
// stays with whoever provided it.
void IXStream::DeletingDestructor(unsigned flags) {
  this->~IXStream();
  if (flags & 1u) ::operator delete(static_cast<void*>(this));
}

int IXStream::Open(const WCHAR*, DWORD, DWORD, DWORD, DWORD, int*) { return 1; }
int IXStream::Reopen(DWORD, DWORD, DWORD, DWORD) { return 1; }
// The 1 comes back without the count behind the last pointer being written, so a caller that reads
// it afterwards sees the value it put there itself.
int IXStream::Write(const void*, DWORD, DWORD*) { return 1; }
int IXStream::WriteAt(uint64_t, const void*, DWORD, DWORD*) { return 1; }
// Neither the buffer nor the count is touched, so a 1 from the base does not mean that bytes
// arrived.
int IXStream::Read(void*, DWORD, DWORD*) { return 1; }
int IXStream::ReadAt(uint64_t, void*, DWORD, DWORD*) { return 1; }
int IXStream::Seek(int64_t, DWORD) { return 1; }
uint64_t IXStream::GetSize() { return 0; }
uint64_t IXStream::SeekToEnd() { return 0; }
int IXStream::Flush() { return 1; }
int IXStream::SetSize(uint64_t, DWORD) { return 1; }
int IXStream::Preallocate(uint64_t) { return 1; }
int IXStream::Print(const WCHAR*, ...) { return 1; }
int IXStream::PrintV(const WCHAR*, va_list) { return 1; }
int IXStream::ReadLine(WCHAR*, int, int*, DWORD) { return 1; }
int IXStream::CopyTo(IXStream*, int64_t) { return 1; }
int IXStream::LockRegion(uint64_t, uint64_t) { return 1; }
int IXStream::UnlockRegion(uint64_t, uint64_t) { return 1; }
int IXStream::LockBytes(uint64_t, uint64_t) { return 1; }
int IXStream::UnlockBytes(uint64_t, uint64_t) { return 1; }
const WCHAR* IXStream::GetName() { return nullptr; }
// Not 0, which would read as the start of a stream.
uint64_t IXStream::GetPosition() { return kNoPosition; }
// Answers 1 even when Open was never called, since the base keeps no open state.
int IXStream::IsOpen() { return 1; }
CXError* IXStream::GetError() { return m_error.Get(); }
CXError* IXStream::GetLastError() { return m_error.Get(); }
int IXStream::SetName(const WCHAR*) { return 1; }
int IXStream::ReadLineEx(WCHAR*, int, int*, DWORD) { return 1; }
int IXStream::Reserved31() { return 0; }
intptr_t IXStream::Reserved32(intptr_t word) { return word; }
void IXStream::Reserved33() {}
void IXStream::Reserved34() {}
void IXStream::Reserved35() {}
void IXStream::Reserved36() {}
void IXStream::Reserved37() {}
void IXStream::Reserved38() {}
void IXStream::Reserved39() {}
void IXStream::Reserved40() {}
void IXStream::Reserved41() {}
