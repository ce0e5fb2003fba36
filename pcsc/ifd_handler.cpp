// SPDX-License-Identifier: MIT
// The entry points pcscd looks up in the driver. A Lun's high 16 bits name
// the reader, its low 16 bits the slot (0 the main contact, 1 to 5 the SAM
// slots): pcscd opens slot 0 and addresses the others on the same reader.
// Each call is answered with pcsc-lite's codes.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

extern "C" {
#include <ifdhandler.h>
#include <reader.h>
}

#include "pcsc/device_name.h"
#include "pcsc/reader.h"

namespace yurn::pcsc {
namespace {

constexpr char kVendorName[] = "YURN_32";
constexpr UCHAR kSlots = Reader::kSlots;
constexpr UCHAR kNotThreadSafe = 0;
// Readers pcscd may give the driver at once, each its own high Lun word
// (pcscd numbers further readers of one driver only when it answers more than 1).
constexpr UCHAR kSimultaneousReaders = 16;
// The card's presence as the attribute gives it: absent, or in its place.
constexpr UCHAR kIccAbsent = 0;
constexpr UCHAR kIccInPlace = 2;
// The channel types of the channel id attribute.
constexpr uint32_t kSerialChannel = 0x0001;
constexpr uint32_t kUsbChannel = 0x0020;

DWORD reader_of(DWORD lun) { return lun >> 16; }
size_t slot_of(DWORD lun) { return lun & 0xFFFF; }

class ReaderTable {
 public:
  std::shared_ptr<Reader> find(DWORD lun) {
    std::lock_guard guard(lock_);
    const auto found = readers_.find(reader_of(lun));
    return found == readers_.end() ? nullptr : found->second;
  }
  void put(DWORD lun, std::shared_ptr<Reader> reader) {
    std::lock_guard guard(lock_);
    readers_[reader_of(lun)] = std::move(reader);
  }
  std::shared_ptr<Reader> take(DWORD lun) {
    std::lock_guard guard(lock_);
    const auto found = readers_.find(reader_of(lun));
    if (found == readers_.end()) return nullptr;
    std::shared_ptr<Reader> reader = std::move(found->second);
    readers_.erase(found);
    return reader;
  }

 private:
  std::mutex lock_;
  std::map<DWORD, std::shared_ptr<Reader>> readers_;
};

// Never destroyed: pcscd exits on a signal with its reader threads still
// calling in, and no IFDHCloseChannel first.
ReaderTable& readers() {
  static ReaderTable& table = *new ReaderTable;
  return table;
}

// The Lun's slot, holding its reader for the call; nullopt for a reader
// not open or a slot it does not have.
struct LunSlot {
  std::shared_ptr<Reader> reader;
  ReaderSlot slot;
};
std::optional<LunSlot> find_slot(DWORD lun) {
  std::shared_ptr<Reader> reader = readers().find(lun);
  if (!reader || slot_of(lun) >= Reader::kSlots) return std::nullopt;
  ReaderSlot slot = reader->slot(slot_of(lun));
  return LunSlot{std::move(reader), slot};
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

// A fresh reader in the Lun's place, opened by `open`. pcscd opens every
// slot's Lun in turn: the SAM slots' are the reader's open for slot 0.
template <class Open>
RESPONSECODE create_channel(DWORD lun, Open open) {
  if (slot_of(lun) != 0) return find_slot(lun) ? IFD_SUCCESS : IFD_COMMUNICATION_ERROR;
  if (std::shared_ptr<Reader> old = readers().take(lun)) old->close();
  auto reader = std::make_shared<Reader>();
  if (!open(*reader)) return IFD_COMMUNICATION_ERROR;
  readers().put(lun, std::move(reader));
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

using yurn::pcsc::find_slot;
using yurn::pcsc::Outcome;
using yurn::pcsc::Reader;
using yurn::pcsc::readers;

extern "C" {

RESPONSECODE IFDHCreateChannelByName(DWORD Lun, LPSTR DeviceName) {
  if (DeviceName == nullptr) return IFD_COMMUNICATION_ERROR;
  return yurn::pcsc::create_channel(Lun, [&](Reader& reader) { return reader.open_device(DeviceName); });
}

RESPONSECODE IFDHCreateChannel(DWORD Lun, DWORD Channel) {
  const std::optional<int16_t> port = yurn::pcsc::port_of_channel(static_cast<uint32_t>(Channel));
  if (!port) return IFD_COMMUNICATION_ERROR;
  return yurn::pcsc::create_channel(Lun, [&](Reader& reader) { return reader.open_port(*port); });
}

// pcscd closes every slot's Lun; the reader goes with its main contact's.
RESPONSECODE IFDHCloseChannel(DWORD Lun) {
  if (yurn::pcsc::slot_of(Lun) != 0) return IFD_SUCCESS;
  const std::shared_ptr<Reader> reader = readers().take(Lun);
  if (!reader) return IFD_COMMUNICATION_ERROR;
  reader->close();
  return IFD_SUCCESS;
}

RESPONSECODE IFDHGetCapabilities(DWORD Lun, DWORD Tag, PDWORD Length, PUCHAR Value) {
  std::optional<yurn::pcsc::LunSlot> found = find_slot(Lun);
  if (!found || Length == nullptr || Value == nullptr) return IFD_COMMUNICATION_ERROR;
  yurn::pcsc::ReaderSlot& slot = found->slot;
  switch (Tag) {
    case TAG_IFD_ATR:
    case SCARD_ATTR_ATR_STRING: {
      const std::vector<uint8_t> atr = slot.atr();
      return yurn::pcsc::give_bytes(atr.data(), static_cast<DWORD>(atr.size()), Length, Value);
    }
    case TAG_IFD_SLOTS_NUMBER: return yurn::pcsc::give_byte(yurn::pcsc::kSlots, Length, Value);
    case TAG_IFD_SIMULTANEOUS_ACCESS: return yurn::pcsc::give_byte(yurn::pcsc::kSimultaneousReaders, Length, Value);
    case TAG_IFD_SLOT_THREAD_SAFE:
    case TAG_IFD_THREAD_SAFE: return yurn::pcsc::give_byte(yurn::pcsc::kNotThreadSafe, Length, Value);
    case SCARD_ATTR_ICC_PRESENCE: {
      const Outcome presence = slot.presence();
      if (presence == Outcome::kCommunicationError) return IFD_COMMUNICATION_ERROR;
      const bool present = presence == Outcome::kCardPresent;
      return yurn::pcsc::give_byte(present ? yurn::pcsc::kIccInPlace : yurn::pcsc::kIccAbsent, Length, Value);
    }
    case SCARD_ATTR_CHANNEL_ID: {
      // DDDDCCCC: the kind of channel in the high word (serial or USB).
      const std::optional<yurn::LinkKind> kind = found->reader->link_kind();
      if (!kind) return IFD_COMMUNICATION_ERROR;
      const uint32_t channel = (*kind == yurn::LinkKind::kHid ? yurn::pcsc::kUsbChannel : yurn::pcsc::kSerialChannel)
                               << 16;
      return yurn::pcsc::give_bytes(&channel, sizeof channel, Length, Value);
    }
    case SCARD_ATTR_VENDOR_NAME:
      return yurn::pcsc::give_bytes(yurn::pcsc::kVendorName, sizeof yurn::pcsc::kVendorName - 1, Length, Value);
    default: return IFD_ERROR_TAG;
  }
}

RESPONSECODE IFDHSetCapabilities(DWORD, DWORD, DWORD, PUCHAR) { return IFD_NOT_SUPPORTED; }

RESPONSECODE IFDHSetProtocolParameters(DWORD Lun, DWORD Protocol, UCHAR Flags, UCHAR PTS1, UCHAR, UCHAR) {
  std::optional<yurn::pcsc::LunSlot> found = find_slot(Lun);
  if (!found) return IFD_COMMUNICATION_ERROR;
  yurn::pcsc::ReaderSlot& slot = found->slot;
  yurn::pcsc::ProtocolRequest request;
  if (Protocol == SCARD_PROTOCOL_T0) {
    request.protocol = yurn::pcsc::Protocol::kT0;
  } else if (Protocol == SCARD_PROTOCOL_T1) {
    request.protocol = yurn::pcsc::Protocol::kT1;
  } else {
    return IFD_PROTOCOL_NOT_SUPPORTED;
  }
  request.speed_given = (Flags & IFD_NEGOTIATE_PTS1) != 0;
  request.speed = PTS1;
  request.more_parameters = (Flags & (IFD_NEGOTIATE_PTS2 | IFD_NEGOTIATE_PTS3)) != 0;
  return yurn::pcsc::code_of(slot.set_protocol(request));
}

RESPONSECODE IFDHPowerICC(DWORD Lun, DWORD Action, PUCHAR Atr, PDWORD AtrLength) {
  std::optional<yurn::pcsc::LunSlot> found = find_slot(Lun);
  if (!found || Atr == nullptr || AtrLength == nullptr) return IFD_COMMUNICATION_ERROR;
  yurn::pcsc::ReaderSlot& slot = found->slot;
  // The caller's room for the answer comes in AtrLength.
  const DWORD room = std::min<DWORD>(*AtrLength, MAX_ATR_SIZE);
  *AtrLength = 0;
  switch (Action) {
    case IFD_POWER_UP:
    case IFD_RESET: {
      std::vector<uint8_t> atr;
      const Outcome outcome = Action == IFD_RESET ? slot.reset(atr) : slot.power_up(atr);
      if (outcome != Outcome::kSuccess) return yurn::pcsc::code_of(outcome);
      return yurn::pcsc::give_bytes(atr.data(), static_cast<DWORD>(atr.size()), room, AtrLength, Atr);
    }
    case IFD_POWER_DOWN: return yurn::pcsc::code_of(slot.power_down());
    default: return IFD_NOT_SUPPORTED;
  }
}

RESPONSECODE IFDHTransmitToICC(DWORD Lun, SCARD_IO_HEADER SendPci, PUCHAR TxBuffer, DWORD TxLength,
                               PUCHAR RxBuffer, PDWORD RxLength, PSCARD_IO_HEADER RecvPci) {
  if (RxLength == nullptr) return IFD_COMMUNICATION_ERROR;
  const DWORD room = *RxLength;
  *RxLength = 0;
  std::optional<yurn::pcsc::LunSlot> found = find_slot(Lun);
  if (!found || TxBuffer == nullptr || RxBuffer == nullptr) return IFD_COMMUNICATION_ERROR;
  yurn::pcsc::ReaderSlot& slot = found->slot;
  std::vector<uint8_t> response;
  const Outcome outcome = slot.transmit({TxBuffer, TxLength}, room, response);
  if (outcome != Outcome::kSuccess) return yurn::pcsc::code_of(outcome);
  std::memcpy(RxBuffer, response.data(), response.size());
  *RxLength = static_cast<DWORD>(response.size());
  if (RecvPci != nullptr) RecvPci->Protocol = SendPci.Protocol;
  return IFD_SUCCESS;
}

RESPONSECODE IFDHControl(DWORD, DWORD, PUCHAR, DWORD, PUCHAR, DWORD, LPDWORD pdwBytesReturned) {
  if (pdwBytesReturned != nullptr) *pdwBytesReturned = 0;
  return IFD_ERROR_NOT_SUPPORTED;
}

RESPONSECODE IFDHICCPresence(DWORD Lun) {
  std::optional<yurn::pcsc::LunSlot> found = find_slot(Lun);
  if (!found) return IFD_COMMUNICATION_ERROR;
  yurn::pcsc::ReaderSlot& slot = found->slot;
  return yurn::pcsc::code_of(slot.presence());
}

}  // extern "C"
