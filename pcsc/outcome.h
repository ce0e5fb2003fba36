// SPDX-License-Identifier: MIT
// What a call of the driver comes to, and what an application asks of the
// protocol; the handler turns both into pcsc-lite's terms.
#pragma once

#include <cstdint>

namespace yurn::pcsc {

enum class Outcome {
  kSuccess,
  kCommunicationError,
  kCardPresent,
  kCardAbsent,
  kProtocolNotSupported,
  kPtsFailure,
  kInsufficientBuffer,
};

enum class Protocol { kT0, kT1 };

// The transmission speed an application asks for (a PTS1 byte), if any.
struct ProtocolRequest {
  Protocol protocol = Protocol::kT1;
  bool speed_given = false;
  uint8_t speed = 0;             // PTS1, when given
  bool more_parameters = false;  // PTS2 or PTS3 asked for
};

}  // namespace yurn::pcsc
