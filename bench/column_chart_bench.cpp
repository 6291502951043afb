// A 100-column chart saved as PNG, each time as a whole process: quillrun
// running a call script against the chart component (load, start, make the
// chart, add the values, draw into a bitmap, write the PNG, stop), against
// gnuplot's pngcairo terminal plotting the same values as a histogram at the
// same size. The two processes are timed side by side in one run
// (interleaved.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gnuplot_runner.h"

namespace {

constexpr int kColumns = 100;
constexpr int kRounds = 15;

std::vector<double> MakeValues() {
  std::vector<double> values;
  for (int i = 0; i < kColumns; ++i) values.push_back(50.0 + 40.0 * std::sin(i / 7.0) + (i % 5) * 3.0);
  return values;
}

std::string ChartScript(const std::vector<double>& values) {
  std::string script = "grCreate(\"bench\", grColumn)\n";
  script += "grTitle(\"bench\", \"100 columns\", grAtTop)\n";
  return script + AddDataAndDrawScript("bench", values, "chart.png");
}

// The histogram lines after gnuplot's terminal.
std::string GnuplotPlot(const std::string& data_path) {
  std::string script = "set title '100 columns'\n";
  script += "set style data histograms\nset style fill solid border -1\nset yrange [0:*]\n";
  script += "plot '" + data_path + "' using 1 title 'series 1'\n";
  return script;
}

void BM_RatioColumnChartProcess(benchmark::State& state) {
  const std::vector<double> values = MakeValues();
  std::string data;
  for (double value : values) data += std::to_string(value) + "\n";
  RunChartRace(state, {"quill-columns", data, ChartScript(values), "chart.png", GnuplotPlot, kRounds,
                       "100-column chart saved as 639x479 PNG, whole process"});
}

}  // namespace

BENCHMARK(BM_RatioColumnChartProcess)->Iterations(1)->Unit(benchmark::kMillisecond);
