// A smoothed curve of 10,000 points saved as PNG, each time as a whole
// process: quillrun running a call script against the chart component
// (load, start, make the chart, give it the values in one source text,
// as gnuplot reads them from one file, draw the smoothed curve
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

namespace {

constexpr int kPoints = 10000;
constexpr int kRounds = 7;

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
  return "grCreate(\"courbe\", grCurve)\ngrSmoothing(\"courbe\", True)\n" +
         SourceAndDrawScript("courbe", values, "curve.png");
}

// gnuplot's own cubic spline smoothing, after its terminal.
std::string GnuplotPlot(const std::string& data_path) {
  return "plot '" + data_path + "' using 1:2 smooth csplines with lines title 'series 1'\n";
}

void BM_RatioSmoothedCurveProcess(benchmark::State& state) {
  const std::vector<double> values = MakeValues();
  std::string data;
  char line[64];
  for (size_t i = 0; i < values.size(); ++i) {
    std::snprintf(line, sizeof line, "%zu %.6f\n", i + 1, values[i]);
    data += line;
  }
  RunChartRace(state, {"quill-curve", data, ChartScript(values), "curve.png", GnuplotPlot, kRounds,
                       "smoothed 10,000-point curve saved as 639x479 PNG, whole process"});
}

}  // namespace

BENCHMARK(BM_RatioSmoothedCurveProcess)->Iterations(1)->Unit(benchmark::kMillisecond);
