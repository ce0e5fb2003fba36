// SPDX-License-Identifier: MIT
// A card in the virtual reader. The reader hands every request whose
// card-type byte is not its own (0x80) to the inserted card, whatever
// family the byte names, and the model answers as that chip would: a chip
// driven with another family's protocol answers with what it happens to
// return, which is what card probes meet in real readers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace yurn::sim {

struct CardRequest {
  uint8_t command = 0;
  uint8_t card_type = 0;
  std::array<uint8_t, 4> address{};
  std::span<const uint8_t> payload;
  std::span<const uint8_t> frame;  // the whole request, check byte included
  // A data frame that a card asked for (0x66, data, check byte; no header):
  // command is 0x66 and payload the bytes after it, check byte included.
  bool data_frame = false;

  // Bytes 7 (high) and 8 (low) of the address field.
  uint16_t address16() const { return static_cast<uint16_t>(address[2] << 8 | address[3]); }
  // A 16-bit big-endian count at the start of the payload (0 if shorter).
  uint16_t count16() const {
    return payload.size() >= 2 ? static_cast<uint16_t>(payload[0] << 8 | payload[1]) : 0;
  }
};

struct CardReply {
  uint8_t status = 0;
  std::vector<uint8_t> data;
  // How long the card takes before the reply's first byte leaves the
  // reader (ms; a slow write or erase). A late-first-byte fault replaces it.
  uint32_t delay_ms = 0;
};

class CardModel {
 public:
  virtual ~CardModel() = default;
  virtual std::string name() const = 0;
  virtual CardReply handle(const CardRequest& request) = 0;
  // The data bytes of the data frame the card waits for after announcing
  // it, if it waits for one (such a frame carries no length of its own).
  virtual std::optional<size_t> awaited_data_bytes() const { return std::nullopt; }
  // The reader switched the card's power (0xB2 on, 0xB3 off).
  virtual void power(bool /*on*/) {}

  // The card's contents as one file (memory first, so that a raw dump of
  // the memory is a valid image; then what the model keeps beside it).
  // A model without an image layout says so rather than losing data.
  virtual std::vector<uint8_t> save_image() const { return {}; }
  // Loads an image; an empty text on success, else what is wrong with it.
  virtual std::string load_image(std::span<const uint8_t> /*image*/) {
    return "the " + name() + " model keeps no image";
  }
  // Each model's layout, for --help: "256 memory + 4 protection bits ...".
  virtual std::string image_layout() const { return "none"; }
};

// The answer to a request that no chip on the card understands: nothing
// drives the data line, so every byte the reader clocks in reads 0xFF and
// writes and erases change nothing. Requests that carry a two-byte count
// (the reads of every family; 0x60 and 0x62 are writes) get that many 0xFF
// bytes; a status byte request (0x77) reads one 0xFF; every other request
// gets an empty success.
CardReply undriven_line(const CardRequest& request);

// Cards the CLI's --sim and yurn-sim can insert by name ("sle4442", ...).
std::unique_ptr<CardModel> make_card(const std::string& name);
std::vector<std::string> card_names();

}  // namespace yurn::sim
