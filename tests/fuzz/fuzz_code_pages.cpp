// MultiByteToWideChar and WideCharToMultiByte over every code page, with
// fuzzed flags, lengths and buffer sizes. Output buffers have exactly the
// size passed, so a write past it shows. A conversion measured first must
// then fit a buffer of the measured size.
// Input: code page byte, flags word, length byte, size word, default
// character byte, then the text (bytes, or UTF-16 little-endian units for
// the conversion to bytes).
#include <cstring>
#include <memory>

#include "fuzz_support.h"
#include "platform/text.h"

using namespace fuzz;

namespace {

constexpr UINT kCodePages[] = {0,    1,    2,    3,    42,   874,  932,  936,  949,
                               950,  1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257,
                               1258, 1361, 20127, 28591, 65000, 65001, 12345};

// A length as the caller passes it: -1 (up to the terminator), all, none,
// one short, or below -1.
int LengthOf(uint8_t choice, int all) {
  switch (choice % 5) {
    case 0: return -1;
    case 1: return all;
    case 2: return 0;
    case 3: return all > 0 ? all - 1 : 0;
    default: return -2 - choice;
  }
}

void ToWide(UINT code_page, DWORD flags, int length, int size, const std::string& bytes) {
  // A terminated copy, so that -1 stops inside it.
  std::unique_ptr<char[]> text(new char[bytes.size() + 1]);
  std::memcpy(text.get(), bytes.data(), bytes.size());
  text[bytes.size()] = 0;
  std::unique_ptr<WCHAR[]> buffer(size > 0 ? new WCHAR[size] : nullptr);
  int written = MultiByteToWideChar(code_page, flags, text.get(), length, buffer.get(), size);
  if (written < 0 || (size > 0 && written > size)) __builtin_trap();
  int needed = MultiByteToWideChar(code_page, flags, text.get(), length, nullptr, 0);
  if (needed > 0) {
    std::unique_ptr<WCHAR[]> fitted(new WCHAR[needed]);
    if (MultiByteToWideChar(code_page, flags, text.get(), length, fitted.get(), needed) != needed)
      __builtin_trap();
  }
}

void ToBytes(UINT code_page, DWORD flags, int length, int size, uint8_t default_choice,
             const std::string& bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                     static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  const char kDefaults[][3] = {"", "*", "\x81\x40"};
  const char* default_char = (default_choice & 3) == 3 ? nullptr : kDefaults[default_choice & 3];
  BOOL used = FALSE;
  BOOL* used_default = (default_choice & 4) ? &used : nullptr;
  std::unique_ptr<char[]> buffer(size > 0 ? new char[size] : nullptr);
  int written = WideCharToMultiByte(code_page, flags, units.c_str(), length, buffer.get(), size,
                                    default_char, used_default);
  if (written < 0 || (size > 0 && written > size)) __builtin_trap();
  int needed = WideCharToMultiByte(code_page, flags, units.c_str(), length, nullptr, 0,
                                   default_char, used_default);
  if (needed > 0) {
    std::unique_ptr<char[]> fitted(new char[needed]);
    if (WideCharToMultiByte(code_page, flags, units.c_str(), length, fitted.get(), needed,
                            default_char, used_default) != needed)
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input input(data, size);
  uint8_t page = input.Byte();
  UINT code_page = kCodePages[(page >> 1) % (sizeof kCodePages / sizeof kCodePages[0])];
  // Mostly the flags the functions know, sometimes any word.
  uint32_t flags_word = input.Word();
  DWORD flags = (flags_word & 0x80000000u) ? flags_word : (flags_word & 0x48F);
  uint8_t length_choice = input.Byte();
  int buffer_size = static_cast<int>(input.Word() % 4099) - 2;  // a few negative sizes too
  uint8_t default_choice = input.Byte();
  std::string text = input.Rest();
  if (page & 1) {
    int length = LengthOf(length_choice, static_cast<int>(text.size() / 2));
    ToBytes(code_page, flags, length, buffer_size < 0 ? 0 : buffer_size, default_choice, text);
  } else {
    int length = LengthOf(length_choice, static_cast<int>(text.size()));
    ToWide(code_page, flags, length, buffer_size < 0 ? 0 : buffer_size, text);
  }
  return 0;
}
