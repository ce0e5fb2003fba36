// SPDX-License-Identifier: MIT
// The calls that name a port by number, and the CLI, over the 8250
// driver: port n is /dev/ttySn, and the reader behind ttyS1 runs at 9600.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "guest_env.h"
#include "yurn_32.h"

namespace {

constexpr int16_t kReaderPort = 1;

TEST(PortNumbers, IcInitOpensTtyS1) {
  const int32_t handle = ic_init(kReaderPort, guest::kReaderSpeed);
  ASSERT_GT(handle, 0);
  uint8_t version[10];
  EXPECT_EQ(srd_ver(handle, 10, version), 0);
  EXPECT_EQ(ic_exit(handle), 0);
}

TEST(PortNumbers, ChkBaudFindsTheReadersSpeed) { EXPECT_EQ(chk_baud(kReaderPort), guest::kReaderSpeed); }

// auto_init hunts the reader's speed over the driver's termios, brings it
// to the one asked for and answers there; the reader is put back after.
TEST(PortNumbers, AutoInitBringsTheReaderTo115200) {
  const int32_t handle = auto_init(kReaderPort, 115200);
  ASSERT_GT(handle, 0);
  uint8_t version[10];
  EXPECT_EQ(srd_ver(handle, 10, version), 0);
  EXPECT_EQ(set_baud(handle, guest::kReaderSpeed), 0);
  EXPECT_EQ(ic_exit(handle), 0);
  EXPECT_EQ(chk_baud(kReaderPort), guest::kReaderSpeed);
}

std::string run(const std::string& command, int& status) {
  FILE* out = popen((command + " 2>&1").c_str(), "r");
  std::string text;
  if (out == nullptr) return text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  status = pclose(out);
  return text;
}

TEST(Cli, InfoAndReadThroughTtyS1) {
  int status = -1;
  std::string text = run("yurn -q --device /dev/ttyS1 --baud 9600 info", status);
  EXPECT_EQ(status, 0) << text;
  EXPECT_NE(text.find("reader version:  RDV-SIM 1.00"), std::string::npos) << text;
  EXPECT_NE(text.find("card state:      1"), std::string::npos) << text;

  text = run("yurn -q --device /dev/ttyS1 --baud 9600 read sle4442 0 8", status);
  EXPECT_EQ(status, 0) << text;
  EXPECT_NE(text.find("00000000: a213 1091 ffff 8115"), std::string::npos) << text;
}

}  // namespace
