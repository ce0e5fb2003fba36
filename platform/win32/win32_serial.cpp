// SPDX-License-Identifier: MIT
// Serial ports through the Windows communications API: exclusive,
// non-overlapped opens, COMMTIMEOUTS, the transmit-empty event.
#include <windows.h>

#include "platform/win32/win32_comm_state.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_platform.h"

namespace yurn::platform::win32 {

SerialOpenResult Win32Platform::serial_open(const std::string& name) {
  SerialOpenResult result;
  // No sharing: a port another program holds fails with access denied.
  HANDLE port = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (port == INVALID_HANDLE_VALUE) {
    result.status = open_status_for_error(GetLastError());
    return result;
  }
  port = away_from_reserved(port);
  if (port == INVALID_HANDLE_VALUE) return result;
  result.status = OpenStatus::kOpened;
  result.handle = to_os_handle(port);
  return result;
}

void Win32Platform::serial_setup_queues(OsHandle port, uint32_t input_size, uint32_t output_size) {
  SetupComm(to_handle(port), input_size, output_size);
}

bool Win32Platform::serial_set_timeouts(OsHandle port, const SerialTimeouts& timeouts) {
  COMMTIMEOUTS comm = comm_timeouts_of(timeouts);
  return SetCommTimeouts(to_handle(port), &comm) != FALSE;
}

bool Win32Platform::serial_get_timeouts(OsHandle port, SerialTimeouts& timeouts) {
  COMMTIMEOUTS comm{};
  if (!GetCommTimeouts(to_handle(port), &comm)) return false;
  timeouts = SerialTimeouts{comm.ReadIntervalTimeout, comm.ReadTotalTimeoutMultiplier, comm.ReadTotalTimeoutConstant,
                            comm.WriteTotalTimeoutMultiplier, comm.WriteTotalTimeoutConstant};
  return true;
}

bool Win32Platform::serial_get_state(OsHandle port, SerialLineState& state) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(to_handle(port), &dcb)) return false;
  state = line_state_of(dcb);
  return true;
}

bool Win32Platform::serial_set_state(OsHandle port, const SerialLineState& state) {
  // Read, overlay, write: the fields the library does not own keep what
  // the system has.
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(to_handle(port), &dcb)) return false;
  overlay_line_state(dcb, state);
  return SetCommState(to_handle(port), &dcb) != FALSE;
}

bool Win32Platform::serial_watch_tx_empty(OsHandle port) {
  return SetCommMask(to_handle(port), EV_TXEMPTY) != FALSE;
}

void Win32Platform::serial_purge(OsHandle port) {
  PurgeComm(to_handle(port), PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
}

Transfer Win32Platform::serial_write(OsHandle port, const uint8_t* bytes, uint32_t count) {
  DWORD written = 0;
  Transfer transfer;
  transfer.ok = WriteFile(to_handle(port), bytes, count, &written, nullptr) != FALSE;
  transfer.count = written;
  return transfer;
}

bool Win32Platform::serial_wait_tx_empty(OsHandle port) {
  DWORD events = 0;
  // What was written (a byte, or a whole request) left WriteFile under the
  // write time-out already, so the wait is short; its result tells
  // nothing more.
  WaitCommEvent(to_handle(port), &events, nullptr);
  return true;
}

Transfer Win32Platform::serial_read(OsHandle port, uint8_t* bytes, uint32_t count) {
  DWORD read = 0;
  Transfer transfer;
  transfer.ok = ReadFile(to_handle(port), bytes, count, &read, nullptr) != FALSE;
  transfer.count = read;
  return transfer;
}

bool Win32Platform::close_handle(OsHandle handle) { return CloseHandle(to_handle(handle)) != FALSE; }

}  // namespace yurn::platform::win32
