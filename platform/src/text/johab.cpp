// Code page 1361, the Korean Johab set. Hangul is coded by its jamo: bit 15
// set, then five bits each for the initial consonant, the vowel and the final
// consonant. Symbols and Hanja are the rows of the Korean standard set that
// code page 949 holds, two rows to a lead byte. ICU has no converter for this
// page, so it is built here.
#include <algorithm>
#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include "text/codecs.h"

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr const char* kKoreanStandardPage = "windows-949-2000";

// Five-bit jamo codes -> jamo indexes. -1: the fill code, -2: no jamo.
constexpr int kInitialFill = 1, kVowelFill = 2, kFinalFill = 1;
constexpr std::array<signed char, 32> kVowelIndex = {
    -2, -2, -1, 0,  1,  2,  3,  4,  -2, -2, 5,  6,  7,  8,  9,  10,
    -2, -2, 11, 12, 13, 14, 15, 16, -2, -2, 17, 18, 19, 20, -2, -2};
constexpr std::array<unsigned char, 21> kVowelCode = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                                      18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
int InitialIndex(int code) { return code >= 2 && code <= 20 ? code - 2 : code == kInitialFill ? -1 : -2; }
int FinalIndex(int code) {  // 1..27; 0 is the fill code
  if (code == kFinalFill) return 0;
  if (code >= 2 && code <= 17) return code - 1;
  if (code >= 19 && code <= 29) return code - 2;
  return -1;
}
int FinalCode(int index) { return index == 0 ? kFinalFill : index <= 16 ? index + 1 : index + 2; }

// Compatibility jamo (U+3131 up) of each initial and final consonant.
constexpr std::array<char16_t, 19> kInitialJamo = {0x3131, 0x3132, 0x3134, 0x3137, 0x3138, 0x3139, 0x3141,
                                                   0x3142, 0x3143, 0x3145, 0x3146, 0x3147, 0x3148, 0x3149,
                                                   0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
constexpr std::array<char16_t, 28> kFinalJamo = {0,      0x3131, 0x3132, 0x3133, 0x3134, 0x3135, 0x3136,
                                                 0x3137, 0x3139, 0x313A, 0x313B, 0x313C, 0x313D, 0x313E,
                                                 0x313F, 0x3140, 0x3141, 0x3142, 0x3144, 0x3145, 0x3146,
                                                 0x3147, 0x3148, 0x314A, 0x314B, 0x314C, 0x314D, 0x314E};
constexpr char16_t kHangulFiller = 0x3164;

unsigned Compose(int initial_code, int vowel_code, int final_code) {
  return 0x8000u | (initial_code << 10) | (vowel_code << 5) | final_code;
}

// Symbol and Hanja lead bytes: 0xD9-0xDE hold rows 0x21-0x2C, 0xE0-0xF9 rows
// 0x4A-0x7D. The first row of a lead byte takes trail bytes 0x31-0x7E and
// 0x91-0xA0, the second 0xA1-0xFE.
bool IsSymbolLead(unsigned char b) { return (b >= 0xD9 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9); }
bool IsSymbolTrail(unsigned char b) { return (b >= 0x31 && b <= 0x7E) || (b >= 0x91 && b <= 0xFE); }
bool IsHangulLead(unsigned char b) { return b >= 0x84 && b <= 0xD3; }
bool IsHangulTrail(unsigned char b) { return (b >= 0x41 && b <= 0x7E) || (b >= 0x81 && b <= 0xFE); }

// Row and cell (0x21-0x7E each) of the standard set for a symbol pair.
std::pair<int, int> StandardCell(unsigned char lead, unsigned char trail) {
  int row = lead <= 0xDE ? 0x21 + (lead - 0xD9) * 2 : 0x4A + (lead - 0xE0) * 2;
  if (trail >= 0xA1) return {row + 1, trail - 0x80};
  return {row, trail <= 0x7E ? trail - 0x10 : trail - 0x22};
}

struct SymbolTables {
  // decode[lead slot][trail] -> character, 0 when none.
  std::vector<std::array<char16_t, 256>> decode;
  std::vector<std::pair<char16_t, uint16_t>> encode;  // sorted by character
};

int LeadSlot(unsigned char lead) { return lead <= 0xDE ? lead - 0xD9 : 6 + (lead - 0xE0); }

const SymbolTables& Symbols() {
  static SymbolTables tables;
  static std::once_flag once;
  std::call_once(once, [] {
    tables.decode.assign(6 + 26, {});
    for (int lead = 0xD9; lead <= 0xF9; ++lead) {
      if (!IsSymbolLead(lead)) continue;
      for (int trail = 0; trail < 256; ++trail) {
        if (!IsSymbolTrail(trail)) continue;
        auto [row, cell] = StandardCell(lead, trail);
        if (row == 0x24) continue;  // the jamo row: Johab codes jamo in the Hangul area
        const unsigned char pair[2] = {static_cast<unsigned char>(row | 0x80),
                                       static_cast<unsigned char>(cell | 0x80)};
        char16_t c[2];
        WideOutput out(c, 2);
        if (DecodeIcu(kKoreanStandardPage, pair, 2, true, out) != CodecResult::kDone || out.count() != 1)
          continue;
        tables.decode[LeadSlot(lead)][trail] = c[0];
        tables.encode.emplace_back(c[0], static_cast<uint16_t>(lead << 8 | trail));
      }
    }
    std::sort(tables.encode.begin(), tables.encode.end());
  });
  return tables;
}

// The character of a Hangul-area pair; 0 when the jamo codes make none.
char16_t DecodeHangul(unsigned code) {
  int initial = InitialIndex((code >> 10) & 31);
  int vowel = kVowelIndex[(code >> 5) & 31];
  int final_index = FinalIndex(code & 31);
  if (initial == -2 || vowel == -2 || final_index < 0) return 0;
  bool has_final = final_index > 0;
  if (initial >= 0 && vowel >= 0) return static_cast<char16_t>(0xAC00 + (initial * 21 + vowel) * 28 + final_index);
  if (initial >= 0 && !has_final) return kInitialJamo[initial];
  if (initial == -1 && vowel >= 0 && !has_final) return static_cast<char16_t>(0x314F + vowel);
  if (initial == -1 && vowel == -1) return has_final ? kFinalJamo[final_index] : kHangulFiller;
  return 0;
}

// The Johab code of a Hangul syllable or jamo; 0 when c is neither.
unsigned EncodeHangul(char16_t c) {
  if (c >= 0xAC00 && c <= 0xD7A3) {
    int s = c - 0xAC00;
    return Compose(s / (21 * 28) + 2, kVowelCode[(s / 28) % 21], FinalCode(s % 28));
  }
  if (c == kHangulFiller) return Compose(kInitialFill, kVowelFill, kFinalFill);
  if (c >= 0x314F && c <= 0x3163) return Compose(kInitialFill, kVowelCode[c - 0x314F], kFinalFill);
  if (c >= 0x3131 && c <= 0x314E) {
    // A consonant that can begin a syllable is coded as an initial, the
    // clusters that only end one as a final.
    for (size_t i = 0; i < kInitialJamo.size(); ++i)
      if (kInitialJamo[i] == c) return Compose(static_cast<int>(i) + 2, kVowelFill, kFinalFill);
    for (size_t i = 1; i < kFinalJamo.size(); ++i)
      if (kFinalJamo[i] == c) return Compose(kInitialFill, kVowelFill, FinalCode(static_cast<int>(i)));
  }
  return 0;
}

}  // namespace

CodecResult DecodeJohab(const unsigned char* in, size_t n, bool strict, WideOutput& out) {
  for (size_t i = 0; i < n;) {
    unsigned char lead = in[i];
    if (lead < 0x80) {
      if (!out.Put(lead)) return CodecResult::kBufferFull;
      ++i;
      continue;
    }
    char16_t c = 0;
    size_t used = 1;
    if (i + 1 < n) {
      unsigned char trail = in[i + 1];
      if (IsHangulLead(lead) && IsHangulTrail(trail)) {
        c = DecodeHangul(lead << 8 | trail);
        used = 2;
      } else if (IsSymbolLead(lead) && IsSymbolTrail(trail)) {
        c = Symbols().decode[LeadSlot(lead)][trail];
        used = 2;
      }
    }
    if (c == 0 && i + 1 == n && (IsHangulLead(lead) || IsSymbolLead(lead))) {
      if (strict) return CodecResult::kInvalidInput;
      break;  // a lead byte cut short
    }
    if (c == 0) {
      if (strict) return CodecResult::kInvalidInput;
      c = kReplacement;
    }
    if (!out.Put(c)) return CodecResult::kBufferFull;
    i += used;
  }
  return CodecResult::kDone;
}

CodecResult EncodeJohab(const char16_t* in, size_t n, const DefaultCharacter& def, ByteOutput& out) {
  for (size_t i = 0; i < n; ++i) {
    char16_t c = in[i];
    if (c < 0x80) {
      if (!out.Put(static_cast<char>(c))) return CodecResult::kBufferFull;
      continue;
    }
    unsigned code = EncodeHangul(c);
    if (!code) {
      const auto& encode = Symbols().encode;
      auto it = std::lower_bound(encode.begin(), encode.end(), std::make_pair(c, uint16_t{0}));
      if (it != encode.end() && it->first == c) code = it->second;
    }
    if (code) {
      if (!out.Put(static_cast<char>(code >> 8)) || !out.Put(static_cast<char>(code & 0xFF)))
        return CodecResult::kBufferFull;
      continue;
    }
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000) ++i;
    if (def.used) *def.used = true;
    if (!out.PutAll(def.bytes, def.length)) return CodecResult::kBufferFull;
  }
  return CodecResult::kDone;
}

}  // namespace platform
