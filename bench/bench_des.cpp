// SPDX-License-Identifier: MIT
// ECB throughput of DES_Encrypt / DES_Decrypt against OpenSSL's
// DES_ecb_encrypt on the same key and buffer. Our figures include the key
// schedule, which every call computes; OpenSSL's key schedule is set up once
// outside the timed loop, so the comparison leans its way.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <benchmark/benchmark.h>
#include <openssl/des.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "yurn_32.h"

namespace {

// Both implementations run under this one key; outputs_agree compares their results with it before
// a timing counts.
constexpr uint8_t kKey[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
constexpr int16_t kKeyLength = 8;

// Fills the buffer from a fixed seed, so each benchmark and each repeat starts from identical
// bytes. The top byte of x is taken because the low bits of a generator modulo 2^32 repeat
// quickly: the lowest bit just alternates.
std::vector<uint8_t> make_data(size_t size) {
  std::vector<uint8_t> data(size);
  uint32_t x = 0x12345678;
  for (auto& b : data) {
    x = x * 1664525u + 1013904223u;
    b = static_cast<uint8_t>(x >> 24);
  }
  return data;
}

// The size must be a multiple of 8. With 12, the second pass (i = 8) would read and write bytes 8
// to 15, past the end of the buffer. The input and output may be the same buffer, as in
// openssl_benchmark.
void openssl_ecb(const DES_key_schedule& schedule, const uint8_t* in, size_t size, uint8_t* out,
                 int encrypt) {
  for (size_t i = 0; i < size; i += 8) {
    // const_DES_cblock is not const-qualified in OpenSSL 3.
    DES_ecb_encrypt(reinterpret_cast<const_DES_cblock*>(const_cast<uint8_t*>(in + i)),
                    reinterpret_cast<DES_cblock*>(out + i),
                    const_cast<DES_key_schedule*>(&schedule), encrypt);
  }
}

DES_key_schedule openssl_schedule() {
  DES_key_schedule schedule;
  DES_cblock key;
  std::memcpy(key, kKey, sizeof key);
  // The unchecked variant skips the tests for parity and weak keys, so there is no result to
  // examine.
  DES_set_key_unchecked(&key, &schedule);
  return schedule;
}

// Both implementations must agree before their speeds mean anything.
bool outputs_agree(size_t size) {
  const auto data = make_data(size);
  std::vector<uint8_t> ours(size), theirs(size);
  DES_Encrypt(kKey, kKeyLength, data.data(), static_cast<uint32_t>(size), ours.data());
  openssl_ecb(openssl_schedule(), data.data(), size, theirs.data(), DES_ENCRYPT);
  return ours == theirs;
}

void BM_Ours_DES_Encrypt(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  // Runs ahead of the timed loop, so its cost stays out of the figures. On a mismatch the function
  // returns without entering the loop and reports an error instead of a speed.
  if (!outputs_agree(size)) {
    state.SkipWithError("DES_Encrypt disagrees with OpenSSL");
    return;
  }
  auto data = make_data(size);
  for (auto _ : state) {
    // Works in place: each pass encrypts the ciphertext of the pass before, so no refill is timed.
    // DoNotOptimize and ClobberMemory keep the compiler from dropping the call or its writes as
    // unused.
    benchmark::DoNotOptimize(
        DES_Encrypt(kKey, kKeyLength, data.data(), static_cast<uint32_t>(size), data.data()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_Ours_DES_Decrypt(benchmark::State& state) {
  const size_t size = static_cast<size_t>(state.range(0));
  // The input need not be real ciphertext, since DES decryption is defined for every 8-byte block.
  auto data = make_data(size);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        DES_Decrypt(kKey, kKeyLength, data.data(), static_cast<uint32_t>(size), data.data()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void openssl_benchmark(benchmark::State& state, int encrypt) {
  const size_t size = static_cast<size_t>(state.range(0));
  auto data = make_data(size);
  const DES_key_schedule schedule = openssl_schedule();
  for (auto _ : state) {
    openssl_ecb(schedule, data.data(), size, data.data(), encrypt);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_OpenSSL_DES_ecb_encrypt(benchmark::State& state) { openssl_benchmark(state, DES_ENCRYPT); }
void BM_OpenSSL_DES_ecb_decrypt(benchmark::State& state) { openssl_benchmark(state, DES_DECRYPT); }

constexpr int64_t k4KiB = 4 * 1024;
constexpr int64_t k64KiB = 64 * 1024;

// Both sizes are whole numbers of blocks, as openssl_ecb needs: 4096 bytes are 512 blocks and
// 65536 bytes are 8192. A size added here must keep to that.
BENCHMARK(BM_Ours_DES_Encrypt)->Arg(k4KiB)->Arg(k64KiB);
BENCHMARK(BM_OpenSSL_DES_ecb_encrypt)->Arg(k4KiB)->Arg(k64KiB);
BENCHMARK(BM_Ours_DES_Decrypt)->Arg(k4KiB)->Arg(k64KiB);
BENCHMARK(BM_OpenSSL_DES_ecb_decrypt)->Arg(k4KiB)->Arg(k64KiB);

}  // namespace

BENCHMARK_MAIN();
