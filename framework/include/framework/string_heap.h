// CXStringHeap: the block allocator behind every CXString and CXBuffer.
//
// Two size classes (kSmallBlockCapacity and kMediumBlockCapacity bytes) with
// a free list each, at most kFreeListLimit blocks per list; larger blocks get
// the capacity GrowCapacity gives. Each block names its heap in its header,
// so it is always freed and grown by the heap that made it, whichever library
// or host code releases it; the slot order is shared with the host:
//   0-3  the CXBlockCache slots (TakeBlock, ReturnBlock, Flush, destructor)
//   4    IsReady()                      answers true
//   5    AllocString(handle, size)      status; stores a new block's data
//                                       address at handle (byte by byte)
//   6    ReallocString(handle, size)    status; grows the handle's block
//   7    FreeString(data)               releases a block whose count is 0
//   8    FreeBlock(data)                frees the whole block, no cache
//
// Which cache serves AllocString, ReallocString and FreeString is decided at
// every call: until the host has given its switch word (SetBlockCacheSwitch)
// there is none and blocks go straight to the platform allocator; afterwards
// the calling thread's cache (its TLS value under the host's index) while the
// host word is non-zero, this heap's own lists while it is zero. A thread
// without a TLS value allocates and frees directly.
//
// The own lists are per thread, so that concurrent script threads never
// share one: each thread keeps one pair of lists (at most kFreeListLimit
// blocks each) for the heap it last served, and touches it without a lock.
// A block freed on another thread than the one that made it simply joins
// the freeing thread's lists. A thread whose lists serve another heap uses
// this heap's shared pair (the fields below, under a lock). Flush and the
// list counts see the calling thread's lists and the shared pair. A
// thread's lists go back to the blocks' makers when the thread ends or when
// it flushes the heap; they move on to another heap only once empty.
//
// A destroyed heap (slot 3) flushes its lists at once but keeps its object
// until the last block it made is freed, so texts that outlive the heap (a
// static of the component, a block in a host cache) still find it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "framework/block_cache.h"
#include "framework/string_block.h"
#include "platform/types.h"

constexpr uint32_t kSmallBlockCapacity = 104;
constexpr uint32_t kMediumBlockCapacity = 1000;
constexpr int32_t kFreeListLimit = 20;

// Names the component that made a heap; nothing reads it.
inline constexpr WCHAR kHeapTagXml[] = u"KRXML";
inline constexpr WCHAR kHeapTagChart[] = u"KRGRF";

// Capacity for a block that must hold `needed` bytes and now holds `current`
// (0 for a new block). With growth = needed - current (unsigned): below
// current/10 adds a fifth, below current/5 a half, below current/2 doubles
// current, otherwise twice needed. Saturates at 0xFFFFFFFF instead of
// wrapping, so the answer is never below needed.
uint32_t GrowCapacity(uint32_t needed, uint32_t current);

// Two free lists, of kSmallBlockCapacity and of kMediumBlockCapacity
// blocks, linked through the headers' link word.
struct BlockLists {
  void* heads[2] = {nullptr, nullptr};
  int32_t counts[2] = {0, 0};
};

namespace framework {
struct ThreadHolds;
void EndThreadHolds(void* own);
}  // namespace framework

class CXStringHeap : public CXBlockCache {
 public:
  explicit CXStringHeap(const WCHAR* tag);
  ~CXStringHeap();
  CXStringHeap(const CXStringHeap&) = delete;
  CXStringHeap& operator=(const CXStringHeap&) = delete;

  // slot 0: a block of exactly this capacity from the own lists, or null.
  void* TakeBlock(uint32_t size) override;
  // slot 1: lists a block of a class capacity while its list has room.
  int ReturnBlock(void* data) override;
  // slot 2: frees every listed block through its maker's FreeBlock.
  void Flush() override;
  // slot 3: Flush, then destroy; bit 0 of flags frees the object.
  void DeletingDestructor(unsigned flags) override;
  // slot 4
  virtual bool IsReady();
  // slot 5
  virtual int AllocString(void* handle, uint32_t size);
  // slot 6: called on the block's own heap when an unshared block is too small.
  virtual int ReallocString(void* handle, uint32_t size);
  // slot 7
  virtual void FreeString(void* data);
  // slot 8
  virtual void FreeBlock(void* data);

  // Capacity of a new block asked for `size` bytes.
  static uint32_t CapacityFor(uint32_t size);

  // Blocks listed for the calling thread: its own lists (when they serve
  // this heap) and the shared pair.
  int32_t SmallListCount() const;
  int32_t MediumListCount() const;
  const WCHAR* Tag() const { return m_tag; }

 private:
  CXBlockCache* ChooseCache();
  // The calling thread's lists when the host word is 0 and they already
  // serve this heap, else null (the general paths then decide).
  BlockLists* ServingThreadLists();
  // Slots 5 and 7 past their common case.
  [[gnu::noinline]] int AllocStringAnyWay(void* handle, uint32_t size);
  [[gnu::noinline]] void FreeStringAnyWay(void* data);
  // Slots 5 and 7 before the host's switch.
  int AllocStringDirect(void* handle, uint32_t size);
  [[gnu::noinline]] void FreeStringDirect(void* data);
  // Sets up the header and terminators of a new block and stores it at handle.
  void InitNewBlock(void* handle, void* data);
  // The calling thread's lists when they serve this heap (taking them over
  // when they are empty), else null.
  BlockLists* ThreadLists();
  const BlockLists* ThreadListsIfServing() const;
  // Slots 0 and 1 on this heap's lists, without the virtual call.
  void* TakeOwn(uint32_t size);
  int ReturnOwn(void* data);
  // Slots 0 and 1 past their short path.
  [[gnu::noinline]] void* TakeOwnAnyWay(uint32_t size);
  [[gnu::noinline]] int ReturnOwnAnyWay(void* data);
  int32_t ListCount(int which) const;
  void* AllocateBlock(uint32_t capacity);
  void FreeDirect(void* data);
  // A hold for each block made and given back when it is freed, through
  // the calling thread's credits (string_heap_holds.h).
  void TakeHold();
  void GiveHold();
  // Past the credits: a batch for the calling thread, or a single hold.
  [[gnu::noinline]] void TakeHoldsForThread();
  // The calling thread's credits for this heap back to the count, or
  // dropped (the heap going now).
  void GiveBackThreadCredits();
  void ForgetThreadCredits();
  void DropHolds(int32_t count);
  // Gives a thread's credits back to the heap they are for.
  static void GiveBackCredits(framework::ThreadHolds& own);
  friend long LiveStringBlocks();
  friend void framework::EndThreadHolds(void* own);

  // The shared pair: small head, medium head, small count, medium count.
  BlockLists m_shared;
  const WCHAR* m_tag;

  // Blocks made here and not yet freed, plus one while the heap is not
  // destroyed, plus the credits threads keep for it; the object goes when
  // this reaches 0.
  std::atomic<int32_t> m_holds{1};
  std::atomic<bool> m_destroyed{false};
  bool m_freeObject = false;
  // Links of the library's list of heaps (LiveStringBlocks sums their holds,
  // so that making and freeing a block touches one counter only).
  CXStringHeap* m_previousHeap = nullptr;
  CXStringHeap* m_nextHeap = nullptr;
  // Tells this heap from an earlier one at the same address.
  uint64_t m_serial;
  // Guards the shared pair.
  std::mutex m_sharedLock;
};

// ---- the library's process heap and the host's allocation settings ----

// At library attach: makes the library's heap (an own heap made earlier is
// destroyed first) and makes it the process heap; 1 made, 0 out of memory
// (the process heap is then null).
int CreateStringHeap(const WCHAR* tag);
// At library detach: destroys the process heap unless the host owns it;
// the process heap is null afterwards.
void DestroyStringHeap();
// The heap that makes every new block; null before CreateStringHeap. Read
// for every new text, so the accessor is inline.
extern CXStringHeap* gProcessHeap;
inline CXStringHeap* ProcessStringHeap() { return gProcessHeap; }
bool ProcessStringHeapIsHostOwned();

// The host's TLS index of its per-thread block caches.
void SetBlockCacheTlsIndex(DWORD index);
// The address of the host's switch word; null goes back to no caches.
void SetBlockCacheSwitch(const LONG* word);
// Replaces the process heap by the host's: the current one, unless already
// host-owned, is destroyed through its slot 3 with flag 1.
void SetHostStringHeap(CXStringHeap* heap);

// Blocks taken from the platform allocator and not yet given back, across
// every heap of the library (listed blocks included).
long LiveStringBlocks();
