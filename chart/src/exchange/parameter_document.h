// The chart's parameters as an XML text, read and written through the XML
// component's document object that the host serves as "XMLDoc".
//
// The document's root "Kalder_Graphe" holds one element per parameter: the
// type, the title and its position, the legend position, spacing, depth,
// gradient, axis directions, grid lines, the four fonts (an element of 13
// members each), their colours and the smoothing flag. Everything else of a
// parameter block is not carried.
#pragma once

#include <cstdint>

#include "framework/string.h"
#include "platform/types.h"

class CXChart;
class IXHost;

namespace chart {

// The applied block of the last drawing as a document text in *text (empty
// on failure). False without a document object (error then 60015), or when
// the document could not be built.
bool SaveChartParameters(CXChart& chart, IXHost* host, CXString& text, uint32_t& error);

// Writes the parameters the text names into the requested block, through
// the setters (a refused value leaves 60003 pending in the chart); elements
// may come in any order and missing ones change nothing. False without a
// document object (error then 60015) or for a text that does not parse or
// has no root.
bool LoadChartParameters(CXChart& chart, IXHost* host, const WCHAR* text, uint32_t& error);

}  // namespace chart
