#include "series/programming_source.h"

#include <algorithm>
#include <cstddef>

#include "framework/ref_counted.h"
#include "series/series.h"

CXProgrammingSource::CXProgrammingSource(CXSeries* series) : CXSeriesSource(series, 0) {}

void CXProgrammingSource::DeletingDestructor(unsigned flags) { DestroyInstance(this, flags); }

const WCHAR* CXProgrammingSource::GetText1() { return m_values.GetText(); }

void CXProgrammingSource::SetTexts(const WCHAR* text1, const WCHAR*, const WCHAR*) {
  m_values.Assign(text1);
}

int32_t CXProgrammingSource::GetKind() { return kSourceProgramming; }

namespace {

// Appends the text [start, end) to the series. A number's text fits on the
// stack; only a longer piece is copied to the heap.
void AppendPiece(CXSeries& series, const WCHAR* start, const WCHAR* end) {
  constexpr ptrdiff_t kShortPiece = 63;
  const ptrdiff_t length = end - start;
  if (length <= kShortPiece) {
    WCHAR piece[kShortPiece + 1];
    std::copy(start, end, piece);
    piece[length] = 0;
    series.AppendText(piece);
    return;
  }
  const CXWString piece(start, static_cast<int>(length));
  series.AppendText(piece.GetText());
}

}  // namespace

int32_t CXProgrammingSource::Fill(CXChart* chart, int32_t) {
  if (m_values.IsEmpty()) return 1;
  if (!BeginFill(chart)) return 0;
  const WCHAR* text = m_values.GetText();
  int separators = 0;
  for (const WCHAR* p = text; *p != 0; ++p) {
    if (*p == u';') ++separators;
  }
  CXSeries* series = GetSeries();
  series->Reserve(separators);
  // Pieces are cut from a copy: the series may be the one whose source
  // text this is, and appending never reads the source again.
  const CXWString copy(m_values);
  const WCHAR* start = copy.GetText();
  while (*start != 0) {
    const WCHAR* end = start;
    while (*end != 0 && *end != u';') ++end;
    if (end > start) AppendPiece(*series, start, end);
    start = (*end == u';') ? end + 1 : end;
  }
  return 1;
}

int32_t CXProgrammingSource::TakeDescription(const SourceDescription* description, uint32_t*) {
  if (description == nullptr) return 0;
  m_values.Assign(description->text1);
  return 1;
}
