#include "sim_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

SimProcess::SimProcess(const std::vector<std::string>& arguments) {
  char log_template[] = "/tmp/yurn-sim-log-XXXXXX";
  const int log_fd = mkstemp(log_template);
  if (log_fd >= 0) close(log_fd);
  log_path_ = log_template;

  int out[2];
  if (pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    // No console: a test's terminal is not the reader's standard input.
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<std::string> args = {YURN_SIM_PATH, "--log", log_path_};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  FILE* in = fdopen(out[0], "r");
  char line[256];
  if (in != nullptr && std::fgets(line, sizeof line, in) != nullptr) {
    device_ = line;
    while (!device_.empty() && (device_.back() == '\n' || device_.back() == '\r')) device_.pop_back();
  }
  if (in != nullptr) std::fclose(in);
}

SimProcess::~SimProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::remove(log_path_.c_str());
}

std::vector<std::string> SimProcess::logged_frames() const {
  std::vector<std::string> frames;
  std::ifstream in(log_path_);
  // Lines are "HH:MM:SS.mmm > frame" for requests, "... < frame" for replies.
  const std::string request_mark = " > ";
  for (std::string line; std::getline(in, line);) {
    const size_t mark = line.find(request_mark);
    if (mark != std::string::npos) frames.push_back(line.substr(mark + request_mark.size()));
  }
  return frames;
}
