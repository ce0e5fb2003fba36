// SPDX-License-Identifier: MIT
// The PC/SC reader on the virtual reader (the library's port 0), and its
// main contact.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pcsc/reader.h"
#include "sim/card_model.h"
#include "sim_fixture.h"

namespace yurn::testing {

class PcscSlotTest : public SimFixture {
 protected:
  void SetUp() override {
    SimFixture::SetUp();
    // The slot opens its own session on the port.
    ASSERT_EQ(ic_exit(handle), 0);
    ASSERT_TRUE(pcsc_reader.open_port(0));
    reader.clear_requests();
  }
  void TearDown() override {
    pcsc_reader.close();
    SimFixture::TearDown();
  }

  // Inserts the named model and powers it up; the answer to reset.
  Bytes power_up_with(const std::string& card) {
    insert(sim::make_card(card));
    Bytes atr;
    EXPECT_EQ(slot.power_up(atr), pcsc::Outcome::kSuccess) << card;
    reader.clear_requests();
    return atr;
  }

  // The response APDU, empty when the transmission failed.
  Bytes send(const std::string& apdu) {
    const Bytes command = hex(apdu);
    Bytes response;
    if (slot.transmit(command, kRoom, response) != pcsc::Outcome::kSuccess) return {};
    return response;
  }

  static constexpr size_t kRoom = 261;
  pcsc::Reader pcsc_reader;
  pcsc::ReaderSlot slot = pcsc_reader.slot(0);
};

}  // namespace yurn::testing
