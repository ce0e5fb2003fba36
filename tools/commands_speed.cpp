// SPDX-License-Identifier: MIT
// speed: the speed a reader answers at (or the parallel-port reader's
// handshake variant), or a new speed for the reader.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "link/serial.h"
#include "session/reader_speed.h"
#include "session/session.h"
#include "tools/commands.h"
#include "tools/notes.h"
#include "tools/numbers.h"
#include "tools/text.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

constexpr int32_t kByteWideVariant = 1;

// The virtual reader answers only at its own speed, as a real one does.
void like_a_real_reader(Context& context) {
  if (context.connection.simulated()) context.connection.virtual_reader().check_speed = true;
}

// Numbers above the serial ports are parallel ports' base addresses.
bool is_parallel_port(int16_t port) { return port > session::kHighestSerialPort; }

bool on_device(const Context& context) { return !context.choice.device.empty(); }

// The port the speeds are tried on, as the messages name it.
std::string port_name(const Context& context) {
  if (on_device(context)) return context.choice.device;
  return "port " + std::to_string(context.connection.port_number());
}

int find_speed(Context& context) {
  like_a_real_reader(context);
  const int16_t port = context.connection.port_number();
  const int32_t found = on_device(context) ? session::chk_baud_dev(context.choice.device.c_str()) : chk_baud(port);
  const std::string on = port_name(context);
  if (found < 0) return report_failure("no speed at which a reader on " + on + " answers", found);
  if (!on_device(context) && is_parallel_port(port)) {
    std::printf("%s\n", found == kByteWideVariant ? "byte-wide" : "nibble");
    note("the parallel-port reader at %d takes the %s variant (%d)\n", port,
                 found == kByteWideVariant ? "byte-wide" : "nibble", found);
    return 0;
  }
  std::printf("%d\n", found);
  note("the reader on %s answers at %d bit/s\n", on.c_str(), found);
  return 0;
}

// auto_init finds the speed the reader runs at and brings it and the host
// port to `speed`; the session it opens is closed again.
int bring_to_speed(Context& context, int32_t speed) {
  like_a_real_reader(context);
  const int16_t port = context.connection.port_number();
  if (!on_device(context) && is_parallel_port(port)) {
    std::fprintf(stderr, "yurn: the parallel port at %d has no line speed; yurn speed there prints its variant\n",
                 port);
    return kExitUsage;
  }
  const std::string on = port_name(context);
  const int32_t handle =
      on_device(context) ? session::auto_init_dev(context.choice.device.c_str(), speed) : auto_init(port, speed);
  if (handle < 0) return report_failure("bringing the reader on " + on + " to " + std::to_string(speed), handle);
  ic_exit(handle);
  note("the reader on %s now runs at %d bit/s; the next commands take --baud %d\n",
               on.c_str(), speed, speed);
  return 0;
}

}  // namespace

std::string speeds_list() {
  std::vector<std::string> speeds;
  for (uint32_t speed : link::kAcceptedSpeeds) speeds.push_back(std::to_string(speed));
  return comma_list(speeds);
}

CLI::Validator speed_check() {
  return CLI::Validator(
      [](std::string& text) {
        const auto speed = parse_number(text);
        for (uint32_t accepted : link::kAcceptedSpeeds) {
          if (speed && *speed == accepted) return std::string();
        }
        return "speed " + text + " is not one the reader takes (" + speeds_list() + ")";
      },
      "");
}

Command add_speed_command(CLI::App& program) {
  auto speed = std::make_shared<std::string>();
  CLI::App* command = program.add_subcommand(
      "speed", "The speed the reader on --port or --device answers at, found by trying each; with B, bring the reader to B");
  command->add_option("B", *speed, "The reader's new speed (" + speeds_list() + ")")
      ->type_name("B")
      ->check(speed_check());
  command->footer("Without B: prints the speed (for a parallel port: nibble or byte-wide). With B: finds the "
                  "speed the reader runs at (9600, 115200, 19200, 38400 or 57600) and reprograms it to B; the "
                  "next commands take --baud B.");
  return {command, [speed](Context& context) {
            return speed->empty() ? find_speed(context) : bring_to_speed(context, static_cast<int32_t>(number_of(*speed)));
          }};
}

}  // namespace yurn::cli
