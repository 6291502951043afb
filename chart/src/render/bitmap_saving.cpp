#include "render/bitmap_saving.h"

#include <cstdint>

#include "chart/chart.h"
#include "chart/chart_errors.h"
#include "component/chart_environment.h"
#include "framework/host_interfaces.h"
#include "framework/image_interfaces.h"
#include "framework/paths.h"
#include "framework/ref_holder.h"
#include "platform/gdi.h"
#include "render/draw_into.h"
#include "series/local_error.h"

namespace chart {
namespace {

// What IXHost slot 7 and the writer's slot 18 take for the image module.
constexpr int32_t kImageModuleA = 1;
constexpr int32_t kImageModuleB = 25;
constexpr int32_t kWriteFile = 1;
constexpr int32_t kNoOptions = 0;
// The largest side a chart bitmap may have; larger chart rectangles are
// refused before any memory is asked for.
constexpr int64_t kMaxBitmapSide = 32767;

// The screen DC, given back at the end of the scope.
class ScreenDC {
 public:
  ScreenDC() : m_dc(GetDC(nullptr)) {}
  ~ScreenDC() {
    if (m_dc != nullptr) ReleaseDC(nullptr, m_dc);
  }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  HDC Get() const { return m_dc; }

 private:
  HDC m_dc;
};

// A bitmap selected into a memory DC compatible with the screen; the
// bitmap is deselected before either is deleted.
class MemoryBitmap {
 public:
  MemoryBitmap(HDC screen, int width, int height)
      : m_bitmap(CreateCompatibleBitmap(screen, width, height)) {
    if (m_bitmap == nullptr) return;
    m_dc = CreateCompatibleDC(screen);
    if (m_dc != nullptr) m_previous = SelectObject(m_dc, m_bitmap);
  }
  ~MemoryBitmap() {
    Deselect();
    if (m_dc != nullptr) DeleteDC(m_dc);
    if (m_bitmap != nullptr) DeleteObject(m_bitmap);
  }
  MemoryBitmap(const MemoryBitmap&) = delete;
  MemoryBitmap& operator=(const MemoryBitmap&) = delete;

  bool IsMade() const { return m_previous != nullptr; }
  HDC Dc() const { return m_dc; }
  HBITMAP Bitmap() const { return m_bitmap; }
  // The writer is handed a bitmap no DC holds.
  void Deselect() {
    if (m_previous != nullptr) SelectObject(m_dc, m_previous);
    m_previous = nullptr;
  }

 private:
  HBITMAP m_bitmap;
  HDC m_dc = nullptr;
  HGDIOBJ m_previous = nullptr;
};

// The path's folder is a directory, or is made. A bare file name has no
// folder of its own: it goes to the program's folder, which exists.
bool MakeFolderOf(const WCHAR* path) {
  WCHAR folder[kPathBufferChars];
  if (path == nullptr || !SplitFolderAndFileName(path, folder, nullptr)) return false;
  return folder[0] == 0 || IsDirectory(folder) || CreateDirectoryTree(folder) != 0;
}

// The host's image writer; null when the host has no image module.
RefHolder<IXImageWriter> FindImageWriter(CXChart& chart) {
  const CXChartEnvironment* environment = chart.GetEnvironment();
  IXHost* host = environment != nullptr ? environment->GetHost() : nullptr;
  if (host == nullptr) return RefHolder<IXImageWriter>();
  const RefHolder<CXError> error = MakeLocalError();
  const RefHolder<IXImageModule> module = AdoptRef(static_cast<IXImageModule*>(
      host->GetModule(kImageModuleA, kImageModuleB, u"MainIMG", error.Get())));
  return module ? AdoptRef(module->GetImageWriter()) : RefHolder<IXImageWriter>();
}

}  // namespace

bool SaveBitmap(CXChart& chart, const WCHAR* path) {
  if (!chart.IsDestinationValid()) {
    chart.SetPendingError(kErrorDestination);
    return false;
  }
  const ScreenDC screen;
  if (screen.Get() == nullptr) return false;
  const ChartRect r = chart.GetChartRect();
  const int64_t width = static_cast<int64_t>(r.right) - r.left;
  const int64_t height = static_cast<int64_t>(r.bottom) - r.top;
  if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return false;
  MemoryBitmap image(screen.Get(), static_cast<int>(width), static_cast<int>(height));
  if (!image.IsMade()) return false;
  PatBlt(image.Dc(), 0, 0, static_cast<int>(width), static_cast<int>(height), WHITENESS);
  DrawInto(chart, image.Dc());
  if (!MakeFolderOf(path)) return false;
  const RefHolder<IXImageWriter> writer = FindImageWriter(chart);
  image.Deselect();
  if (!writer) return false;
  const RefHolder<CXError> error = MakeLocalError();
  return writer->SaveBitmap(image.Bitmap(), path, kWriteFile, kNoOptions, error.Get()) != 0;
}

}  // namespace chart
