// A 100-column chart saved as PNG, each time as a whole process: quillrun
// running a call script against the chart component (load, start, make the
// chart, add the values, draw into a bitmap, write the PNG, stop), against
// gnuplot's pngcairo terminal plotting the same values as a histogram at the
// same size. The two processes are timed side by side in one run
// (interleaved.h).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "interleaved.h"
#include "ratio_table.h"

extern char** environ;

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

// The work folder of one run, removed at the end.
class WorkFolder {
 public:
  WorkFolder() {
    char pattern[] = "/tmp/quill-columns-XXXXXX";
    if (mkdtemp(pattern) != nullptr) m_path = pattern;
  }
  ~WorkFolder() {
    for (const std::string& file : m_files) std::remove(Path(file).c_str());
    if (!m_path.empty()) rmdir(m_path.c_str());
  }
  bool IsReady() const { return !m_path.empty(); }
  std::string Path(const std::string& file) const { return m_path + "/" + file; }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(Path(file)) << text;
    Track(file);
  }
  void Track(const std::string& file) { m_files.push_back(file); }
  // Removes the file; answers whether it had been written with some bytes.
  bool TakeOutput(const std::string& file) const {
    struct stat info {};
    const bool written = stat(Path(file).c_str(), &info) == 0 && info.st_size > 0;
    std::remove(Path(file).c_str());
    return written;
  }

 private:
  std::string m_path;
  std::vector<std::string> m_files;
};

// Runs the program to its end with its output thrown away and the extra
// environment entries; answers its exit status, or -1 when it could not
// run.
int RunProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extra_environment) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : extra_environment) envp.push_back(const_cast<char*>(entry.c_str()));
  for (char** entry = environ; *entry != nullptr; ++entry) envp.push_back(*entry);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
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
  WorkFolder folder;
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
