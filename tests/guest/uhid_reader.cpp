// SPDX-License-Identifier: MIT
// The virtual reader as a USB HID device the kernel sees: created through
// /dev/uhid, so that hid-generic binds it and hidraw shows it like a
// plugged-in reader. Feature report 6 carries the frames both ways.
//
//   yurn_guest_uhid_reader [CARD]
//
// Serves until SIGTERM or SIGINT; closing /dev/uhid removes the device.
#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>

#include "sim/hid_feature_link.h"
#include "sim/sim_options.h"
#include "sim/virtual_reader.h"

namespace {

constexpr uint16_t kVendor = 0x10C4;
constexpr uint16_t kProduct = 0x82CD;

// A vendor page, one feature report: number 6, a reply piece long.
constexpr uint8_t kReportDescriptor[] = {
    0x06, 0x00, 0xFF,                      // usage page (vendor 0xFF00)
    0x09, 0x01,                            // usage 1
    0xA1, 0x01,                            // collection (application)
    0x85, yurn::sim::kHidReportNumber,     //   report id
    0x09, 0x02,                            //   usage 2
    0x15, 0x00, 0x26, 0xFF, 0x00,          //   logical 0 .. 255
    0x75, 0x08,                            //   report size 8
    0x96, yurn::sim::kHidReplyPiece, 0x00, //   report count
    0xB1, 0x02,                            //   feature (data, variable, absolute)
    0xC0,                                  // end collection
};

volatile sig_atomic_t stopping = 0;
void on_stop(int) { stopping = 1; }

uint32_t now_ms() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

bool send_event(int fd, const uhid_event& event) {
  return write(fd, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
}

bool create_device(int fd) {
  uhid_event event{};
  event.type = UHID_CREATE2;
  std::snprintf(reinterpret_cast<char*>(event.u.create2.name), sizeof event.u.create2.name, "yurn virtual reader");
  event.u.create2.rd_size = sizeof kReportDescriptor;
  std::memcpy(event.u.create2.rd_data, kReportDescriptor, sizeof kReportDescriptor);
  event.u.create2.bus = BUS_USB;
  event.u.create2.vendor = kVendor;
  event.u.create2.product = kProduct;
  return send_event(fd, event);
}

// Report 6 only: anything else is refused, as the reader would.
void answer_set_report(int fd, yurn::sim::HidFeatureLink& link, const uhid_set_report_req& request) {
  uhid_event reply{};
  reply.type = UHID_SET_REPORT_REPLY;
  reply.u.set_report_reply.id = request.id;
  // The data start with the report number.
  if (request.rnum != yurn::sim::kHidReportNumber || request.size < 1 || request.size > UHID_DATA_MAX) {
    reply.u.set_report_reply.err = EIO;
  } else {
    link.take_request_piece(std::span<const uint8_t>(request.data + 1, request.size - 1u), now_ms());
  }
  send_event(fd, reply);
}

void answer_get_report(int fd, yurn::sim::HidFeatureLink& link, const uhid_get_report_req& request) {
  uhid_event reply{};
  reply.type = UHID_GET_REPORT_REPLY;
  reply.u.get_report_reply.id = request.id;
  if (request.rnum != yurn::sim::kHidReportNumber) {
    reply.u.get_report_reply.err = EIO;
  } else {
    uint8_t* data = reply.u.get_report_reply.data;
    data[0] = yurn::sim::kHidReportNumber;
    link.give_reply_piece(std::span<uint8_t>(data + 1, yurn::sim::kHidReplyPiece), now_ms());
    reply.u.get_report_reply.size = yurn::sim::kHidFeatureReportLength;
  }
  send_event(fd, reply);
}

}  // namespace

int main(int argc, char** argv) {
  yurn::sim::VirtualReader reader;
  if (argc > 1 && !yurn::sim::insert_named_card(reader, argv[1])) {
    std::fprintf(stderr, "%s\n", yurn::sim::unknown_card_message(argv[1]).c_str());
    return 2;
  }
  yurn::sim::HidFeatureLink link(reader);

  struct sigaction stop {};
  stop.sa_handler = on_stop;
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);

  const int fd = open("/dev/uhid", O_RDWR | O_CLOEXEC);
  if (fd < 0 || !create_device(fd)) {
    std::fprintf(stderr, "uhid: %s\n", std::strerror(errno));
    return 1;
  }
  while (!stopping) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    uhid_event event{};
    if (read(fd, &event, sizeof event) <= 0) continue;
    if (event.type == UHID_SET_REPORT) answer_set_report(fd, link, event.u.set_report);
    if (event.type == UHID_GET_REPORT) answer_get_report(fd, link, event.u.get_report);
  }
  uhid_event destroy{};
  destroy.type = UHID_DESTROY;
  send_event(fd, destroy);
  close(fd);
  return 0;
}
