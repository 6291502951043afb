// What the benchmarks that set a chart drawn through quillrun against
// gnuplot drawing the same data share: a work folder for the scripts, data
// and pictures of one run, and a program run to its end as a whole process.
#pragma once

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
