// What the benchmarks that set a chart drawn through quillrun against
// gnuplot drawing the same data share: a work folder for the scripts, data
// and pictures of one run, and a program run to its end as a whole process.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

// A new folder under /tmp named after the benchmark; the files written or
// tracked in it and the folder go at the end.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& name);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  bool IsReady() const { return !m_path.empty(); }
  std::string Path(const std::string& file) const { return m_path + "/" + file; }
  void Write(const std::string& file, const std::string& text);
  void Track(const std::string& file) { m_files.push_back(file); }
  // Removes the file; answers whether it had been written with some bytes.
  bool TakeOutput(const std::string& file) const;

 private:
  std::string m_path;
  std::vector<std::string> m_files;
};

// Runs the program (searched in PATH) to its end with its output thrown
// away and the extra environment entries ("NAME=value"); answers its exit
// status, or -1 when it could not run.
int RunProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extra_environment);

// Call script lines: each value added to series 1 of the chart, then the
// chart drawn into a bitmap saved as picture at the top of the file root.
std::string AddDataAndDrawScript(const std::string& chart, const std::vector<double>& values,
                                 const std::string& picture);
// The same with the values given in one call: series 1 takes them from a
// programming source, one text of numbers separated by ";".
std::string SourceAndDrawScript(const std::string& chart, const std::vector<double>& values,
                                const std::string& picture);
// The lines that draw the chart into a bitmap saved as picture at the top
// of the file root.
std::string DrawScript(const std::string& chart, const std::string& picture);
// The chart component draws a bitmap destination into its default chart
// rectangle, right and bottom exclusive; gnuplot is asked for the same.
constexpr int kChartBitmapWidth = 639;
constexpr int kChartBitmapHeight = 479;
// gnuplot's first lines: the pngcairo terminal of the chart's bitmap size
// writing the folder's "gnuplot.png".
std::string GnuplotTerminal(const WorkFolder& folder);

// One chart benchmark: quillrun running the chart script against the chart
// component (the work folder as the file root) against gnuplot running the
// pngcairo terminal and then the plot lines over the data, both whole
// processes interleaved over rounds, once each has written its picture.
struct ChartRace {
  std::string folder_name;
  std::string data;          // gnuplot's "values.txt"
  std::string chart_script;  // draws into picture
  std::string picture;
  // gnuplot's lines after the terminal, given the data file's path.
  std::function<std::string(const std::string& data_path)> plot;
  int rounds;
  std::string measure;  // the ratio row's measure
};
// Adds the ratio row (target: a third of gnuplot's time), or skips with the
// reason when a folder or a picture is missing.
void RunChartRace(benchmark::State& state, const ChartRace& race);
