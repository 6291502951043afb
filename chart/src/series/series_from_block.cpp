/*
 * Decodes the block front to back with a moving cursor, then hands the decoded fields to the
 * series' Create function as a SourceDescription. The block holds no field offsets, so the reads
 * must keep their order. A refused text ends the work before any series exists.
 */
#include "series/series_from_block.h"

#include "chart/chart_errors.h"
#include "framework/wide_string.h"
#include "series/numeric_series.h"
#include "series/text_series.h"

namespace {

class BlockReader {
 public:
  explicit BlockReader(const void* block) : m_bytes(static_cast<const unsigned char*>(block)) {}

  // Assembles the word byte by byte, so neither the block's alignment nor the machine's byte order
  // matters. Each byte is widened before the shift, because 0x80 or more shifted by 24 does not
  // fit a signed int.
  uint32_t Word() {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= uint32_t{m_bytes[m_offset + i]} << (8 * i);
    m_offset += 4;
    return word;
  }
  // A length word and its text, up to its first zero unit; false for a
  // length that is odd or beyond the bound.
  bool Text(CXWString* text, bool* present) {
    const uint32_t length = Word();
    if (length % 2 != 0 || length > chart::kMaxSerializedText) return false;
    *present = length != 0;
    text->Empty();
    for (uint32_t i = 0; i < length / 2; ++i) {
      const auto unit =
          static_cast<WCHAR>(m_bytes[m_offset + 2 * i] | (m_bytes[m_offset + 2 * i + 1] << 8));
      if (unit == 0) break;
      text->AppendChar(unit);
    }
    // Steps over the whole stated length even when a zero unit ended the text early, so the next
    // read starts at its own word. "AB" with its terminator has length 6: two units are appended,
    // the third stops the loop, and the offset moves by 6.
    m_offset += length;
    return true;
  }

 private:
  const unsigned char* m_bytes;
  uint32_t m_offset = 0;
};

}  // namespace

namespace chart {

ISeriesHandle* SeriesFromBlock(const void* block, CXChart* chart, bool text_series) {
  if (block == nullptr) return nullptr;
  BlockReader reader(block);
  const uint32_t trailer = reader.Word();
  const uint32_t kind = reader.Word();
  CXWString label;
  CXWString texts[3];
  bool present[3] = {};
  bool label_present = false;
  if (!reader.Text(&label, &label_present)) return nullptr;
  // Colour and thickness are read for a text series too, although only the numeric one uses them,
  // to keep the cursor in step.
  const auto colour = static_cast<COLORREF>(reader.Word());
  const auto thickness = static_cast<int32_t>(reader.Word());
  for (int i = 0; i < 3; ++i) {
    if (!reader.Text(&texts[i], &present[i])) return nullptr;
  }
  const uint32_t auto_refresh = trailer != 0 ? reader.Word() : 0;
  // A zero length becomes a null text, while a lone terminator (length 2) becomes an empty one.
  // The pointers refer to the local strings, so the description must not outlive this call.
  const SourceDescription description{static_cast<int32_t>(kind),
                                      chart,
                                      present[0] ? texts[0].GetText() : nullptr,
                                      present[1] ? texts[1].GetText() : nullptr,
                                      present[2] ? texts[2].GetText() : nullptr,
                                      1};
  uint32_t error = chart::kErrorNone;
  CXSeries* series = nullptr;
  if (text_series) {
    series = CXTextSeries::Create(&description, &error);
  } else {
    series = CXNumericSeries::Create(colour, thickness, &description, &error);
  }
  if (series == nullptr) return nullptr;
  ISeriesHandle* handle = series;
  handle->AddRef();
  handle->SetLabel(label.GetText());
  if (trailer != 0) handle->SetAutoRefresh(static_cast<int32_t>(auto_refresh));
  return handle;
}

}  // namespace chart
