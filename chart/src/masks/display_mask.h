// CXDisplayMask: the common base of the date-time and numeric display masks.
// The slots are declared in slot order; the label code and the text series
// call them through the base.
#pragma once

#include <cstdint>

#include "framework/destroy_instance.h"
#include "framework/format_settings.h"
#include "framework/ref_holder.h"
#include "framework/wide_string.h"

class CXValue;

class CXDisplayMask {
 public:
  CXDisplayMask(const CXDisplayMask&) = delete;
  CXDisplayMask& operator=(const CXDisplayMask&) = delete;

  virtual void DeletingDestructor(unsigned flags) = 0;                  // 0
  // 1 when the mask writes nothing of its own (the numeric mask's empty
  // text).
  virtual int32_t IsMaskEmpty() = 0;                                    // 1
  // The display form of a value text.
  virtual void Format(const WCHAR* value, CXWString& out) = 0;          // 2
  // The range of years of the date masks.
  virtual void SetYearRange(const CXValue* first, const CXValue* second) = 0;  // 3
  virtual int32_t Reserved4() { return 0; }                             // 4
  // Holds the host's settings (null: none) and applies them; a and b are
  // the label code's two flags (0, 0).
  virtual void SetFormatSettings(IXFormatSettings* settings, int32_t a, int32_t b);  // 5
  virtual int32_t HasSignOrPercent() = 0;                               // 6
  // The mask as an input field would take it.
  virtual void GetEditMask(CXWString& out) = 0;                         // 7

  IXFormatSettings* GetHeldSettings() const { return m_settings.Get(); }

 protected:
  CXDisplayMask() = default;
  ~CXDisplayMask() = default;

  // Holds the new settings before giving back the old ones, so that the
  // same object handed twice stays alive.
  void HoldSettings(IXFormatSettings* settings) { m_settings = ShareRef(settings); }

 private:
  RefHolder<IXFormatSettings> m_settings;
};
