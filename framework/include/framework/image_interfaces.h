// The host's image module as the components see it: IXHost slot 7
// GetModule(1, 25, "MainIMG", error) answers it; it hands out the writer
// that saves a bitmap to a file. Slots in slot order, placeholders for the
// slots the components do not call.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

class CXError;
class IXImageWriter;

class IXImageModule {
 public:
  virtual void Reserved0() {}  // 0
  virtual void Reserved1() {}  // 1
  virtual void Reserved2() {}  // 2
  virtual void Reserved3() {}  // 3
  virtual void Reserved4() {}  // 4
  virtual void Reserved5() {}  // 5
  // Drops the reference GetModule gave.
  virtual int32_t Release() = 0;  // 6
  // The module's writer, with a reference the caller drops (writer slot 2).
  virtual IXImageWriter* GetImageWriter() = 0;  // 7
};

class IXImageWriter {
 public:
  virtual void Reserved0() {}         // 0
  virtual int32_t AddRef() = 0;       // 1
  virtual int32_t Release() = 0;      // 2
#define QUILL_IXIMAGEWRITER_RESERVED(n) virtual void Reserved##n() {}
  QUILL_IXIMAGEWRITER_RESERVED(3) QUILL_IXIMAGEWRITER_RESERVED(4) QUILL_IXIMAGEWRITER_RESERVED(5)
  QUILL_IXIMAGEWRITER_RESERVED(6) QUILL_IXIMAGEWRITER_RESERVED(7) QUILL_IXIMAGEWRITER_RESERVED(8)
  QUILL_IXIMAGEWRITER_RESERVED(9) QUILL_IXIMAGEWRITER_RESERVED(10) QUILL_IXIMAGEWRITER_RESERVED(11)
  QUILL_IXIMAGEWRITER_RESERVED(12) QUILL_IXIMAGEWRITER_RESERVED(13) QUILL_IXIMAGEWRITER_RESERVED(14)
  QUILL_IXIMAGEWRITER_RESERVED(15) QUILL_IXIMAGEWRITER_RESERVED(16) QUILL_IXIMAGEWRITER_RESERVED(17)
#undef QUILL_IXIMAGEWRITER_RESERVED
  // Saves a bitmap (not selected in any DC) to the file at path; non-zero
  // when saved. The components pass 1 and 0 for the two words.
  virtual int32_t SaveBitmap(HBITMAP bitmap, const WCHAR* path, int32_t mode, int32_t options,
                             CXError* error) = 0;  // 18
};
