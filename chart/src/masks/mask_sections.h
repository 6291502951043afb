// Reading numeric mask texts: sections separated by ";" (positive, negative,
// zero), bracketed parts, percent signs and parentheses.
#pragma once

#include "framework/wide_string.h"

namespace chart {

// True when the mask has section n (0, 1 or 2).
bool HasMaskSection(const CXWString& mask, int n);
// Section n as written, empty when the mask has none.
CXWString MaskSection(const CXWString& mask, int n);
// The section without its parts between "[" and "]".
CXWString WithoutBracketedParts(const CXWString& section);
// A "%" that is neither escaped by a backslash nor doubled.
bool HoldsPercentSign(const WCHAR* text);
// "(" then ")" with a digit position ("0" or "9") between them.
bool UsesParentheses(const CXWString& section);
// The value texts that select the zero section: "", "0" and "0.".
bool IsZeroValueText(const WCHAR* value);
// An optional "-", digits and at most one point with digits around it, or
// the empty text.
bool IsPlainDecimalText(const WCHAR* value);

}  // namespace chart
