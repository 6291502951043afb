#include "gnuplot_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

extern char** environ;

WorkFolder::WorkFolder(const std::string& name) {
  std::string pattern = "/tmp/" + name + "-XXXXXX";
  if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

WorkFolder::~WorkFolder() {
  for (const std::string& file : m_files) std::remove(Path(file).c_str());
  if (!m_path.empty()) rmdir(m_path.c_str());
}

void WorkFolder::Write(const std::string& file, const std::string& text) {
  std::ofstream(Path(file)) << text;
  Track(file);
}

bool WorkFolder::TakeOutput(const std::string& file) const {
  struct stat info {};
  const bool written = stat(Path(file).c_str(), &info) == 0 && info.st_size > 0;
  std::remove(Path(file).c_str());
  return written;
}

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
