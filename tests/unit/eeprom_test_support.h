// SPDX-License-Identifier: MIT
// What the serial-EEPROM tests share: request frames built by hand (so a
// fault in the library's codec shows), patterned chip memories, and a
// fixture that inserts a model and hands back its cells.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/card_catalog.h"
#include "sim/cards/serial_eeprom_model.h"
#include "sim_fixture.h"

namespace yurn::testing {

using ReadFn = int16_t(YURN_API*)(int32_t, int16_t, int16_t, uint8_t*);
using WriteFn = int16_t(YURN_API*)(int32_t, int16_t, int16_t, const uint8_t*);
using HandleFn = int16_t(YURN_API*)(int32_t);

inline const std::vector<std::string> kEepromModels = {"at24c01a", "at24c02", "at24c04", "at24c08",
                                                       "at24c16",  "at24c32", "at24c64", "93c46a",
                                                       "93c46",    "93c57",   "93c66"};

inline constexpr uint8_t kEepromRead = 0x61;

// AA, command, length, card type, 00 00 address-high address-low, payload, check.
inline Bytes eeprom_request(uint8_t command, uint8_t card_type, uint16_t address, const Bytes& payload) {
  const size_t length = payload.size() + 5;
  Bytes frame = {0xAA, command, static_cast<uint8_t>(length >> 8),  static_cast<uint8_t>(length), card_type,
                 0,    0,       static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)};
  frame.insert(frame.end(), payload.begin(), payload.end());
  uint8_t check = 0;
  for (uint8_t b : frame) check ^= b;
  frame.push_back(check);
  return frame;
}

inline Bytes eeprom_read_request(uint8_t card_type, uint16_t address, uint16_t count) {
  return eeprom_request(kEepromRead, card_type, address,
                        {static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count)});
}

// Irregular contents, so that a byte from the wrong cell shows.
inline void fill_pattern(std::vector<uint8_t>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(i * 7 + (i >> 8) * 3 + 13);
}

// A probe's own test, for failing it one exchange at a time.
struct OwnTestSteps {
  const char* card;
  HandleFn probe;
  uint8_t card_type;
  uint8_t write_command;
  uint16_t top;        // the unit that carries the test value
  uint8_t unit_bytes;
  int first_write;     // the step that writes the test value
  int steps;           // the test's exchanges, the restoring write last
};

class EepromFixture : public SimFixture {
 protected:
  // A failed exchange (no answer, or a reader error) at any step of a
  // probe's own test gives -133; once the test value went out, the saved
  // unit is written back before the probe gives up, and nothing follows.
  void expect_failure_at_each_step(std::span<const OwnTestSteps> cases) {
    const sim::Fault faults[] = {{.kind = sim::Fault::Kind::kSilent},
                                 {.kind = sim::Fault::Kind::kStatus, .status = 0x88}};
    for (const OwnTestSteps& c : cases) {
      for (const sim::Fault& fault : faults) {
        for (int step = 0; step < c.steps; ++step) {
          SCOPED_TRACE(std::string(c.card) + " step " + std::to_string(step));
          std::vector<uint8_t>& cells = insert_card(c.card);
          const std::vector<uint8_t> before = cells;
          reader.clear_requests();
          sim::Fault at_step = fault;
          at_step.after = step;
          reader.inject(at_step);
          EXPECT_EQ(c.probe(handle), status::kNotThisCard);
          const bool restores = step >= c.first_write && step < c.steps - 1;
          ASSERT_EQ(frames().size(), static_cast<size_t>(step + (restores ? 2 : 1)));
          if (restores) {
            const auto unit = before.begin() + c.top * c.unit_bytes;
            EXPECT_EQ(frames().back(),
                      eeprom_request(c.write_command, c.card_type, c.top, Bytes(unit, unit + c.unit_bytes)));
            EXPECT_EQ(cells, before);
          }
        }
      }
    }
  }

  // Inserts the named card, patterned unless asked otherwise, and hands
  // back its memory.
  std::vector<uint8_t>& insert_card(const std::string& name, bool patterned = true) {
    auto card = sim::make_card(name);
    auto* eeprom = dynamic_cast<sim::SerialEepromModel*>(card.get());
    EXPECT_NE(eeprom, nullptr) << name;
    if (patterned) fill_pattern(eeprom->cells());
    insert(std::move(card));
    return eeprom->cells();
  }
};

}  // namespace yurn::testing
