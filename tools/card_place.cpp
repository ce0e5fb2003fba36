// SPDX-License-Identifier: MIT
#include "tools/card_place.h"

#include <cstdio>
#include <optional>

#include "tools/card_access.h"
#include "tools/numbers.h"
#include "tools/reader_connection.h"

namespace yurn::cli {

namespace {

// Handles a typed place in two stages: place_syntax judges the text without knowing the card, then
// parse_place holds it against the card's zones and fills in a Place. Both cut the text with
// split, so they agree on what is zone and what is address.
constexpr char kZoneSeparator = ':';

struct Split {
  std::optional<std::string> zone;
  std::string address;
};

Split split(const std::string& text) {
  // Cuts at the first colon. ":5" yields an empty zone, which is not the same as the missing zone
  // of "5".
  const size_t colon = text.find(kZoneSeparator);
  if (colon == std::string::npos) return {std::nullopt, text};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

}  // namespace

CLI::Validator place_syntax() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // CLI11 takes an empty string as acceptance and other text as the error to show.
        const Split parts = split(text);
        if (parts.zone && !parse_number(*parts.zone)) return "'" + *parts.zone + "' is not a zone number";
        if (!parse_number(parts.address)) return "'" + parts.address + "' is not a number (decimal, or hex after 0x)";
        return "";
      },
      "");
}

int parse_place(const CardEntry& card, const std::string& text, Place& at) {
  const Split parts = split(text);
  std::string problem;
  if (parts.zone && !card.zoned()) {
    problem = std::string("the ") + card.name + " has no zones: give a plain address";
  } else if (!parts.zone && card.zoned()) {
    problem = std::string("the ") + card.name + " takes ZONE:ADDR (zones 0.." + std::to_string(card.by_zone->zones - 1) +
              ")";
  } else if (parts.zone) {
    problem = range_problem("zone", number_of(*parts.zone), 0, card.by_zone->zones - 1);
  }
  if (!problem.empty()) {
    std::fprintf(stderr, "yurn: %s\n", problem.c_str());
    return kExitUsage;
  }
  at.zone = parts.zone ? static_cast<int16_t>(number_of(*parts.zone)) : int16_t{0};
  at.address = static_cast<int32_t>(number_of(parts.address));
  return 0;
}

std::string place(const CardEntry& card, Place at) {
  if (!card.zoned()) return place(card, at.address);
  return "at zone " + std::to_string(at.zone) + ", " + std::to_string(at.address);
}

}  // namespace yurn::cli
