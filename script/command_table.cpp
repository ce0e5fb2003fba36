// SPDX-License-Identifier: MIT
#include "script/command_table.h"

#include <cstdint>

#include "cards/cpu/cpu_card.h"
#include "cards/memory/at45d041.h"
#include "cards/memory/sle4404.h"
#include "cards/memory/sle4406.h"
#include "cards/memory/sle44x2.h"
#include "cards/security/at88sc10x.h"
#include "cards/security/at88sc1604.h"
#include "script/row_calls.h"
#include "script/statement.h"
#include "session/reader_commands.h"
#include "session/reader_speed.h"
#include "session/session.h"

namespace yurn::script {

namespace {

using namespace rows;  // NOLINT: the row shapes are this file's vocabulary
using cards::at24c::Size;
using E93 = cards::eeprom93c::Chip;
using S28 = cards::sle4428::Chip;
namespace at24c = cards::at24c;
namespace e93 = cards::eeprom93c;
namespace at45 = cards::at45d041;
namespace sle44x2 = cards::sle44x2;
namespace sle4428 = cards::sle4428;
namespace sle4406 = cards::sle4406;
using K = Kind;
using W = WriteBack;

// Holds the fixed table that ties each command name to a kind, a capacity or count, and a function
// pointer, along with the lookup and the length rule that the statement steps use. Small
// constructors build the rows, so each row's kind matches the function type stored in it.
// find_command walks the rows in order and takes the first whose name begins the statement's name,
// which makes row order matter. effective_length then turns the script's length, the data length
// and the row's capacity into the count to transfer.
constexpr Card k4404 = &cards::sle4404::kCard;
// These card pointers are used as template arguments in the rows below, so they have to be
// constant expressions that point to objects with static storage.
constexpr Card k4406 = &cards::sle4406::kCard;
constexpr Card k102 = &cards::at88sc10x::kCard102;
constexpr Card k1604b = &cards::at88sc1604::kCard1604B;
constexpr Card k1604 = &cards::at88sc1604::kCard1604;

// The capacities of a zone, for writes and erases or for reads (reads of
// the 1604 families run on to the end of the card).
constexpr ZoneTable kZones102{{22, 70, 86}, 3};
// The trailing number matches the count of capacities listed and has to change with them. Offsets
// count from the zone's start: a capacity of 512 with offset 12 leaves 500 bytes when the script
// gives no length and there is no data.
constexpr ZoneTable kZones1604bWrite{{21, 512, 512, 512, 461}, 5};
// Larger than the write table except in the last zone, where both hold 461. Using this table for a
// write would let a default length run past the zone.
constexpr ZoneTable kZones1604bRead{{2042, 2015, 1497, 979, 461}, 5};
// Shared by the write and erase rows, so a change here moves the default length of both.
constexpr ZoneTable kZones1604Write{{21, 1195, 256, 256, 258}, 5};
// As with the 1604B, the last zone has the same capacity for reading and writing, here 258.
constexpr ZoneTable kZones1604Read{{2007, 1980, 780, 519, 258}, 5};

// More than the 2100-byte transfer buffer, so this size needs the chunked kinds; the 2048 bytes of
// the 24C16 still fit in one transfer.
constexpr int32_t kAt24c64Bytes = 8192;
// Computed from the driver's own page geometry, the same page size that the chunked steps use to
// move from page to page.
constexpr int32_t kAt45Bytes = at45::kPages * at45::kPageBytes;
// Counted in words, since the word kinds double the figure for the file: 64 words are 128 bytes.
constexpr int32_t kWords93c46a = 64;
// The number of bytes written to the output file for the counter rows, and for get_status too. It
// is fixed because those statements give no byte count.
constexpr int32_t kCounterBytes = 2;
constexpr int32_t kStatusRegisterBytes = 1;

// One constructor per kind (and shape of its export), so that each row
// states its kind and its export's shape at once.
constexpr Entry plain(std::string_view name, PlainCall call) { return {name, K::kPlain, 0, call}; }
// The argument reaches the export as a full int32_t. Exports that take a short are wrapped in a
// lambda in the rows, which narrows it.
constexpr Entry value(std::string_view name, ValueCall call) { return {name, K::kValue, 0, call}; }
// The capacity is used only to work out a default or capped length; an explicit length from the
// script is not held to it.
constexpr Entry write_entry(std::string_view name, int32_t capacity, SendCall call) {
  return {name, K::kWrite, capacity, call};
}
// Leaves out the unit size, so the count in card units and the bytes written rely on Entry's
// default for it.
constexpr Entry read_entry(std::string_view name, int32_t capacity, FetchCall call) {
  return {name, K::kRead, capacity, call};
}
// A read that returns two bytes per card byte (the byte and its protection).
constexpr Entry protected_read(std::string_view name, int32_t capacity, FetchCall call) {
  // The 2 doubles only the bytes written back, not the count given to the export. A full read of
  // 1024 makes 2048 bytes, just inside the 2100-byte buffer, so a larger capacity here would be
  // refused.
  return {name, K::kRead, capacity, call, W::kFixed, 2};
}
// Sends and returns no data, so neither the transfer buffer nor an output file is involved; the
// capacity still gives the default length.
constexpr Entry erase_entry(std::string_view name, int32_t capacity, EraseCall call) {
  return {name, K::kErase, capacity, call};
}
constexpr Entry zone_write_entry(std::string_view name, const ZoneTable& zones, ZoneSendCall call) {
  // Stores the address of the zone table, so the argument must be one of the constants above and
  // never a temporary. The capacity field stays 0 because the zone steps ask the zone table
  // instead.
  return {name, K::kZoneWrite, 0, call, W::kFixed, 1, &zones};
}
constexpr Entry zone_read_entry(std::string_view name, const ZoneTable& zones, ZoneFetchCall call) {
  // Takes the same kind of table as the writes, so nothing but the row itself makes sure that the
  // read capacities are passed here.
  return {name, K::kZoneRead, 0, call, W::kFixed, 1, &zones};
}
constexpr Entry zone_erase_entry(std::string_view name, const ZoneTable& zones, ZoneEraseCall call) {
  return {name, K::kZoneErase, 0, call, W::kFixed, 1, &zones};
}
// No capacity is needed: the script's first argument is the number of code bytes, used as it
// stands.
constexpr Entry code_entry(std::string_view name, CodeCall call) { return {name, K::kCode, 0, call}; }
// Shares its function type with ordinary writes, so the kind alone tells the steps that s0 selects
// a code and s1 is a literal count, not an offset and a length to settle.
constexpr Entry selected_code(std::string_view name, SendCall call) { return {name, K::kCodeWithSelector, 0, call}; }
// Results: export(handle, buffer) with a fixed count, export(handle, S0,
// buffer) with S0 or a fixed count, export(handle, S0, S1, buffer) with S1.
constexpr Entry result(std::string_view name, ResultCall call, int32_t count) {
  // The count is what gets written to the file; the export itself is not told it and must fill at
  // least that many bytes for the output to be meaningful.
  return {name, K::kResult, count, call};
}
constexpr Entry result_of(std::string_view name, CountedResultCall call, WriteBack write_back, int32_t count = 0) {
  // The default count of 0 suits kFirstArgument, where s0 gives the size. A row with kFixed must
  // pass a count, or its output file would be empty.
  return {name, K::kResult, count, call, write_back};
}
constexpr Entry selected_result(std::string_view name, FetchCall call) {
  // The first argument selects and the second is the byte count, which is also what is written
  // back.
  return {name, K::kResult, 0, call, W::kSecondArgument};
}
constexpr Entry chunked_write(std::string_view name, int32_t capacity, SendCall call) {
  // The step loop sends pieces of up to 2100 bytes and advances the address after each one.
  return {name, K::kChunkedWrite, capacity, call};
}
constexpr Entry chunked_write(std::string_view name, int32_t capacity, PageSendCall call) {
  // Chosen by overload when the function takes page and offset. The type kept in the row later
  // makes the loop advance by pages and read the length from s2 instead of s1.
  return {name, K::kChunkedWrite, capacity, call};
}
constexpr Entry chunked_read(std::string_view name, int32_t capacity, FetchCall call) {
  // Reading appends every piece to one output file, so the capacity may exceed the transfer
  // buffer.
  return {name, K::kChunkedRead, capacity, call};
}
constexpr Entry chunked_read(std::string_view name, int32_t capacity, PageFetchCall call) {
  // The page counterpart for reads; as with the writes, the function type is the only thing that
  // marks the row as paged.
  return {name, K::kChunkedRead, capacity, call};
}
constexpr Entry word_write(std::string_view name, int32_t words, SendCall call) {
  // The capacity is in words. Passing bytes would double the default length.
  return {name, K::kWordWrite, words, call};
}
// Carries no count, since the reset reports how many bytes it copied.
constexpr Entry reset_answer(std::string_view name, ResetCall call) { return {name, K::kResetAnswer, 0, call}; }
constexpr Entry block_exchange(std::string_view name, ExchangeCall call) {
  // The capacity stays 0 because the exchange step uses its own block limit.
  return {name, K::kBlockExchange, 0, call};
}
constexpr Entry word_read(std::string_view name, int32_t words, FetchCall call) {
  // The step writes two bytes per word, so a row of this kind needs no unit size of its own.
  return {name, K::kWordRead, words, call};
}

// kCommandCount has to follow the number of rows: extra rows do not compile, while too few leave
// value-initialised entries at the end with no command behind them. A name that begins another
// name must come after the longer one.
const std::array<Entry, kCommandCount> kTable = {{
    // AT24C: each size as write, read, probe.
    write_entry("swr_24c01a", 128, chip_send<&at24c::write, Size::k01a>),
    read_entry("srd_24c01a", 128, chip_fetch<&at24c::read, Size::k01a>),
    plain("chk_24c01a", chip_plain<&at24c::probe, Size::k01a>),
    write_entry("swr_24c02", 256, chip_send<&at24c::write, Size::k02>),
    read_entry("srd_24c02", 256, chip_fetch<&at24c::read, Size::k02>),
    plain("chk_24c02", chip_plain<&at24c::probe, Size::k02>),
    write_entry("swr_24c04", 512, chip_send<&at24c::write, Size::k04>),
    read_entry("srd_24c04", 512, chip_fetch<&at24c::read, Size::k04>),
    plain("chk_24c04", chip_plain<&at24c::probe, Size::k04>),
    write_entry("swr_24c08", 1024, chip_send<&at24c::write, Size::k08>),
    read_entry("srd_24c08", 1024, chip_fetch<&at24c::read, Size::k08>),
    plain("chk_24c08", chip_plain<&at24c::probe, Size::k08>),
    write_entry("swr_24c16", 2048, chip_send<&at24c::write, Size::k16>),
    read_entry("srd_24c16", 2048, chip_fetch<&at24c::read, Size::k16>),
    plain("chk_24c16", chip_plain<&at24c::probe, Size::k16>),
    chunked_write("swr_24c64", kAt24c64Bytes, chip_send<&at24c::write, Size::k64>),
    chunked_read("srd_24c64", kAt24c64Bytes, chip_fetch<&at24c::read, Size::k64>),
    plain("chk_24c64", chip_plain<&at24c::probe, Size::k64>),
    // 93C46A before the 93C46, whose names begin its own.
    word_write("swr_93c46a", kWords93c46a, chip_send<&e93::write, E93::k46a>),
    word_read("srd_93c46a", kWords93c46a, chip_fetch<&e93::read, E93::k46a>),
    plain("eral_93c46a", chip_plain<&e93::erase_all, E93::k46a>),
    plain("chk_93c46a", chip_plain<&e93::probe, E93::k46a>),
    write_entry("swr_93c46", 128, chip_send<&e93::write, E93::k46>),
    read_entry("srd_93c46", 128, chip_fetch<&e93::read, E93::k46>),
    plain("eral_93c46", chip_plain<&e93::erase_all, E93::k46>),
    plain("chk_93c46", chip_plain<&e93::probe, E93::k46>),
    // AT45D041
    chunked_write("swr_45d041", kAt45Bytes, send_pages<&at45::write>),
    chunked_read("srd_45d041", kAt45Bytes, fetch_pages<&at45::read>),
    result("rdstrg_45d041", &at45::read_status_register, kStatusRegisterBytes),
    plain("chk_45d041", &at45::probe),
    // SLE4442, SLE4432
    write_entry("swr_4442", 256, send<&sle44x2::write>),
    read_entry("srd_4442", 256, fetch<&sle44x2::read>),
    write_entry("pwr_4442", 32, send<&sle44x2::write_protection>),
    result_of("prd_4442", fetch_counted<&sle44x2::read_protection>, W::kFirstArgument),
    code_entry("csc_4442", code<&sle44x2::present_code>),
    code_entry("wsc_4442", code<&sle44x2::write_code>),
    result_of("rsc_4442", fetch_counted<&sle44x2::read_code>, W::kFirstArgument),
    result("rsct_4442", handle_counter<&sle44x2::read_code_counter>, kCounterBytes),
    plain("chk_4442", &sle44x2::probe_4442),
    write_entry("swr_4432", 256, send<&sle44x2::write>),
    read_entry("srd_4432", 256, fetch<&sle44x2::read>),
    write_entry("pwr_4432", 32, send<&sle44x2::write_protection>),
    result_of("prd_4432", fetch_counted<&sle44x2::read_protection>, W::kFirstArgument),
    plain("chk_4432", &sle44x2::probe_4442),
    // SLE4404
    write_entry("swr_4404", 52, secure_write<k4404>),
    read_entry("srd_4404", 52, secure_read<k4404>),
    erase_entry("ser_4404", 14, secure_erase<k4404>),
    code_entry("csc_4404", secret_send<&secure::present_code, k4404>),
    code_entry("wsc_4404", secret_send<&secure::write_code, k4404>),
    result_of("rsc_4404", secret_fetch<&secure::read_code, k4404>, W::kFirstArgument),
    result("rsct_4404", counter<&secure::read_code_counter, k4404>, kCounterBytes),
    code_entry("cesc_4404", secret_send<&secure::present_erase_key, k4404>),
    code_entry("wesc_4404", secret_send<&secure::write_erase_key, k4404>),
    result_of("resc_4404", secret_fetch<&secure::read_erase_key, k4404>, W::kFirstArgument),
    result("resct_4404", counter<&secure::read_erase_counter, k4404>, kCounterBytes),
    plain("clrpr_4404", flag<&secure::clear_pr_flag, k4404>),
    plain("clrrd_4404", flag<&secure::clear_rd_flag, k4404>),
    value("fakefus_4404", zone_flag<&secure::fuse_emulation, k4404>),
    plain("psnl_4404", personalise<k4404>),
    plain("chk_4404", &cards::sle4404::probe),
    // SLE4406
    write_entry("swr_4406", 13, secure_write<k4406>),
    read_entry("srd_4406", 13, secure_read<k4406>),
    value("eswc_4406", +[](DeviceHandle h, int32_t a) { return sle4406::counter_operation(h, short_of(a)); }),
    code_entry("csc_4406", secret_send<&secure::present_code, k4406>),
    code_entry("wsc_4406", secret_send<&secure::write_code, k4406>),
    result_of("rsc_4406", secret_fetch<&secure::read_code, k4406>, W::kFirstArgument),
    result("rsct_4406", counter<&secure::read_code_counter, k4406>, kCounterBytes),
    plain("psnl_4406", &sle4406::personalise),
    plain("chk_4406", &sle4406::probe_4406),
    // SLE4428, SLE4418
    write_entry("swr_4428", 1024, chip_send<&sle4428::write, S28::kSle4428>),
    read_entry("srd_4428", 1024, chip_fetch<&sle4428::read, S28::kSle4428>),
    write_entry("wrwpb_4428", 1024, chip_send<&sle4428::write_with_protection, S28::kSle4428>),
    protected_read("rdwpb_4428", 1024, chip_fetch<&sle4428::read_with_protection, S28::kSle4428>),
    write_entry("pwr_4428", 1024, chip_send<&sle4428::write_protection, S28::kSle4428>),
    code_entry("csc_4428", code<&sle4428::present_code>),
    code_entry("wsc_4428", code<&sle4428::write_code>),
    result_of("rsc_4428", fetch_counted<&sle4428::read_code>, W::kFirstArgument),
    result("rsct_4428", handle_counter<&sle4428::read_code_counter>, kCounterBytes),
    plain("chk_4428", &sle4428::probe_4428),
    write_entry("swr_4418", 1024, chip_send<&sle4428::write, S28::kSle4418>),
    read_entry("srd_4418", 1024, chip_fetch<&sle4428::read, S28::kSle4418>),
    write_entry("wrwpb_4418", 1024, chip_send<&sle4428::write_with_protection, S28::kSle4418>),
    protected_read("rdwpb_4418", 1024, chip_fetch<&sle4428::read_with_protection, S28::kSle4418>),
    write_entry("pwr_4418", 1024, chip_send<&sle4428::write_protection, S28::kSle4418>),
    plain("chk_4418", &sle4428::probe_4418),
    // AT88SC102
    zone_write_entry("swr_102", kZones102, secure_zone_write<k102>),
    zone_read_entry("srd_102", kZones102, secure_zone_read<k102>),
    zone_erase_entry("ser_102", kZones102, secure_zone_erase<k102>),
    code_entry("csc_102", secret_send<&secure::present_code, k102>),
    code_entry("wsc_102", secret_send<&secure::write_code, k102>),
    result_of("rsc_102", secret_fetch<&secure::read_code, k102>, W::kFirstArgument),
    result("rsct_102", counter<&secure::read_code_counter, k102>, kCounterBytes),
    selected_code("cesc_102", numbered_secret_send<&secure::present_erase_key, k102>),
    selected_code("wesc_102", numbered_secret_send<&secure::write_erase_key, k102>),
    selected_result("resc_102", numbered_secret_fetch<&secure::read_erase_key, k102>),
    result_of("resct_102", numbered_counter<&secure::read_erase_counter, k102>, W::kFixed, kCounterBytes),
    value("clrpr_102", zone_flag<&secure::clear_pr_flag, k102>),
    value("clrrd_102", zone_flag<&secure::clear_rd_flag, k102>),
    value("fakefus_102", zone_flag<&secure::fuse_emulation, k102>),
    plain("psnl_102", personalise<k102>),
    plain("chk_102", &cards::at88sc10x::probe_102),
    // AT88SC1604B before the 1604, whose names begin its own.
    zone_write_entry("swr_1604b", kZones1604bWrite, secure_zone_write<k1604b>),
    zone_read_entry("srd_1604b", kZones1604bRead, secure_zone_read<k1604b>),
    zone_erase_entry("ser_1604b", kZones1604bWrite, secure_zone_erase<k1604b>),
    selected_code("csc_1604b", numbered_secret_send<&secure::present_code, k1604b>),
    selected_code("wsc_1604b", numbered_secret_send<&secure::write_code, k1604b>),
    selected_result("rsc_1604b", numbered_secret_fetch<&secure::read_code, k1604b>),
    result_of("rsct_1604b", numbered_counter<&secure::read_code_counter, k1604b>, W::kFixed, kCounterBytes),
    selected_code("cesc_1604b", numbered_secret_send<&secure::present_erase_key, k1604b>),
    selected_code("wesc_1604b", numbered_secret_send<&secure::write_erase_key, k1604b>),
    selected_result("resc_1604b", numbered_secret_fetch<&secure::read_erase_key, k1604b>),
    result_of("resct_1604b", numbered_counter<&secure::read_erase_counter, k1604b>, W::kFixed, kCounterBytes),
    value("clrpr_1604b", zone_flag<&secure::clear_pr_flag, k1604b>),
    value("clrrd_1604b", zone_flag<&secure::clear_rd_flag, k1604b>),
    value("fakefus_1604b", zone_flag<&secure::fuse_emulation, k1604b>),
    plain("psnl_1604b", personalise<k1604b>),
    plain("chk_1604b", &cards::at88sc1604::probe_1604b),
    // AT88SC1604
    zone_write_entry("swr_1604", kZones1604Write, secure_zone_write<k1604>),
    zone_read_entry("srd_1604", kZones1604Read, secure_zone_read<k1604>),
    zone_erase_entry("ser_1604", kZones1604Write, secure_zone_erase<k1604>),
    selected_code("csc_1604", numbered_secret_send<&secure::present_code, k1604>),
    selected_code("wsc_1604", numbered_secret_send<&secure::write_code, k1604>),
    selected_result("rsc_1604", numbered_secret_fetch<&secure::read_code, k1604>),
    result_of("rsct_1604", numbered_counter<&secure::read_code_counter, k1604>, W::kFixed, kCounterBytes),
    selected_code("cesc_1604", numbered_secret_send<&secure::present_erase_key, k1604>),
    selected_code("wesc_1604", numbered_secret_send<&secure::write_erase_key, k1604>),
    selected_result("resc_1604", numbered_secret_fetch<&secure::read_erase_key, k1604>),
    result_of("resct_1604", numbered_counter<&secure::read_erase_counter, k1604>, W::kFixed, kCounterBytes),
    value("clrpr_1604", zone_flag<&secure::clear_pr_flag, k1604>),
    value("clrrd_1604", zone_flag<&secure::clear_rd_flag, k1604>),
    value("fakefus_1604", zone_flag<&secure::fuse_emulation, k1604>),
    plain("psnl_1604", personalise<k1604>),
    plain("chk_1604", &cards::at88sc1604::probe_1604),
    // The reader's own commands, the whole-page flash calls, the CPU card.
    result_of("srd_ver", +[](DeviceHandle h, int16_t n, uint8_t* out) { return session::read_version(h, n, out); },
              W::kFirstArgument),
    value("set_baud", &session::set_baud),
    code_entry("cmp_dvsc", &session::compare_device_code),
    result_of("srd_dvsc", &session::read_device_code, W::kFirstArgument),
    code_entry("swr_dvsc", &session::write_device_code),
    value("setsc_md", +[](DeviceHandle h, int32_t mode) { return session::set_code_mode(h, short_of(mode)); }),
    plain("turn_on", &session::turn_on),
    plain("turn_off", &session::turn_off),
    plain("auto_pull", &session::auto_pull),
    result("get_status", handle_counter<&session::get_status>, kCounterBytes),
    write_entry("swr_eeprom", 384, &session::write_memory),
    read_entry("srd_eeprom", 384, &session::read_memory),
    result_of("srd_snr", &session::read_serial_number, W::kFirstArgument),
    value("dv_beep", +[](DeviceHandle h, int32_t time) { return session::dv_beep(h, short_of(time)); }),
    chunked_write("write_45", kAt45Bytes, send_pages<&at45::write_whole_pages>),
    chunked_read("read_45", kAt45Bytes, fetch_pages<&at45::read_whole_pages>),
    reset_answer("cpu_reset", &cards::cpu::reset),
    block_exchange("cpu_protocol",
                   +[](DeviceHandle h, int16_t n, const uint8_t* block, uint8_t* out, cards::cpu::Response* response) {
                     // Supplies kCpuBlocks, for which the row's function type has no parameter.
                     // The lambda captures nothing, so the unary plus can turn it into a plain
                     // function pointer.
                     return cards::cpu::block_exchange(h, cards::cpu::kCpuBlocks, n, block, out, response);
                   }),
}};

}  // namespace

// The span refers to the static table, so callers may keep it, and its order is the order in which
// names are matched.
std::span<const Entry> command_table() { return kTable; }

// Returns a pointer into the static table, which callers must not free, or nullptr when no row
// fits.
const Entry* find_command(std::string_view statement_name) {
  for (const Entry& entry : kTable) {
    // Tests a prefix, not equality, so characters after the command name do not prevent a match.
    // "swr_1604b" begins with both "swr_1604b" and "swr_1604"; the first row found wins, which is
    // why the longer name has to stand earlier. Upper and lower case must agree.
    if (statement_name.starts_with(entry.name)) return &entry;
  }
  return nullptr;
}

// Settles a count in the unit of the capacity, be it bytes or words. With capacity 256 and offset
// 16, 240 remain. A requested 0 gives the data length, say 100, or 240 when there is no data.
// kCappedByCard gives the smaller of the two: 100 for 100 data bytes, 240 for 300. Any other
// request comes back unchanged, even if it runs past the capacity, so callers need their own
// buffer check.
int32_t effective_length(int32_t offset, int32_t data_length, int32_t requested, int32_t capacity) {
  // Subtracts as unsigned so that extreme offsets wrap instead of overflowing. An offset past the
  // end gives a negative result: 256 minus 300 is -44, which read_data turns down for writes.
  const auto up_to_end = static_cast<int32_t>(static_cast<uint32_t>(capacity) - static_cast<uint32_t>(offset));
  // Must come before the tests below. Once the marker is replaced by the room left, a statement
  // without data takes the same path as one whose data exactly fill the rest.
  if (data_length == kNoData) data_length = up_to_end;
  if (requested == 0) {
    // The data length is returned without comparing it with the room left; only kCappedByCard asks
    // for that.
    if (data_length != 0) return data_length;
    // Reached when the data length is 0, either because the data are empty or because the offset
    // sits exactly at the capacity. In the second case the result is 0 again.
    requested = up_to_end;
  }
  // The comparison is signed, so an offset past the end, with its negative room, wins over the
  // data length.
  if (requested == kCappedByCard) return up_to_end < data_length ? up_to_end : data_length;
  return requested;
}

}  // namespace yurn::script
