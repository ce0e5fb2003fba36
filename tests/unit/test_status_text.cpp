// SPDX-License-Identifier: MIT
// Status texts: the library's codes and the reader statuses with a known
// meaning say it; any other reader status is shown by its number.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "util/status.h"
#include "yurn_32.h"

namespace yurn {
namespace {

struct TextCase {
  int32_t code;
  const char* text;
};

TEST(StatusText, KnownCodesSayWhatTheyMean) {
  const TextCase cases[] = {
      {status::kOk, "success"},
      {status::kNoCard86, "no card in the reader"},
      {status::kNoCard89, "no card in the reader"},
      {status::kReaderBusy94, "reader busy"},
      {status::kNoLink, "no link to the reader"},
      {status::kNullBuffer, "null buffer"},
      {status::kBadCheckByte, "bad check byte"},
      {status::kTimeout, "reply time-out"},
      {status::from_reader_status(0x99), "reader status 0x99"},
      {status::from_reader_status(0xFF), "reader status 0xFF"},
      {-256, "unknown code"},
      {7, "unknown code"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(std::string(status::text(c.code)), c.text) << c.code;
}

// C callers get the same table, through a 16-bit code.
TEST(StatusText, TheExportGivesTheLibrarysTexts) {
  const TextCase cases[] = {
      {YURN_OK, "success"},
      {YURN_BAD_LENGTH, "bad length"},
      {YURN_NO_CARD_86, "no card in the reader"},
      {YURN_READER_STATUS_83, "reader status 0x83 (a reader is answering)"},
      {YURN_SCRIPT_FAILED, "script failed"},
      {status::from_reader_status(0x03), "reader status 0x03"},
      {status::from_reader_status(0xAB), "reader status 0xAB"},
      {-256, "unknown code"},
      {INT16_MIN, "unknown code"},
      {INT16_MAX, "unknown code"},
  };
  for (const TextCase& c : cases) {
    const char* text = yurn_status_text(static_cast<int16_t>(c.code));
    ASSERT_NE(text, nullptr) << c.code;
    EXPECT_STREQ(text, c.text) << c.code;
  }
}

// A caller may keep the text: a later call for another status leaves it as
// it was, in this thread and in any other.
TEST(StatusText, ATextOutlivesLaterCalls) {
  const char* first = yurn_status_text(status::from_reader_status(0x99));
  yurn_status_text(status::from_reader_status(0x9A));
  std::thread([] { yurn_status_text(status::from_reader_status(0x9B)); }).join();
  EXPECT_STREQ(first, "reader status 0x99");
  EXPECT_EQ(yurn_status_text(status::from_reader_status(0x99)), first);
}

TEST(StatusText, NoCardCodesAreTheReaderStatusesCallsInterpret) {
  EXPECT_EQ(status::from_reader_status(0x86), status::kNoCard86);
  EXPECT_EQ(status::from_reader_status(0x89), status::kNoCard89);
  EXPECT_EQ(status::from_reader_status(0x94), status::kReaderBusy94);
  EXPECT_EQ(status::reader_status_of(status::kNoCard86), 0x86);
}

}  // namespace
}  // namespace yurn
