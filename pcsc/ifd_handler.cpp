// SPDX-License-Identifier: MIT
// The entry points pcscd looks up in the driver: one ReaderSlot per Lun,
// found in the table of Luns, each call answered with pcsc-lite's codes.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

extern "C" {
#include <ifdhandler.h>
#include <reader.h>
}

#include "pcsc/device_name.h"
#include "pcsc/reader_slot.h"

namespace yurn::pcsc {
namespace {

// Turns pcscd's driver calls into calls on a ReaderSlot, and the slot's Outcome back into IFD
// codes. A create call opens a slot and only then enters it in the shared table, so the calls that
// need a slot answer IFD_COMMUNICATION_ERROR until one has succeeded. Those calls hold a shared
// pointer while they work, so closing the channel in the meantime removes the table's entry but
// does not free the object under them.
constexpr char kVendorName[] = "YURN_32";
constexpr UCHAR kSlots = 1;
// Reported for both thread-safety tags: it tells pcscd to serialise its calls into the driver.
constexpr UCHAR kNotThreadSafe = 0;
// The card's presence as the attribute gives it: absent, or in its place.
constexpr UCHAR kIccAbsent = 0;
constexpr UCHAR kIccInPlace = 2;

// The lock guards the map alone and is released before a slot is used, so a slow card operation on
// one Lun does not hold up lookups for another. It gives no protection to the slot's own state.
class LunTable {
 public:
  std::shared_ptr<ReaderSlot> find(DWORD lun) {
    std::lock_guard guard(lock_);
    const auto found = slots_.find(lun);
    return found == slots_.end() ? nullptr : found->second;
  }
  void put(DWORD lun, std::shared_ptr<ReaderSlot> slot) {
    std::lock_guard guard(lock_);
    slots_[lun] = std::move(slot);
  }
  std::shared_ptr<ReaderSlot> take(DWORD lun) {
    std::lock_guard guard(lock_);
    const auto found = slots_.find(lun);
    if (found == slots_.end()) return nullptr;
    // The pointer is moved out before erase destroys the map's entry; the caller then holds the
    // table's former share.
    std::shared_ptr<ReaderSlot> slot = std::move(found->second);
    slots_.erase(found);
    return slot;
  }

 private:
  std::mutex lock_;
  std::map<DWORD, std::shared_ptr<ReaderSlot>> slots_;
};

// Never destroyed: pcscd exits on a signal with its reader threads still
// calling in, and no IFDHCloseChannel first.
LunTable& luns() {
  static LunTable& table = *new LunTable;
  return table;
}

RESPONSECODE code_of(Outcome outcome) {
  switch (outcome) {
    case Outcome::kSuccess: return IFD_SUCCESS;
    case Outcome::kCommunicationError: return IFD_COMMUNICATION_ERROR;
    case Outcome::kCardPresent: return IFD_ICC_PRESENT;
    case Outcome::kCardAbsent: return IFD_ICC_NOT_PRESENT;
    case Outcome::kProtocolNotSupported: return IFD_PROTOCOL_NOT_SUPPORTED;
    case Outcome::kPtsFailure: return IFD_ERROR_PTS_FAILURE;
    case Outcome::kInsufficientBuffer: return IFD_ERROR_INSUFFICIENT_BUFFER;
  }
  // Reached only by a value outside the enumerators listed above, which counts as a communication
  // error.
  return IFD_COMMUNICATION_ERROR;
}

// A fresh reader in the Lun's place, opened by `open`.
template <class Open>
RESPONSECODE create_channel(DWORD lun, Open open) {
  // The old reader is closed before the new one opens, since both may name the same port. If
  // opening then fails, the Lun is left with no slot at all.
  if (std::shared_ptr<ReaderSlot> old = luns().take(lun)) old->close();
  auto slot = std::make_shared<ReaderSlot>();
  if (!open(*slot)) return IFD_COMMUNICATION_ERROR;
  // Entered only once open, so a lookup from another thread cannot find a slot that is still being
  // opened.
  luns().put(lun, std::move(slot));
  return IFD_SUCCESS;
}

// `count` bytes to the caller's `value` if they fit in `room`; `length`
// receives the count on success and is left alone otherwise.
RESPONSECODE give_bytes(const void* bytes, DWORD count, DWORD room, PDWORD length, PUCHAR value) {
  // An exact fit is accepted: 7 bytes go into a room of 7, but not into 6.
  if (room < count) return IFD_ERROR_INSUFFICIENT_BUFFER;
  std::memcpy(value, bytes, count);
  *length = count;
  return IFD_SUCCESS;
}

RESPONSECODE give_bytes(const void* bytes, DWORD count, PDWORD length, PUCHAR value) {
  // The caller's length is both input and output: its value on entry is the room, passed by value
  // before the count overwrites it.
  return give_bytes(bytes, count, *length, length, value);
}

RESPONSECODE give_byte(UCHAR byte, PDWORD length, PUCHAR value) { return give_bytes(&byte, 1, length, value); }

}  // namespace
}  // namespace yurn::pcsc

using yurn::pcsc::luns;
using yurn::pcsc::Outcome;
using yurn::pcsc::ReaderSlot;

extern "C" {

RESPONSECODE IFDHCreateChannelByName(DWORD Lun, LPSTR DeviceName) {
  if (DeviceName == nullptr) return IFD_COMMUNICATION_ERROR;
  return yurn::pcsc::create_channel(Lun, [&](ReaderSlot& slot) { return slot.open_device(DeviceName); });
}

RESPONSECODE IFDHCreateChannel(DWORD Lun, DWORD Channel) {
  // The channel is checked before create_channel runs, so an unknown id leaves a reader already
  // open under this Lun untouched.
  const std::optional<int16_t> port = yurn::pcsc::port_of_channel(static_cast<uint32_t>(Channel));
  if (!port) return IFD_COMMUNICATION_ERROR;
  return yurn::pcsc::create_channel(Lun, [&](ReaderSlot& slot) { return slot.open_port(*port); });
}

RESPONSECODE IFDHCloseChannel(DWORD Lun) {
  // Taking the slot out first means that new calls no longer find it while it closes, and that a
  // second close of the same Lun reports an error.
  const std::shared_ptr<ReaderSlot> slot = luns().take(Lun);
  if (!slot) return IFD_COMMUNICATION_ERROR;
  slot->close();
  return IFD_SUCCESS;
}

RESPONSECODE IFDHGetCapabilities(DWORD Lun, DWORD Tag, PDWORD Length, PUCHAR Value) {
  const std::shared_ptr<ReaderSlot> slot = luns().find(Lun);
  if (!slot || Length == nullptr || Value == nullptr) return IFD_COMMUNICATION_ERROR;
  switch (Tag) {
    case TAG_IFD_ATR:
    case SCARD_ATTR_ATR_STRING: {
      // An empty answer passes as success with a length of 0.
      const std::vector<uint8_t> atr = slot->atr();
      return yurn::pcsc::give_bytes(atr.data(), static_cast<DWORD>(atr.size()), Length, Value);
    }
    case TAG_IFD_SLOTS_NUMBER: return yurn::pcsc::give_byte(yurn::pcsc::kSlots, Length, Value);
    case TAG_IFD_SLOT_THREAD_SAFE:
    case TAG_IFD_THREAD_SAFE: return yurn::pcsc::give_byte(yurn::pcsc::kNotThreadSafe, Length, Value);
    case SCARD_ATTR_ICC_PRESENCE: {
      const Outcome presence = slot->presence();
      // Only a failed query is an error here; an absent card is a valid attribute value and goes
      // back with IFD_SUCCESS.
      if (presence == Outcome::kCommunicationError) return IFD_COMMUNICATION_ERROR;
      const bool present = presence == Outcome::kCardPresent;
      return yurn::pcsc::give_byte(present ? yurn::pcsc::kIccInPlace : yurn::pcsc::kIccAbsent, Length, Value);
    }
    case SCARD_ATTR_VENDOR_NAME:
      // The terminating zero is not counted: the array has 8 bytes and 7 are given.
      return yurn::pcsc::give_bytes(yurn::pcsc::kVendorName, sizeof yurn::pcsc::kVendorName - 1, Length, Value);
    default: return IFD_ERROR_TAG;
  }
}

RESPONSECODE IFDHSetCapabilities(DWORD, DWORD, DWORD, PUCHAR) { return IFD_NOT_SUPPORTED; }

RESPONSECODE IFDHSetProtocolParameters(DWORD Lun, DWORD Protocol, UCHAR Flags, UCHAR PTS1, UCHAR, UCHAR) {
  const std::shared_ptr<ReaderSlot> slot = luns().find(Lun);
  if (!slot) return IFD_COMMUNICATION_ERROR;
  yurn::pcsc::ProtocolRequest request;
  // Protocol must be exactly one of the two values; a mask with both bits set matches neither and
  // is refused below.
  if (Protocol == SCARD_PROTOCOL_T0) {
    request.protocol = yurn::pcsc::Protocol::kT0;
  } else if (Protocol == SCARD_PROTOCOL_T1) {
    request.protocol = yurn::pcsc::Protocol::kT1;
  } else {
    return IFD_PROTOCOL_NOT_SUPPORTED;
  }
  // PTS1 is handed on even when its flag is clear, so speed means something only when speed_given
  // is true.
  request.speed_given = (Flags & IFD_NEGOTIATE_PTS1) != 0;
  request.speed = PTS1;
  // The values of PTS2 and PTS3 are not passed on, only the fact that the caller asked for at
  // least one of them.
  request.more_parameters = (Flags & (IFD_NEGOTIATE_PTS2 | IFD_NEGOTIATE_PTS3)) != 0;
  return yurn::pcsc::code_of(slot->set_protocol(request));
}

RESPONSECODE IFDHPowerICC(DWORD Lun, DWORD Action, PUCHAR Atr, PDWORD AtrLength) {
  const std::shared_ptr<ReaderSlot> slot = luns().find(Lun);
  if (!slot || Atr == nullptr || AtrLength == nullptr) return IFD_COMMUNICATION_ERROR;
  // The caller's room for the answer comes in AtrLength.
  const DWORD room = std::min<DWORD>(*AtrLength, MAX_ATR_SIZE);
  *AtrLength = 0;
  switch (Action) {
    case IFD_POWER_UP:
    case IFD_RESET: {
      std::vector<uint8_t> atr;
      const Outcome outcome = Action == IFD_RESET ? slot->reset(atr) : slot->power_up(atr);
      if (outcome != Outcome::kSuccess) return yurn::pcsc::code_of(outcome);
      // This form takes the room saved above: AtrLength is already 0, so the shorter form would
      // find no room. Because of that early 0, each failure past that point reports an empty
      // answer.
      return yurn::pcsc::give_bytes(atr.data(), static_cast<DWORD>(atr.size()), room, AtrLength, Atr);
    }
    case IFD_POWER_DOWN: return yurn::pcsc::code_of(slot->power_down());
    default: return IFD_NOT_SUPPORTED;
  }
}

RESPONSECODE IFDHTransmitToICC(DWORD Lun, SCARD_IO_HEADER SendPci, PUCHAR TxBuffer, DWORD TxLength,
                               PUCHAR RxBuffer, PDWORD RxLength, PSCARD_IO_HEADER RecvPci) {
  if (RxLength == nullptr) return IFD_COMMUNICATION_ERROR;
  // Saved before the length is zeroed; a failure after this leaves the caller with a count of 0.
  const DWORD room = *RxLength;
  *RxLength = 0;
  const std::shared_ptr<ReaderSlot> slot = luns().find(Lun);
  if (!slot || TxBuffer == nullptr || RxBuffer == nullptr) return IFD_COMMUNICATION_ERROR;
  std::vector<uint8_t> response;
  // transmit is given the caller's room and must keep a successful response within it, as the copy
  // below makes no check of its own.
  const Outcome outcome = slot->transmit({TxBuffer, TxLength}, room, response);
  if (outcome != Outcome::kSuccess) return yurn::pcsc::code_of(outcome);
  std::memcpy(RxBuffer, response.data(), response.size());
  *RxLength = static_cast<DWORD>(response.size());
  // The reply header is optional and just repeats the protocol the command was sent with.
  if (RecvPci != nullptr) RecvPci->Protocol = SendPci.Protocol;
  return IFD_SUCCESS;
}

RESPONSECODE IFDHControl(DWORD, DWORD, PUCHAR, DWORD, PUCHAR, DWORD, LPDWORD pdwBytesReturned) {
  if (pdwBytesReturned != nullptr) *pdwBytesReturned = 0;
  return IFD_ERROR_NOT_SUPPORTED;
}

RESPONSECODE IFDHICCPresence(DWORD Lun) {
  const std::shared_ptr<ReaderSlot> slot = luns().find(Lun);
  if (!slot) return IFD_COMMUNICATION_ERROR;
  // Success is not IFD_SUCCESS here: pcscd expects IFD_ICC_PRESENT or IFD_ICC_NOT_PRESENT, which
  // code_of supplies.
  return yurn::pcsc::code_of(slot->presence());
}

}  // extern "C"
