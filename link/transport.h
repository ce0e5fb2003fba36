// SPDX-License-Identifier: MIT
// One transport per link, chosen in one place. A transport carries whole
// frames: it sends a request, receives a reply with the wait asked for,
// and closes the handle. Nothing else in the library looks at LinkKind or
// at the handles that stand for the parallel-port reader.
#pragma once

#include <cstdint>

#include "link/frame.h"
#include "state/process_values.h"
#include "util/status.h"
#include "util/types.h"

namespace yurn::link {

// How long the first reply byte may take on the byte link.
enum class ReplyWait {
  kOrdinary,  // 2000 ms serial, 3000 ms parallel
  kLong,      // 8000 ms, after slow card writes and erases
  kBulk,      // serial: two block reads instead of byte reads
};

// The long wait for the first reply byte, on a serial and a parallel port alike.
inline constexpr uint32_t kLongFirstByteWaitMs = 8000;

struct Transport {
  // A count of 0 or less sends nothing and succeeds.
  StatusCode (*send)(DeviceHandle handle, int16_t count, const uint8_t* bytes);
  // Fills the reply from offset 0 and runs the reply's checks; links where
  // a wait means nothing take every wait as the ordinary one.
  StatusCode (*receive)(DeviceHandle handle, ReplyFrame& reply, ReplyWait wait);
  // Ends the session's use of the handle: 0, or kNoLink when that failed.
  StatusCode (*close)(DeviceHandle handle);
};

extern const Transport kSerialTransport;
extern const Transport kHidTransport;
extern const Transport kParallelNibbleTransport;
extern const Transport kParallelByteTransport;
// Every operation fails with kNoLink.
extern const Transport kNoLinkTransport;

// LinkKind 1 is the HID link whatever the handle. LinkKind 2 is the byte
// link: the parallel-port reader for its two handles (nibble, byte
// variant), a serial port for any other. Any other LinkKind is no link.
const Transport& transport_for(DeviceHandle handle);

// The link kind the calling thread's exchanges use: its own while a
// ThreadLinkKind lives on it, else the process-wide one.
int32_t effective_link_kind();

// For the calling thread, while it lives: the link kind of one handle,
// whatever the process-wide value holds. The exports never make one, so
// their meaning stays the process-wide kind; a host that drives readers
// on different links from one process (the PC/SC driver, one reader per
// thread at a time) holds one around each reader's calls.
class ThreadLinkKind {
 public:
  explicit ThreadLinkKind(LinkKind kind);
  ~ThreadLinkKind();
  ThreadLinkKind(const ThreadLinkKind&) = delete;
  ThreadLinkKind& operator=(const ThreadLinkKind&) = delete;

 private:
  int32_t previous_;
};

}  // namespace yurn::link
