// SPDX-License-Identifier: MIT
// Bytes as text: the xxd layout for dumps (which `xxd -r` and
// `yurn write -i` read back), and hex typed on the command line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace yurn::cli {

// 16 bytes a line, "OFFSET: 4865 6c6c ...  Hello..."; offsets from `first_offset`.
std::string xxd_dump(uint32_t first_offset, std::span<const uint8_t> bytes);

// "A2 13 10 91": bytes as the card commands print them.
std::string spaced_hex(std::span<const uint8_t> bytes);

// Bytes from an xxd dump (offsets and the text column are skipped) or from
// plain hex pairs, spaces and colons allowed ("AA BB", "AABB", "aa:bb").
// Empty text on success, else what is wrong.
std::string parse_hex_text(const std::string& text, std::vector<uint8_t>& bytes);

}  // namespace yurn::cli
