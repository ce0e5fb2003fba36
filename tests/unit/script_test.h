// SPDX-License-Identifier: MIT
// Script tests run in a fresh temporary directory each (the runner's
// temporary files have fixed names), and check on the way out that the
// runner left none of them behind.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "script/statement.h"
#include "sim_fixture.h"

namespace yurn::testing {

namespace fs = std::filesystem;

class TemporaryDirectory {
 public:
  TemporaryDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "yurn-script-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    fs::current_path(path_);
  }
  ~TemporaryDirectory() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

 private:
  fs::path previous_;
  fs::path path_;
};

inline void write_file(const std::string& name, const std::string& text) {
  std::ofstream(name, std::ios::binary) << text;
}
inline void write_file(const std::string& name, const Bytes& bytes) {
  write_file(name, std::string(bytes.begin(), bytes.end()));
}
inline Bytes read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline bool file_exists(const std::string& name) { return fs::is_regular_file(name); }

// Puts a directory where the runner wants to create a file; a file in it
// keeps it from being removed as an empty directory.
inline void block_file(const std::string& name) {
  fs::create_directory(name);
  write_file(name + "/keep", "x");
}

// A runner that waits for ever on what it should refuse ends the test
// program (SIGALRM) instead of hanging it.
class Watchdog {
 public:
  static constexpr unsigned kSeconds = 20;
  Watchdog() { alarm(kSeconds); }
  ~Watchdog() { alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
};

inline void expect_no_temporary_file() {
  for (const char* name : {script::kStatementFile, script::kDataFile, script::kGroupFile}) {
    EXPECT_FALSE(file_exists(name)) << name << " was left behind";
  }
}

// 0..count-1, scrambled so that a byte from the wrong place shows.
inline Bytes patterned(size_t count, uint8_t seed = 0x35) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 11 + (i >> 8) * 5 + seed);
  return bytes;
}

class ScriptTest : public SimFixture {
 protected:
  void TearDown() override {
    expect_no_temporary_file();
    SimFixture::TearDown();
  }

  // Writes the script and runs it through the export.
  int16_t run(const std::string& script) {
    write_file("script.txt", script);
    failing = -1;
    return exp_dis(handle, "script.txt", &failing);
  }

  TemporaryDirectory directory;
  int16_t failing = -1;
};

}  // namespace yurn::testing
