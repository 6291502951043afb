// CXDateTimeMask: writes dates and times handed over as storage texts
// ("AAAAMMJJ" for dates, "HHMMSS" for times) through a display mask such as
// JJ/MM/AAAA or HH:MM. The mask text "UseSystemMask" (in any letter case)
// takes the platform's short date or time format, or the host's.
#pragma once

#include <cstdint>

#include "masks/date_time_record.h"
#include "masks/date_time_tokens.h"
#include "masks/display_mask.h"

class CXDateTimeMask final : public CXDisplayMask {
 public:
  enum Kind : int32_t { kTime = 0, kDate = 1 };

  // A null storage format takes "AAAAMMJJ" for a date and "HHMMSS" for a
  // time; an empty one makes the display mask read the value texts too.
  CXDateTimeMask(const WCHAR* mask, int32_t kind, const WCHAR* storage_format);

  void DeletingDestructor(unsigned flags) override;
  int32_t IsMaskEmpty() override { return 0; }
  void Format(const WCHAR* value, CXWString& out) override;
  // Each value that holds one is read as a date text; its year becomes the
  // first or the last year of the range.
  void SetYearRange(const CXValue* first, const CXValue* second) override;
  void SetFormatSettings(IXFormatSettings* settings, int32_t a, int32_t b) override;
  int32_t HasSignOrPercent() override { return 0; }
  void GetEditMask(CXWString&) override {}

  const CXWString& GetDisplayMask() const { return m_displayMask; }
  int32_t GetMinimumYear() const { return m_minimumYear; }
  int32_t GetMaximumYear() const { return m_maximumYear; }

  // Reads a value text with a parse mask into a record; fields the text does
  // not give stay not set.
  chart::DateTimeRecord ParseDateTime(const WCHAR* text, const WCHAR* parse_mask) const;
  // Writes the record with the display mask.
  void FormatDateTime(const chart::DateTimeRecord& record, CXWString& out) const;

 private:
  template <class T>
  friend void DestroyInstance(T* object, unsigned flags);
  ~CXDateTimeMask() = default;

  chart::TokenRange Range() const;
  // Recomputes the display mask from the platform's and the host's settings.
  void UseSystemMask();
  void UseSystemDateMask(CXWString& mask) const;
  void UseSystemTimeMask(CXWString& mask) const;
  // The display mask writes hours on a 12-hour clock ("AM" not followed by
  // "M").
  bool HasTwelveHourClock() const;
  chart::DateTimeRecord Parse(const WCHAR* text, const WCHAR* parse_mask,
                              chart::TokenRange range) const;

  CXWString m_displayMask;
  int32_t m_kind;
  int32_t m_minimumYear = 1900;
  int32_t m_maximumYear = 2089;
  CXWString m_storageFormat;
  CXWString m_givenMask;
  int32_t m_reserved = 0;
};
