// Exports of the SLE memory-card families: argument widths of the ABI,
// forwarding to the family units.
#include "cards/memory/sle4404.h"
#include "cards/memory/sle4406.h"
#include "cards/memory/sle4428.h"
#include "cards/memory/sle44x2.h"
#include "api/second_name.h"
#include "yurn_32.h"


namespace {
using yurn::cards::sle4428::Chip;
namespace sle44x2 = yurn::cards::sle44x2;
namespace sle4428 = yurn::cards::sle4428;
namespace sle4404 = yurn::cards::sle4404;
namespace sle4406 = yurn::cards::sle4406;
}  // namespace

extern "C" {

// ---- SLE4442, SLE4432, 2042 ----

int16_t YURN_API srd_4442(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  return sle44x2::read(icdev, offset, len, data);
}
int16_t YURN_API swr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle44x2::write(icdev, offset, len, data);
}
int16_t YURN_API prd_4442(int32_t icdev, int16_t len, uint8_t* data) {
  return sle44x2::read_protection(icdev, len, data);
}
int16_t YURN_API pwr_4442(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle44x2::protect(icdev, offset, len, data);
}
int16_t YURN_API csc_4442(int32_t icdev, int16_t len, const uint8_t* code) {
  return sle44x2::present_code(icdev, len, code);
}
int16_t YURN_API wsc_4442(int32_t icdev, int16_t len, const uint8_t* code) {
  return sle44x2::change_code(icdev, len, code);
}
int16_t YURN_API rsc_4442(int32_t icdev, int16_t len, uint8_t* code) {
  return sle44x2::read_code(icdev, len, code);
}
int16_t YURN_API rsct_4442(int32_t icdev, int16_t* counter) { return sle44x2::read_error_counter(icdev, counter); }
int16_t YURN_API chk_4442(int32_t icdev) { return sle44x2::probe_4442(icdev); }
int16_t YURN_API chk_2042(int32_t icdev) { return sle44x2::probe_2042(icdev); }

YURN_SECOND_NAME(srd_4432, srd_4442, (int32_t icdev, int16_t offset, int16_t len, uint8_t* data), (icdev, offset, len, data))
YURN_SECOND_NAME(srd_2042, srd_4442, (int32_t icdev, int16_t offset, int16_t len, uint8_t* data), (icdev, offset, len, data))
YURN_SECOND_NAME(swr_4432, swr_4442, (int32_t icdev, int16_t offset, int16_t len, const uint8_t* data), (icdev, offset, len, data))
YURN_SECOND_NAME(swr_2042, swr_4442, (int32_t icdev, int16_t offset, int16_t len, const uint8_t* data), (icdev, offset, len, data))
YURN_SECOND_NAME(prd_4432, prd_4442, (int32_t icdev, int16_t len, uint8_t* data), (icdev, len, data))
YURN_SECOND_NAME(prd_2042, prd_4442, (int32_t icdev, int16_t len, uint8_t* data), (icdev, len, data))
YURN_SECOND_NAME(pwr_4432, pwr_4442, (int32_t icdev, int16_t offset, int16_t len, const uint8_t* data), (icdev, offset, len, data))
YURN_SECOND_NAME(pwr_2042, pwr_4442, (int32_t icdev, int16_t offset, int16_t len, const uint8_t* data), (icdev, offset, len, data))
YURN_SECOND_NAME(csc_2042, csc_4442, (int32_t icdev, int16_t len, const uint8_t* code), (icdev, len, code))
YURN_SECOND_NAME(wsc_2042, wsc_4442, (int32_t icdev, int16_t len, const uint8_t* code), (icdev, len, code))
YURN_SECOND_NAME(rsc_2042, rsc_4442, (int32_t icdev, int16_t len, uint8_t* code), (icdev, len, code))
YURN_SECOND_NAME(rsct_2042, rsct_4442, (int32_t icdev, int16_t* counter), (icdev, counter))
YURN_SECOND_NAME(chk_4432, chk_4442, (int32_t icdev), (icdev))

// ---- SLE4418, SLE4428 ----

int16_t YURN_API srd_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  return sle4428::read(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API srd_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  return sle4428::read(icdev, Chip::kSle4428, offset, len, data);
}
int16_t YURN_API swr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle4428::write(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API swr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle4428::write(icdev, Chip::kSle4428, offset, len, data);
}
int16_t YURN_API rdwpb_4418(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  return sle4428::read_with_protection(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API rdwpb_4428(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  return sle4428::read_with_protection(icdev, Chip::kSle4428, offset, len, data);
}
int16_t YURN_API wrwpb_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle4428::write_and_protect(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API wrwpb_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle4428::write_and_protect(icdev, Chip::kSle4428, offset, len, data);
}
int16_t YURN_API pwr_4418(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle4428::protect(icdev, Chip::kSle4418, offset, len, data);
}
int16_t YURN_API pwr_4428(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle4428::protect(icdev, Chip::kSle4428, offset, len, data);
}
int16_t YURN_API csc_4428(int32_t icdev, int16_t len, const uint8_t* code) {
  return sle4428::present_code(icdev, len, code);
}
int16_t YURN_API wsc_4428(int32_t icdev, int16_t len, const uint8_t* code) {
  return sle4428::write_code(icdev, len, code);
}
int16_t YURN_API rsc_4428(int32_t icdev, int16_t len, uint8_t* code) { return sle4428::read_code(icdev, len, code); }
int16_t YURN_API rsct_4428(int32_t icdev, int16_t* counter) { return sle4428::read_error_counter(icdev, counter); }
int16_t YURN_API chk_4428(int32_t icdev) { return sle4428::probe_4428(icdev); }
int16_t YURN_API chk_4418(int32_t icdev) { return sle4428::probe_4418(icdev); }

YURN_SECOND_NAME(auto_chk, chk_4418, (int32_t icdev), (icdev))

// ---- SLE4404 ----

int16_t YURN_API srd_4404(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  return sle4404::read(icdev, offset, len, data);
}
int16_t YURN_API swr_4404(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle4404::write(icdev, offset, len, data);
}
int16_t YURN_API ser_4404(int32_t icdev, int16_t offset, int16_t len) { return sle4404::erase(icdev, offset, len); }
int16_t YURN_API csc_4404(int32_t icdev, int16_t len, const uint8_t* code) {
  return sle4404::present_code(icdev, len, code);
}
int16_t YURN_API wsc_4404(int32_t icdev, int16_t len, const uint8_t* code) {
  return sle4404::write_code(icdev, len, code);
}
int16_t YURN_API rsc_4404(int32_t icdev, int16_t len, uint8_t* code) { return sle4404::read_code(icdev, len, code); }
int16_t YURN_API rsct_4404(int32_t icdev, int16_t* counter) { return sle4404::read_code_counter(icdev, counter); }
int16_t YURN_API cesc_4404(int32_t icdev, int16_t len, const uint8_t* key) {
  return sle4404::present_erase_key(icdev, len, key);
}
int16_t YURN_API wesc_4404(int32_t icdev, int16_t len, const uint8_t* key) {
  return sle4404::write_erase_key(icdev, len, key);
}
int16_t YURN_API resc_4404(int32_t icdev, int16_t len, uint8_t* key) {
  return sle4404::read_erase_key(icdev, len, key);
}
int16_t YURN_API resct_4404(int32_t icdev, int16_t* counter) { return sle4404::read_erase_counter(icdev, counter); }
int16_t YURN_API clrpr_4404(int32_t icdev) { return sle4404::clear_pr_flag(icdev); }
int16_t YURN_API clrrd_4404(int32_t icdev) { return sle4404::clear_rd_flag(icdev); }
int16_t YURN_API fakefus_4404(int32_t icdev, int16_t flag) { return sle4404::fuse_emulation(icdev, flag); }
int16_t YURN_API psnl_4404(int32_t icdev) { return sle4404::personalise(icdev); }
int16_t YURN_API chk_4404(int32_t icdev) { return sle4404::probe(icdev); }

// ---- SLE4406, SLE4436 ----

int16_t YURN_API srd_4406(int32_t icdev, int16_t offset, int16_t len, uint8_t* data) {
  return sle4406::read(icdev, offset, len, data);
}
int16_t YURN_API swr_4406(int32_t icdev, int16_t offset, int16_t len, const uint8_t* data) {
  return sle4406::write(icdev, offset, len, data);
}
int16_t YURN_API eswc_4406(int32_t icdev, int16_t offset) { return sle4406::counter_operation(icdev, offset); }
int16_t YURN_API csc_4406(int32_t icdev, int16_t len, const uint8_t* code) {
  return sle4406::present_code(icdev, len, code);
}
int16_t YURN_API wsc_4406(int32_t icdev, int16_t len, const uint8_t* code) {
  return sle4406::write_code(icdev, len, code);
}
int16_t YURN_API rsc_4406(int32_t icdev, int16_t len, uint8_t* code) { return sle4406::read_code(icdev, len, code); }
int16_t YURN_API rsct_4406(int32_t icdev, int16_t* counter) { return sle4406::read_code_counter(icdev, counter); }
int16_t YURN_API psnl_4406(int32_t icdev) { return sle4406::personalise(icdev); }
int16_t YURN_API chk_4406(int32_t icdev) { return sle4406::probe_4406(icdev); }
int16_t YURN_API chk_4436(int32_t icdev) { return sle4406::probe_4436(icdev); }

}  // extern "C"
