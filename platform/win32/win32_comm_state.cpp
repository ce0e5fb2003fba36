// SPDX-License-Identifier: MIT
#include "platform/win32/win32_comm_state.h"

namespace yurn::platform::win32 {

namespace {

// Translates line settings, time-outs and open errors between the library's types and the Win32
// ones. The code helpers form opposite pairs: line_state_of uses those that read a DCB,
// overlay_line_state those that fill it. Values without a counterpart fall back to no parity or
// one stop bit, so no translation reports a failure.
BYTE parity_code(Parity parity) {
  switch (parity) {
    case Parity::kOdd: return ODDPARITY;
    case Parity::kEven: return EVENPARITY;
    case Parity::kMark: return MARKPARITY;
    case Parity::kSpace: return SPACEPARITY;
    case Parity::kNone: break;
  }
  return NOPARITY;
}

// An unlisted code reads as kNone, so reading a DCB and overlaying the result replaces that code
// with NOPARITY.
Parity parity_of(BYTE code) {
  switch (code) {
    case ODDPARITY: return Parity::kOdd;
    case EVENPARITY: return Parity::kEven;
    case MARKPARITY: return Parity::kMark;
    case SPACEPARITY: return Parity::kSpace;
    default: return Parity::kNone;
  }
}

// With no default label, a compiler can warn when an enumerator is added without a case.
BYTE stop_bits_code(StopBits stop_bits) {
  switch (stop_bits) {
    case StopBits::kOneAndHalf: return ONE5STOPBITS;
    case StopBits::kTwo: return TWOSTOPBITS;
    case StopBits::kOne: break;
  }
  return ONESTOPBIT;
}

StopBits stop_bits_of(BYTE code) {
  switch (code) {
    case ONE5STOPBITS: return StopBits::kOneAndHalf;
    case TWOSTOPBITS: return StopBits::kTwo;
    default: return StopBits::kOne;
  }
}

}  // namespace

SerialLineState line_state_of(const DCB& dcb) {
  SerialLineState state;
  state.baud = dcb.BaudRate;
  state.data_bits = dcb.ByteSize;
  state.parity = parity_of(dcb.Parity);
  state.stop_bits = stop_bits_of(dcb.StopBits);
  state.binary = dcb.fBinary != 0;
  state.out_xon_xoff = dcb.fOutX != 0;
  state.in_xon_xoff = dcb.fInX != 0;
  return state;
}

void overlay_line_state(DCB& dcb, const SerialLineState& state) {
  dcb.BaudRate = state.baud;
  dcb.ByteSize = state.data_bits;
  dcb.Parity = parity_code(state.parity);
  dcb.StopBits = stop_bits_code(state.stop_bits);
  dcb.fBinary = state.binary ? TRUE : FALSE;
  dcb.fOutX = state.out_xon_xoff ? TRUE : FALSE;
  dcb.fInX = state.in_xon_xoff ? TRUE : FALSE;
}

// The system multiplies the per-byte values by the bytes requested and adds the constant, in
// milliseconds: 2 per byte plus 100 gives a 10-byte read 120 ms.
COMMTIMEOUTS comm_timeouts_of(const SerialTimeouts& timeouts) {
  COMMTIMEOUTS out{};
  out.ReadIntervalTimeout = timeouts.read_interval;
  out.ReadTotalTimeoutMultiplier = timeouts.read_total_per_byte;
  out.ReadTotalTimeoutConstant = timeouts.read_total_constant;
  out.WriteTotalTimeoutMultiplier = timeouts.write_total_per_byte;
  out.WriteTotalTimeoutConstant = timeouts.write_total_constant;
  return out;
}

OpenStatus open_status_for_error(DWORD error) {
  return error == ERROR_ACCESS_DENIED ? OpenStatus::kAccessDenied : OpenStatus::kFailed;
}

}  // namespace yurn::platform::win32
