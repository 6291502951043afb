// A smoothed curve of 10,000 points saved as PNG, each time as a whole
// process: quillrun running a call script against the chart component
// (load, start, make the chart, add the values, draw the smoothed curve
// into a bitmap, write the PNG, stop), against gnuplot's pngcairo terminal
// plotting the same values through its cubic spline smoothing at the same
// size. The two processes are timed side by side in one run
// (interleaved.h).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gnuplot_runner.h"
#include "interleaved.h"
#include "ratio_table.h"

namespace {

constexpr int kPoints = 10000;
constexpr int kRounds = 7;
// The chart component's default bitmap, right and bottom exclusive.
constexpr int kWidth = 639;
constexpr int kHeight = 479;

std::vector<double> MakeValues() {
  std::mt19937 random(20261219);
  std::uniform_real_distribution<double> noise(-3.0, 3.0);
  std::vector<double> values;
  for (int i = 1; i <= kPoints; ++i) {
    values.push_back(50.0 + 30.0 * std::sin(i / 150.0) + 10.0 * std::sin(i / 17.0) + noise(random));
  }
  return values;
}

std::string ChartScript(const std::vector<double>& values) {
  std::string script = "grCreate(\"courbe\", grCurve)\ngrSmoothing(\"courbe\", True)\n";
  char line[96];
  for (double value : values) {
    std::snprintf(line, sizeof line, "grAddData(\"courbe\", 1, %.6f)\n", value);
    script += line;
  }
  script += "grDestinationBMP(\"courbe\", \"curve.png\")\n";
  script += "grDraw(\"courbe\")\n";
  return script;
}

std::string GnuplotScript(const WorkFolder& folder) {
  char header[256];
  std::snprintf(header, sizeof header, "set terminal pngcairo size %d,%d\nset output '%s'\n", kWidth,
                kHeight, folder.Path("gnuplot.png").c_str());
  return header + ("plot '" + folder.Path("values.txt") + "' using 1:2 smooth csplines with lines title 'series 1'\n");
}

void BM_RatioSmoothedCurveProcess(benchmark::State& state) {
  WorkFolder folder("quill-curve");
  if (!folder.IsReady()) {
    state.SkipWithError("cannot make a work folder");
    return;
  }
  const std::vector<double> values = MakeValues();
  std::string data;
  char line[64];
  for (size_t i = 0; i < values.size(); ++i) {
    std::snprintf(line, sizeof line, "%zu %.6f\n", i + 1, values[i]);
    data += line;
  }
  folder.Write("values.txt", data);
  folder.Write("chart.txt", ChartScript(values));
  folder.Write("plot.gp", GnuplotScript(folder));
  folder.Track("curve.png");
  folder.Track("gnuplot.png");
  const std::vector<std::string> chart_run = {QUILL_RUN_PROGRAM, folder.Path("chart.txt"),
                                              QUILL_CHART_COMPONENT};
  const std::vector<std::string> chart_environment = {"QUILL_FILE_ROOT=" + folder.Path("")};
  const std::vector<std::string> gnuplot_run = {"gnuplot", folder.Path("plot.gp")};
  // Both must have written their picture before they are timed.
  RunProcess(chart_run, chart_environment);
  RunProcess(gnuplot_run, {});
  if (!folder.TakeOutput("curve.png")) {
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
    AddRatioRow({"smoothed 10,000-point curve saved as 639x479 PNG, whole process", "quillrun",
                 "gnuplot", "ms", times.component_seconds * 1e3, times.anchor_seconds * 1e3, 1.0 / 3.0});
  }
}

}  // namespace

BENCHMARK(BM_RatioSmoothedCurveProcess)->Iterations(1)->Unit(benchmark::kMillisecond);
