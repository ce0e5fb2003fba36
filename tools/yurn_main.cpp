// yurn: the reader library from the command line.
//
//   yurn [--sim [CARD] | --port N | --device PATH] [--baud B] COMMAND ...
//     info                               versions, serial number, card state
//     read CARD ADDR COUNT [-o FILE]     hex dump, or raw bytes to FILE
//     write CARD ADDR (HEX | -i FILE)
//
// Without --port or --device the commands run against a virtual reader
// inside the process.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sim/sim_options.h"
#include "sim/sim_platform.h"
#include "sim/virtual_reader.h"
#include "tools/card_table.h"
#include "util/status.h"
#include "yurn_32.h"

namespace {

struct Options {
  bool simulated = true;
  std::string sim_card;
  int port = -1;
  std::string device;
  int32_t baud = 115200;
  std::vector<std::string> command;
};

int usage() {
  std::cerr << "usage: yurn [--sim [CARD] | --port N | --device PATH] [--baud B] COMMAND\n"
               "  info\n"
               "  read CARD ADDR COUNT [-o FILE]\n"
               "  write CARD ADDR (HEX | -i FILE)\n"
               "cards:";
  for (const auto& name : yurn::cli::card_table_names()) std::cerr << ' ' << name;
  std::cerr << "\nvirtual cards:";
  for (const auto& name : yurn::sim::card_names()) std::cerr << ' ' << name;
  std::cerr << '\n';
  return 2;
}

int fail(const char* what, int32_t code) {
  std::cerr << "yurn: " << what << ": " << code << " (" << yurn::status::text(code) << ")\n";
  return 1;
}

bool parse_int(const std::string& text, long& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 0);
  return *end == '\0';
}

bool parse_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    long value = 0;
    if (arg == "--sim") {
      o.simulated = true;
      if (i + 1 < argc && yurn::sim::make_card(argv[i + 1]) != nullptr) o.sim_card = argv[++i];
    } else if (arg == "--port" && i + 1 < argc && parse_int(argv[i + 1], value)) {
      o.simulated = false;
      o.port = static_cast<int>(value);
      ++i;
    } else if (arg == "--device" && i + 1 < argc) {
      o.simulated = false;
      o.device = argv[++i];
    } else if (arg == "--baud" && i + 1 < argc && parse_int(argv[i + 1], value)) {
      o.baud = static_cast<int32_t>(value);
      ++i;
    } else if (!arg.empty() && arg[0] == '-' && o.command.empty()) {
      return false;
    } else {
      o.command.assign(argv + i, argv + argc);
      return true;
    }
  }
  return !o.command.empty();
}

std::string printable(const uint8_t* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && bytes[i] != 0; ++i) text += (bytes[i] >= 0x20 && bytes[i] < 0x7F) ? char(bytes[i]) : '.';
  return text;
}

void hex_dump(int32_t address, const std::vector<uint8_t>& data) {
  for (size_t row = 0; row < data.size(); row += 16) {
    std::printf("%04X ", static_cast<unsigned>(address + row));
    for (size_t i = row; i < row + 16; ++i) {
      if (i < data.size()) std::printf(" %02X", data[i]);
      else std::printf("   ");
    }
    std::printf("  |");
    for (size_t i = row; i < row + 16 && i < data.size(); ++i) std::putchar(data[i] >= 0x20 && data[i] < 0x7F ? data[i] : '.');
    std::printf("|\n");
  }
}

bool parse_hex(const std::string& text, std::vector<uint8_t>& bytes) {
  std::string digits;
  for (char c : text) {
    if (c == ' ' || c == ':') continue;
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    digits += c;
  }
  if (digits.empty() || digits.size() % 2 != 0) return false;
  for (size_t i = 0; i < digits.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return true;
}

int run_info(int32_t handle) {
  char library[20];
  lib_ver(library);
  std::printf("library version: %s\n", library);
  uint8_t version[18] = {};
  int16_t result = srd_ver(handle, 18, version);
  if (result != 0) return fail("reader version", result);
  std::printf("reader version:  %s\n", printable(version, sizeof version).c_str());
  uint8_t serial[16] = {};
  result = srd_snr(handle, 16, serial);
  if (result != 0) return fail("serial number", result);
  std::printf("serial number:   %s\n", printable(serial, sizeof serial).c_str());
  int16_t state = 0;
  result = get_status(handle, &state);
  if (result != 0) return fail("card state", result);
  std::printf("card state:      %d (%s)\n", state, state == 0 ? "no card" : "card present");
  return 0;
}

int run_read(int32_t handle, const std::vector<std::string>& args) {
  long address = 0, count = 0;
  if (args.size() != 4 && args.size() != 6) return usage();
  const auto* card = yurn::cli::find_card(args[1]);
  if (card == nullptr || !parse_int(args[2], address) || !parse_int(args[3], count)) return usage();
  if (args.size() == 6 && args[4] != "-o") return usage();
  // The library checks the range; the buffer only has to hold what it may write.
  if (count < 0 || count > card->size) return fail("read", yurn::status::kBadLength);
  std::vector<uint8_t> data(static_cast<size_t>(count * card->unit_bytes));
  const int16_t result = card->read(handle, static_cast<int16_t>(address), static_cast<int16_t>(count), data.data());
  if (result != 0) return fail("read", result);
  if (args.size() == 6) {
    std::ofstream out(args[5], std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) return fail("writing the output file", yurn::status::kWriteFailed);
    return 0;
  }
  hex_dump(static_cast<int32_t>(address), data);
  return 0;
}

int run_write(int32_t handle, const std::vector<std::string>& args) {
  long address = 0;
  if (args.size() != 4 && args.size() != 5) return usage();
  const auto* card = yurn::cli::find_card(args[1]);
  if (card == nullptr || !parse_int(args[2], address)) return usage();
  std::vector<uint8_t> data;
  if (args.size() == 5) {
    if (args[3] != "-i") return usage();
    std::ifstream in(args[4], std::ios::binary);
    if (!in) return fail("reading the input file", yurn::status::kReadFailed);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } else if (!parse_hex(args[3], data)) {
    std::cerr << "yurn: the data must be pairs of hexadecimal digits\n";
    return 2;
  }
  if (data.size() % static_cast<size_t>(card->unit_bytes) != 0 ||
      data.size() > static_cast<size_t>(card->size * card->unit_bytes)) {
    return fail("write", yurn::status::kBadLength);
  }
  const auto units = static_cast<int16_t>(data.size() / static_cast<size_t>(card->unit_bytes));
  const int16_t result = card->write(handle, static_cast<int16_t>(address), units, data.data());
  if (result != 0) return fail("write", result);
  std::printf("wrote %zu bytes at %ld\n", data.size(), address);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse_options(argc, argv, o)) return usage();

  yurn::sim::VirtualReader reader;
  std::unique_ptr<yurn::sim::SimPlatform> simulated;
  if (o.simulated) {
    if (!o.sim_card.empty()) yurn::sim::insert_named_card(reader, o.sim_card);
    simulated = std::make_unique<yurn::sim::SimPlatform>(reader);
    yurn::platform::install(simulated.get());
  }

  const int32_t handle = o.device.empty() ? ic_init(static_cast<int16_t>(o.port < 0 ? 0 : o.port), o.baud)
                                          : ic_init_dev(o.device.c_str(), o.baud);
  if (handle < 0) return fail("opening the reader", handle);

  int exit_code = 2;
  const std::string& verb = o.command[0];
  if (verb == "info") exit_code = run_info(handle);
  else if (verb == "read") exit_code = run_read(handle, o.command);
  else if (verb == "write") exit_code = run_write(handle, o.command);
  else exit_code = usage();
  ic_exit(handle);
  yurn::platform::install(nullptr);
  return exit_code;
}
