// yurn-sim: the virtual reader on a pseudo-terminal. Prints the slave
// device's path on the first line of its output, then serves requests
// until it is stopped. Applications open that path like a serial port.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sim/sim_options.h"
#include "sim/virtual_reader.h"

namespace {

using yurn::sim::VirtualReader;

uint32_t now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u);
}

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--card NAME] [--version TEXT] [--fault KIND[:after[:value[:times]]]]... [--log FILE] "
               "[--link PATH]\n  fault kinds: %s\n",
               program, yurn::sim::fault_kinds_help().c_str());
  return 2;
}

void log_requests(VirtualReader& reader, FILE* log, size_t& logged) {
  if (log == nullptr) return;
  const auto& requests = reader.requests();
  for (; logged < requests.size(); ++logged) {
    for (size_t i = 0; i < requests[logged].size(); ++i) {
      std::fprintf(log, i == 0 ? "%02X" : " %02X", requests[logged][i]);
    }
    std::fputc('\n', log);
  }
  std::fflush(log);
}

}  // namespace

int main(int argc, char** argv) {
  VirtualReader reader;
  FILE* log = nullptr;
  std::string link_path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--card" && has_value) {
      if (!yurn::sim::insert_named_card(reader, argv[++i])) {
        std::fprintf(stderr, "yurn-sim: no card model named %s\n", argv[i]);
        return 2;
      }
    } else if (arg == "--version" && has_value) {
      reader.version = argv[++i];
    } else if (arg == "--fault" && has_value) {
      yurn::sim::Fault fault;
      if (!yurn::sim::parse_fault(argv[++i], fault)) return usage(argv[0]);
      reader.inject(fault);
    } else if (arg == "--log" && has_value) {
      log = std::fopen(argv[++i], "w");
      if (log == nullptr) {
        std::perror("yurn-sim: --log");
        return 1;
      }
    } else if (arg == "--link" && has_value) {
      link_path = argv[++i];
    } else {
      return usage(argv[0]);
    }
  }

  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("yurn-sim: pseudo-terminal");
    return 1;
  }
  const char* slave_name = ptsname(master);
  // Holding the slave open keeps the master readable while no application
  // has the port open, and lets the line start out raw.
  const int slave = open(slave_name, O_RDWR | O_NOCTTY);
  if (slave < 0) {
    std::perror("yurn-sim: slave");
    return 1;
  }
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  if (!link_path.empty()) {
    unlink(link_path.c_str());
    if (symlink(slave_name, link_path.c_str()) != 0) {
      std::perror("yurn-sim: --link");
      return 1;
    }
  }
  std::printf("%s\n", slave_name);
  std::fflush(stdout);

  size_t logged = 0;
  std::vector<uint8_t> buffer(4096);
  for (;;) {
    auto& outgoing = reader.outgoing();
    const uint32_t now = now_ms();
    std::vector<uint8_t> due;
    while (!outgoing.empty() && static_cast<int32_t>(outgoing.front().ready_at - now) <= 0) {
      due.push_back(outgoing.front().value);
      outgoing.pop_front();
    }
    for (size_t sent = 0; sent < due.size();) {
      const ssize_t n = write(master, due.data() + sent, due.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    int timeout = 1000;
    if (!outgoing.empty()) {
      const int32_t wait = static_cast<int32_t>(outgoing.front().ready_at - now_ms());
      timeout = wait < 0 ? 0 : wait;
    }
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, timeout) > 0 && (p.revents & POLLIN) != 0) {
      const ssize_t n = read(master, buffer.data(), buffer.size());
      if (n > 0) {
        reader.host_write({buffer.data(), static_cast<size_t>(n)}, now_ms());
        log_requests(reader, log, logged);
      }
    }
  }
}
