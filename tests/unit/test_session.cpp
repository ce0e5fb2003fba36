#include <cstring>

#include "link/serial.h"
#include "sim_fixture.h"

namespace yurn::testing {
namespace {

class SessionTest : public SimFixture {};

TEST_F(SessionTest, VersionRequestIsTheDocumentedFrame) {
  reader.version = "RDV-SIM 1.00 ABCDE";
  uint8_t out[18] = {};
  ASSERT_EQ(srd_ver(handle, 10, out), 0);
  ASSERT_EQ(frames().size(), 1u);
  EXPECT_EQ(frames()[0], hex("AA B0 00 07 80 00 00 00 00 00 0A 97"));
  EXPECT_EQ(std::memcmp(out, "RDV-SIM 1.", 10), 0);
  ASSERT_EQ(srd_ver(handle, 18, out), 0);
  EXPECT_EQ(std::memcmp(out, "RDV-SIM 1.00 ABCDE", 18), 0);
}

}  // namespace
}  // namespace yurn::testing
