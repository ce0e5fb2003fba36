// SPDX-License-Identifier: MIT
// read, write and erase on the flash cards, addressed by page (or block)
// and offset: ADDR is a byte of the whole chip or PAGE:OFFSET. A long
// transfer goes in several calls, so that it shows its progress and Ctrl-C
// stops it between two of them.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "cards/memory/at45d041.h"
#include "cards/memory/ssf1101.h"
#include "tools/card_access.h"
#include "tools/card_io.h"
#include "tools/commands.h"
#include "tools/notes.h"
#include "tools/hex_text.h"
#include "tools/numbers.h"
#include "tools/progress.h"
#include "tools/text.h"
#include "tools/transfer_report.h"
#include "yurn_32.h"

namespace yurn::cli {

namespace {

using FlashRead = int16_t(YURN_API*)(int32_t handle, int16_t page, int16_t offset, int32_t count, uint8_t* out);
using FlashWrite = int16_t(YURN_API*)(int32_t handle, int16_t page, int16_t offset, int32_t count, const uint8_t* data);
using FlashErase = int16_t(YURN_API*)(int32_t handle);

// One row describes a chip completely: its geometry and the calls that move its data. The
// functions below work from the row alone, so a chip whose calls have the same signatures needs
// only a new row.
struct FlashCard {
  const char* name;
  const char* page_word;  // what the card calls its pages
  int32_t pages;
  int32_t page_bytes;
  FlashRead read;
  FlashWrite write;
  FlashErase erase;  // nullptr: no erase of its own

  // One factor is widened before the multiplication, so the product is formed in 64 bits.
  int64_t bytes() const { return int64_t{pages} * page_bytes; }
};

// Names are compared exactly as they are spelled here. A null erase is a normal entry, which
// erase_flash tests for before it calls.
constexpr FlashCard kFlashCards[] = {
    {"at45d041", "page", cards::at45d041::kPages, cards::at45d041::kPageBytes, srd_45d041, swr_45d041, nullptr},
    {"ssf1101", "block", cards::ssf1101::kBlocks, cards::ssf1101::kBlockBytes, srd_ssf1101, swr_ssf1101,
     eral_ssf1101},
};

// Pages per call: each piecewise call probes the card first, so a call of
// many pages keeps the probes few, and a whole chip is still 128 calls.
constexpr int64_t kPagesPerCall = 16;
constexpr char kPageSeparator = ':';

// Returns null for a name not in the table; that is how is_flash_card tells flash cards from the
// others.
const FlashCard* find_flash_card(const std::string& name) {
  for (const FlashCard& card : kFlashCards) {
    if (name == card.name) return &card;
  }
  return nullptr;
}

// Returns the exit code after printing, so a caller can report a problem and leave in one
// statement.
int usage(const std::string& problem) {
  std::fprintf(stderr, "yurn: %s\n", problem.c_str());
  return kExitUsage;
}

// ADDR or PAGE:OFFSET (syntax checked by place_syntax) as a byte of the
// chip; kExitUsage after printing why it is out of range.
int parse_address(const FlashCard& card, const std::string& text, int64_t& byte) {
  // The colon decides the form. With pages of 264 bytes, 5:200 is 5 * 264 + 200, byte 1520, and
  // the plain address 1520 names the same byte.
  const size_t colon = text.find(kPageSeparator);
  std::string problem;
  if (colon == std::string::npos) {
    byte = number_of(text);
    problem = range_problem("address", byte, 0, card.bytes() - 1);
  } else {
    const int64_t page = number_of(text.substr(0, colon));
    const int64_t offset = number_of(text.substr(colon + 1));
    problem = range_problem(card.page_word, page, 0, card.pages - 1);
    // The offset is checked only when the page is in range, so the message names the first thing
    // wrong. Without this check 0:300 would quietly slide into page 1 on a card with 264-byte
    // pages.
    if (problem.empty()) problem = range_problem("offset", offset, 0, card.page_bytes - 1);
    // Set even when a problem was found; callers use byte only when the function returns 0.
    byte = page * card.page_bytes + offset;
  }
  return problem.empty() ? 0 : usage(problem + " (" + card.name + ")");
}

int check_count(const FlashCard& card, int64_t byte, int64_t count) {
  // The upper limit is what remains after the start, so a transfer can't run past the end of the
  // chip: from byte 990 of 1000 at most 10 are allowed. It relies on parse_address having put byte
  // inside the chip. A count of 0 is refused.
  const std::string problem = range_problem("count", count, 1, card.bytes() - byte);
  if (problem.empty()) return 0;
  return usage(problem + " (the " + card.name + " has " + std::to_string(card.bytes()) + " bytes; " +
               std::to_string(card.bytes() - byte) + " from byte " + std::to_string(byte) + ")");
}

// "at 1520 (page 5, offset 200)".
std::string where(const FlashCard& card, int64_t byte) {
  // The reverse of parse_address: on 264-byte pages 1520 / 264 is page 5 and the remainder is
  // offset 200.
  return "at " + std::to_string(byte) + " (" + card.page_word + " " + std::to_string(byte / card.page_bytes) +
         ", offset " + std::to_string(byte % card.page_bytes) + ")";
}

// Rounds up, so a last short piece counts as a call. With 264-byte pages a call moves 4224 bytes:
// a count of 4224 takes one call and 4225 takes two. in_calls cuts the transfer by the same size,
// and the two must stay in step for the progress to be right.
size_t call_count(const FlashCard& card, int64_t count) {
  const int64_t per_call = kPagesPerCall * card.page_bytes;
  return static_cast<size_t>((count + per_call - 1) / per_call);
}

// The transfer in calls of kPagesPerCall pages; `call` moves one of them.
template <typename Byte, typename Call>
Transferred in_calls(const FlashCard& card, int64_t start, int64_t count, Byte* bytes, Progress& progress, Call call) {
  // units_done counts bytes here. Byte is uint8_t for reads and const uint8_t for writes, which
  // lets one loop serve both directions.
  Transferred done;
  const int64_t per_call = kPagesPerCall * card.page_bytes;
  while (done.units_done < count) {
    // Looked at only between calls, so a call that has begun is finished and units_done ends on a
    // whole piece.
    if (interrupt_requested()) {
      done.interrupted = true;
      break;
    }
    // The position is worked out afresh for each call, so a start inside a page needs no special
    // case. From byte 1520 on 264-byte pages the first call is page 5, offset 200; the next starts
    // at 5744, which is page 21, offset 200.
    const int64_t at = start + done.units_done;
    // The last piece is what is left, when that is less than a full call.
    const auto piece = static_cast<int32_t>(std::min(per_call, count - done.units_done));
    done.status = call(static_cast<int16_t>(at / card.page_bytes), static_cast<int16_t>(at % card.page_bytes), piece,
                       bytes + done.units_done);
    // Leaves before counting the piece, so units_done covers only calls that succeeded, whatever
    // the card did with part of the failed one.
    if (done.status != 0) break;
    done.units_done += piece;
    progress.update(static_cast<size_t>(done.units_done));
  }
  // Reached after success, failure and interruption alike, so the progress is closed before any
  // message is printed.
  progress.finish();
  return done;
}

Transferred read_bytes(int32_t handle, const FlashCard& card, int64_t start, int64_t count, std::vector<uint8_t>& out,
                       Progress& progress) {
  // Sized in full before the first call, because the calls write through pointers into this buffer
  // and it must not move.
  out.assign(static_cast<size_t>(count), 0);
  const Transferred done = in_calls(card, start, count, out.data(), progress,
                                    [&](int16_t page, int16_t offset, int32_t n, uint8_t* into) {
                                      return card.read(handle, page, offset, n, into);
                                    });
  // Cut back to what arrived, so that after a partial read the filler zeros are not taken for card
  // data.
  out.resize(static_cast<size_t>(done.units_done));
  return done;
}

// Adapts the shared report to flash cards, whose amounts are plain bytes.
int report_stop(Context& context, const char* doing, const FlashCard& card, const Transferred& done, int64_t count) {
  return cli::report_stop(context, doing, card.name, done, bytes_text(done.units_done), bytes_text(count));
}

// The card, checked; nullptr after printing why it cannot be used so.
const FlashCard* flash_card(const FlashRequest& request) {
  const FlashCard* card = find_flash_card(request.card);
  // A code is refused rather than ignored, so that nobody believes it was presented. Both
  // read_flash and write_flash come through here before they open the reader.
  if (card != nullptr && !request.code.empty()) {
    usage(std::string("the ") + card->name + " has no code to present");
    return nullptr;
  }
  return card;
}

int verify(int32_t handle, const FlashCard& card, int64_t start, std::span<const uint8_t> data) {
  std::vector<uint8_t> back;
  // Quiet, so that the read-back does not show a second progress display after the write's own.
  Progress silent("", 0, 0, true);
  const Transferred read = read_bytes(handle, card, start, static_cast<int64_t>(data.size()), back, silent);
  if (read.status != 0) return report_failure(std::string("reading back the write to ") + card.name, read.status);
  return compare_read_back(card.name, start, data, back);
}

}  // namespace

// The name must be one that is_flash_card accepts; the lookup is dereferenced without a test.
int64_t flash_card_bytes(const std::string& name) { return find_flash_card(name)->bytes(); }

bool is_flash_card(const std::string& name) { return find_flash_card(name) != nullptr; }

std::vector<std::string> flash_card_name_list() {
  std::vector<std::string> names;
  for (const FlashCard& card : kFlashCards) names.emplace_back(card.name);
  return names;
}

std::string flash_card_names() { return comma_list(flash_card_name_list()); }

CLI::Validator or_flash_card(CLI::Validator others) {
  // An empty string means accepted to CLI11. A flash name passes without asking the wrapped
  // validator; for other names its verdict stands, with the flash names added to its message so
  // that the list the user sees is complete.
  return CLI::Validator(
      [others](std::string& name) {
        if (is_flash_card(name)) return std::string();
        const std::string problem = others(name);
        return problem.empty() ? problem : problem + ", " + flash_card_names();
      },
      "");
}

int read_flash(Context& context, const FlashRequest& request, int64_t count, const std::string& output, bool raw) {
  const FlashCard* card = flash_card(request);
  if (card == nullptr) return kExitUsage;
  int64_t start = 0;
  // The address comes before the count, since check_count needs a valid start, and both come
  // before the reader is opened.
  if (const int bad = parse_address(*card, request.address, start); bad != 0) return bad;
  if (const int bad = check_count(*card, start, count); bad != 0) return bad;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;

  catch_interrupt();
  std::vector<uint8_t> data;
  Progress progress("reading", static_cast<size_t>(count), call_count(*card, count), context.choice.quiet);
  const Transferred done = read_bytes(handle, *card, start, count, data, progress);
  // The dump's addresses start at the byte's place on the chip, not at 0, so they can be given
  // back as ADDR.
  const std::string text = raw ? std::string(data.begin(), data.end()) : xxd_dump(static_cast<uint32_t>(start), data);
  // Comes before the stop is reported, so the bytes read up to a failure or Ctrl-C are still put
  // out. The exit code then comes from report_stop.
  if (read_goes_to_output(output) && !write_output(output, text)) return kExitFailure;
  if (done.status != 0 || done.interrupted) return report_stop(context, "reading", *card, done, count);
  report_read(context, {card->name, start, count, "bytes", bytes_text(count), where(*card, start)}, output, data);
  return 0;
}

int write_flash(Context& context, const FlashRequest& request, std::span<const uint8_t> data) {
  const FlashCard* card = flash_card(request);
  if (card == nullptr) return kExitUsage;
  int64_t start = 0;
  if (const int bad = parse_address(*card, request.address, start); bad != 0) return bad;
  const auto count = static_cast<int64_t>(data.size());
  // Empty data gives a count of 0 and is refused here, as the allowed range starts at 1.
  if (const int bad = check_count(*card, start, count); bad != 0) return bad;
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;

  catch_interrupt();
  Progress progress("writing", data.size(), call_count(*card, count), context.choice.quiet);
  const Transferred done = in_calls(*card, start, count, data.data(), progress,
                                    [&](int16_t page, int16_t offset, int32_t n, const uint8_t* from) {
                                      return card->write(handle, page, offset, n, from);
                                    });
  // After a stop nothing is read back; the report says how much was written.
  if (done.status != 0 || done.interrupted) return report_stop(context, "writing", *card, done, count);
  // Success is claimed only when the bytes read from the card match those sent, as a good status
  // from the write calls is not taken as enough.
  if (const int bad = verify(handle, *card, start, data); bad != 0) return bad;
  note("wrote %s to %s %s, read back and compared\n", bytes_text(count).c_str(),
               card->name, where(*card, start).c_str());
  return 0;
}

int erase_flash(Context& context, const std::string& name) {
  // As in flash_card_bytes, the name has to be a flash card's; there is no null test.
  const FlashCard& card = *find_flash_card(name);
  if (card.erase == nullptr) return usage(std::string("the ") + card.name + " has no erase; write FF bytes instead");
  const int32_t handle = context.connection.open();
  if (handle == 0) return kExitFailure;
  // The erase is a single call for the whole chip, so unlike read and write it shows no progress
  // and has no point between calls at which Ctrl-C is looked at.
  const int16_t result = card.erase(handle);
  if (result != 0) return report_failure(std::string("erasing the ") + card.name, result);
  note("erased the whole %s (%lld bytes)\n", card.name, static_cast<long long>(card.bytes()));
  return 0;
}

}  // namespace yurn::cli
