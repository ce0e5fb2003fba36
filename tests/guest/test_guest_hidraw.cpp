// SPDX-License-Identifier: MIT
// The reader's HID interface through the kernel: a virtual reader behind
// /dev/uhid, bound by hid-generic, reached through hidraw. The library
// finds it by its own search of /sys/class/hidraw.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>

#include "guest_env.h"
#include "yurn_32.h"

namespace {

std::string first_hidraw() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/hidraw", error)) {
    return "/dev/" + entry.path().filename().string();
  }
  return {};
}

// What a descriptor of this process is open on.
std::string opened_path(int fd) {
  char path[PATH_MAX] = {};
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

class HidrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    reader_ = fork();
    if (reader_ == 0) {
      execl("/bin/yurn_guest_uhid_reader", "yurn_guest_uhid_reader", "sle4442", static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 100 && first_hidraw().empty(); ++i) usleep(50'000);
  }
  static void TearDownTestSuite() {
    if (reader_ > 0) {
      kill(reader_, SIGTERM);
      waitpid(reader_, nullptr, 0);
    }
  }
  void SetUp() override {
    node = first_hidraw();
    ASSERT_FALSE(node.empty()) << "no hidraw device came";
    // Port 9 (/dev/ttyS9) does not exist: only the HID reader can answer.
    handle = ic_init(9, guest::kReaderSpeed);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(opened_path(handle), node) << "ic_init did not take the HID link";
  }
  void TearDown() override {
    if (handle > 0) {
      EXPECT_EQ(ic_exit(handle), 0);
    }
  }
  static inline pid_t reader_ = -1;
  std::string node;
  int32_t handle = 0;
};

TEST_F(HidrawTest, ReaderStatusAndVersion) {
  int16_t state = -1;
  ASSERT_EQ(get_status(handle, &state), 0);
  EXPECT_EQ(state, 1);
  uint8_t version[18] = {};
  ASSERT_EQ(srd_ver(handle, 18, version), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(version), 12), "RDV-SIM 1.00");
}

// 256 data bytes make a reply of 261 frame bytes: two reports.
TEST_F(HidrawTest, Sle4442ReadInTwoReportsAndAWriteReadBack) {
  std::array<uint8_t, 256> card{};
  ASSERT_EQ(srd_4442(handle, 0, 256, card.data()), 0);
  EXPECT_EQ(card[0], 0xA2);
  EXPECT_EQ(card[7], 0x15);
  EXPECT_EQ(card[255], 0xFF);

  const uint8_t code[3] = {0xFF, 0xFF, 0xFF};
  ASSERT_EQ(csc_4442(handle, 3, code), 0);
  const std::array<uint8_t, 4> written{0x10, 0x20, 0x30, 0x40};
  ASSERT_EQ(swr_4442(handle, 250, 4, written.data()), 0);
  std::array<uint8_t, 4> back{};
  ASSERT_EQ(srd_4442(handle, 250, 4, back.data()), 0);
  EXPECT_EQ(back, written);
}

// The open holds an exclusive lock: another process neither gets the node
// nor finds a reader through ic_init.
TEST_F(HidrawTest, ASecondProcessFindsTheReaderLocked) {
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(node.c_str(), O_RDWR);
    const bool locked = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    const int32_t second = ic_init(9, guest::kReaderSpeed);
    _exit(locked && second < 0 ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
