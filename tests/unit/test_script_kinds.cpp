// SPDX-License-Identifier: MIT
// Every kind of command run from a script against the virtual reader: the
// statement must send what its export sends when called with the
// arguments the kind binds (the same frames, result and output bytes).
#include <functional>
#include <string>

#include "sim/card_catalog.h"
#include "sim/cards/t1_card_model.h"
#include "script_test.h"

namespace yurn::testing {
namespace {

// The data file a case's script includes: irregular bytes.
const Bytes kData = patterned(5000);
// Gives the same bytes a script gets from <d.bin>[offset], since SetUp writes kData to that file.
// Nothing checks the range, so offset plus the count a call uses must stay within the 5000 bytes.
const uint8_t* data_at(size_t offset) { return kData.data() + offset; }

using DirectCalls = std::function<int16_t(int32_t handle, Bytes& out)>;

// One script and its equivalent in direct calls. Both sides must end with the status in expected,
// and only a file named "o.bin" is compared with the bytes in out.
struct KindCase {
  const char* card;
  std::string script;  // its output, if any, is "o.bin"
  DirectCalls direct;  // the export calls the script stands for; `out`: the output's bytes
  StatusCode expected = status::kOk;
};

// Appends what an export wrote to its buffer of `count` bytes.
template <class Call>
int16_t into(Bytes& out, size_t count, Call call) {
  // The buffer starts zeroed and is appended whole, whatever the result, so bytes the call leaves
  // untouched appear in out as zeros. Successive calls append in order, which lets a read made in
  // pieces build up one output.
  Bytes buffer(count);
  const int16_t result = call(buffer.data());
  out.insert(out.end(), buffer.begin(), buffer.end());
  return result;
}

// The counter's bytes in memory order, after the call that set it.
template <class Call>
int16_t counter_into(Bytes& out, Call call) {
  int16_t counter = 0;
  const int16_t result = call(&counter);
  // Low byte first: a counter of 3 gives 03 00. The masks keep a negative value to its two bytes,
  // so -1 gives FF FF.
  out.push_back(static_cast<uint8_t>(counter & 0xFF));
  out.push_back(static_cast<uint8_t>(counter >> 8 & 0xFF));
  return result;
}

class ScriptKindTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    write_file("d.bin", kData);
  }

  // Runs each case twice, first as a script and then through its direct calls, and compares the
  // frames sent, the status and the output bytes. The script's side is copied into locals before
  // the second run, because clearing the requests and calling the exports replaces what frames()
  // returns.
  void expect_same_as_direct(std::span<const KindCase> cases) {
    for (const KindCase& c : cases) {
      SCOPED_TRACE(c.script);
      insert(sim::make_card(c.card));
      reader.clear_requests();
      EXPECT_EQ(run(c.script), c.expected);
      const std::vector<Bytes> script_frames = frames();
      // Existence is recorded apart from the content, so that a script which should name no output
      // is also caught if it creates one.
      const bool wrote = file_exists("o.bin");
      const Bytes written = read_file("o.bin");
      // Removed so that the next case cannot take this output for its own.
      fs::remove("o.bin");

      // A new card again, so that bytes written or codes presented by the script do not change how
      // the direct calls are answered.
      insert(sim::make_card(c.card));
      reader.clear_requests();
      Bytes out;
      EXPECT_EQ(c.direct(handle, out), c.expected);
      // Without this, two sides that both sent nothing would compare as equal.
      EXPECT_FALSE(frames().empty());
      EXPECT_EQ(script_frames, frames());
      EXPECT_EQ(wrote, !out.empty());
      EXPECT_EQ(written, out);
    }
  }
};

// A count of 0 or -1 is resolved against the card's end: from address 200 the write sends 256 -
// 200 = 56 of the 300 included bytes, and the read from 250 returns 6. The write at 7 with count 0
// sends just the three bytes its block holds.
TEST_F(ScriptKindTest, PlainValueWriteReadAndEraseCommands) {
  const KindCase cases[] = {
      {"sle4442", "chk_4442(h) {}", [](int32_t h, Bytes&) { return chk_4442(h); }},
      {"sle4442", "dv_beep(h, 12) {}", [](int32_t h, Bytes&) { return dv_beep(h, 12); }},
      {"sle4432", "swr_4432(h, 200, -1) {<d.bin>[0][300]}",
       [](int32_t h, Bytes&) { return swr_4432(h, 200, 56, data_at(0)); }},
      {"sle4432", "swr_4432(h, 7, 0) {<d.bin>[4][3]}", [](int32_t h, Bytes&) { return swr_4432(h, 7, 3, data_at(4)); }},
      {"sle4432", "srd_4432(h, 250, 0, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 6, [&](uint8_t* b) { return srd_4432(h, 250, 6, b); }); }},
      // A name is lowered, and runs the first command it begins with.
      {"sle4432", "SRD_4432x(h, 0, 9, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 9, [&](uint8_t* b) { return srd_4432(h, 0, 9, b); }); }},
      {"sle4428", "rdwpb_4428(h, 5, 3, \"o.bin/wb\") {}",  // two bytes per byte read
       [](int32_t h, Bytes& out) { return into(out, 6, [&](uint8_t* b) { return rdwpb_4428(h, 5, 3, b); }); }},
      {"sle4404", "ser_4404(h, 0, 0) {}", [](int32_t h, Bytes&) { return ser_4404(h, 0, 14); },
       status::kOk},
  };
  expect_same_as_direct(cases);
}

// The open counts here end at the zone's capacity, not the card's: zone 1 of the at88sc102 reads
// 70 bytes from 0, and an erase from 66 covers the remaining 4. In zone 2 a write from 80 sends 6
// of the 9 bytes given.
TEST_F(ScriptKindTest, ZoneCommandsTakeTheirZonesCapacity) {
  // Static, because the lambdas in the table capture nothing and could not use an automatic array.
  static const uint8_t kCode102[] = {0xFF, 0xFF};
  // An empty block leaves bytes of 0x40 in the data file, so the write with {} sends this value,
  // cut to the one byte left in the zone.
  static const uint8_t kMarker[] = {0x40};
  const KindCase cases[] = {
      {"at88sc102", "srd_102(h, 1, 0, 0, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 70, [&](uint8_t* b) { return srd_102(h, 1, 0, 70, b); }); }},
      {"at88sc102", "csc_102(h, 2) {0xFF 0xFF} swr_102(h, 2, 80, -1) {<d.bin>[0][9]}",
       [](int32_t h, Bytes&) {
         // The second call is made only after the code was accepted, as a script stops at its
         // first failing statement.
         const int16_t presented = csc_102(h, 2, kCode102);
         return presented != 0 ? presented : swr_102(h, 2, 80, 6, data_at(0));
       }},
      {"at88sc102", "csc_102(h, 2) {0xFF 0xFF} ser_102(h, 1, 66, 0) {}",
       [](int32_t h, Bytes&) {
         const int16_t presented = csc_102(h, 2, kCode102);
         return presented != 0 ? presented : ser_102(h, 1, 66, 4);
       }},
      {"at88sc1604b", "srd_1604b(h, 4, 0, -1, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 461, [&](uint8_t* b) { return srd_1604b(h, 4, 0, 461, b); }); }},
      {"at88sc1604b", "swr_1604b(h, 0, 20, 0) {}",
       [](int32_t h, Bytes&) { return swr_1604b(h, 0, 20, 1, kMarker); }},
      {"at88sc1604", "srd_1604(h, 2, 100, 0, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 680, [&](uint8_t* b) { return srd_1604(h, 2, 100, 680, b); }); }},
      {"at88sc1604", "swr_1604(h, 1, 1190, -1) {<d.bin>[0][8]}",
       [](int32_t h, Bytes&) { return swr_1604(h, 1, 1190, 5, data_at(0)); }},
  };
  expect_same_as_direct(cases);
}

TEST_F(ScriptKindTest, CodeAndResultCommands) {
  static const uint8_t kCode4442[] = {0xFF, 0xFF, 0xFF};
  static const uint8_t kCode1604b[] = {0xFF, 0xFF};
  const KindCase cases[] = {
      {"sle4442", "csc_4442(h, 3) {0xFF 0xFF 0xFF}", [](int32_t h, Bytes&) { return csc_4442(h, 3, kCode4442); }},
      {"at88sc1604b", "csc_1604b(h, 1, 2) {0xFF 0xFF}",
       [](int32_t h, Bytes&) { return csc_1604b(h, 1, 2, kCode1604b); }},
      {"sle4442", "rsct_4442(h, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) {
         return counter_into(out, [&](int16_t* counter) { return rsct_4442(h, counter); });
       }},
      {"at45d041", "rdstrg_45d041(h, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 1, [&](uint8_t* b) { return rdstrg_45d041(h, b); }); }},
      {"sle4442", "rsc_4442(h, 3, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 3, [&](uint8_t* b) { return rsc_4442(h, 3, b); }); }},
      {"sle4442", "srd_snr(h, 16, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 16, [&](uint8_t* b) { return srd_snr(h, 16, b); }); }},
      {"at88sc1604b", "rsct_1604b(h, 1, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) {
         return counter_into(out, [&](int16_t* counter) { return rsct_1604b(h, 1, counter); });
       }},
      {"at88sc102", "resc_102(h, 1, 6, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 6, [&](uint8_t* b) { return resc_102(h, 1, 6, b); }); }},
  };
  expect_same_as_direct(cases);
}

// A transfer longer than 2100 bytes is split, and the next piece starts where the last one ended.
// For the linear at24c64 that is 100 + 2100 = 2200, with 100 bytes left. The at45d041 cases carry
// over pages of 264 bytes.
TEST_F(ScriptKindTest, ChunkedAndWordCommandsGoInPiecesOfTheTransferBuffer) {
  const KindCase cases[] = {
      {"at24c64", "swr_24c64(h, 100, 2200) {<d.bin>[0][2200]}",
       [](int32_t h, Bytes&) {
         const int16_t first = swr_24c64(h, 100, 2100, data_at(0));
         return first != 0 ? first : swr_24c64(h, 2200, 100, data_at(2100));
       }},
      {"at24c64", "srd_24c64(h, 0, 4200, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) {
         const int16_t first = into(out, 2100, [&](uint8_t* b) { return srd_24c64(h, 0, 2100, b); });
         return first != 0 ? first : into(out, 2100, [&](uint8_t* b) { return srd_24c64(h, 2100, 2100, b); });
       }},
      {"at45d041", "swr_45d041(h, 2, 10, 3000) {<d.bin>[0][3000]}",
       [](int32_t h, Bytes&) {
         // 10 + 2100 = 2110 is 7 pages of 264 and 262 bytes over, so the second piece starts at
         // page 2 + 7 = 9, offset 262, with 900 bytes left.
         const int16_t first = swr_45d041(h, 2, 10, 2100, data_at(0));
         return first != 0 ? first : swr_45d041(h, 9, 262, 900, data_at(2100));
       }},
      {"at45d041", "srd_45d041(h, 3, 5, 2200, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) {
         // 5 + 2100 = 2105 is 7 pages and 257 bytes, hence page 10, offset 257.
         const int16_t first = into(out, 2100, [&](uint8_t* b) { return srd_45d041(h, 3, 5, 2100, b); });
         return first != 0 ? first : into(out, 100, [&](uint8_t* b) { return srd_45d041(h, 10, 257, 100, b); });
       }},
      {"at45d041", "write_45(h, 0, 0, 2376) {<d.bin>[0][2376]}",
       [](int32_t h, Bytes&) {
         // 2100 is 7 pages and 252 bytes, and 2376 - 2100 leaves 276 for the second piece.
         const int16_t first = Write_45(h, 0, 0, 2100, data_at(0));
         return first != 0 ? first : Write_45(h, 7, 252, 276, data_at(2100));
       }},
      {"at45d041", "read_45(h, 1, 0, 264, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 264, [&](uint8_t* b) { return Read_45(h, 1, 0, 264, b); }); }},
      {"93c46a", "swr_93c46a(h, 1, 0) {1 2 3 4 5}",  // an odd byte is no word
       [](int32_t h, Bytes&) {
         // The count is in words of two bytes: five data bytes give two words, and the fifth byte
         // is not sent.
         static const uint8_t kWords[] = {1, 2, 3, 4};
         return swr_93c46a(h, 1, 2, kWords);
       }},
      {"93c46a", "srd_93c46a(h, 2, 3, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) { return into(out, 6, [&](uint8_t* b) { return srd_93c46a(h, 2, 3, b); }); }},
  };
  expect_same_as_direct(cases);
}

TEST_F(ScriptKindTest, CpuCardResetAndBlockExchange) {
  // The third byte is the length, 5, and the last is the XOR of those before it: 0x05 ^ 0xB0 =
  // 0xB5. The script gives the same nine bytes with a count of 0, which stands for the whole
  // block.
  static const uint8_t kBlock[] = {0x00, 0x00, 0x05, 0x00, 0xB0, 0x00, 0x00, 0x00, 0xB5};
  const KindCase cases[] = {
      {"cpu", "cpu_reset(h, \"o.bin/wb\") {}",
       [](int32_t h, Bytes& out) {
         Bytes answer(YURN_MAX_ANSWER_TO_RESET);
         const int16_t result = cpu_reset(h, answer.data());
         // The buffer has room for the longest answer, so it cannot be compared whole with the
         // script's file. Its start is checked against the card model's answer, and that answer
         // becomes the expected output.
         const Bytes expected = sim::T1CardModel::default_answer_to_reset();
         EXPECT_TRUE(std::equal(expected.begin(), expected.end(), answer.begin()));
         out = expected;
         return result;
       }},
      {"cpu", "cpu_reset(h, \"a.bin/wb\") {} cpu_protocol(h, 0, \"o.bin/wb\") {0 0 5 0 0xB0 0 0 0 0xB5}",
       [](int32_t h, Bytes& out) {
         Bytes answer(YURN_MAX_ANSWER_TO_RESET);
         // The reset comes first on both sides. The script sends its answer to "a.bin", so "o.bin"
         // holds the block response alone.
         const int16_t reset = cpu_reset(h, answer.data());
         if (reset != 0) return reset;
         Bytes response(300);
         const int16_t result = cpu_protocol(h, sizeof kBlock, kBlock, response.data());
         // A length byte of at most 255 makes this 259 bytes at most, within the 300 of the
         // buffer.
         out.assign(response.begin(), response.begin() + response[2] + 4);  // NAD PCB LEN, LEN bytes, EDC
         return result;
       }},
  };
  expect_same_as_direct(cases);
}

}  // namespace
}  // namespace yurn::testing
