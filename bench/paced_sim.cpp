// SPDX-License-Identifier: MIT
#include "bench/paced_sim.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace yurn::bench {

Traffic logged_traffic(const std::string& log_path) {
  Traffic traffic;
  std::ifstream log(log_path);
  for (std::string line; std::getline(log, line);) {
    std::istringstream words(line);
    std::string stamp, direction, byte;
    words >> stamp >> direction;
    if (direction == ">") ++traffic.exchanges;
    while (words >> byte) ++traffic.bytes;
  }
  return traffic;
}

PacedSim::PacedSim(const std::string& program, uint32_t answer_us, const char* card, const std::string& log_path) {
  int out[2];
  if (pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", 0, 0);
  const std::string answer = std::to_string(answer_us);
  std::vector<std::string> words = {program, "--pace", "--answer-time", answer, "--card", card, "--log", log_path};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  if (posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  output_ = fdopen(out[0], "r");
  char line[256];
  if (pid_ > 0 && output_ != nullptr && std::fgets(line, sizeof line, output_) != nullptr) {
    device_ = line;
    while (!device_.empty() && device_.back() == '\n') device_.pop_back();
  }
}

PacedSim::~PacedSim() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (output_ != nullptr) std::fclose(output_);
}

}  // namespace yurn::bench
