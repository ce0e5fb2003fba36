// SPDX-License-Identifier: MIT
// Card images: a model's contents as one binary file, its parts laid one
// after the other (the memory first). An image of the memory alone loads
// the memory and leaves the other parts as they are, so that a raw dump
// read off a card is a valid image too.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "sim/card_model.h"

namespace yurn::sim {

// Copies the image into the parts; an empty text on success. The image
// must be the size of the first part or of all parts together.
std::string load_parts(std::span<const uint8_t> image, std::initializer_list<std::span<uint8_t>> parts);
std::vector<uint8_t> join_parts(std::initializer_list<std::span<const uint8_t>> parts);

// Bit i of the packed form (most significant first) is `bits[i]`.
std::vector<uint8_t> pack_bits(const std::vector<bool>& bits);
void unpack_bits(std::span<const uint8_t> packed, std::vector<bool>& bits);

// The file forms; errors name the file and the system's reason.
std::string load_image_file(CardModel& card, const std::string& path);
std::string save_image_file(const CardModel& card, const std::string& path);

}  // namespace yurn::sim
