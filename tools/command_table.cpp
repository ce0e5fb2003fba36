// SPDX-License-Identifier: MIT
#include <array>

#include "tools/commands.h"

namespace yurn::cli {

namespace {

constexpr std::array kCommands = {
    add_info_command,   add_list_command,    add_wait_command,      add_read_command,       add_write_command,
    add_dump_command,   add_restore_command,
    add_erase_command,  add_present_command, add_change_code_command, add_counters_command, add_protection_command,
    add_atr_command,    add_apdu_command,
    add_block_command,  add_cipher_command,  add_reset_command,     add_read_zone_command,  add_write_zone_command,
    add_speed_command,
    add_detect_command,
    add_run_command,    add_help_command,       add_complete_command,
};

}  // namespace

std::span<const CommandAdder> command_table() { return kCommands; }

}  // namespace yurn::cli
