// The parallel-port reader: frames carried byte by byte over a handshake on
// the port's registers (data at base, status at base+1, control at base+2).
#pragma once

#include <cstdint>

#include "state/process_values.h"
#include "util/status.h"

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

// Records the base address and puts the port into its idle state
// (control 0x24, data 0xFF), as every parallel-port open does. False when
// the system gives no access to the port's registers.
bool parallel_open(uint16_t base);

// Before a request: control 0x0D, data 0xFF.
void lpt_prepare_send();
StatusCode lpt_write_byte(DeviceHandle handle, uint8_t byte);
StatusCode lpt_read_first_byte(DeviceHandle handle, uint8_t* byte, uint32_t first_wait_ms);
StatusCode lpt_read_byte(DeviceHandle handle, uint8_t* byte);

}  // namespace yurn::link
