// SPDX-License-Identifier: MIT
// Command-line settings of the virtual reader, shared by yurn-sim and the
// CLI's --sim: a card to insert, a version string, faults to inject.
#pragma once

#include <string>
#include <vector>

#include "sim/virtual_reader.h"

namespace yurn::sim {

// "KIND[:after[:value[:times]]]", KIND one of silent, late-first,
// late-byte, wrong-start, bad-check, status, truncate, short-data,
// long-length, other-data. `value` is the delay in ms, the status byte,
// the bytes kept, or the extra length, by kind. False for anything else.
bool parse_fault(const std::string& text, Fault& fault);

// Inserts the named card; false when no model has that name.
bool insert_named_card(VirtualReader& reader, const std::string& name);

// "SLOT:CARD": the named model fitted in SAM slot 1 to 5. An empty text,
// or what is wrong.
std::string fit_named_sam(VirtualReader& reader, const std::string& text);
// What fit_named_sam would say of the text, for an option's check.
std::string sam_problem(const std::string& text);

std::string fault_kinds_help();

// "no card model named X; cards: ..." listing the valid names.
std::string unknown_card_message(const std::string& name);
std::string card_names_help();
// Card names are taken in any case ("SLE4442", as detection prints them);
// the models' and the CLI's tables hold them in lower case.
std::string card_name_in_lower_case(std::string name);
// The codes and keys each model carries as delivered, and its image layout.
std::string card_models_help();

}  // namespace yurn::sim
