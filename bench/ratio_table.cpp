/*
 * Collects the rows that the ratio benchmarks add and prints them as one aligned text table with a
 * count of the targets met. The rows sit in one list for the whole process, and the public
 * functions take gRowsLock before they touch it.
 */
#include "ratio_table.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex gRowsLock;
// A local static is built on first use, so the list is ready whenever the first row comes. Callers
// must hold gRowsLock.
std::vector<RatioRow>& Rows() {
  static std::vector<RatioRow> rows;
  return rows;
}

// Keeps about three significant digits: 123.4 shows as 123, 12.34 as 12.3 and 1.234 as 1.23.
std::string Figure(double value, const std::string& unit) {
  char text[64];
  if (value >= 100)
    std::snprintf(text, sizeof text, "%.0f %s", value, unit.c_str());
  else if (value >= 10)
    std::snprintf(text, sizeof text, "%.1f %s", value, unit.c_str());
  else
    std::snprintf(text, sizeof text, "%.2f %s", value, unit.c_str());
  return text;
}

// Without a positive anchor value there is nothing to divide by, and the ratio is given as 0.
double RatioOf(const RatioRow& row) {
  return row.anchor_value > 0 ? row.component_value / row.anchor_value : 0;
}

}  // namespace

void AddRatioRow(const RatioRow& row) {
  std::lock_guard<std::mutex> guard(gRowsLock);
  Rows().push_back(row);
}

int RatioRowCount() {
  std::lock_guard<std::mutex> guard(gRowsLock);
  return static_cast<int>(Rows().size());
}

void PrintRatioTable(FILE* out) {
  std::lock_guard<std::mutex> guard(gRowsLock);
  struct Cells {
    std::string measure, component, anchor, ratio, target, met;
  };
  std::vector<Cells> lines;
  lines.push_back({"measure", "component", "anchor", "ratio", "target", "met"});
  int with_target = 0, met = 0;
  for (const RatioRow& row : Rows()) {
    double ratio = RatioOf(row);
    char ratio_text[32], target_text[32];
    std::snprintf(ratio_text, sizeof ratio_text, "%.2fx", ratio);
    std::string verdict = "-";
    // A row with no positive target shows "-" and stays out of the final count.
    if (row.target > 0) {
      std::snprintf(target_text, sizeof target_text, "<= %.2fx", row.target);
      ++with_target;
      bool ok = row.anchor_value > 0 && ratio <= row.target;
      met += ok ? 1 : 0;
      verdict = ok ? "yes" : "NO";
    } else {
      std::snprintf(target_text, sizeof target_text, "-");
    }
    lines.push_back({row.measure, row.component + " " + Figure(row.component_value, row.unit),
                     row.anchor + " " + Figure(row.anchor_value, row.unit), ratio_text,
                     target_text, verdict});
  }
  // The heading is among the lines, so a column is never narrower than its title.
  size_t w[6] = {};
  for (const Cells& c : lines) {
    w[0] = std::max(w[0], c.measure.size());
    w[1] = std::max(w[1], c.component.size());
    w[2] = std::max(w[2], c.anchor.size());
    w[3] = std::max(w[3], c.ratio.size());
    w[4] = std::max(w[4], c.target.size());
    w[5] = std::max(w[5], c.met.size());
  }
  auto print = [&](const Cells& c) {
    std::fprintf(out, "%-*s | %-*s | %-*s | %*s | %-*s | %s\n", int(w[0]), c.measure.c_str(),
                 int(w[1]), c.component.c_str(), int(w[2]), c.anchor.c_str(), int(w[3]),
                 c.ratio.c_str(), int(w[4]), c.target.c_str(), c.met.c_str());
  };
  print(lines[0]);
  std::fprintf(out, "%s\n",
               std::string(w[0] + w[1] + w[2] + w[3] + w[4] + w[5] + 15, '-').c_str());
  for (size_t i = 1; i < lines.size(); ++i) print(lines[i]);
  std::fprintf(out, "%d of %d targets met\n", met, with_target);
}
