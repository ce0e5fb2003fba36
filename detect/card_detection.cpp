// SPDX-License-Identifier: MIT
#include "detect/card_detection.h"

#include <array>

#include "cards/memory/at24c.h"
#include "cards/memory/at45d041.h"
#include "cards/memory/eeprom93c.h"
#include "cards/memory/sle4404.h"
#include "cards/memory/sle4406.h"
#include "cards/memory/sle4428.h"
#include "cards/memory/sle44x2.h"
#include "cards/memory/ssf1101.h"
#include "cards/security/at88sc10x.h"
#include "cards/security/at88sc153.h"
#include "cards/security/at88sc1604.h"
#include "cards/security/at88sc1608.h"
#include "session/reader_commands.h"

namespace yurn::detect {
namespace {

namespace at24c = cards::at24c;
namespace eeprom93c = cards::eeprom93c;

// Identifies the inserted card by trying one probe after another until one succeeds. Each row of a
// constant table ties a card number and name to a probe taking just the device handle; the
// templates here fix a size or chip at compile time so that the two-argument probes fit that
// shape. chk_card walks the table in order with a power-off before each probe, and the other two
// functions give access to the same rows.
template <at24c::Size kSize>
StatusCode probe_at24c(DeviceHandle handle) {
  return at24c::probe(handle, kSize);
}
template <eeprom93c::Chip kChip>
StatusCode probe_93c(DeviceHandle handle) {
  return eeprom93c::probe(handle, kChip);
}

// Order matters: the first probe to succeed decides the answer, so moving a row can change the
// result for a card that more than one probe accepts.
constexpr std::array kSteps{
    DetectionStep{card_number::kSle4404, "SLE4404", cards::sle4404::probe},
    DetectionStep{card_number::kSle4406, "SLE4406", cards::sle4406::probe_4406},
    DetectionStep{card_number::kAt88sc102, "AT88SC102", cards::at88sc10x::probe_102},
    DetectionStep{card_number::kAt88sc1604, "AT88SC1604", cards::at88sc1604::probe_1604},
    DetectionStep{card_number::kAt88sc1604b, "AT88SC1604B", cards::at88sc1604::probe_1604b},
    DetectionStep{card_number::kAt88sc1608, "AT88SC1608", cards::at88sc1608::probe},
    DetectionStep{card_number::kAt88sc153, "AT88SC153", cards::at88sc153::probe},
    DetectionStep{card_number::kSle4428, "SLE4428", cards::sle4428::probe_4428},
    DetectionStep{card_number::kSle4442, "SLE4442", cards::sle44x2::probe_4442},
    DetectionStep{card_number::k2042, "2042", cards::sle44x2::probe_2042},
    DetectionStep{card_number::kAt45d041, "AT45D041", cards::at45d041::probe},
    DetectionStep{card_number::k93c46a, "93C46A", probe_93c<eeprom93c::Chip::k46a>},
    DetectionStep{card_number::k93c46, "93C46", probe_93c<eeprom93c::Chip::k46>},
    DetectionStep{card_number::k93c57, "93C57", probe_93c<eeprom93c::Chip::k57>},
    DetectionStep{card_number::kAt24c16, "AT24C16", probe_at24c<at24c::Size::k16>},
    DetectionStep{card_number::kAt24c08, "AT24C08", probe_at24c<at24c::Size::k08>},
    DetectionStep{card_number::kAt24c04, "AT24C04", probe_at24c<at24c::Size::k04>},
    DetectionStep{card_number::kAt24c02, "AT24C02", probe_at24c<at24c::Size::k02>},
    DetectionStep{card_number::kAt24c01a, "AT24C01A", probe_at24c<at24c::Size::k01a>},
    DetectionStep{card_number::kAt24c64, "AT24C64", probe_at24c<at24c::Size::k64>},
    DetectionStep{card_number::kAt24c32, "AT24C32", probe_at24c<at24c::Size::k32>},
    DetectionStep{card_number::kSsf1101, "SSF1101", cards::ssf1101::probe},
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole run and shows the rows
// in the order chk_card tries them.
std::span<const DetectionStep> detection_steps() { return kSteps; }

// Matches the card number, not the position in the table. The pointer leads into the static table
// and must not be freed; an unknown number gives null, which callers have to test for.
const DetectionStep* step_numbered(int16_t number) {
  for (const DetectionStep& step : kSteps) {
    if (step.number == number) return &step;
  }
  return nullptr;
}

int16_t chk_card(DeviceHandle handle) {
  for (const DetectionStep& step : kSteps) {
    // A card left powered by the previous probe would start this one in
    // the wrong state; whether the reader managed it does not matter.
    (void)session::turn_off(handle);
    // Any status other than kOk means "try the next", so a communication error counts the same as
    // a different card. On a match the function returns at once, without another power-off, and
    // the card stays as the probe left it.
    if (step.probe(handle) == status::kOk) return step.number;
  }
  (void)session::turn_off(handle);
  // Reached when every probe has failed, after a last power-off, so the final probe does not leave
  // the card powered. Reader errors end here too, since no probe status is passed on.
  return kNoCardRecognised;
}

}  // namespace yurn::detect
