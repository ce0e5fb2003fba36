// SPDX-License-Identifier: MIT
// Where the commands find the reader: the virtual one inside the process
// (--sim [CARD] with --image FILE, over the link --link names), a port by
// the library's number (--port N), a serial device (--device PATH), a
// parallel port by its base address (--lpt BASE), or else the first real
// reader found (reader_search.h); --burst switches a serial port to
// whole-request sends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/sim_console.h"
#include "sim/sim_platform.h"
#include "sim/virtual_reader.h"

namespace yurn::cli {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130;

// The links a session can run over, named as --link takes them and as
// info reports the one used.
enum class LinkChoice { kSerial, kHid, kParallelNibble, kParallelByte };

struct LinkName {
  LinkChoice link;
  const char* name;
};

std::span<const LinkName> link_names();
const char* name_of(LinkChoice link);

// Where the virtual parallel-port reader sits (the first port's usual base).
inline constexpr int16_t kSimParallelBase = 0x378;

struct ReaderChoice {
  bool sim_given = false;          // --sim
  std::string sim_card;            // its CARD, if any
  std::optional<int16_t> port;     // --port
  std::string device;              // --device
  LinkChoice sim_link = LinkChoice::kSerial;  // --link, for the virtual reader
  std::optional<int16_t> lpt_base;            // --lpt
  bool lpt_byte = false;                      // --byte: the byte-wide variant
  bool burst = false;                         // --burst: whole-request sends
  int32_t baud = 115200;
  std::string image;               // --image (with --sim CARD)
  std::vector<std::string> sams;   // --sam SLOT:CARD (with --sim)
  bool quiet = false;

  bool simulated() const { return sim_given; }
  // No reader named: the first one found.
  bool searched() const { return !sim_given && !port && device.empty() && !lpt_base; }
};

class ReaderConnection {
 public:
  ReaderConnection() = default;
  ~ReaderConnection();
  ReaderConnection(const ReaderConnection&) = delete;
  ReaderConnection& operator=(const ReaderConnection&) = delete;

  // Installs the virtual reader when chosen (without opening a session).
  // False after printing why.
  bool prepare(const ReaderChoice& choice);
  // Opens the session; the handle, or 0 after printing why.
  int32_t open();
  // Closes the session and saves the card's image; false after printing why.
  bool close();

  bool simulated() const { return simulated_ != nullptr; }
  sim::VirtualReader& virtual_reader() { return reader_; }
  // The link the open session runs over (only once open() succeeded).
  LinkChoice link_used() const;
  // The port number a session opens by: the parallel port's base address
  // when the session goes there, else --port (0 by default).
  int16_t port_number() const;

 private:
  void wire_virtual_link();
  // The parallel port's base address when the session is to go there.
  std::optional<int16_t> parallel_base() const;
  int32_t open_session() const;
  int32_t open_found_reader() const;
  void explain_open_failure(int32_t code) const;

  ReaderChoice choice_;
  sim::VirtualReader reader_;
  sim::CardSlot slot_{reader_};
  std::unique_ptr<sim::SimPlatform> simulated_;
  int32_t handle_ = 0;
  bool closed_ = false;
};

// Prints "yurn: WHAT: CODE (TEXT)" on standard error; returns kExitFailure.
int report_failure(const std::string& what, int32_t code);

}  // namespace yurn::cli
