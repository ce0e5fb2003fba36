// SPDX-License-Identifier: MIT
// The parallel-port reader: frames carried byte by byte over a handshake on
// the port's registers (data at base, status at base+1, control at base+2).
// Requests go out the same way for both variants; replies come as two
// nibbles on the status lines or as whole bytes on the data lines.
#pragma once

#include <cstdint>

#include "link/transport.h"
#include "util/types.h"

namespace yurn::link {

inline constexpr uint32_t kParallelFirstByteWaitMs = 3000;
inline constexpr uint32_t kParallelPhaseLimitMs = 800;

// Control register values.
inline constexpr uint8_t kControlIdle = 0x24;
inline constexpr uint8_t kControlNibbleReady = 0x26;
inline constexpr uint8_t kControlByteReady = 0x27;
inline constexpr uint8_t kControlByteTaken = 0x25;
inline constexpr uint8_t kControlSendIdle = 0x0D;
inline constexpr uint8_t kControlSendValid = 0x0F;
inline constexpr uint8_t kDataIdle = 0xFF;

enum class ParallelVariant { kNibble, kByte };

// The handle that stands for the reader of this variant on the byte link.
DeviceHandle parallel_handle(ParallelVariant variant);
// Whether the handle is one of the two that stand for the parallel-port
// reader (no handle of the system's).
bool is_parallel_handle(DeviceHandle handle);

// Records the base address and puts the port into its idle state
// (control 0x24, data 0xFF), as every parallel-port open does. False when
// the system gives no access to the port's registers; until an open
// succeeds, the parallel-port handles fail with -136 and touch no register.
// The port is held until ic_exit of either parallel handle.
bool parallel_open(uint16_t base);

}  // namespace yurn::link
