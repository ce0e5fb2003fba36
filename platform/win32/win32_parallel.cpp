// SPDX-License-Identifier: MIT
// Parallel-port registers by direct port I/O.
//
// The 9x family lets every program use the I/O ports. The NT family lets a
// program execute in and out only when a port-access driver has opened the
// ports to it; otherwise the instruction faults. Before the first register
// access the library therefore reads the three registers once under a
// vectored exception handler: if the processor refuses, the handler steps
// over the instruction and the port is reported as unusable, so the
// session fails with "no link" instead of the program crashing.
#include <windows.h>

#include "platform/win32/win32_platform.h"

#if defined(__i386__)

extern "C" uint8_t yurn_port_probe_read(uint16_t address);
// Address of the one instruction in yurn_port_probe_read that may fault.
extern "C" const char yurn_port_probe_instruction[];

asm(R"(
  .text
  .globl _yurn_port_probe_read
_yurn_port_probe_read:
  movzwl 4(%esp), %edx
  xorl %eax, %eax
  .globl _yurn_port_probe_instruction
_yurn_port_probe_instruction:
  inb %dx, %al
  ret
)");

namespace {

// Length of "inb %dx, %al" (opcode EC).
constexpr DWORD kProbeInstructionLength = 1;
volatile bool probe_faulted = false;

LONG CALLBACK step_over_refused_probe(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  CONTEXT* context = info->ContextRecord;
  const bool refused = code == EXCEPTION_PRIV_INSTRUCTION || code == EXCEPTION_ACCESS_VIOLATION;
  if (!refused || context->Eip != reinterpret_cast<DWORD>(yurn_port_probe_instruction)) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  probe_faulted = true;
  context->Eip += kProbeInstructionLength;
  return EXCEPTION_CONTINUE_EXECUTION;
}

bool registers_readable(uint16_t base) {
  void* handler = AddVectoredExceptionHandler(1, step_over_refused_probe);
  if (handler == nullptr) return false;
  probe_faulted = false;
  for (uint16_t offset = 0; offset < 3 && !probe_faulted; ++offset) {
    yurn_port_probe_read(static_cast<uint16_t>(base + offset));
  }
  RemoveVectoredExceptionHandler(handler);
  return !probe_faulted;
}

}  // namespace

namespace yurn::platform::win32 {

bool Win32Platform::parallel_acquire(uint16_t base) {
  if (platform_family() == 1) return true;
  return registers_readable(base);
}

uint8_t Win32Platform::port_in(uint16_t address) {
  uint8_t value;
  asm volatile("inb %w1, %b0" : "=a"(value) : "Nd"(address));
  return value;
}

void Win32Platform::port_out(uint16_t address, uint8_t value) {
  asm volatile("outb %b0, %w1" : : "a"(value), "Nd"(address));
}

}  // namespace yurn::platform::win32

#else  // no port I/O instructions on this processor

namespace yurn::platform::win32 {

bool Win32Platform::parallel_acquire(uint16_t) { return false; }
uint8_t Win32Platform::port_in(uint16_t) { return 0xFF; }
void Win32Platform::port_out(uint16_t, uint8_t) {}

}  // namespace yurn::platform::win32

#endif
