// SPDX-License-Identifier: MIT
// The library's single-secret and zone-less calls in the numbered and
// zoned forms the security tables hold: the number or zone is dropped.
#pragma once

#include <cstdint>
#include "yurn_32.h"

namespace yurn::cli {

template <auto kCall>
int16_t YURN_API one_secret(int32_t handle, int16_t /*number*/, int16_t length, const uint8_t* secret) {
  return kCall(handle, length, secret);
}
template <auto kCall>
int16_t YURN_API one_secret_read(int32_t handle, int16_t /*number*/, int16_t length, uint8_t* out) {
  return kCall(handle, length, out);
}
template <auto kCall>
int16_t YURN_API one_counter(int32_t handle, int16_t /*number*/, int16_t* counter) {
  return kCall(handle, counter);
}
template <auto kCall>
int16_t YURN_API one_flag(int32_t handle, int16_t /*zone*/) {
  return kCall(handle);
}
template <auto kCall>
int16_t YURN_API zoneless_erase(int32_t handle, int16_t /*zone*/, int16_t address, int16_t count) {
  return kCall(handle, address, count);
}
template <auto kCall>
int16_t YURN_API zoneless_read(int32_t handle, int16_t /*zone*/, int16_t address, int16_t count, uint8_t* out) {
  return kCall(handle, address, count, out);
}
template <auto kCall>
int16_t YURN_API zoneless_write(int32_t handle, int16_t /*zone*/, int16_t address, int16_t count, const uint8_t* data) {
  return kCall(handle, address, count, data);
}
// The protection memory is read whole: its length is the count.
template <auto kCall>
int16_t YURN_API whole_read(int32_t handle, int16_t /*address*/, int16_t count, uint8_t* out) {
  return kCall(handle, count, out);
}

}  // namespace yurn::cli
