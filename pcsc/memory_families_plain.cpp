// SPDX-License-Identifier: MIT
// The families without the secure-memory engine: the SLE cards with their
// one code, the serial EEPROMs (the 93C46A in words) and the flash cards,
// whose memory runs in windows of 64 KiB cut into the card's own pages.
#include <array>
#include <algorithm>
#include <vector>

#include "cards/memory/at24c.h"
#include "cards/memory/at45d041.h"
#include "cards/memory/eeprom93c.h"
#include "cards/memory/sle4428.h"
#include "cards/memory/sle44x2.h"
#include "cards/memory/ssf1101.h"
#include "detect/card_detection.h"
#include "pcsc/memory_family.h"

namespace yurn::pcsc {
namespace {

namespace at24c = cards::at24c;
namespace at45d041 = cards::at45d041;
namespace eeprom93c = cards::eeprom93c;
namespace sle4428 = cards::sle4428;
namespace sle44x2 = cards::sle44x2;
namespace ssf1101 = cards::ssf1101;
namespace card_number = detect::card_number;

// ---- the family's calls in the table's form ----

template <auto kRead>
StatusCode plain_read(DeviceHandle h, int32_t, int32_t address, int32_t count, uint8_t* out) {
  // The zone is dropped here; range_refusal has already turned away any zone but 0 for a family
  // without zones. The card's call is a template argument, so each instance is an ordinary
  // function whose address fits the table.
  return kRead(h, address, count, out);
}
template <auto kWrite>
StatusCode plain_write(DeviceHandle h, int32_t, int32_t address, int32_t count, const uint8_t* data) {
  return kWrite(h, address, count, data);
}
template <auto kRead, auto kChip>
StatusCode chip_read(DeviceHandle h, int32_t, int32_t address, int32_t count, uint8_t* out) {
  // The chip is fixed at compile time, so one read function serves several sizes while the table's
  // signature needs no chip parameter.
  return kRead(h, kChip, address, count, out);
}
template <auto kWrite, auto kChip>
StatusCode chip_write(DeviceHandle h, int32_t, int32_t address, int32_t count, const uint8_t* data) {
  return kWrite(h, kChip, address, count, data);
}
// Cards of one code: number 0.
template <auto kPresent>
StatusCode single_code(DeviceHandle h, int32_t number, int32_t length, const uint8_t* code) {
  // Another number is refused without contacting the card, so no attempt is spent on it.
  return number == 0 ? kPresent(h, length, code) : status::kBadAddress;
}
template <auto kCounter>
StatusCode single_counter(DeviceHandle h, int32_t number, int16_t* left) {
  // For number 1, present() sees kBadAddress and takes its path for secrets without a counter;
  // single_code then refuses the same number. The two wrappers must therefore agree on which
  // numbers exist.
  return number == 0 ? kCounter(h, left) : status::kBadAddress;
}

// ---- protection, for the whole range before a write ----

// The bytes with a protection bit, by the card's own protection bytes.
StatusCode sle44x2_writable(DeviceHandle h, int32_t address, int32_t count) {
  // Bytes from kProtectedBytes on have no protection bit, so a range that starts there needs no
  // question to the card.
  if (address >= sle44x2::kProtectedBytes) return status::kOk;
  std::array<uint8_t, sle44x2::kProtectionBytes> bits{};
  const StatusCode read = sle44x2::read_protection(h, sle44x2::kProtectionBytes, bits.data());
  if (read != status::kOk) return read;
  // Only the part of the range that has protection bits is tested. Five bytes starting two below
  // kProtectedBytes give two tests, and the other three pass.
  for (int32_t i = address; i < address + count && i < sle44x2::kProtectedBytes; ++i) {
    if (!sle44x2::still_writable(bits, i)) return status::kWriteFailed;
  }
  return status::kOk;
}

template <sle4428::Chip kChip>
StatusCode sle4428_writable(DeviceHandle h, int32_t address, int32_t count) {
  // The reply holds kBytesWithProtection bytes for each memory byte, so the buffer is that many
  // times the count and not the count itself.
  std::vector<uint8_t> shown(sle4428::kBytesWithProtection * static_cast<size_t>(count));
  const StatusCode read = sle4428::read_with_protection(h, kChip, address, count, shown.data());
  if (read != status::kOk) return read;
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    // One protected byte refuses the whole range, before update_binary has written any of it.
    if (sle4428::protected_in_reply(shown, i)) return status::kWriteFailed;
  }
  return status::kOk;
}

// ---- the 93C46A: bytes in the commands, words on the card ----

constexpr int32_t kWordBytes = 2;

StatusCode word_read(DeviceHandle h, int32_t, int32_t address, int32_t count, uint8_t* out) {
  // Both divisions are exact because the table gives this card a unit of 2 and range_refusal
  // checks it: address 6 with count 4 becomes word 3, 2 words. The buffer still holds count bytes.
  return eeprom93c::read(h, eeprom93c::Chip::k46a, address / kWordBytes, count / kWordBytes, out);
}
StatusCode word_write(DeviceHandle h, int32_t, int32_t address, int32_t count, const uint8_t* data) {
  // Converted the same way as in word_read, so update_binary's read back looks at the very words
  // written here.
  return eeprom93c::write(h, eeprom93c::Chip::k46a, address / kWordBytes, count / kWordBytes, data);
}
template <eeprom93c::Chip kChip>
StatusCode eeprom93c_erase_all(DeviceHandle h) {
  // Binds the chip, since the table's erase_all receives the handle alone.
  return eeprom93c::erase_all(h, kChip);
}

// ---- the flash cards: one linear memory, cut at the card's pages ----

// P1 P2 address 64 KiB; the zone picks the window.
constexpr int32_t kWindowBytes = 0x10000;

using PageRead = StatusCode (*)(DeviceHandle, int32_t page, int32_t offset, int32_t count, uint8_t* out);
using PageWrite = StatusCode (*)(DeviceHandle, int32_t page, int32_t offset, int32_t count, const uint8_t* data);

// Each piece within one page, in order; the first failure ends the call.
template <class Piece>
StatusCode by_pages(int32_t window, int32_t address, int32_t count, int32_t pages, int32_t page_bytes, Piece piece) {
  // Window 1 with address 0x10 starts at byte 65552. The sum is made in 64 bits, so a large window
  // cannot overflow before the bound is tested.
  const int64_t start = int64_t{window} * kWindowBytes + address;
  // The whole range is tested before the first piece, so one that runs past the last page moves
  // nothing. These families state no zone_size, which makes this their upper bound.
  if (window < 0 || start + count > int64_t{pages} * page_bytes) return status::kBadAddress;
  for (int32_t done = 0; done < count;) {
    const auto at = static_cast<int32_t>(start + done);
    // A piece ends at its page's end or with the count. With pages of 100 bytes, start 250 and
    // count 120 give 50 bytes at page 2, offset 50, then 70 bytes at page 3, offset 0.
    const int32_t length = std::min(count - done, page_bytes - at % page_bytes);
    const StatusCode result = piece(at / page_bytes, at % page_bytes, length, done);
    // Pieces already carried out are not undone: after a failed write, the earlier pages may hold
    // the new data.
    if (result != status::kOk) return result;
    done += length;
  }
  return status::kOk;
}

template <PageRead kRead, int32_t kPages, int32_t kPageBytes>
StatusCode paged_read(DeviceHandle h, int32_t window, int32_t address, int32_t count, uint8_t* out) {
  return by_pages(window, address, count, kPages, kPageBytes, [&](int32_t page, int32_t offset, int32_t n, int32_t done) {
    // done is how much of the range came before this piece, so each page's bytes land right behind
    // the previous ones in the caller's buffer.
    return kRead(h, page, offset, n, out + done);
  });
}
template <PageWrite kWrite, int32_t kPages, int32_t kPageBytes>
StatusCode paged_write(DeviceHandle h, int32_t window, int32_t address, int32_t count, const uint8_t* data) {
  return by_pages(window, address, count, kPages, kPageBytes, [&](int32_t page, int32_t offset, int32_t n, int32_t done) {
    // The data advance by done, while page and offset follow the card's own layout.
    return kWrite(h, page, offset, n, data + done);
  });
}

// ---- the table ----

constexpr int32_t kSle44x2Size = 256;
constexpr int32_t kSle4428Size = 1024;

template <at24c::Size kSize>
constexpr MemoryFamily at24c_family(int16_t number, int32_t size) {
  // Members not named here keep their defaults. With no code, counter or erase call set,
  // family_command answers those instructions as unsupported.
  return {.number = number,
          .read = chip_read<at24c::read, kSize>,
          .write = chip_write<at24c::write, kSize>,
          .zone_size = size};
}
template <eeprom93c::Chip kChip>
constexpr MemoryFamily eeprom93c_family(int16_t number, int32_t size) {
  // Addresses and counts reach the chip's calls as the command gave them, unlike the word_read
  // entry, which halves them.
  return {.number = number,
          .read = chip_read<eeprom93c::read, kChip>,
          .write = chip_write<eeprom93c::write, kChip>,
          .zone_size = size,
          .erase_all = eeprom93c_erase_all<kChip>};
}
constexpr MemoryFamily sle44x2_family(int16_t number) {
  // These cards check protection through writable before a write and have a single code, number 0,
  // with its attempts counter.
  return {.number = number,
          .read = plain_read<sle44x2::read>,
          .write = plain_write<sle44x2::write>,
          .zone_size = kSle44x2Size,
          .writable = sle44x2_writable,
          .present_code = single_code<sle44x2::present_code>,
          .code_attempts = single_counter<sle44x2::read_code_counter>};
}

// The element type is deduced, so the entries written out in place must name MemoryFamily. The two
// flash entries set zoned and leave out zone_size: range_refusal then lets any zone through and
// by_pages does the bounds check.
constexpr std::array kFamilies{
    sle44x2_family(card_number::kSle4442),
    sle44x2_family(card_number::k2042),
    MemoryFamily{.number = card_number::kSle4428,
                 .read = chip_read<sle4428::read, sle4428::Chip::kSle4428>,
                 .write = chip_write<sle4428::write, sle4428::Chip::kSle4428>,
                 .zone_size = kSle4428Size,
                 .writable = sle4428_writable<sle4428::Chip::kSle4428>,
                 .present_code = single_code<sle4428::present_code>,
                 .code_attempts = single_counter<sle4428::read_code_counter>},
    at24c_family<at24c::Size::k01a>(card_number::kAt24c01a, 128),
    at24c_family<at24c::Size::k02>(card_number::kAt24c02, 256),
    at24c_family<at24c::Size::k04>(card_number::kAt24c04, 512),
    at24c_family<at24c::Size::k08>(card_number::kAt24c08, 1024),
    at24c_family<at24c::Size::k16>(card_number::kAt24c16, 2048),
    at24c_family<at24c::Size::k32>(card_number::kAt24c32, 4096),
    at24c_family<at24c::Size::k64>(card_number::kAt24c64, 8192),
    MemoryFamily{.number = card_number::k93c46a,
                 .read = word_read,
                 .write = word_write,
                 .zone_size = 128,
                 .unit = kWordBytes,
                 .erase_all = eeprom93c_erase_all<eeprom93c::Chip::k46a>},
    eeprom93c_family<eeprom93c::Chip::k46>(card_number::k93c46, 128),
    eeprom93c_family<eeprom93c::Chip::k57>(card_number::k93c57, 256),
    eeprom93c_family<eeprom93c::Chip::k66>(own_number::k93c66, 512),
    MemoryFamily{.number = card_number::kAt45d041,
                 .read = paged_read<at45d041::read, at45d041::kPages, at45d041::kPageBytes>,
                 .write = paged_write<at45d041::write, at45d041::kPages, at45d041::kPageBytes>,
                 .zoned = true},
    MemoryFamily{.number = card_number::kSsf1101,
                 .read = paged_read<ssf1101::read, ssf1101::kBlocks, ssf1101::kBlockBytes>,
                 .write = paged_write<ssf1101::write, ssf1101::kBlocks, ssf1101::kBlockBytes>,
                 .zoned = true,
                 .erase_all = ssf1101::erase_all},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run and callers may keep
// pointers to its entries.
std::span<const MemoryFamily> plain_memory_families() { return kFamilies; }

}  // namespace yurn::pcsc
