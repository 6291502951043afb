// DrawTextW: lines broken at CR LF, a lone CR or a lone LF, each aligned in
// the rectangle; vertical centring and bottom alignment apply to a single
// line. The text is drawn upright whatever the font's escapement.
#include "gdi/gdi_objects.h"
#include "platform/core.h"
#include "text_painter.h"

using namespace platform;

namespace {

// Lays out text in a rectangle and either measures or paints it. The text becomes a list of line
// views, from SplitLines or, for a single line, from WithoutBreaks; each is decoded to code points
// and measured for the widest. A measuring call stops there and writes the size into the
// rectangle, while a painting call places each line by its own width and hands it to PaintText.
// The graphics lock is held throughout.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF is one break, so the LF is skipped; "a", LF, LF, "b" still gives an empty line in the
    // middle.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // No empty line after a final break.
  if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
  return lines;
}

// A single line drops its CR and LF characters.
std::u16string WithoutBreaks(std::u16string_view text) {
  std::u16string line;
  for (char16_t c : text)
    if (c != u'\r' && c != u'\n') line.push_back(c);
  return line;
}

}  // namespace

PLATFORM_API int DrawTextW(HDC dc_handle, LPCWSTR text, int count, LPRECT rect, UINT format) {
  std::lock_guard<std::recursive_mutex> lock(GraphicsLock());
  DCObject* dc = FindDC(dc_handle);
  Canvas canvas;
  if (!dc || !CanvasOf(dc, canvas)) return 0;
  if (!rect || (!text && count != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!dc->font || !dc->font->face) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  SizedFont& face = *dc->font->face;
  size_t length = 0;
  // Null text passes the check above only with a count of zero, so this scan has a string to read.
  if (count < 0) {
    while (text[length]) ++length;
  } else {
    length = static_cast<size_t>(count);
  }
  std::u16string_view whole(text ? text : u"", length);
  bool single = (format & DT_SINGLELINE) != 0;
  std::u16string single_line;
  std::vector<std::u16string_view> lines;
  if (single) {
    single_line = WithoutBreaks(whole);
    // The view points into single_line, which therefore must outlive lines and stay unchanged.
    lines.push_back(single_line);
  } else {
    lines = SplitLines(whole);
  }
  std::vector<std::u32string> codes;
  int64_t widest = 0;
  for (std::u16string_view line : lines) {
    codes.push_back(CodePoints(line.data(), line.size()));
    widest = std::max(widest, TextWidth(face, codes.back()));
  }
  int64_t line_height = face.CellHeight();
  int64_t height = line_height * static_cast<int64_t>(lines.size());
  auto saturated = [](int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
  // Left and top stay as given; only right and bottom are replaced, and nothing is painted.
  if (format & DT_CALCRECT) {
    rect->right = saturated(int64_t{rect->left} + widest);
    rect->bottom = saturated(int64_t{rect->top} + height);
    return saturated(height);
  }
  int64_t top = rect->top;
  // For top 10, bottom 50 and a line height of 20 the line starts at (60 - 20) / 2 = 20. A line
  // taller than the rectangle starts above it.
  if (single && (format & DT_VCENTER)) top = (int64_t{rect->top} + rect->bottom - line_height) / 2;
  else if (single && (format & DT_BOTTOM)) top = int64_t{rect->bottom} - line_height;
  if (!(format & DT_NOCLIP)) canvas.Restrict({rect->left, rect->top, rect->right, rect->bottom});
  TextStyle style = StyleOf(*dc);
  // x and y are worked out here as the top left corner of each line, so the DC's own alignment
  // must not shift them again.
  style.align = TA_LEFT | TA_TOP;
  style.escapement = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    int64_t w = TextWidth(face, codes[i]);
    int64_t x = rect->left;
    if (format & DT_CENTER) x = (int64_t{rect->left} + rect->right - w) / 2;
    else if (format & DT_RIGHT) x = int64_t{rect->right} - w;
    PaintText(canvas, face, style, x, top + static_cast<int64_t>(i) * line_height, codes[i], nullptr);
  }
  // Measured from the rectangle's top to the text's bottom: in the example above, 20 + 20 - 10 =
  // 30.
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return saturated(top + height - rect->top);
  return saturated(height);
}
