// yurn-sim as a child process serving a pseudo-terminal.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class SimProcess {
 public:
  explicit SimProcess(const std::vector<std::string>& arguments = {});
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // The slave device, empty if the server did not start.
  const std::string& device() const { return device_; }
  // The request frames it logged, one hex line each (without the times and
  // the replies).
  std::vector<std::string> logged_frames() const;

 private:
  pid_t pid_ = -1;
  std::string device_;
  std::string log_path_;
};
