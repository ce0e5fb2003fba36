// SPDX-License-Identifier: MIT
// Scripts against the virtual reader: the lengths a statement moves, the
// pieces of the chunked commands, what the CPU commands write back, and
// runs of several statements.
#include <memory>
#include <string>

#include "sim/cards/at24c_model.h"
#include "sim/cards/sle4428_model.h"
#include "sim/cards/sle4442_model.h"
#include "sim/cards/t1_card_model.h"
#include "sim/card_catalog.h"
#include "script_test.h"

namespace yurn::testing {
namespace {

// Goes in front of the scripts that write to the SLE4442; those that only read it run without it.
const std::string kPresentCode = "csc_4442(h, 3) {0xFF 0xFF 0xFF}\n";

// Copies the nine bytes up to and including the low address byte, so a frame can be checked apart
// from its data. The frame must hold at least nine.
Bytes head_of(const Bytes& frame) { return Bytes(frame.begin(), frame.begin() + 9); }

class ScriptRunTest : public ScriptTest {
 protected:
  sim::Sle4442Model& insert_sle4442() {
    auto card = std::make_unique<sim::Sle4442Model>(sim::Sle4442Model::Kind::kSle4442);
    // Taken before the pointer is moved away, so the test can still reach the memory of the model
    // it no longer owns. The reference lasts only as long as that card does.
    sim::Sle4442Model& model = *card;
    // Gives each of the 256 addresses its own value (30 holds 0xBB), so a byte read from or
    // written to the wrong place shows.
    for (size_t i = 0; i < 256; ++i) model.memory()[i] = static_cast<uint8_t>(i ^ 0xA5);
    insert(std::move(card));
    reader.clear_requests();
    return model;
  }
  std::vector<uint8_t>& insert_eeprom(const std::string& name) {
    auto card = sim::make_card(name);
    // A cast to a reference throws std::bad_cast for a card of another type instead of giving
    // null. The fill below repeats every 256 bytes, but neighbouring cells always differ.
    auto& cells = dynamic_cast<sim::SerialEepromModel&>(*card).cells();
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(i * 3 + 1);
    insert(std::move(card));
    reader.clear_requests();
    return cells;
  }
};

TEST_F(ScriptRunTest, WriteLengthsFollowTheBlockAndTheCard) {
  const Bytes data = patterned(300);
  write_file("d.bin", data);
  // The length field in bytes 2 and 3 of a head is the data length plus five. In the first case
  // the file holds 300 bytes but only 256 - 200 = 56 fit, so the field is 61, or 0x3D; in the
  // second, three bytes give 8.
  const struct {
    const char* statement;
    size_t address;
    Bytes written;
    Bytes head;
  } cases[] = {
      {"swr_4442(h, 200, -1) {<d.bin>}", 200, Bytes(data.begin(), data.begin() + 56),
       hex("AA 60 00 3D 79 00 00 00 C8")},
      {"swr_4442(h, 10, 0) {1 2 3}", 10, hex("01 02 03"), hex("AA 60 00 08 79 00 00 00 0A")},
      // An empty block's marker is what the data file holds.
      {"swr_4442(h, 40, 5) {}", 40, hex("40 40 40 40 40"), hex("AA 60 00 0A 79 00 00 00 28")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    // A fresh card for each case, so the byte checked after the write still has its fill value and
    // not one left by an earlier case.
    sim::Sle4442Model& card = insert_sle4442();
    ASSERT_EQ(run(kPresentCode + c.statement), status::kOk);
    ASSERT_FALSE(frames().empty());
    EXPECT_EQ(head_of(frames().back()), c.head);
    EXPECT_EQ(frames().back().size(), 9 + c.written.size() + 1);
    EXPECT_EQ(Bytes(card.memory().begin() + static_cast<long>(c.address),
                    card.memory().begin() + static_cast<long>(c.address + c.written.size())),
              c.written);
    const size_t after = c.address + c.written.size();
    // The first case ends exactly at 256, where there is no following byte to look at.
    if (after < card.memory().size()) {
      EXPECT_EQ(card.memory()[after], static_cast<uint8_t>(after ^ 0xA5)) << "the byte after the written ones stays";
    }
  }
}

TEST_F(ScriptRunTest, ReadUpToTheEndOfTheCard) {
  sim::Sle4442Model& card = insert_sle4442();
  ASSERT_EQ(run("srd_4442(h, 250, 0, \"r.bin/wb\") {}"), status::kOk);
  // Length 0 with an empty block reads to the end: 256 - 250 = 6, sent as 00 06 after the address
  // FA. The last byte is the XOR of all before it.
  EXPECT_EQ(frames(), std::vector<Bytes>{hex("AA 61 00 07 79 00 00 00 FA 00 06 49")});
  EXPECT_EQ(read_file("r.bin"), Bytes(card.memory().begin() + 250, card.memory().end()));
}

TEST_F(ScriptRunTest, ResultsWriteTheirCount) {
  insert_sle4442();
  ASSERT_EQ(run("rsct_4442(h, \"c.bin/wb\") {} rsc_4442(h, 3, \"k.bin/wb\") {} prd_4442(h, 4, \"p.bin/wb\") {}"),
            status::kOk);
  // Each request asks for four bytes, also the one for rsc_4442, whose statement wants three. The
  // statement's count shows only in the size of the file it writes.
  EXPECT_EQ(frames(), (std::vector<Bytes>{hex("AA 67 00 07 79 00 00 00 00 00 04 B7"),
                                          hex("AA 65 00 07 79 00 00 00 00 00 04 B5"),
                                          hex("AA 74 00 07 79 00 00 00 00 00 04 A4")}));
  int16_t counter = 0;
  // The direct call comes after the frames are compared, so that its own request is not among
  // them.
  ASSERT_EQ(rsct_4442(handle, &counter), status::kOk);
  // The 16-bit counter is written as two bytes, low byte first.
  EXPECT_EQ(read_file("c.bin"), (Bytes{static_cast<uint8_t>(counter), static_cast<uint8_t>(counter >> 8)}));
  EXPECT_EQ(read_file("k.bin").size(), 3u);
  EXPECT_EQ(read_file("p.bin").size(), 4u);

  insert(sim::make_card("at45d041"));
  ASSERT_EQ(run("rdstrg_45d041(h, \"s.bin/wb\") {}"), status::kOk);
  uint8_t value = 0;
  ASSERT_EQ(rdstrg_45d041(handle, &value), status::kOk);
  EXPECT_EQ(read_file("s.bin"), Bytes{value});
}

TEST_F(ScriptRunTest, ProtectionAndWordReadsWriteTwoBytesPerUnit) {
  auto card = std::make_unique<sim::Sle4428Model>(sim::Sle4428Model::Kind::kSle4428);
  insert(std::move(card));
  ASSERT_EQ(run("rdwpb_4428(h, 0, 2, \"w.bin/wb\") {}"), status::kOk);
  EXPECT_EQ(read_file("w.bin").size(), 4u);

  std::vector<uint8_t>& cells = insert_eeprom("93c46a");
  ASSERT_EQ(run("srd_93c46a(h, 2, 3, \"e.bin/wb\") {}"), status::kOk);
  // Address and count are in words here: word 2 starts at byte 4, and three words end before byte
  // 10.
  EXPECT_EQ(read_file("e.bin"), Bytes(cells.begin() + 4, cells.begin() + 10));
}

constexpr uint8_t kReadCommand = 0x61;

// (address, count) of each write or read request, in order.
std::vector<std::pair<int, int>> pieces_of(const std::vector<Bytes>& frames, uint8_t command) {
  std::vector<std::pair<int, int>> pieces;
  for (const Bytes& f : frames) {
    if (f[1] != command) continue;
    // A read request carries its count after the address. A write request has none, so it is the
    // length field less the five bytes that come before the data: 0x95 is 149, which gives 144.
    const int count = command == kReadCommand ? (f[9] << 8 | f[10]) : (f[2] << 8 | f[3]) - 5;
    pieces.emplace_back(f[7] << 8 | f[8], count);
  }
  return pieces;
}

// The chunk starts, each cut by the family into requests of 144 bytes.
std::vector<std::pair<int, int>> pieces_of_chunks(std::initializer_list<std::pair<int, int>> chunks) {
  std::vector<std::pair<int, int>> pieces;
  for (const auto& [start, count] : chunks) {
    // The steps of 144 start again with each chunk, so a chunk can end in a short piece: 2100
    // bytes make 14 pieces of 144 and one of 84.
    for (int done = 0; done < count; done += 144) pieces.emplace_back(start + done, std::min(144, count - done));
  }
  return pieces;
}

TEST_F(ScriptRunTest, LongAt24c64TransfersGoInChunksOfTheTransferBuffer) {
  const Bytes data = patterned(5000);
  write_file("d.bin", data);
  std::vector<uint8_t>& cells = insert_eeprom("at24c64");
  ASSERT_EQ(run("swr_24c64(h, 0, 5000) {<d.bin>}"), status::kOk);
  EXPECT_EQ(pieces_of(frames(), 0x62), pieces_of_chunks({{0, 2100}, {2100, 2100}, {4200, 800}}));
  // A full chunk takes 15 requests, so frame 15 opens the second chunk at 2100 (0x0834) and frame
  // 30 the third at 4200 (0x1068).
  EXPECT_EQ(head_of(frames()[15]), hex("AA 62 00 95 66 00 00 08 34"));
  EXPECT_EQ(head_of(frames()[30]), hex("AA 62 00 95 66 00 00 10 68"));
  EXPECT_TRUE(std::equal(data.begin(), data.end(), cells.begin()));

  reader.clear_requests();
  ASSERT_EQ(run("srd_24c64(h, 0, 4200, \"e.bin/wb\") {}"), status::kOk);
  EXPECT_EQ(pieces_of(frames(), 0x61), pieces_of_chunks({{0, 2100}, {2100, 2100}}));
  EXPECT_EQ(frames()[15], hex("AA 61 00 07 66 00 00 08 34 00 90 06"));
  EXPECT_EQ(read_file("e.bin"), Bytes(cells.begin(), cells.begin() + 4200));
}

TEST_F(ScriptRunTest, FlashWritesAdvanceByPageAndOffset) {
  const Bytes data = patterned(3000);
  write_file("d.bin", data);
  std::vector<uint8_t>& cells = insert_eeprom("at45d041");
  ASSERT_EQ(run("swr_45d041(h, 2, 10, 3000) {<d.bin>}"), status::kOk);
  std::vector<Bytes> heads;
  for (const Bytes& f : frames()) {
    // Keeps the write requests only, so other requests sent along the way do not matter.
    if (f[1] == 0x60) heads.push_back(head_of(f));
  }
  ASSERT_GE(heads.size(), 2u);
  // For this card bytes 5 and 6 hold the page and bytes 7 and 8 the offset in it: page 2, offset
  // 10.
  EXPECT_EQ(heads.front(), hex("AA 60 00 95 6E 00 02 00 0A"));
  // The second chunk starts 2100 bytes on: page 9, offset 262, two bytes
  // before the page's end.
  EXPECT_NE(std::find(heads.begin(), heads.end(), hex("AA 60 00 07 6E 00 09 01 06")), heads.end());
  // A page has 264 bytes, so the data starts at cell 538. The second chunk starts at 538 + 2100 =
  // 2638, which is 9 * 264 + 262.
  EXPECT_TRUE(std::equal(data.begin(), data.end(), cells.begin() + 2 * 264 + 10));
  EXPECT_EQ(cells[2 * 264 + 10 + 3000], static_cast<uint8_t>((2 * 264 + 10 + 3000) * 3 + 1));
}

TEST_F(ScriptRunTest, ResetAnswerIsWrittenWhole) {
  const Bytes short_answer = hex("3B 02 14 50");
  Bytes long_answer = patterned(60);
  long_answer[0] = 0x3B;
  long_answer[10] = long_answer[11] = long_answer[12] = 0xEE;  // no end marker in the answer
  for (const Bytes& answer : {short_answer, long_answer}) {
    insert(std::make_unique<sim::T1CardModel>(answer));
    reader.clear_requests();
    ASSERT_EQ(run("cpu_reset(h, \"a.bin/wb\") {}"), status::kOk);
    EXPECT_EQ(frames(), std::vector<Bytes>{hex("AA 20 00 05 20 00 00 00 00 AF")});
    // The whole answer has to arrive, in the long case also the 47 bytes that follow the three
    // 0xEE.
    EXPECT_EQ(read_file("a.bin"), answer);
  }
}

TEST_F(ScriptRunTest, BlockExchangeWritesTheResponseBlock) {
  auto card = std::make_unique<sim::T1CardModel>();
  sim::T1CardModel& model = *card;
  insert(std::move(card));
  const std::string reset = "cpu_reset(h, \"a.bin/wb\") {}\n";
  // A T=1 block: address, control byte, length 5, five command bytes and their XOR checksum 0xB5.
  // In the repeated block the control byte becomes 0x40 and the last command byte 0x10, so the
  // checksum becomes 0xE5.
  const std::string exchange = "cpu_protocol(h, 0, \"b.bin/wb\") {0 0 5 0 0xB0 0 0 0 0xB5}";
  ASSERT_EQ(run(reset + exchange), status::kOk);
  // The card asks for 16 bytes (6C 10): the block goes again with that length.
  EXPECT_EQ(frames(), (std::vector<Bytes>{hex("AA 20 00 05 20 00 00 00 00 AF"),
                                          hex("AA 21 00 0E 20 00 00 00 00 00 00 05 00 B0 00 00 00 B5 A5"),
                                          hex("AA 21 00 0E 20 00 00 00 00 00 40 05 00 B0 00 00 10 E5 A5")}));
  const Bytes response = read_file("b.bin");
  ASSERT_GE(response.size(), 4u);
  // Three bytes before the data and one checksum after it make up the four added to the length
  // byte.
  EXPECT_EQ(response.size(), response[2] + 4u);

  // A reply shorter than its LEN claims: only the bytes it held.
  model.block_reply_length = 3;
  ASSERT_EQ(run(reset + exchange), status::kOk);
  const Bytes cut = read_file("b.bin");
  ASSERT_EQ(cut.size(), 3u);
  // Shows that the length byte really claims more than the three bytes written, so the file's size
  // cannot have come from it.
  EXPECT_GT(cut[2] + 4u, cut.size());
}

TEST_F(ScriptRunTest, StatementsRunInOrderAcrossFamilies) {
  sim::Sle4442Model& card = insert_sle4442();
  // The blocks mix numbers, strings, a repeat and a character, with and without commas, and one
  // command name is in capitals.
  const std::string script =
      kPresentCode +
      "swr_4442(h, 32, 4) {0x12, 0x34, \"AB\"}\n"
      "SRD_4442(h, 30, 8, \"card.bin/wb\") {}\n"
      "swr_eeprom(h, 100, 0) { (0xC3)*3 'z' }\n"
      "srd_eeprom(h, 99, 6, \"mem.bin/wb\") {}\n"
      "srd_snr(h, 16, \"snr.bin/wb\") {}\n"
      "dv_beep(h, 1) {}\n";
  ASSERT_EQ(run(script), status::kOk);
  EXPECT_EQ(failing, 0);
  EXPECT_EQ(Bytes(card.memory().begin() + 32, card.memory().begin() + 36), hex("12 34 41 42"));
  // Addresses 30 to 37: two filled bytes, the four just written, and two filled bytes again.
  EXPECT_EQ(read_file("card.bin"), hex("BB BA 12 34 41 42 81 80"));
  const Bytes memory = read_file("mem.bin");
  ASSERT_EQ(memory.size(), 6u);
  // The read starts one byte before the write, so the written bytes sit at 1 to 4; the two outer
  // bytes are not compared.
  EXPECT_EQ(Bytes(memory.begin() + 1, memory.begin() + 5), hex("C3 C3 C3 7A"));
  Bytes serial(16);
  ASSERT_EQ(srd_snr(handle, 16, serial.data()), status::kOk);
  EXPECT_EQ(read_file("snr.bin"), serial);
}

}  // namespace
}  // namespace yurn::testing
