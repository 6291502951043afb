/*
 * Supplies an image module whose writers save bitmaps to PNG or BMP files. NewImageModule hands
 * out a module, the module hands out writers, and a writer's SaveBitmap goes through
 * SaveBitmapFile, which picks the format from the path and encodes with EncodeBitmap. Modules and
 * writers start with one reference for the caller and share one live count, which rises in their
 * constructors and falls when the last reference is dropped.
 */
#include "host/image_module.h"

#include <atomic>
#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "png_encoding.h"

namespace host {
namespace {

std::atomic<int> gLiveImageObjects{0};

constexpr int32_t kWriteFile = 1;

bool ReadSize(HBITMAP bitmap, int& width, int& height) {
  BITMAP info{};
  // GetObjectW returns the number of bytes it stored, so anything but a full BITMAP counts as
  // failure.
  if (GetObjectW(bitmap, sizeof info, &info) != static_cast<int>(sizeof info)) return false;
  width = info.bmWidth;
  height = info.bmHeight;
  return width >= 1 && height >= 1;
}

bool ReadPixels(HBITMAP bitmap, int width, int height, std::vector<COLORREF>& pixels) {
  pixels.resize(static_cast<size_t>(width) * height);
  return PlatformGetBitmapRows(bitmap, 0, height, pixels.data(), pixels.size()) != FALSE;
}

// Writes the lowest byte first, as BMP fields need: 0x1234 in two bytes becomes 34 12.
void PutWord(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// 14-byte file header, 40-byte information header, then B, G, R rows from
// the bottom up, each padded to four bytes.
void EncodeBMP(int width, int height, const std::vector<COLORREF>& pixels, std::vector<uint8_t>& out) {
  // Rounds the row up to a multiple of four: width 3 has 9 bytes and takes 12, width 4 has exactly
  // 12. A 2 by 2 picture has a stride of 8, 16 bytes of pixels and a file size of 70.
  uint32_t stride = (3u * width + 3u) & ~3u;
  uint32_t image_size = stride * height;
  out.clear();
  out.reserve(54 + image_size);
  out.push_back('B');
  out.push_back('M');
  PutWord(out, 54 + image_size, 4);
  PutWord(out, 0, 4);
  PutWord(out, 54, 4);
  PutWord(out, 40, 4);
  PutWord(out, width, 4);
  // A positive height declares bottom-up rows, which is why the loop below starts at the last row.
  PutWord(out, height, 4);
  PutWord(out, 1, 2);
  PutWord(out, 24, 2);
  PutWord(out, 0, 4);
  PutWord(out, image_size, 4);
  PutWord(out, kPixelsPerMetre, 4);
  PutWord(out, kPixelsPerMetre, 4);
  PutWord(out, 0, 4);
  PutWord(out, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    const COLORREF* row = &pixels[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) {
      out.push_back(GetBValue(row[x]));
      out.push_back(GetGValue(row[x]));
      out.push_back(GetRValue(row[x]));
    }
    for (uint32_t pad = 3u * width; pad < stride; ++pad) out.push_back(0);
  }
}

bool EndsWithPNG(const std::u16string& path) {
  // Without this check the subtraction below would wrap around for a short path and substr would
  // throw.
  if (path.size() < 4) return false;
  std::u16string end = path.substr(path.size() - 4);
  for (char16_t& c : end)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return end == u".png";
}

// Drops one of an object's references; the last one deletes it.
template <class Object>
int32_t DropReference(Object* object, int32_t& references) {
  // The count is a member of the object, so it is copied out before the delete and only the copy
  // is returned.
  int32_t left = --references;
  if (left == 0) {
    --gLiveImageObjects;
    delete object;
  }
  return left;
}

class HostImageWriter final : public IXImageWriter {
 public:
  explicit HostImageWriter(bool failing) : m_failing(failing) { ++gLiveImageObjects; }
  int32_t AddRef() override { return ++m_references; }
  int32_t Release() override { return DropReference(this, m_references); }
  int32_t SaveBitmap(HBITMAP bitmap, const WCHAR* path, int32_t mode, int32_t options, CXError* error) override {
    // A failing writer refuses here, before any file is touched; so do an empty path and every
    // mode other than kWriteFile.
    if (m_failing || !path || !*path || mode != kWriteFile) return 0;
    return SaveBitmapFile(bitmap, path) ? 1 : 0;
  }

 private:
  bool m_failing;
  int32_t m_references = 1;
};

class HostImageModule final : public IXImageModule {
 public:
  explicit HostImageModule(bool failing) : m_failing(failing) { ++gLiveImageObjects; }
  int32_t Release() override { return DropReference(this, m_references); }
  // The writer copies the failing flag and keeps no link to the module, so it can outlive it.
  IXImageWriter* GetImageWriter() override { return new HostImageWriter(m_failing); }

 private:
  bool m_failing;
  int32_t m_references = 1;
};

}  // namespace

IXImageModule* NewImageModule(ImageModuleMode mode) {
  if (mode == ImageModuleMode::kAbsent) return nullptr;
  return new HostImageModule(mode == ImageModuleMode::kFailing);
}

int LiveImageObjects() { return gLiveImageObjects.load(); }

bool EncodeBitmap(HBITMAP bitmap, bool png, std::vector<uint8_t>& bytes) {
  int width = 0, height = 0;
  if (!ReadSize(bitmap, width, height)) return false;
  if (png) return EncodePNG(bitmap, width, height, bytes);
  std::vector<COLORREF> pixels;
  if (!ReadPixels(bitmap, width, height, pixels)) return false;
  EncodeBMP(width, height, pixels, bytes);
  return true;
}

bool SaveBitmapFile(HBITMAP bitmap, const std::u16string& path) {
  std::vector<uint8_t> bytes;
  // Encoding comes before the file is opened: CREATE_ALWAYS empties an existing file, and a bitmap
  // that cannot be read must not cost the old picture.
  if (!EncodeBitmap(bitmap, EndsWithPNG(path), bytes)) return false;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  size_t done = 0;
  while (written && done < bytes.size()) {
    // WriteFile takes a 32-bit count, so large data goes out in pieces of at most 2^30 bytes.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD wrote = 0;
    written = WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
    done += wrote;
  }
  // CloseHandle stands first so that it runs even after a failed write. The delete must follow it,
  // as the file was opened without sharing.
  written = CloseHandle(file) && written;
  if (!written) DeleteFileW(path.c_str());  // no half-written picture is left behind
  return written;
}

}  // namespace host
