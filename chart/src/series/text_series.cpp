/*
 * Keeps one text for each point number in a growable string array, where an index is first turned
 * into a slot by IndexToSlot. Values and array elements are turned into text, passed through the
 * host's date or time mask when their type code asks for it, and then stored by AppendText through
 * SetText. SetText also widens the index bounds, from which AppendText takes the next free index.
 */
#include "series/text_series.h"

#include <new>

#include "chart/chart_errors.h"
#include "framework/allocation_failures.h"
#include "framework/format_settings.h"
#include "framework/host_interfaces.h"
#include "framework/string.h"
#include "framework/value.h"
#include "masks/date_time_mask.h"
#include "series/missing_value.h"
#include "series/slot_growth.h"

namespace {

constexpr int kInitialGrowStep = 10;
constexpr uint32_t kHostWideText = 18;

}  // namespace

CXTextSeries::CXTextSeries() { m_texts.SetGrowStep(kInitialGrowStep); }

CXTextSeries* CXTextSeries::Create(const SourceDescription* description, uint32_t* error) {
  return WithSource(NotedIfNull(new (std::nothrow) CXTextSeries()), description, error);
}

void CXTextSeries::DeletingDestructor(unsigned flags) {
  DeleteSource();
  DestroyInstance(this, flags);
}

int32_t CXTextSeries::SetText(int32_t index, const WCHAR* text) {
  const int64_t slot = IndexToSlot(index);
  // Room is secured before anything is added, so a refused slot leaves the texts and the index
  // bounds as they were.
  if (!chart::ReserveSlot(m_texts, slot)) return 0;
  // Fills the gap up to the slot with empty texts: with 2 texts stored and slot 4 wanted, three
  // are added (slots 2, 3 and 4), and SetAt then replaces the last.
  while (slot >= m_texts.GetCount()) {
    if (m_texts.Add(static_cast<const WCHAR*>(nullptr)) == 0) return 0;
  }
  WidenIndexBounds(index);
  if (m_texts.SetAt(text, static_cast<int>(slot)) == 0) return 0;
  chart::FollowGrowStep(m_texts);
  return 1;
}

const WCHAR* CXTextSeries::GetText(int32_t index) const {
  const int64_t slot = IndexToSlot(index);
  // Compared in 64 bits before the cast to int, so a large slot cannot wrap to a valid one.
  if (slot >= m_texts.GetCount()) return u"";
  const CXWString* text = const_cast<CXStringArray&>(m_texts).GetAt(static_cast<int>(slot));
  return text != nullptr ? text->GetText() : u"";
}

void CXTextSeries::AppendText(const WCHAR* text) {
  if (GetSlotCount() == 0) {
    SetText(1, text);
  } else if (GetHighIndex() != INT_MAX) {
    SetText(GetHighIndex() + 1, text);
  }
}

void CXTextSeries::AppendValue(CXValue* value, int32_t null_flag, int32_t kind,
                               void* format_settings) {
  CXWString text;
  const char16_t* converted = nullptr;
  // A null or unconvertible value still appends an empty text, which keeps later points at their
  // own numbers.
  if (value != nullptr && null_flag == 0 && !value->IsNull() &&
      value->ConvertTo(kHostWideText) < 100 && value->Storage()->GetText(&converted) == kValueDone) {
    text.Assign(converted);
  }
  if ((kind & 0xFF) != 0) {
    CXWString shown;
    FormatDateTimeText(text.GetText(), &shown, kind, format_settings);
    text = shown;
  }
  AppendText(text.GetText());
}

void CXTextSeries::AppendArrayElement(IXArrayVariable* array, const void* locator, CXError* error,
                                      int32_t element_type, void* format_settings) {
  const WCHAR* element = nullptr;
  CXWString text;
  if (array != nullptr && array->GetTextElement(&element, locator, error) != 0 &&
      element != nullptr) {
    text.Assign(element);
  }
  // Released only after the copy above, and whatever GetTextElement answered.
  if (element != nullptr) CXString::ReleaseData(element);
  if ((element_type & 0xFF) != 0) {
    CXWString shown;
    FormatDateTimeText(text.GetText(), &shown, element_type, format_settings);
    text = shown;
  }
  AppendText(text.GetText());
}

int32_t CXTextSeries::IsSet(int32_t index) {
  const int64_t slot = IndexToSlot(index);
  if (slot >= m_texts.GetCount()) return 0;
  const CXWString* text = m_texts.GetAt(static_cast<int>(slot));
  // Slots that SetText added as filler exist but are empty, so they count as not set.
  return text != nullptr && !text->IsEmpty() ? 1 : 0;
}

void CXTextSeries::Reserve(int32_t n) { chart::ReserveAppends(m_texts, n); }

void CXTextSeries::Clear() {
  CXSeries::Clear();
  m_texts.RemoveAll();
  m_texts.SetGrowStep(kInitialGrowStep);
}

void CXTextSeries::FormatDateTimeText(const WCHAR* text, CXWString* out, int32_t kind,
                                     void* format_settings) {
  // Copied first, so each early return below leaves the plain text in out.
  out->Assign(text);
  auto* settings = static_cast<IXFormatSettings*>(format_settings);
  // Only the low byte selects the type: 0x8018 gives 0x18, which is 24, a date.
  const int32_t code = kind & 0xFF;
  if (settings == nullptr || (code != kHostTypeDate && code != kHostTypeTime)) return;
  const WCHAR* mask_text = nullptr;
  if (code == kHostTypeTime) {
    if (const TimeSettingsRecord* record = settings->GetTimeSettings()) mask_text = record->maskText;
  } else if (const DateSettingsRecord* record = settings->GetDateSettings()) {
    mask_text = record->maskText;
  }
  // Without a mask text of the host's the text stays as it is.
  if (mask_text == nullptr || *mask_text == 0) return;
  auto* mask = NotedIfNull(new (std::nothrow) CXDateTimeMask(
      mask_text, code == kHostTypeDate ? CXDateTimeMask::kDate : CXDateTimeMask::kTime, nullptr));
  if (mask == nullptr) return;
  mask->Format(text, *out);
  mask->DeletingDestructor(1);
}
