/*
 * Races a chart drawn by quillrun against gnuplot drawing the same data, each as a child process.
 * RunChartRace writes the data and both scripts into a temporary folder, runs each program once to
 * see that it leaves a picture, and only then times them in turns and adds a ratio row. The script
 * builders supply the text that the benchmarks and the race put into those files. The folder
 * object owns what is written or tracked in it and removes it when the race ends, also after a
 * failure.
 */
#include "gnuplot_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "interleaved.h"
#include "ratio_table.h"

extern char** environ;

WorkFolder::WorkFolder(const std::string& name) {
  std::string pattern = "/tmp/" + name + "-XXXXXX";
  // mkdtemp writes the final name over the X's in place, so it needs the writable buffer. On
  // failure m_path stays empty, which is what IsReady tests.
  if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

WorkFolder::~WorkFolder() {
  // The files must go first, as rmdir removes only an empty folder; a file that was never tracked
  // would keep the folder in place.
  for (const std::string& file : m_files) std::remove(Path(file).c_str());
  if (!m_path.empty()) rmdir(m_path.c_str());
}

void WorkFolder::Write(const std::string& file, const std::string& text) {
  // The unnamed stream is closed at the end of this statement, so the text has been handed to the
  // system before a child process opens the file.
  std::ofstream(Path(file)) << text;
  Track(file);
}

bool WorkFolder::TakeOutput(const std::string& file) const {
  struct stat info {};
  const bool written = stat(Path(file).c_str(), &info) == 0 && info.st_size > 0;
  // Removed whatever the answer, so that a picture left by one run cannot pass for the output of a
  // later one.
  std::remove(Path(file).c_str());
  return written;
}

int RunProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& extra_environment) {
  std::vector<char*> argv;
  // The array holds pointers into the caller's strings, which outlive the call because the child
  // is waited for here.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& entry : extra_environment) envp.push_back(const_cast<char*>(entry.c_str()));
  // The inherited entries follow the extra ones, so a lookup that takes the first match finds the
  // extra value when a name occurs twice.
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
  // A child ended by a signal has no exit status and also gives -1.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string AddDataAndDrawScript(const std::string& chart, const std::vector<double>& values,
                                 const std::string& picture) {
  std::string script;
  char line[96];
  for (double value : values) {
    std::snprintf(line, sizeof line, "grAddData(\"%s\", 1, %.6f)\n", chart.c_str(), value);
    script += line;
  }
  return script + DrawScript(chart, picture);
}

std::string SourceAndDrawScript(const std::string& chart, const std::vector<double>& values,
                                const std::string& picture) {
  std::string text;
  char number[32];
  for (double value : values) {
    // Only the first number goes without a separator: 1 and 2.5 become "1.000000;2.500000".
    std::snprintf(number, sizeof number, text.empty() ? "%.6f" : ";%.6f", value);
    text += number;
  }
  return "grSourceSeries(\"" + chart + "\", 1, grProgramming, \"" + text + "\")\n" +
         DrawScript(chart, picture);
}

std::string DrawScript(const std::string& chart, const std::string& picture) {
  // A rooted handheld path: the picture lands at the top of the file root.
  return "grDestinationBMP(\"" + chart + "\", \"\\" + picture + "\")\ngrDraw(\"" + chart + "\")\n";
}

std::string GnuplotTerminal(const WorkFolder& folder) {
  char header[256];
  std::snprintf(header, sizeof header, "set terminal pngcairo size %d,%d\nset output '%s'\n",
                kChartBitmapWidth, kChartBitmapHeight, folder.Path("gnuplot.png").c_str());
  return header;
}

namespace {

// Times the two processes once each has written its picture; false with
// the reason when either wrote none.
bool TimeChartAgainstGnuplot(WorkFolder& folder, const ChartRace& race, InterleavedTimes* times,
                             std::string* failure) {
  // Both pictures are tracked before any run, because the timed rounds write them again after the
  // check has removed them.
  folder.Track(race.picture);
  folder.Track("gnuplot.png");
  const std::vector<std::string> chart_run = {QUILL_RUN_PROGRAM, folder.Path("chart.txt"),
                                              QUILL_CHART_COMPONENT};
  const std::vector<std::string> chart_environment = {"QUILL_FILE_ROOT=" + folder.Path("")};
  const std::vector<std::string> gnuplot_run = {"gnuplot", folder.Path("plot.gp")};
  // Both must have written their picture before they are timed.
  RunProcess(chart_run, chart_environment);
  RunProcess(gnuplot_run, {});
  if (!folder.TakeOutput(race.picture)) {
    *failure = "quillrun wrote no PNG";
    return false;
  }
  if (!folder.TakeOutput("gnuplot.png")) {
    *failure = "gnuplot wrote no PNG (is gnuplot-nox installed?)";
    return false;
  }
  *times = TimeInterleaved(
      race.rounds, [&] { RunProcess(chart_run, chart_environment); },
      [&] { RunProcess(gnuplot_run, {}); });
  return true;
}

}  // namespace

void RunChartRace(benchmark::State& state, const ChartRace& race) {
  WorkFolder folder(race.folder_name);
  if (!folder.IsReady()) {
    state.SkipWithError("cannot make a work folder");
    return;
  }
  folder.Write("values.txt", race.data);
  folder.Write("chart.txt", race.chart_script);
  // The terminal lines come first, since gnuplot must know its terminal and output file before the
  // plot command draws.
  folder.Write("plot.gp", GnuplotTerminal(folder) + race.plot(folder.Path("values.txt")));
  for (auto _ : state) {
    InterleavedTimes times;
    std::string failure;
    if (!TimeChartAgainstGnuplot(folder, race, &times, &failure)) {
      state.SkipWithError(failure.c_str());
      break;
    }
    // The target is a third of gnuplot's time: against 300 ms, quillrun may take up to 100 ms.
    AddRatioRow({race.measure, "quillrun", "gnuplot", "ms", times.component_seconds * 1e3,
                 times.anchor_seconds * 1e3, 1.0 / 3.0});
  }
}
