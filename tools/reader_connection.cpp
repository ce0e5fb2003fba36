// SPDX-License-Identifier: MIT
#include "tools/reader_connection.h"

#include <cstdio>

#include "link/transport.h"
#include "platform/platform.h"
#include "session/session.h"
#include "sim/sim_options.h"
#include "tools/os/console.h"
#include "tools/reader_search.h"
#include "util/status.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

constexpr LinkName kLinkNames[] = {
    {LinkChoice::kSerial, "serial"},
    {LinkChoice::kHid, "hid"},
    {LinkChoice::kParallelNibble, "lpt-nibble"},
    {LinkChoice::kParallelByte, "lpt-byte"},
};

// ic_init's speed argument on a parallel port picks the variant.
constexpr int32_t kNibbleVariant = 0;
constexpr int32_t kByteVariant = 1;

bool is_parallel(LinkChoice link) { return link == LinkChoice::kParallelNibble || link == LinkChoice::kParallelByte; }

// Asked of the library's one choice of transport, so that the name says
// what ic_init actually opened (a HID reader wins over any port asked for).
LinkChoice link_of(int32_t handle) {
  // Transports are told apart by address, not by value. Whatever matches none of the three named
  // objects counts as serial.
  const link::Transport& used = link::transport_for(handle);
  if (&used == &link::kHidTransport) return LinkChoice::kHid;
  if (&used == &link::kParallelNibbleTransport) return LinkChoice::kParallelNibble;
  if (&used == &link::kParallelByteTransport) return LinkChoice::kParallelByte;
  return LinkChoice::kSerial;
}

// Opens the device once more through os::open_problem to learn the system's reason, so it belongs
// after a failed open. If that second try succeeds, the device is named without a reason.
std::string device_with_reason(const std::string& device) {
  const std::string reason = os::open_problem(device);
  return reason.empty() ? device : device + ": " + reason;
}

// The device behind a port number, as the library names it.
std::string port_description(int16_t port) {
  // The number here is a base address and prints in decimal, so 0x378 reads as 888.
  if (port > session::kHighestSerialPort) return "the parallel port at " + std::to_string(port);
  return "port " + std::to_string(port) + " (" + device_with_reason(os::device_of_port(port)) + ")";
}

}  // namespace

std::span<const LinkName> link_names() { return kLinkNames; }

const char* name_of(LinkChoice link) {
  for (const LinkName& entry : kLinkNames) {
    if (entry.link == link) return entry.name;
  }
  return "?";
}

int report_failure(const std::string& what, int32_t code) {
  std::fprintf(stderr, "yurn: %s: %d (%s)\n", what.c_str(), code, status::text(code));
  return kExitFailure;
}

// Covers callers that leave early. The result of the save is dropped here, so a caller that cares
// whether the image was written must call close() itself.
ReaderConnection::~ReaderConnection() { close(); }

// Keeps the choice first, because the methods that open a session read choice_. The card and the
// SAMs are fitted before the platform is installed, so a failure returns with the library's
// platform untouched and simulated() still false.
bool ReaderConnection::prepare(const ReaderChoice& choice) {
  choice_ = choice;
  if (!choice.simulated()) return true;
  if (!choice.sim_card.empty()) {
    const std::string problem = slot_.insert(choice.sim_card, choice.image);
    if (!problem.empty()) {
      std::fprintf(stderr, "yurn: %s\n", problem.c_str());
      return false;
    }
  }
  for (const std::string& sam : choice.sams) {
    const std::string problem = sim::fit_named_sam(reader_, sam);
    if (!problem.empty()) {
      std::fprintf(stderr, "yurn: %s\n", problem.c_str());
      return false;
    }
  }
  simulated_ = std::make_unique<sim::SimPlatform>(reader_);
  // The links are wired before the install, so the library finds the HID device or parallel port
  // already in place when it first looks.
  wire_virtual_link();
  platform::install(simulated_.get());
  return true;
}

// The virtual reader answers on its serial port always; HID and the
// parallel port reach it only when asked for, as ic_init tries HID first.
void ReaderConnection::wire_virtual_link() {
  if (choice_.sim_link == LinkChoice::kHid) simulated_->hid_devices = {sim::SimPlatform::HidDevice{}};
  if (is_parallel(choice_.sim_link)) simulated_->attach_parallel(kSimParallelBase);
}

// For the virtual reader the base follows --link alone and lpt_base is not consulted. For a real
// one it is whatever --lpt gave, if anything.
std::optional<int16_t> ReaderConnection::parallel_base() const {
  if (simulated()) return is_parallel(choice_.sim_link) ? std::optional<int16_t>(kSimParallelBase) : std::nullopt;
  return choice_.lpt_base;
}

// A device path wins over a parallel base, and that wins over a port number. On a parallel port
// the variant takes the place of the baud rate: --sim with --link lpt-byte becomes ic_init(0x378,
// 1).
int32_t ReaderConnection::open_session() const {
  if (!choice_.device.empty()) return ic_init_dev(choice_.device.c_str(), choice_.baud);
  if (const std::optional<int16_t> base = parallel_base()) {
    const bool byte_wide = simulated() ? choice_.sim_link == LinkChoice::kParallelByte : choice_.lpt_byte;
    return ic_init(*base, byte_wide ? kByteVariant : kNibbleVariant);
  }
  // The port can be missing here only for the virtual reader, since a real one with nothing named
  // goes through the search instead.
  return ic_init(choice_.port.value_or(0), choice_.baud);
}

int32_t ReaderConnection::open_found_reader() const {
  const FoundReader found = find_reader(choice_.baud);
  // find_reader turns a failed open into an empty result, so testing for 0 is enough and no
  // library error code reaches this point.
  if (found.handle == 0) {
    const std::string first_port = os::device_of_port(0);
    if (const std::string advice = os::permission_advice(first_port); !advice.empty()) {
      std::fprintf(stderr, "yurn: COM1 (%s): %s\n", first_port.c_str(), advice.c_str());
    }
    std::fprintf(stderr, "yurn: no reader found (try --sim to use the virtual reader)\n");
  } else if (!choice_.quiet) {
    std::fprintf(stderr, "yurn: using %s\n", found.where.c_str());
  }
  return found.handle;
}

int32_t ReaderConnection::open() {
  // A second call while a session is open returns the same handle without opening again.
  if (handle_ > 0) return handle_;
  const int32_t opened = choice_.searched() ? open_found_reader() : open_session();
  if (opened <= 0) {
    // The search has already printed its own message.
    if (!choice_.searched()) explain_open_failure(opened);
    return 0;
  }
  if (choice_.burst) {
    const int16_t switched = ic_send_mode(opened, YURN_SEND_WHOLE);
    if (switched != YURN_OK) {
      // link_of looks the transport up by handle, so the message is built before ic_exit gives the
      // handle up. handle_ is still 0 at this point, so close() will not end the same session
      // twice.
      report_failure(std::string("--burst: cannot send whole requests over the ") + name_of(link_of(opened)) + " link",
                     switched);
      ic_exit(opened);
      return 0;
    }
  }
  handle_ = opened;
  return handle_;
}

void ReaderConnection::explain_open_failure(int32_t code) const {
  // Left empty for the virtual reader and for parallel ports, which have no serial device name to
  // ask permission advice about.
  const std::string device = !choice_.device.empty() ? choice_.device
                             : simulated() || port_number() > session::kHighestSerialPort
                                 ? std::string()
                                 : os::device_of_port(port_number());
  // The library can only call a refused open busy; the system knows better.
  if (const std::string advice = device.empty() ? std::string() : os::permission_advice(device); !advice.empty()) {
    std::fprintf(stderr, "yurn: cannot open %s: %s\n", device.c_str(), advice.c_str());
    return;
  }
  std::string what = "cannot open ";
  if (!choice_.device.empty()) {
    what += device_with_reason(choice_.device);
  } else {
    what += simulated() ? "the virtual reader" : port_description(port_number());
  }
  report_failure(what, code);
}

int16_t ReaderConnection::port_number() const { return parallel_base().value_or(choice_.port.value_or(0)); }

LinkChoice ReaderConnection::link_used() const { return link_of(handle_); }

// The order matters: the session ends while the platform it was opened on is still installed, and
// the platform is uninstalled before simulated_ is destroyed, so the library keeps no pointer to a
// dead object. The image is saved even when no session was opened.
bool ReaderConnection::close() {
  if (closed_) return true;
  // Set before the work, so the destructor's call after an explicit close() neither saves again
  // nor repeats the message. Later calls return true whatever the first one returned.
  closed_ = true;
  if (handle_ > 0) ic_exit(handle_);
  handle_ = 0;
  const std::string problem = slot_.save();
  if (simulated_) platform::install(nullptr);
  if (problem.empty()) return true;
  std::fprintf(stderr, "yurn: %s\n", problem.c_str());
  return false;
}

}  // namespace yurn::cli
