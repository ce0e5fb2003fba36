// SPDX-License-Identifier: MIT
#include "sim/sim_console.h"

#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "sim/card_image.h"
#include "sim/sim_options.h"

namespace yurn::sim {

namespace {

// Carries out the text commands that change the virtual reader while it serves, and keeps its card
// tied to an image file. A line is split at white space, matched by verb and number of words, and
// passed to the slot or the fault parser. The slot's methods return an empty text on success and
// the problem otherwise, which reply turns into an "ok" or "error:" line. The card itself lives in
// the reader; the slot holds only the path.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

std::string reply(const std::string& problem, const std::string& done) {
  return problem.empty() ? "ok " + done : "error: " + problem;
}

}  // namespace

std::string CardSlot::insert(const std::string& card, const std::string& image) {
  auto model = make_card(card);
  if (!model) return unknown_card_message(card);
  if (!image.empty()) {
    // An empty image is how a model shows that it keeps none.
    if (model->save_image().empty()) return "the " + card + " model keeps no image";
    // The error code keeps exists from throwing; a path that cannot be examined counts as absent.
    std::error_code ignored;
    if (std::filesystem::exists(image, ignored)) {
      const std::string problem = load_image_file(*model, image);
      if (!problem.empty()) return problem;
    }
  }
  // The card it replaces goes back to its own file first.
  const std::string saved = save();
  // When the old card cannot be saved it stays in the reader, with its path unchanged.
  if (!saved.empty()) return saved;
  reader_.insert_card(std::move(model));
  image_path_ = image;
  // Written at once, so that a path that cannot be written shows now.
  return save();
}

std::string CardSlot::remove() {
  // Saving must come first, as it needs both card and path. The card leaves even if saving fails.
  const std::string problem = save();
  reader_.remove_card();
  image_path_.clear();
  return problem;
}

std::string CardSlot::save() {
  if (image_path_.empty() || reader_.card() == nullptr) return {};
  return save_image_file(*reader_.card(), image_path_);
}

std::string run_console_command(CardSlot& slot, VirtualReader& reader, const std::string& line) {
  const std::vector<std::string> args = words(line);
  if (args.empty()) return {};
  const std::string& verb = args[0];
  if (verb == "insert" && (args.size() == 2 || args.size() == 3)) {
    return reply(slot.insert(args[1], args.size() == 3 ? args[2] : std::string()), "inserted " + args[1]);
  }
  if (verb == "remove" && args.size() == 1) return reply(slot.remove(), "removed");
  if (verb == "save" && args.size() == 1) {
    // Without a path, save does nothing and reports success, so this case is told apart here.
    if (slot.image_path().empty()) return "error: the card in the reader has no image file";
    return reply(slot.save(), "saved " + slot.image_path());
  }
  if (verb == "fault" && args.size() >= 2) {
    // Parsed in full before the first is injected, so one bad fault leaves the reader unchanged.
    std::vector<Fault> faults;
    for (size_t i = 1; i < args.size(); ++i) {
      Fault fault;
      if (!parse_fault(args[i], fault)) return "error: bad fault " + args[i] + " (kinds: " + fault_kinds_help() + ")";
      faults.push_back(fault);
    }
    for (const Fault& fault : faults) reader.inject(fault);
    return reply({}, "fault");
  }
  return "error: unknown command '" + line + "'; " + console_help();
}

std::string console_help() {
  return "commands: insert CARD [IMAGE], remove, fault KIND[:after[:value[:times]]]..., save, "
         "unplug (the pseudo-terminal and its --link go away, as a pulled USB-serial adapter), "
         "plug (a new pseudo-terminal under the same --link)";
}

}  // namespace yurn::sim
