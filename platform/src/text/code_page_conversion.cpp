// MultiByteToWideChar and WideCharToMultiByte: argument rules shared by every
// code page, and the choice of codec for each page.
#include <climits>
#include <cstring>

#include "platform/core.h"
#include "platform/text.h"
#include "text/codecs.h"

namespace platform {
namespace {

enum class Codec { k1252, kUTF8, kJohab, kIcu };

struct CodePage {
  UINT number;
  Codec codec;
  const char* icu_name;  // for kIcu: the ICU converter that gives this page
};

// The ICU names are the converters that hold each page's own table.
constexpr CodePage kCodePages[] = {
    {1252, Codec::k1252, nullptr},
    {65001, Codec::kUTF8, nullptr},
    {1361, Codec::kJohab, nullptr},
    {874, Codec::kIcu, "windows-874-2000"},
    {932, Codec::kIcu, "ibm-943_P15A-2003"},
    {936, Codec::kIcu, "windows-936-2000"},
    {949, Codec::kIcu, "windows-949-2000"},
    {950, Codec::kIcu, "windows-950-2000"},
    {1250, Codec::kIcu, "ibm-5346_P100-1998"},
    {1251, Codec::kIcu, "ibm-5347_P100-1998"},
    {1253, Codec::kIcu, "ibm-5349_P100-1998"},
    {1254, Codec::kIcu, "ibm-5350_P100-1998"},
    {1255, Codec::kIcu, "ibm-9447_P100-2002"},
    {1256, Codec::kIcu, "ibm-9448_X100-2005"},
    {1257, Codec::kIcu, "ibm-9449_P100-2002"},
    {1258, Codec::kIcu, "ibm-5354_P100-1998"},
};

// The system (and OEM) page of this platform is 1252.
constexpr UINT kSystemCodePage = 1252;

const CodePage* FindCodePage(UINT number) {
  if (number == CP_ACP || number == CP_OEMCP) number = kSystemCodePage;
  for (const CodePage& page : kCodePages)
    if (page.number == number) return &page;
  return nullptr;
}

bool IsDoubleBytePage(const CodePage& page) {
  return page.codec == Codec::kJohab || (page.codec == Codec::kIcu && page.number >= 932 && page.number <= 950);
}

constexpr DWORD kKnownMultiByteFlags = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
constexpr DWORD kKnownWideFlags =
    WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_ERR_INVALID_CHARS | WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS;

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// The answer once a codec has run: the count, or 0 with the reason.
template <typename Output>
int Finish(CodecResult result, const Output& out) {
  if (result == CodecResult::kInvalidInput) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  if (result == CodecResult::kBufferFull || out.count() > INT_MAX) return Fail(ERROR_INSUFFICIENT_BUFFER);
  return static_cast<int>(out.count());
}

size_t WideLength(LPCWSTR text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

}  // namespace
}  // namespace platform

using namespace platform;

PLATFORM_API int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int length,
                                     LPWSTR buffer, int size) {
  if (!text || length < -1 || size < 0 || (size > 0 && !buffer)) return Fail(ERROR_INVALID_PARAMETER);
  const CodePage* page = FindCodePage(code_page);
  if (!page) return Fail(ERROR_INVALID_PARAMETER);
  if (flags & ~kKnownMultiByteFlags) return Fail(ERROR_INVALID_FLAGS);
  if (length == 0) return Fail(ERROR_INVALID_PARAMETER);  // nothing to convert
  size_t n = length == -1 ? std::strlen(text) + 1 : static_cast<size_t>(length);
  const auto* in = reinterpret_cast<const unsigned char*>(text);
  bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  WideOutput out(buffer, static_cast<size_t>(size));
  CodecResult result;
  switch (page->codec) {
    case Codec::k1252: result = Decode1252(in, n, out); break;
    case Codec::kUTF8: result = DecodeUTF8(in, n, strict, out); break;
    case Codec::kJohab: result = DecodeJohab(in, n, strict, out); break;
    default: result = DecodeIcu(page->icu_name, in, n, strict, out); break;
  }
  // Input that yields no character at all (a lone lead byte) converts to nothing.
  if (result == CodecResult::kDone && out.count() == 0) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  return Finish(result, out);
}

PLATFORM_API int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR text, int length,
                                     LPSTR buffer, int size, LPCSTR default_char,
                                     LPBOOL used_default) {
  if (!text || length < -1 || size < 0 || (size > 0 && !buffer)) return Fail(ERROR_INVALID_PARAMETER);
  const CodePage* page = FindCodePage(code_page);
  if (!page) return Fail(ERROR_INVALID_PARAMETER);
  if (flags & ~kKnownWideFlags) return Fail(ERROR_INVALID_FLAGS);
  // UTF-8 holds every character: a default character makes no sense there.
  if (page->codec == Codec::kUTF8 && (default_char || used_default)) return Fail(ERROR_INVALID_PARAMETER);
  if (length == 0) return Fail(ERROR_INVALID_PARAMETER);
  size_t n = length == -1 ? WideLength(text) + 1 : static_cast<size_t>(length);
  ByteOutput out(buffer, static_cast<size_t>(size));
  if (page->codec == Codec::kUTF8)
    return Finish(EncodeUTF8(text, n, (flags & WC_ERR_INVALID_CHARS) != 0, out), out);

  bool used = false;
  DefaultCharacter def{{'?', 0}, 1, &used};
  if (default_char && default_char[0]) {
    def.bytes[0] = default_char[0];
    // A double-byte page takes a lead byte with its trail byte.
    if (IsDoubleBytePage(*page) && default_char[1] && static_cast<unsigned char>(default_char[0]) >= 0x80) {
      def.bytes[1] = default_char[1];
      def.length = 2;
    }
  }
  CodecResult result;
  switch (page->codec) {
    case Codec::k1252: result = Encode1252(text, n, def, out); break;
    case Codec::kJohab: result = EncodeJohab(text, n, def, out); break;
    default: result = EncodeIcu(page->icu_name, text, n, def, out); break;
  }
  int answer = Finish(result, out);
  if (used_default) *used_default = used ? TRUE : FALSE;
  return answer;
}
