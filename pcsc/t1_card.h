// SPDX-License-Identifier: MIT
// What a microprocessor card needs in any slot of the reader: its answer
// to reset cut from the reader's reply and the T=1 protocol started on it,
// and the protocol and speed an application asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cards/cpu/t1_protocol.h"
#include "pcsc/outcome.h"
#include "util/types.h"

namespace yurn::pcsc {


// The answer to reset in the reader's reset reply, with the protocol
// started on it and our IFSD announced; kCommunicationError when the
// answer is not whole, longer than pcscd keeps, or the card ignores the IFSD.
Outcome start_t1_card(std::span<const uint8_t> reply, cards::cpu::T1Protocol& t1, std::vector<uint8_t>& atr);

// One APDU through the card's protocol: kInsufficientBuffer, with nothing
// sent, when the room is below the status word every response ends in, and
// for a response longer than the room; kCommunicationError when the
// exchange failed.
Outcome transmit_t1(cards::cpu::T1Protocol& t1, std::span<const uint8_t> command, size_t room, std::vector<uint8_t>& response);

// T=1 only; a speed (PTS1) is one the reader's card interface runs at,
// passed on as the slot's speed code.
Outcome set_t1_protocol(DeviceHandle handle, uint8_t slot, const ProtocolRequest& request);

}  // namespace yurn::pcsc
