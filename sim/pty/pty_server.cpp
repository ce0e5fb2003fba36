// SPDX-License-Identifier: MIT
#include "sim/pty/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sim/pty/host_speed.h"

namespace yurn::sim {

namespace {

constexpr int kIdlePollMs = 1000;
constexpr size_t kReadChunk = 4096;

volatile sig_atomic_t stop_requested = 0;

void request_stop(int) { stop_requested = 1; }

void install_stop_handlers() {
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: the signal must wake the poll.
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

uint32_t now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint32_t>(static_cast<uint64_t>(t.tv_sec) * 1000u + static_cast<uint64_t>(t.tv_nsec) / 1000000u);
}

// The master side, with the slave held open: that keeps the master
// readable while no application has the port open, and lets the line start
// out raw. -1 after printing the reason.
int open_pty(int& slave, std::string& slave_name) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("yurn-sim: pseudo-terminal");
    return -1;
  }
  slave_name = ptsname(master);
  slave = open(slave_name.c_str(), O_RDWR | O_NOCTTY);
  if (slave < 0) {
    std::perror("yurn-sim: slave");
    return -1;
  }
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  return master;
}

void send_due_bytes(VirtualReader& reader, int master) {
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
}

int poll_timeout(VirtualReader& reader) {
  if (reader.outgoing().empty()) return kIdlePollMs;
  const int32_t wait = static_cast<int32_t>(reader.outgoing().front().ready_at - now_ms());
  return wait < 0 ? 0 : wait;
}

// Console lines gathered from standard input; false once it has ended.
class Console {
 public:
  bool read_and_run(PtyServer& server) {
    char chunk[kReadChunk];
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    pending_.append(chunk, static_cast<size_t>(n));
    for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      const std::string answer = run_console_command(server.slot, server.reader, pending_.substr(0, end));
      pending_.erase(0, end + 1);
      if (!answer.empty()) std::fprintf(answer.rfind("ok", 0) == 0 ? stdout : stderr, "%s\n", answer.c_str());
      std::fflush(stdout);
    }
    return true;
  }

 private:
  std::string pending_;
};

}  // namespace

int serve(PtyServer& server) {
  int slave = -1;
  std::string slave_name;
  const int master = open_pty(slave, slave_name);
  if (master < 0) return 1;
  if (!server.link_path.empty()) {
    unlink(server.link_path.c_str());
    if (symlink(slave_name.c_str(), server.link_path.c_str()) != 0) {
      std::perror(("yurn-sim: --link " + server.link_path).c_str());
      return 1;
    }
  }
  install_stop_handlers();
  std::printf("%s\n", slave_name.c_str());
  std::fflush(stdout);

  Console console;
  bool console_open = true;
  std::vector<uint8_t> buffer(kReadChunk);
  while (stop_requested == 0) {
    send_due_bytes(server.reader, master);
    pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(fds, console_open ? 2 : 1, poll_timeout(server.reader)) <= 0) continue;
    if ((fds[0].revents & POLLIN) != 0) {
      const ssize_t n = read(master, buffer.data(), buffer.size());
      // Bytes sent at a speed the reader does not run at never reach it.
      if (n > 0 && server.reader.hears_speed(host_speed(master))) {
        server.reader.host_write({buffer.data(), static_cast<size_t>(n)}, now_ms());
        server.log.drain(server.reader);
      }
    }
    if (console_open && fds[1].revents != 0) console_open = console.read_and_run(server);
  }

  if (!server.link_path.empty()) unlink(server.link_path.c_str());
  const std::string problem = server.slot.save();
  if (!problem.empty()) std::fprintf(stderr, "yurn-sim: %s\n", problem.c_str());
  close(slave);
  close(master);
  return problem.empty() ? 0 : 1;
}

}  // namespace yurn::sim
