/*
 * Supplies the hash that picks a chart name's bucket, folding case and accents first.
 */
#include "component/chart_table.h"

#include "framework/text_compare.h"

namespace {

// The fold of CompareTextNoCase's mode: accents removed, then upper case.
constexpr DWORD kNameFold = kFoldIgnoreAccents | kFoldIgnoreCase;
constexpr int kHashedCharacters = 3;

}  // namespace

uint32_t ChartKeyTraits::Hash(const WCHAR* name) {
  if (name == nullptr) return 0;
  int length = 0;
  while (length < kHashedCharacters && name[length] != 0) ++length;
  if (length == 0) return 0;
  WCHAR folded[kHashedCharacters + 1] = {};
  const int n = TransformText(kNameFold, folded, kHashedCharacters + 1, name, length, 1);
  // "Ab" and "AB" both fold to "AB", so each gives 65 + 66 = 131 and, with 17 buckets, bucket 12.
  uint32_t sum = 0;
  for (int i = 0; i < n; ++i) sum += folded[i];
  return sum;
}
