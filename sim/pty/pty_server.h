// SPDX-License-Identifier: MIT
// The virtual reader served on a pseudo-terminal: reply bytes written when
// they are due, console commands read from standard input until it ends,
// a clean stop on SIGINT, SIGTERM and SIGHUP.
#pragma once

#include <string>

#include "sim/paced_line.h"

#include "sim/pty/frame_log.h"
#include "sim/sim_console.h"
#include "sim/virtual_reader.h"

namespace yurn::sim {

struct PtyServer {
  VirtualReader& reader;
  CardSlot& slot;
  FrameLog& log;
  std::string link_path;  // a symlink to the slave, removed at the end
  PacedLine* paced = nullptr;  // with a line's timing; none: bytes cross at once
};

// Opens the pseudo-terminal, prints the slave's path on the first line of
// standard output, and serves until a stop signal. The exit status.
int serve(PtyServer& server);

}  // namespace yurn::sim
