// The message block: every user-visible text of a component, in French, as
// numbered records in one constant block compiled into the library, with an
// index of record sizes beside it.
//
// Record: two identifier bytes b0, b1 (each 1 to 255, identifier =
// (b0 - 1) x 255 + (b1 - 1)), the text in code page 1252, a terminating 0,
// then 0 or more padding zeros. Records ascend by identifier; the first is
// 0 with the start marker text, the last 65024 with the stop marker text.
// Index: one little-endian 16-bit number per record: 0 for the first, then
// the size of the previous record less 3.
//
// Each component gets its block from its message table at build time (the
// CMake function quill_message_block), which defines gMessageBlock.
#pragma once

#include <cstddef>
#include <mutex>

#include "platform/types.h"

struct MessageBlock {
  const BYTE* records;  // the block
  size_t size;          // bytes in the block
  const BYTE* index;    // count little-endian 16-bit numbers
  int count;            // number of records
  WORD* offsets;        // room for count decoded offsets
  std::once_flag* decoded;
};

// This library's block. A library that has no message table gets an empty
// block, in which no message is found.
extern const MessageBlock gMessageBlock;

// Identifiers of the two marker records.
constexpr WORD kMessageStartMarker = 0;
constexpr WORD kMessageStopMarker = 65024;

// Fills offsets[0..n-1] from the index: off[0] = d[0], off[i] = off[i-1] +
// d[i] + 3, in 16 bits.
void DecodeMessageIndex(WORD* offsets, const BYTE* index, int n);

// The identifier of the record whose identifier bytes are b0, b1.
inline WORD MessageRecordIdentifier(BYTE b0, BYTE b1) {
  return static_cast<WORD>((b0 + 256) * 255 + b1);
}

// Comparator of the search over the decoded offsets: key points at a
// MessageKey, entry at one decoded offset. Answers the key's number less the
// identifier of the record at that offset.
struct MessageKey {
  WORD number;
  const BYTE* records;
};
int CompareMessageKey(const void* key, const void* entry);

// The record of a message (its text starts 2 bytes further), or null. The
// number is looked up by its low 16 bits. The markers are records like any
// other here; the text functions do not hand them out.
const BYTE* FindMessage(DWORD number);
const BYTE* FindMessageIn(const MessageBlock& block, DWORD number);

// The code page 1252 text of a message, or null when no record has the
// number or when the number names one of the two markers.
const char* FindMessageText(DWORD number);
const char* FindMessageTextIn(const MessageBlock& block, DWORD number);
