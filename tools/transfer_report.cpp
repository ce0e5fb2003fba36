// SPDX-License-Identifier: MIT
#include "tools/transfer_report.h"

#include <cstddef>
#include <cstdio>

#include "tools/card_access.h"
#include "tools/json_line.h"
#include "tools/reader_connection.h"

namespace yurn::cli {

int report_stop(Context& context, const std::string& doing, const char* card_name, const Transferred& done,
                const std::string& done_amount, const std::string& total_amount) {
  // Only a hint: the exit status still comes from one of the two returns below.
  if (context.connection.simulated() && context.connection.virtual_reader().card() == nullptr) {
    std::fprintf(stderr, "yurn: the virtual reader is empty; --sim %s puts that card in\n", card_name);
  }
  // An interruption is tested first, so done.status goes unreported and the user sees how far the
  // transfer came.
  if (done.interrupted) {
    std::fprintf(stderr, "yurn: interrupted after %s of %s\n", done_amount.c_str(), total_amount.c_str());
    return kExitInterrupted;
  }
  return report_failure(doing + " " + card_name + " after " + done_amount, done.status);
}

bool read_goes_to_output(const std::string& output) { return !json_output() || output != kStandardStream; }

void report_read(const Context& context, const ReadSummary& summary, const std::string& output,
                 std::span<const uint8_t> data) {
  if (json_output()) {
    JsonLine line;
    line.text("card", summary.card).number("address", summary.address).number("count", summary.count);
    line.text("unit", summary.unit).number("bytes", static_cast<int64_t>(data.size()));
    if (read_goes_to_output(output)) {
      line.text("file", output);
    } else {
      line.hex("data", data);
    }
    line.print();
    return;
  }
  if (context.choice.quiet) return;
  std::fprintf(stderr, "yurn: read %s of %s %s\n", summary.amount_text.c_str(), summary.card,
               summary.place_text.c_str());
}

int compare_read_back(const char* card_name, int64_t first_byte, std::span<const uint8_t> written,
                      std::span<const uint8_t> back) {
  // A negative index means that no byte differs. Otherwise it counts within the compared spans,
  // and first_byte turns it into a card position: with first_byte 32 and index 5 the message names
  // byte 37.
  const std::ptrdiff_t differs = first_difference(written, back);
  if (differs < 0) return 0;
  const auto at = static_cast<size_t>(differs);
  // The order matters: what the card holds (back) comes first, what was written second.
  std::fprintf(stderr, "yurn: the write did not take: byte %lld of %s holds %02X, not %02X\n",
               static_cast<long long>(first_byte + differs), card_name, static_cast<unsigned>(back[at]),
               static_cast<unsigned>(written[at]));
  return kExitFailure;
}

}  // namespace yurn::cli
