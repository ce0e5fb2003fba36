// SPDX-License-Identifier: MIT
// The card slot of a virtual reader served from the command line: the card
// in it and the image file it came from, and the commands that change them
// while it serves (yurn-sim's standard input).
#pragma once

#include <string>

#include "sim/virtual_reader.h"

namespace yurn::sim {

class CardSlot {
 public:
  explicit CardSlot(VirtualReader& reader) : reader_(reader) {}

  // Inserts the named card, loaded from `image` when that is not empty
  // (a file that does not exist yet starts from the card as delivered and
  // is written when the card is saved). An empty text on success.
  std::string insert(const std::string& card, const std::string& image = {});
  // Takes the card out, saving its image first.
  std::string remove();
  // Writes the card's image back to its file (nothing to do without one).
  std::string save();
  const std::string& image_path() const { return image_path_; }

 private:
  VirtualReader& reader_;
  std::string image_path_;
};

// One console line: "insert CARD [IMAGE]", "remove", "fault KIND...",
// "save". The reply to print: "ok ..." or "error: ...".
std::string run_console_command(CardSlot& slot, VirtualReader& reader, const std::string& line);

std::string console_help();

}  // namespace yurn::sim
