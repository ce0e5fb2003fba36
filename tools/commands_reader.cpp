// SPDX-License-Identifier: MIT
// info, list and wait: the reader itself rather than a card's memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "link/discovery.h"
#include "link/hid.h"
#include "platform/platform.h"
#include "tools/commands.h"
#include "tools/json_line.h"
#include "tools/notes.h"
#include "tools/numbers.h"
#include "tools/progress.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

// These commands report on the reader and the links it may sit on, without touching card memory.
// The info and wait commands go through the context's connection and give up with kExitFailure
// when it yields handle 0, while list leaves the connection unopened and enumerates devices
// itself. Each add function registers a subcommand and returns it with the function to run, whose
// return value is the exit code: 0 for success, otherwise a failure that has already been reported
// on the way.
constexpr int kLongVersion = 18;
constexpr int kSerialNumberLength = 16;
// lib_ver is given no size, so this has to cover the longest string it writes, with the
// terminating NUL.
constexpr int kLibraryVersionLength = 20;
constexpr auto kCardPollInterval = std::chrono::milliseconds(100);
// 86400 seconds, the upper bound that --timeout accepts; it also keeps the deadline sum in
// run_wait far from overflow.
constexpr int64_t kLongestWaitSeconds = 24 * 60 * 60;
constexpr char kSysfsTty[] = "/sys/class/tty";

// Stops at the first NUL or after count bytes, so a field filled to its end needs no terminator.
// Bytes outside 0x20..0x7E become dots: 41 07 42 00 43 gives "A.B".
std::string printable(const uint8_t* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && bytes[i] != 0; ++i) text += (bytes[i] >= 0x20 && bytes[i] < 0x7F) ? char(bytes[i]) : '.';
  return text;
}

// What info reports, asked before anything is printed.
struct ReaderInfo {
  std::string library;
  std::string link;
  std::string version;
  std::string serial;
  // 0 means no card; run_info takes every other value as a card being present.
  int16_t card_state = 0;
};

// Stops at the first call that fails and returns what report_failure gave, with the remaining
// fields left at their defaults. The caller must have opened the connection, as the calls need its
// handle.
int ask_reader_info(int32_t handle, Context& context, ReaderInfo& info) {
  char library[kLibraryVersionLength];
  lib_ver(library);
  info.library = library;
  info.link = name_of(context.connection.link_used());
  // Zeroed beforehand, so that an answer shorter than the buffer ends at a NUL for printable.
  uint8_t version[kLongVersion] = {};
  int16_t result = srd_ver(handle, kLongVersion, version);
  if (result != 0) return report_failure("reader version", result);
  info.version = printable(version, sizeof version);
  uint8_t serial[kSerialNumberLength] = {};
  result = srd_snr(handle, kSerialNumberLength, serial);
  if (result != 0) return report_failure("serial number", result);
  info.serial = printable(serial, sizeof serial);
  result = get_status(handle, &info.card_state);
  if (result != 0) return report_failure("card state", result);
  return 0;
}

int run_info(Context& context) {
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  ReaderInfo info;
  if (const int failed = ask_reader_info(handle, context, info); failed != 0) return failed;
  const bool present = info.card_state != 0;
  if (json_output()) {
    JsonLine()
        .text("library_version", info.library)
        .text("link", info.link)
        .text("reader_version", info.version)
        .text("serial_number", info.serial)
        .number("card_state", info.card_state)
        .flag("card_present", present)
        .print();
    return 0;
  }
  std::printf("library version: %s\n", info.library.c_str());
  std::printf("link:            %s\n", info.link.c_str());
  std::printf("reader version:  %s\n", info.version.c_str());
  std::printf("serial number:   %s\n", info.serial.c_str());
  std::printf("card state:      %d (%s)\n", info.card_state, present ? "card present" : "no card");
  return 0;
}

// HID interfaces with the reader's identity, as the platform enumerates them.
std::vector<std::string> hid_readers() {
  platform::Platform& os = platform::current();
  std::vector<std::string> found;
  for (const std::string& path : os.hid_enumerate()) {
    const platform::OsHandle device = os.hid_open(path.c_str());
    // Either value counts as a failed open. The interface is skipped silently, so a reader this
    // process may not open does not show up in the list.
    if (device == platform::kInvalidHandle || device == 0) continue;
    uint16_t vendor = 0, product = 0;
    if (os.hid_attributes(device, vendor, product) && vendor == link::kHidVendor && product == link::kHidProduct) {
      found.push_back(path);
    }
    // Reached for a match and a mismatch alike; only the path outlives the loop, no handle does.
    os.close_handle(device);
  }
  return found;
}

// Serial ports with a device behind them (sysfs gives placeholders none).
std::vector<std::string> serial_ports() {
  std::vector<std::string> ports;
  std::error_code error;
  // With the error_code overload a directory that cannot be opened yields an empty range, so a
  // system without sysfs lists no ports instead of failing.
  for (const auto& entry : std::filesystem::directory_iterator(kSysfsTty, error)) {
    // An entry /sys/class/tty/ttyUSB0 that contains "device" is listed as /dev/ttyUSB0.
    if (std::filesystem::exists(entry.path() / "device", error)) ports.push_back("/dev/" + entry.path().filename().string());
  }
  // Directory iteration has no defined order. The sort compares text, so ttyS10 comes before
  // ttyS2.
  std::sort(ports.begin(), ports.end());
  return ports;
}

// The virtual reader answers on COM1 only.
constexpr char kVirtualReaderPort[] = "COM1";

// Finding nothing is not a failure: the lists are then empty and the exit code is still 0.
int run_list(Context& context) {
  // The order ic_init tries: a HID reader, then the bridges, then the port.
  const std::vector<std::string> hid = hid_readers();
  const std::vector<std::string> bridges = link::discover_port_names();
  const bool simulated = context.connection.simulated();
  const std::vector<std::string> ports = simulated ? std::vector<std::string>{kVirtualReaderPort} : serial_ports();
  if (json_output()) {
    JsonLine().texts("hid", hid).texts("bridges", bridges).texts("serial_ports", ports).flag("virtual", simulated).print();
    return 0;
  }
  std::printf("HID readers (%04x:%04x):\n", link::kHidVendor, link::kHidProduct);
  for (const std::string& path : hid) std::printf("  %s\n", path.c_str());
  std::printf("USB-serial bridges (%04x:%04x):\n", link::kBridgeVendor, link::kBridgeProduct);
  for (const std::string& name : bridges) std::printf("  %s\n", name.c_str());
  std::printf("serial ports:\n");
  if (simulated) {
    std::printf("  %s (port 0): the virtual reader\n", kVirtualReaderPort);
  } else {
    for (const std::string& port : ports) std::printf("  %s\n", port.c_str());
  }
  return 0;
}

// Used for the first reading and for each poll of run_wait. A failure has been reported by the
// time this returns nonzero, so the caller only has to leave.
int card_state(int32_t handle, int16_t& state) {
  const int16_t result = get_status(handle, &state);
  return result == 0 ? 0 : report_failure("card state", result);
}

// Takes the state at the start as the baseline and polls until presence differs from it, so the
// same command waits for an insertion or a removal depending on what it finds first.
int run_wait(Context& context, const std::string& timeout_text) {
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  int16_t first = 0;
  if (card_state(handle, first) != 0) return kExitFailure;
  catch_interrupt();
  const bool forever = timeout_text.empty();
  // The steady clock keeps the limit right when the system time is set. Without a timeout the
  // deadline is simply now and is never looked at. number_of relies on the option's check having
  // accepted the text.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(forever ? 0 : number_of(timeout_text));
  note("waiting for a card to be %s\n", first == 0 ? "inserted" : "removed");
  for (;;) {
    std::this_thread::sleep_for(kCardPollInterval);
    // Looked at right after the sleep, so an interrupt ends the wait at the next poll, before
    // another status call, and with its own exit code.
    if (interrupt_requested()) {
      std::fprintf(stderr, "yurn: interrupted; the card state did not change\n");
      return kExitInterrupted;
    }
    int16_t now = 0;
    if (card_state(handle, now) != 0) return kExitFailure;
    // Presence is compared, not the raw values: going from 1 to 2 is no change, going from 0 to 1
    // prints "card inserted".
    if ((now == 0) != (first == 0)) {
      std::printf("card %s\n", now == 0 ? "removed" : "inserted");
      return 0;
    }
    // Tested after the state, so a change seen in the last poll wins over the timeout. The wait
    // may overrun by about one poll interval and a status call.
    if (!forever && std::chrono::steady_clock::now() >= deadline) {
      std::fprintf(stderr, "yurn: no card inserted or removed within %s s\n", timeout_text.c_str());
      return kExitFailure;
    }
  }
}

}  // namespace

Command add_info_command(CLI::App& program) {
  CLI::App* command = program.add_subcommand("info", "The library's and the reader's versions, serial number, card state");
  return {command, run_info, /*has_json=*/true};
}

Command add_list_command(CLI::App& program) {
  CLI::App* command = program.add_subcommand("list", "The readers the library would try, in the order it tries them");
  return {command, run_list, /*has_json=*/true};
}

Command add_wait_command(CLI::App& program) {
  // The option writes into this string when the command line is parsed, after this function has
  // returned. The lambda's copy of the pointer keeps it alive until then and for the run.
  auto timeout = std::make_shared<std::string>();
  CLI::App* command = program.add_subcommand("wait", "Wait for a card to be inserted or removed");
  // Left out, the string stays empty, which run_wait takes as waiting without a limit.
  command->add_option("--timeout", *timeout, "Give up after this many seconds (default: wait until Ctrl-C)")
      ->type_name("S")
      ->check(number_in(1, kLongestWaitSeconds));
  return {command, [timeout](Context& context) { return run_wait(context, *timeout); }};
}

}  // namespace yurn::cli
