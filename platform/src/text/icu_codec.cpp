// Code pages converted through ICU. A UConverter holds conversion state and
// may not be shared between threads, so each thread keeps its own converters,
// opened on first use and closed when the thread ends.
#include <cstring>
#include <utility>
#include <vector>

#include "text/codecs.h"
#include "text/icu_library.h"

namespace platform {
namespace {

class ThreadConverters {
 public:
  ~ThreadConverters() {
    for (auto& entry : m_converters) Icu()->ucnv_close(entry.second);
  }
  // Null when ICU has no converter of that name.
  UConverter* Get(const char* name) {
    for (auto& entry : m_converters)
      if (entry.first == name || std::strcmp(entry.first, name) == 0) return entry.second;
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = Icu()->ucnv_open(name, &error);
    if (U_FAILURE(error)) return nullptr;
    m_converters.emplace_back(name, converter);
    return converter;
  }

 private:
  std::vector<std::pair<const char*, UConverter*>> m_converters;
};

// Null when ICU is missing or has no converter of that name.
UConverter* ConverterFor(const char* name) {
  if (Icu() == nullptr) return nullptr;
  thread_local ThreadConverters converters;
  return converters.Get(name);
}

bool IsConversionFault(UConverterCallbackReason reason) {
  return reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR;
}

void ToUnicodeReplace(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                      UConverterCallbackReason reason, UErrorCode* error) {
  if (!IsConversionFault(reason)) return;
  static const UChar kReplacement = 0xFFFD;
  // A lead byte cut short by the end of the input is not a character: it is
  // dropped rather than replaced.
  bool truncated = *error == U_TRUNCATED_CHAR_FOUND;
  *error = U_ZERO_ERROR;
  if (!truncated) Icu()->ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, error);
}

void FromUnicodeDefault(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                        UChar32, UConverterCallbackReason reason, UErrorCode* error) {
  if (!IsConversionFault(reason)) return;
  const auto* def = static_cast<const DefaultCharacter*>(context);
  if (def->used) *def->used = true;
  *error = U_ZERO_ERROR;
  Icu()->ucnv_cbFromUWriteBytes(args, def->bytes, def->length, 0, error);
}

}  // namespace

CodecResult DecodeIcu(const char* name, const unsigned char* in, size_t n, bool strict,
                      WideOutput& out) {
  UConverter* converter = ConverterFor(name);
  if (!converter) return CodecResult::kInvalidInput;
  const IcuFunctions& icu = *Icu();
  icu.ucnv_resetToUnicode(converter);
  UErrorCode error = U_ZERO_ERROR;
  if (strict)
    icu.ucnv_setToUCallBack(converter, icu.UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
  else
    icu.ucnv_setToUCallBack(converter, ToUnicodeReplace, nullptr, nullptr, nullptr, &error);
  const char* source = reinterpret_cast<const char*>(in);
  const char* source_end = source + n;
  UChar chunk[512];
  for (;;) {
    UChar* target = chunk;
    error = U_ZERO_ERROR;
    icu.ucnv_toUnicode(converter, &target, chunk + 512, &source, source_end, nullptr, true, &error);
    if (!out.PutAll(reinterpret_cast<const char16_t*>(chunk), target - chunk))
      return CodecResult::kBufferFull;
    if (error == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_FAILURE(error)) return CodecResult::kInvalidInput;
    return CodecResult::kDone;
  }
}

CodecResult EncodeIcu(const char* name, const char16_t* in, size_t n, const DefaultCharacter& def,
                      ByteOutput& out) {
  UConverter* converter = ConverterFor(name);
  if (!converter) return CodecResult::kInvalidInput;
  const IcuFunctions& icu = *Icu();
  icu.ucnv_resetFromUnicode(converter);
  UErrorCode error = U_ZERO_ERROR;
  icu.ucnv_setFromUCallBack(converter, FromUnicodeDefault, &def, nullptr, nullptr, &error);
  const UChar* source = reinterpret_cast<const UChar*>(in);
  const UChar* source_end = source + n;
  char chunk[1024];
  CodecResult result = CodecResult::kDone;
  for (;;) {
    char* target = chunk;
    error = U_ZERO_ERROR;
    icu.ucnv_fromUnicode(converter, &target, chunk + sizeof chunk, &source, source_end, nullptr, true, &error);
    if (!out.PutAll(chunk, target - chunk)) {
      result = CodecResult::kBufferFull;
      break;
    }
    if (error == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_FAILURE(error)) result = CodecResult::kInvalidInput;
    break;
  }
  // The callback points at the caller's DefaultCharacter; do not keep it.
  error = U_ZERO_ERROR;
  icu.ucnv_setFromUCallBack(converter, icu.UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &error);
  return result;
}

}  // namespace platform
