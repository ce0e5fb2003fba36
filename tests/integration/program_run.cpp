// SPDX-License-Identifier: MIT
#include "program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Runs a command line through the shell with its three standard streams redirected to scratch
// files, then reads both outputs back. The files share one directory per process, made on first
// use and removed at exit. If mkdtemp fails, /tmp itself serves and is left in place.
struct ScratchDirectory {
  std::string path;
  ScratchDirectory() {
    char name[] = "/tmp/yurn-program-XXXXXX";
    path = mkdtemp(name) != nullptr ? name : "/tmp";
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (path != "/tmp") std::filesystem::remove_all(path, ignored);
  }
};

const std::string& scratch() {
  static const ScratchDirectory directory;
  return directory.path;
}

int counter = 0;

}  // namespace

std::string scratch_path(const std::string& name) {
  // The counter keeps equal names apart: the first run takes 1-in, 2-out and 3-err after the pid,
  // the next starts at 4-in.
  return scratch() + "/" + std::to_string(getpid()) + "-" + std::to_string(++counter) + "-" + name;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ProgramRun run_program(const std::string& program, const std::string& arguments, const std::string& input,
                       const std::string& environment) {
  const std::string in_path = scratch_path("in");
  const std::string out_path = scratch_path("out");
  const std::string err_path = scratch_path("err");
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // shell opens it.
  std::ofstream(in_path, std::ios::binary) << input;
  const std::string command = environment + " " + program + " " + arguments + " <" + in_path + " >" + out_path +
                              " 2>" + err_path;
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = file_text(out_path);
  run.err = file_text(err_path);
  for (const auto& path : {in_path, out_path, err_path}) std::remove(path.c_str());
  return run;
}
