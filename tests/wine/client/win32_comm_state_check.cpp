// SPDX-License-Identifier: MIT
// The serial settings as they reach the communications API: the DCB
// overlay touches only the library's fields, parity and stop bits keep
// their meaning both ways, the time-outs land in their COMMTIMEOUTS
// fields, and only "access denied" reads as a port held elsewhere.
// Runs under Wine; exits 0 when every check holds.
#include <cstdio>

#include "platform/win32/win32_comm_state.h"

namespace {

using namespace yurn::platform;
using namespace yurn::platform::win32;

// Each check compares one result of the conversion functions with a fixed expectation, prints a
// line and adds any failure to this counter. The checks work on structures in memory and on error
// numbers, so the code here opens no port. system_dcb supplies the starting DCB for the overlay
// and round-trip groups. main runs the four groups in turn and reduces the counter to exit code 0
// or 1, so a failed check does not stop the later ones.
int failures = 0;

void check(bool ok, const char* what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

// The fields the overlay writes start out different from what the first test expects (19200
// against 115200, 7 bits against 8), so a skipped write shows. The fields it must leave alone are
// non-zero, so clearing them shows too.
DCB system_dcb() {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  dcb.BaudRate = 19200;
  dcb.ByteSize = 7;
  dcb.Parity = EVENPARITY;
  dcb.StopBits = TWOSTOPBITS;
  dcb.fBinary = FALSE;
  dcb.fOutX = TRUE;
  dcb.fInX = TRUE;
  dcb.fOutxCtsFlow = TRUE;
  dcb.fOutxDsrFlow = TRUE;
  dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
  dcb.fRtsControl = RTS_CONTROL_TOGGLE;
  dcb.fDsrSensitivity = TRUE;
  dcb.fParity = TRUE;
  dcb.XonChar = 0x21;
  dcb.XoffChar = 0x23;
  dcb.XonLim = 77;
  dcb.XoffLim = 55;
  dcb.EvtChar = 0x7E;
  return dcb;
}

void overlay_keeps_what_the_library_does_not_own() {
  DCB dcb = system_dcb();
  // Only the speed is set, so the checks below also pin the defaults of SerialLineState: 8 data
  // bits, no parity, one stop bit, binary mode, no XON/XOFF.
  SerialLineState line;
  line.baud = 115200;
  overlay_line_state(dcb, line);
  const DCB before = system_dcb();
  check(dcb.BaudRate == 115200 && dcb.ByteSize == 8 && dcb.Parity == NOPARITY && dcb.StopBits == ONESTOPBIT,
        "overlay writes speed, data bits, parity and stop bits");
  check(dcb.fBinary && !dcb.fOutX && !dcb.fInX, "overlay writes binary mode and both XON/XOFF flags");
  check(dcb.fOutxCtsFlow == before.fOutxCtsFlow && dcb.fOutxDsrFlow == before.fOutxDsrFlow,
        "hardware flow control untouched");
  check(dcb.fDtrControl == before.fDtrControl && dcb.fRtsControl == before.fRtsControl, "DTR and RTS modes untouched");
  // fParity stays TRUE although Parity becomes NOPARITY: they are separate DCB members, and the
  // overlay owns only the second.
  check(dcb.fDsrSensitivity == before.fDsrSensitivity && dcb.fParity == before.fParity, "other flags untouched");
  check(dcb.XonChar == before.XonChar && dcb.XoffChar == before.XoffChar && dcb.XonLim == before.XonLim &&
            dcb.XoffLim == before.XoffLim && dcb.EvtChar == before.EvtChar && dcb.DCBlength == before.DCBlength,
        "characters, limits and length untouched");
}

void line_state_round_trips() {
  const Parity parities[] = {Parity::kNone, Parity::kOdd, Parity::kEven, Parity::kMark, Parity::kSpace};
  const StopBits stops[] = {StopBits::kOne, StopBits::kOneAndHalf, StopBits::kTwo};
  bool all = true;
  for (Parity parity : parities) {
    for (StopBits stop : stops) {
      // A fresh DCB for each of the 15 combinations keeps one pass from supplying the values of
      // the next.
      DCB dcb = system_dcb();
      SerialLineState line;
      line.baud = 4800;
      line.data_bits = 7;
      line.parity = parity;
      line.stop_bits = stop;
      line.binary = false;
      // The two directions differ so that swapping fOutX and fInX in either conversion reads back
      // wrong.
      line.out_xon_xoff = true;
      line.in_xon_xoff = false;
      overlay_line_state(dcb, line);
      const SerialLineState back = line_state_of(dcb);
      all = all && back.baud == 4800 && back.data_bits == 7 && back.parity == parity && back.stop_bits == stop &&
            !back.binary && back.out_xon_xoff && !back.in_xon_xoff;
    }
  }
  check(all, "every parity and stop-bit setting reads back as written");
  // This DCB was filled with the Windows constants directly. If both conversions swapped two and
  // one-and-a-half stop bits, the round trip would still pass, but this check would fail.
  DCB dcb = system_dcb();
  check(line_state_of(dcb).parity == Parity::kEven && line_state_of(dcb).stop_bits == StopBits::kTwo,
        "the system's parity and stop bits read as theirs");
}

void time_outs_land_in_their_fields() {
  SerialTimeouts t;
  // Five distinct values, so exchanged fields cannot go unnoticed.
  t.read_interval = 1;
  t.read_total_per_byte = 2;
  t.read_total_constant = 3;
  t.write_total_per_byte = 4;
  t.write_total_constant = 5;
  const COMMTIMEOUTS c = comm_timeouts_of(t);
  check(c.ReadIntervalTimeout == 1 && c.ReadTotalTimeoutMultiplier == 2 && c.ReadTotalTimeoutConstant == 3 &&
            c.WriteTotalTimeoutMultiplier == 4 && c.WriteTotalTimeoutConstant == 5,
        "time-outs in their COMMTIMEOUTS fields");
}

void open_errors() {
  // Windows reports a serial port that is already open as ERROR_ACCESS_DENIED; even
  // ERROR_SHARING_VIOLATION must map to the general failure.
  const struct {
    DWORD error;
    OpenStatus status;
  } cases[] = {{ERROR_ACCESS_DENIED, OpenStatus::kAccessDenied},
               {ERROR_FILE_NOT_FOUND, OpenStatus::kFailed},
               {ERROR_PATH_NOT_FOUND, OpenStatus::kFailed},
               {ERROR_SHARING_VIOLATION, OpenStatus::kFailed},
               {ERROR_GEN_FAILURE, OpenStatus::kFailed}};
  bool all = true;
  for (const auto& c : cases) all = all && open_status_for_error(c.error) == c.status;
  check(all, "only access denied is a port held by another program");
}

}  // namespace

int main() {
  overlay_keeps_what_the_library_does_not_own();
  line_state_round_trips();
  time_outs_land_in_their_fields();
  open_errors();
  return failures == 0 ? 0 : 1;
}
