// Lookup of numbered records in a message block.
#include "framework/message_block.h"

#include "framework/record_search.h"

// Each entry is two bytes, low byte first. The first is an offset; each later one is the distance
// from the previous offset less 3. Entries 0, 5 and 2 decode to offsets 0, 8 and 13.
void DecodeMessageIndex(WORD* offsets, const BYTE* index, int n) {
  WORD offset = 0;
  for (int i = 0; i < n; ++i) {
    WORD d = static_cast<WORD>(index[2 * i] | (index[2 * i + 1] << 8));
    offset = i == 0 ? d : static_cast<WORD>(offset + d + 3);
    offsets[i] = offset;
  }
}

// Negative when the wanted number is below the record's, so the binary search needs the offsets in
// ascending order of record number.
int CompareMessageKey(const void* key, const void* entry) {
  const auto* k = static_cast<const MessageKey*>(key);
  const BYTE* record = k->records + *static_cast<const WORD*>(entry);
  return static_cast<int>(k->number) - static_cast<int>(MessageRecordIdentifier(record[0], record[1]));
}

const BYTE* FindMessageIn(const MessageBlock& block, DWORD number) {
  if (!block.records || block.count <= 0 || !block.offsets || !block.decoded) return nullptr;
  // Decoded once for the life of the library; concurrent first lookups wait
  // for the one that decodes.
  std::call_once(*block.decoded,
                 [&block] { DecodeMessageIndex(block.offsets, block.index, block.count); });
  // Only the low 16 bits take part: 0x10005 finds record 5.
  MessageKey key{static_cast<WORD>(number & 0xFFFF), block.records};
  const void* found = BinarySearch(&key, block.offsets, block.count, sizeof(WORD), CompareMessageKey);
  if (!found) return nullptr;
  return block.records + *static_cast<const WORD*>(found);
}

const BYTE* FindMessage(DWORD number) { return FindMessageIn(gMessageBlock, number); }

// The two marker numbers are refused before any search. The text returned points into the block,
// just past the two bytes of the record number.
const char* FindMessageTextIn(const MessageBlock& block, DWORD number) {
  WORD key = static_cast<WORD>(number & 0xFFFF);
  if (key == kMessageStartMarker || key == kMessageStopMarker) return nullptr;
  const BYTE* record = FindMessageIn(block, number);
  return record ? reinterpret_cast<const char*>(record + 2) : nullptr;
}

const char* FindMessageText(DWORD number) { return FindMessageTextIn(gMessageBlock, number); }
