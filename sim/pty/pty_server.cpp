// SPDX-License-Identifier: MIT
#include "sim/pty/pty_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "sim/pty/host_speed.h"

namespace yurn::sim {

namespace {

// Runs the reader in one thread around a single ppoll. Each turn writes the reply bytes that are
// due, sleeps until the next one or until input comes, then hands host bytes to the reader and
// console lines to the command runner. With a paced line, replies leave the reader's queue at once
// and wait on the line, so due_bytes and poll_timeout must both look there; otherwise both look at
// the reader's queue. Signals only set a flag, which ends the loop and leads to the cleanup.
constexpr int kIdlePollMs = 1000;
constexpr size_t kReadChunk = 4096;

// A handler may interrupt the loop anywhere, so it does no more than write this one flag of the
// type the language allows for it.
volatile sig_atomic_t stop_requested = 0;

void request_stop(int) { stop_requested = 1; }

void install_stop_handlers() {
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: the signal must wake the poll.
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

constexpr uint64_t kNsPerSecond = 1'000'000'000;
constexpr uint64_t kNsPerMs = 1'000'000;

// The monotonic clock keeps due times right when the wall clock is set.
uint64_t now_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * kNsPerSecond + static_cast<uint64_t>(t.tv_nsec);
}

// Wraps after about 49.7 days, which is why due times are compared through a signed difference.
uint32_t now_ms() { return static_cast<uint32_t>(now_ns() / kNsPerMs); }

// ppoll refuses a nanosecond part of a second or more, so 1,500,000,000 becomes 1 s and
// 500,000,000 ns.
timespec after_ns(uint64_t ns) {
  return {static_cast<time_t>(ns / kNsPerSecond), static_cast<long>(ns % kNsPerSecond)};
}

// The master side, with the slave held open: that keeps the master
// readable while no application has the port open, and lets the line start
// out raw. -1 after printing the reason.
int open_pty(int& slave, std::string& slave_name) {
  // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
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
  // In the default mode the terminal would echo reply bytes, translate line ends and act on
  // control characters, which would spoil binary frames.
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  return master;
}

void write_all(int master, const std::vector<uint8_t>& due) {
  for (size_t sent = 0; sent < due.size();) {
    // A write may take fewer bytes than asked, so each pass goes on from where the last one
    // stopped.
    const ssize_t n = write(master, due.data() + sent, due.size() - sent);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
}

std::vector<uint8_t> due_bytes(PtyServer& server) {
  if (server.paced) return server.paced->arrived(now_ns());
  auto& outgoing = server.reader.outgoing();
  const uint32_t now = now_ms();
  std::vector<uint8_t> due;
  // Stops at the first byte not yet due, even if a later one is, which keeps the reply in order.
  while (!outgoing.empty() && static_cast<int32_t>(outgoing.front().ready_at - now) <= 0) {
    due.push_back(outgoing.front().value);
    outgoing.pop_front();
  }
  return due;
}

// How long to wait for the host before the next reply byte is due.
timespec poll_timeout(PtyServer& server) {
  // With nothing queued the loop still wakes once a second, so it sees the stop flag even if the
  // signal came just before ppoll began.
  constexpr timespec kIdle{kIdlePollMs / 1000, 0};
  if (server.paced) {
    const std::optional<uint64_t> next = server.paced->next_arrival();
    if (!next) return kIdle;
    const uint64_t now = now_ns();
    return after_ns(*next > now ? *next - now : 0);
  }
  const auto& outgoing = server.reader.outgoing();
  if (outgoing.empty()) return kIdle;
  const int32_t wait = static_cast<int32_t>(outgoing.front().ready_at - now_ms());
  return after_ns(wait < 0 ? 0 : static_cast<uint64_t>(wait) * kNsPerMs);
}

// Bytes the host wrote: whole requests are answered, over the paced line
// as it would have carried them.
void take_request_bytes(PtyServer& server, int master, std::span<const uint8_t> bytes) {
  // Read afresh for each chunk, since the host can change its speed between requests.
  const uint32_t speed = host_speed(master);
  // Bytes sent at a speed the reader does not run at never reach it.
  if (!server.reader.hears_speed(speed)) return;
  // One reading serves both host_write and answer: the delays are measured from it, and a later
  // reading would shorten them.
  const uint32_t queued_ms = now_ms();
  if (!server.paced) {
    server.reader.host_write(bytes, queued_ms);
    return;
  }
  server.paced->set_speed(speed);
  const uint64_t heard = server.paced->hear(bytes.size(), now_ns());
  server.reader.host_write(bytes, queued_ms);
  // Must follow host_write, which queues the reply bytes that this call moves to the line.
  server.paced->answer(server.reader.outgoing(), queued_ms, heard);
}

// The pseudo-terminal the reader is served on, and the --link naming it.
// Unplugged, like a USB-serial adapter pulled: the master closes, so the
// slave node goes away and an application's reads and writes on it fail;
// plugged again, a new pseudo-terminal takes the link's name.
class Line {
 public:
  explicit Line(const std::string& link_path) : link_path_(link_path) {}
  ~Line() { unplug(); }
  Line(const Line&) = delete;
  Line& operator=(const Line&) = delete;

  // The problem, or an empty text.
  std::string plug() {
    if (master_ >= 0) return "the line is plugged in already";
    master_ = open_pty(slave_, slave_name_);
    if (master_ < 0) return "no pseudo-terminal";
    if (!link_path_.empty()) {
      unlink(link_path_.c_str());
      if (symlink(slave_name_.c_str(), link_path_.c_str()) != 0) {
        unplug();
        return "cannot link " + link_path_ + " to the pseudo-terminal";
      }
    }
    return {};
  }
  void unplug() {
    if (master_ < 0) return;
    if (!link_path_.empty()) unlink(link_path_.c_str());
    close(slave_);
    close(master_);
    master_ = slave_ = -1;
  }
  int master() const { return master_; }
  const std::string& slave_name() const { return slave_name_; }

 private:
  std::string link_path_;
  int master_ = -1;
  int slave_ = -1;
  std::string slave_name_;
};

// "unplug" and "plug": the line itself; nullopt for the card slot's commands.
std::optional<std::string> run_line_command(PtyServer& server, Line& line, const std::string& text) {
  if (text == "unplug") {
    if (line.master() < 0) return "error: the line is unplugged already";
    line.unplug();
    // Bytes on their way are lost with the line.
    server.reader.outgoing().clear();
    return "ok unplugged";
  }
  if (text == "plug") {
    const std::string problem = line.plug();
    if (!problem.empty()) return "error: " + problem;
    return "ok plugged " + line.slave_name();
  }
  return std::nullopt;
}

// Console lines gathered from standard input; false once it has ended.
class Console {
 public:
  bool read_and_run(PtyServer& server, Line& line) {
    char chunk[kReadChunk];
    const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    pending_.append(chunk, static_cast<size_t>(n));
    for (size_t end; (end = pending_.find('\n')) != std::string::npos;) {
      const std::string text = pending_.substr(0, end);
      const std::string answer =
          run_line_command(server, line, text).value_or(run_console_command(server.slot, server.reader, text));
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
  Line line(server.link_path);
  const std::string problem_at_start = line.plug();
  if (!problem_at_start.empty()) {
    std::fprintf(stderr, "yurn-sim: %s\n", problem_at_start.c_str());
    return 1;
  }
  install_stop_handlers();
  // Reply bytes are due a fraction of a millisecond apart.
  if (server.paced) prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  std::printf("%s\n", line.slave_name().c_str());
  std::fflush(stdout);

  Console console;
  bool console_open = true;
  std::vector<uint8_t> buffer(kReadChunk);
  while (stop_requested == 0) {
    const int master = line.master();
    if (master >= 0) write_all(master, due_bytes(server));
    // An unplugged line polls the console alone (-1 is skipped).
    pollfd fds[2] = {{master, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    const timespec timeout = poll_timeout(server);
    if (ppoll(fds, console_open ? 2 : 1, &timeout, nullptr) <= 0) continue;
    if (master >= 0 && (fds[0].revents & POLLIN) != 0) {
      const ssize_t n = read(master, buffer.data(), buffer.size());
      if (n > 0) {
        take_request_bytes(server, master, {buffer.data(), static_cast<size_t>(n)});
        server.log.drain(server.reader);
      }
    }
    if (console_open && fds[1].revents != 0) console_open = console.read_and_run(server, line);
  }

  line.unplug();
  const std::string problem = server.slot.save();
  if (!problem.empty()) std::fprintf(stderr, "yurn-sim: %s\n", problem.c_str());
  return problem.empty() ? 0 : 1;
}

}  // namespace yurn::sim
