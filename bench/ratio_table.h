// The table that the ratio benchmarks fill and the benchmark binary prints
// at the end of a run: one row per measure, the component's figure beside
// its anchor's (what the same work costs done directly), their ratio and the
// target that ratio must stay within.
//
// The machines the benchmarks run on are shared and noisy, so only ratios
// of figures taken side by side in one run are worth reading; see
// interleaved.h for how the two figures of a row are taken.
#pragma once

#include <cstdio>
#include <string>

struct RatioRow {
  std::string measure;    // what was measured, with its size ("cursor walk, 100k items")
  std::string component;  // who the first figure is ("CXMLDocument")
  std::string anchor;     // who the second figure is ("libxml2 walk")
  std::string unit;       // the unit of both figures ("ns/step", "MB")
  double component_value = 0;
  double anchor_value = 0;
  double target = 0;      // the ratio must be at most this; 0: no target
};

// Adds a row; the ratio is component_value / anchor_value.
void AddRatioRow(const RatioRow& row);

// The rows added so far.
int RatioRowCount();

// Prints the rows as one aligned table (measure, component, anchor, ratio,
// target, met), then how many targets are met.
void PrintRatioTable(FILE* out);
