// SPDX-License-Identifier: MIT
#include "sim/card_image.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace yurn::sim {

namespace {

// Moves card contents between models and image files. An image is the card's parts laid end to
// end, so load_parts must be given the parts in the order join_parts had them. Problems come back
// as text, and an empty string means success.
constexpr size_t kBitsPerByte = 8;

std::string system_reason(const std::string& doing, const std::string& path) {
  return doing + " " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string load_parts(std::span<const uint8_t> image, std::initializer_list<std::span<uint8_t>> parts) {
  size_t whole = 0;
  for (const auto& part : parts) whole += part.size();
  // The first part is the memory, so the list must not be empty. With parts of 256 and 4 bytes,
  // images of 256 or 260 are accepted; a refused image changes nothing.
  const size_t memory = parts.begin()->size();
  if (image.size() != memory && image.size() != whole) {
    return "an image of " + std::to_string(image.size()) + " bytes; this card takes " + std::to_string(memory) +
           " (memory only) or " + std::to_string(whole);
  }
  size_t at = 0;
  for (const auto& part : parts) {
    // A memory-only image ends here, and the remaining parts keep their contents.
    if (at == image.size()) break;
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(at), part.size(), part.begin());
    at += part.size();
  }
  return {};
}

std::vector<uint8_t> join_parts(std::initializer_list<std::span<const uint8_t>> parts) {
  std::vector<uint8_t> image;
  for (const auto& part : parts) image.insert(image.end(), part.begin(), part.end());
  return image;
}

std::vector<uint8_t> pack_bits(const std::vector<bool>& bits) {
  // Rounds up: 10 bits take 2 bytes, and the unused low bits stay 0. Bit 0 becomes 0x80 of the
  // first byte, bit 9 becomes 0x40 of the second.
  std::vector<uint8_t> packed((bits.size() + kBitsPerByte - 1) / kBitsPerByte, 0);
  for (size_t i = 0; i < bits.size(); ++i) {
    if (bits[i]) packed[i / kBitsPerByte] |= static_cast<uint8_t>(0x80u >> (i % kBitsPerByte));
  }
  return packed;
}

void unpack_bits(std::span<const uint8_t> packed, std::vector<bool>& bits) {
  for (size_t i = 0; i < bits.size() && i / kBitsPerByte < packed.size(); ++i) {
    bits[i] = (packed[i / kBitsPerByte] & (0x80u >> (i % kBitsPerByte))) != 0;
  }
}

std::string load_image_file(CardModel& card, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return system_reason("cannot read", path);
  const std::vector<uint8_t> image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return system_reason("cannot read", path);
  const std::string problem = card.load_image(image);
  return problem.empty() ? problem : path + ": " + problem;
}

std::string save_image_file(const CardModel& card, const std::string& path) {
  const std::vector<uint8_t> image = card.save_image();
  // Tested before the open, which would empty an existing file.
  if (image.empty()) return path + ": the " + card.name() + " model keeps no image";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return system_reason("cannot write", path);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  // Forces buffered bytes out now, so that a failed write shows in the test below.
  out.flush();
  if (!out) return system_reason("cannot write", path);
  return {};
}

}  // namespace yurn::sim
