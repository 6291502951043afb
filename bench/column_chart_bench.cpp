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
#include "interleaved.h"
#include "ratio_table.h"

namespace {

constexpr int kColumns = 100;
constexpr int kRounds = 15;
// The chart component draws a bitmap destination into its default chart
// rectangle, right and bottom exclusive; gnuplot is asked for the same.
constexpr int kWidth = 639;
constexpr int kHeight = 479;

std::vector<double> MakeValues() {
  std::vector<double> values;
  for (int i = 0; i < kColumns; ++i) values.push_back(50.0 + 40.0 * std::sin(i / 7.0) + (i % 5) * 3.0);
  return values;
}

std::string ChartScript(const std::vector<double>& values) {
  std::string script = "grCreate(\"bench\", grColumn)\n";
  script += "grTitle(\"bench\", \"100 columns\", grAtTop)\n";
  char line[96];
  for (double value : values) {
    std::snprintf(line, sizeof line, "grAddData(\"bench\", 1, %.6f)\n", value);
    script += line;
  }
  script += "grDestinationBMP(\"bench\", \"chart.png\")\n";
  script += "grDraw(\"bench\")\n";
  return script;
}

std::string GnuplotScript(const WorkFolder& folder) {
  char header[256];
  std::snprintf(header, sizeof header, "set terminal pngcairo size %d,%d\nset output '%s'\n", kWidth,
                kHeight, folder.Path("gnuplot.png").c_str());
  std::string script = header;
  script += "set title '100 columns'\n";
  script += "set style data histograms\nset style fill solid border -1\nset yrange [0:*]\n";
  script += "plot '" + folder.Path("values.txt") + "' using 1 title 'series 1'\n";
  return script;
}

void BM_RatioColumnChartProcess(benchmark::State& state) {
  WorkFolder folder("quill-columns");
  if (!folder.IsReady()) {
    state.SkipWithError("cannot make a work folder");
    return;
  }
  const std::vector<double> values = MakeValues();
  std::string data;
  for (double value : values) data += std::to_string(value) + "\n";
  folder.Write("values.txt", data);
  folder.Write("chart.txt", ChartScript(values));
  folder.Write("plot.gp", GnuplotScript(folder));
  folder.Track("chart.png");
  folder.Track("gnuplot.png");
  const std::vector<std::string> chart_run = {QUILL_RUN_PROGRAM, folder.Path("chart.txt"),
                                              QUILL_CHART_COMPONENT};
  const std::vector<std::string> chart_environment = {"QUILL_FILE_ROOT=" + folder.Path("")};
  const std::vector<std::string> gnuplot_run = {"gnuplot", folder.Path("plot.gp")};
  // Both must have written their picture before they are timed.
  RunProcess(chart_run, chart_environment);
  RunProcess(gnuplot_run, {});
  if (!folder.TakeOutput("chart.png")) {
    state.SkipWithError("quillrun wrote no PNG");
    return;
  }
  if (!folder.TakeOutput("gnuplot.png")) {
    state.SkipWithError("gnuplot wrote no PNG (is gnuplot-nox installed?)");
    return;
  }
  for (auto _ : state) {
    InterleavedTimes times = TimeInterleaved(
        kRounds, [&] { RunProcess(chart_run, chart_environment); },
        [&] { RunProcess(gnuplot_run, {}); });
    AddRatioRow({"100-column chart saved as 639x479 PNG, whole process", "quillrun", "gnuplot", "ms",
                 times.component_seconds * 1e3, times.anchor_seconds * 1e3, 1.0 / 3.0});
  }
}

}  // namespace

BENCHMARK(BM_RatioColumnChartProcess)->Iterations(1)->Unit(benchmark::kMillisecond);
