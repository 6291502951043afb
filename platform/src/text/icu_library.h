// ICU's libraries, loaded on the first call that needs them rather than
// with the platform: most processes (a chart drawn and saved) never convert
// a code page, collate or classify beyond ASCII, and mapping and relocating
// ICU costs more than the rest of a process's start-up. The functions are
// ICU's own, found under their versioned names.
#pragma once

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>

namespace platform {

// X(library, function) for every ICU function the platform calls; library
// is uc or i18n.
#define QUILL_ICU_FUNCTIONS(X)                                                          \
  X(uc, ucnv_open) X(uc, ucnv_close) X(uc, ucnv_resetToUnicode) X(uc, ucnv_resetFromUnicode) \
  X(uc, ucnv_setToUCallBack) X(uc, ucnv_setFromUCallBack) X(uc, ucnv_toUnicode)          \
  X(uc, ucnv_fromUnicode) X(uc, ucnv_cbToUWriteUChars) X(uc, ucnv_cbFromUWriteBytes)     \
  X(uc, UCNV_TO_U_CALLBACK_STOP) X(uc, UCNV_FROM_U_CALLBACK_SUBSTITUTE)                  \
  X(uc, u_charType) X(uc, u_isupper) X(uc, u_islower) X(uc, u_isdigit)                   \
  X(uc, u_isUWhiteSpace) X(uc, u_ispunct) X(uc, u_isblank) X(uc, u_isUAlphabetic)        \
  X(uc, u_toupper) X(uc, u_tolower) X(uc, u_foldCase)                                    \
  X(i18n, ucol_open) X(i18n, ucol_close) X(i18n, ucol_setAttribute) X(i18n, ucol_strcoll)

struct IcuFunctions {
#define QUILL_ICU_MEMBER(library, function) decltype(&::function) function;
  QUILL_ICU_FUNCTIONS(QUILL_ICU_MEMBER)
#undef QUILL_ICU_MEMBER
};

// ICU's functions, loading the libraries on the first call; null when they
// cannot be loaded (each caller then fails as for an unknown input).
const IcuFunctions* Icu();

}  // namespace platform
