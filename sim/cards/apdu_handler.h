// SPDX-License-Identifier: MIT
// The application on the virtual CPU card: one file (16 bytes unless a
// test or an image gives it another size), current from reset, read with
// READ BINARY and written with UPDATE BINARY within its size; SELECT by the application's name (90 00, or with an Le 61 xx: its
// answer then waits for GET RESPONSE). A wrong Le is answered 6C with the
// length that would have been right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yurn::sim {

class ApduHandler {
 public:
  // The file's size from construction; a test may give it another.
  static constexpr size_t kFileSize = 16;

  ApduHandler();

  // Response data followed by SW1 SW2.
  std::vector<uint8_t> answer(std::span<const uint8_t> command);
  // What a card reset forgets: a response waiting for GET RESPONSE.
  void reset() { pending_.clear(); }

  std::vector<uint8_t> file;
  std::vector<uint8_t> application_name;

 private:
  std::vector<uint8_t> select(std::span<const uint8_t> command);
  std::vector<uint8_t> read_binary(std::span<const uint8_t> command) const;
  std::vector<uint8_t> update_binary(std::span<const uint8_t> command);
  std::vector<uint8_t> get_response(std::span<const uint8_t> command);

  std::vector<uint8_t> pending_;
};

}  // namespace yurn::sim
