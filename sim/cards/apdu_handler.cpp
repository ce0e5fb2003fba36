// SPDX-License-Identifier: MIT
#include "sim/cards/apdu_handler.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace yurn::sim {

namespace {

// The text must hold at least kFileSize characters, as the constructor copies that many from it
// without looking for its end.
constexpr char kFileText[] = "YURN-SIM FILE 01";
constexpr char kApplicationName[] = "YURN.SIM.APP";

constexpr uint8_t kInterindustryClass = 0x00;
constexpr uint8_t kSelect = 0xA4;
constexpr uint8_t kSelectByName = 0x04;
constexpr uint8_t kReadBinary = 0xB0;
constexpr uint8_t kUpdateBinary = 0xD6;
constexpr uint8_t kGetResponse = 0xC0;
constexpr uint8_t kFciTemplate = 0x6F;
constexpr uint8_t kNameTag = 0x84;

// CLA INS P1 P2, then Lc or Le.
constexpr size_t kHeader = 4;
// A short Le of 0 asks for 256 bytes.
constexpr size_t kLeZeroMeans = 256;

using Sw = std::array<uint8_t, 2>;
constexpr Sw kOk{0x90, 0x00};
constexpr Sw kWrongLengthNoDetail{0x67, 0x00};
constexpr Sw kPastTheFile{0x6A, 0x84};
constexpr Sw kOffsetOutside{0x6B, 0x00};
constexpr Sw kNotFound{0x6A, 0x82};
constexpr Sw kBadParameters{0x6A, 0x86};
constexpr Sw kNothingPending{0x69, 0x85};
constexpr Sw kUnknownInstruction{0x6D, 0x00};
constexpr Sw kUnknownClass{0x6E, 0x00};
constexpr uint8_t kMoreAvailable = 0x61;
constexpr uint8_t kWrongLe = 0x6C;

std::vector<uint8_t> status_only(Sw sw) { return {sw[0], sw[1]}; }

// The argument is copied before the status is appended, so a view into the file or into a local
// buffer will do.
std::vector<uint8_t> data_then(std::span<const uint8_t> data, Sw sw) {
  std::vector<uint8_t> out(data.begin(), data.end());
  out.insert(out.end(), sw.begin(), sw.end());
  return out;
}

// The Le of a command that carries only Le after its header.
std::optional<size_t> short_le(std::span<const uint8_t> command) {
  // Exactly five bytes are accepted; a bare header or a command with data gives no Le, which the
  // callers answer with 67 00.
  if (command.size() != kHeader + 1) return std::nullopt;
  return command[kHeader] == 0 ? kLeZeroMeans : command[kHeader];
}

}  // namespace

// Both members are filled without the terminating zero of their literals. It would otherwise count
// as a 17th file byte, or as part of the name that SELECT compares.
ApduHandler::ApduHandler()
    : file(kFileText, kFileText + kFileSize),
      application_name(kApplicationName, kApplicationName + std::strlen(kApplicationName)) {}

std::vector<uint8_t> ApduHandler::answer(std::span<const uint8_t> command) {
  if (command.size() < kHeader) return status_only(kWrongLengthNoDetail);
  if (command[0] != kInterindustryClass) return status_only(kUnknownClass);
  switch (command[1]) {
    case kSelect: return select(command);
    case kReadBinary: return read_binary(command);
    case kUpdateBinary: return update_binary(command);
    case kGetResponse: return get_response(command);
    default: return status_only(kUnknownInstruction);
  }
}

std::vector<uint8_t> ApduHandler::select(std::span<const uint8_t> command) {
  if (command[2] != kSelectByName) return status_only(kBadParameters);
  if (command.size() <= kHeader) return status_only(kWrongLengthNoDetail);
  const size_t lc = command[kHeader];
  // Lc and the name, with or without a trailing Le.
  if (command.size() != kHeader + 1 + lc && command.size() != kHeader + 2 + lc) return status_only(kWrongLengthNoDetail);
  const auto name = command.subspan(kHeader + 1, lc);
  // The four-iterator form compares lengths too, so a mere beginning of the name, or an Lc of 0,
  // is not found.
  if (!std::equal(name.begin(), name.end(), application_name.begin(), application_name.end())) {
    return status_only(kNotFound);
  }
  // Asked for no answer (no Le), the card has none to offer.
  if (command.size() == kHeader + 1 + lc) return status_only(kOk);
  // Two nested tag-length-value objects, the outer length counting the inner tag and length bytes.
  // The 12-character default name gives 6F 0E 84 0C and the name, 16 bytes, announced as 61 10.
  // The assignment replaces whatever an earlier SELECT left waiting.
  pending_ = {kFciTemplate, static_cast<uint8_t>(name.size() + 2), kNameTag, static_cast<uint8_t>(name.size())};
  pending_.insert(pending_.end(), name.begin(), name.end());
  return {kMoreAvailable, static_cast<uint8_t>(pending_.size())};
}

std::vector<uint8_t> ApduHandler::read_binary(std::span<const uint8_t> command) const {
  const std::optional<size_t> le = short_le(command);
  if (!le) return status_only(kWrongLengthNoDetail);
  // P1 is the high byte and P2 the low byte of the offset.
  const size_t offset = static_cast<size_t>(command[2] << 8 | command[3]);
  // An offset equal to the file size is refused too, so at least one byte is available below. An
  // empty file refuses every offset.
  if (offset >= file.size()) return status_only(kOffsetOutside);
  const size_t available = file.size() - offset;
  // Le is at most 256, so a smaller available count always fits in the one status byte. With the
  // 16-byte file, offset 4 and Le 0 (256) give 6C 0C.
  if (*le > available) return {kWrongLe, static_cast<uint8_t>(available)};
  return data_then(std::span<const uint8_t>(file).subspan(offset, *le), kOk);
}

// A short Lc and its data, no Le.
std::vector<uint8_t> ApduHandler::update_binary(std::span<const uint8_t> command) {
  if (command.size() <= kHeader + 1 || command.size() != kHeader + 1 + command[kHeader]) {
    return status_only(kWrongLengthNoDetail);
  }
  const size_t offset = static_cast<size_t>(command[2] << 8 | command[3]);
  if (offset >= file.size()) return status_only(kOffsetOutside);
  const auto data = command.subspan(kHeader + 1);
  if (data.size() > file.size() - offset) return status_only(kPastTheFile);
  std::copy(data.begin(), data.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
  return status_only(kOk);
}

std::vector<uint8_t> ApduHandler::get_response(std::span<const uint8_t> command) {
  if (pending_.empty()) return status_only(kNothingPending);
  const std::optional<size_t> le = short_le(command);
  if (!le) return status_only(kWrongLengthNoDetail);
  // A wrong Le takes nothing from the waiting response, so the command can be repeated with the
  // length given here.
  if (*le > pending_.size()) return {kWrongLe, static_cast<uint8_t>(pending_.size())};
  std::vector<uint8_t> out(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(*le));
  // The bytes handed out are dropped, so a response can be fetched in pieces: of 16 bytes, Le 0A
  // returns ten with 61 06, and Le 06 then returns the rest with 90 00.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(*le));
  if (pending_.empty()) return data_then(out, kOk);
  return data_then(out, {kMoreAvailable, static_cast<uint8_t>(pending_.size())});
}

}  // namespace yurn::sim
