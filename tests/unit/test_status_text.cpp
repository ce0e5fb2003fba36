// SPDX-License-Identifier: MIT
// Status texts: the library's codes and the reader statuses with a known
// meaning say it; any other reader status is shown by its number.
#include <gtest/gtest.h>

#include <string>

#include "util/status.h"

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

TEST(StatusText, NoCardCodesAreTheReaderStatusesCallsInterpret) {
  EXPECT_EQ(status::from_reader_status(0x86), status::kNoCard86);
  EXPECT_EQ(status::from_reader_status(0x89), status::kNoCard89);
  EXPECT_EQ(status::from_reader_status(0x94), status::kReaderBusy94);
  EXPECT_EQ(status::reader_status_of(status::kNoCard86), 0x86);
}

}  // namespace
}  // namespace yurn
