// SPDX-License-Identifier: MIT
#include "tools/whole_card.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "cards/memory/sle4428.h"
#include "tools/card_io.h"
#include "tools/hex_text.h"
#include "tools/memory_restore.h"
#include "tools/reader_connection.h"
#include "tools/transfer_report.h"
#include "util/status.h"

namespace yurn::cli {

namespace {

constexpr size_t kBitsPerByte = 8;
constexpr uint8_t kErasedByte = 0xFF;
// The SLE4442 family's security memory: the error counter, then the code.
constexpr size_t kSecurityMemoryBytes = 4;
constexpr size_t kCodeOffset = 1;

const ProtectionCalls* protection_of(const CardEntry& card) {
  return card.security != nullptr ? &card.security->protection : nullptr;
}

ProtectionKind kind_of(const CardEntry& card) {
  const ProtectionCalls* calls = protection_of(card);
  return calls != nullptr ? calls->kind : ProtectionKind::kNone;
}

// The protection in the image's form: true where a byte is protected.
using Marks = std::vector<bool>;

bool image_bit(std::span<const uint8_t> packed, size_t index, bool zero_protects) {
  const bool set = (packed[index / kBitsPerByte] >> (kBitsPerByte - 1 - index % kBitsPerByte) & 1) != 0;
  return set != zero_protects;
}

// Which bytes the card's protection covers now.
int16_t read_marks(int32_t handle, const CardEntry& card, Marks& marks) {
  const ProtectionCalls& calls = *protection_of(card);
  marks.assign(static_cast<size_t>(calls.protectable), false);
  if (calls.kind == ProtectionKind::kProtectionMemory) {
    std::vector<uint8_t> memory(kProtectionMemoryBytes);
    const int16_t result = calls.read(handle, 0, kProtectionMemoryBytes, memory.data());
    for (size_t i = 0; result == status::kOk && i < marks.size(); ++i) marks[i] = image_bit(memory, i, true);
    return result;
  }
  std::vector<uint8_t> pairs(marks.size() * cards::sle4428::kBytesWithProtection);
  const int16_t result = calls.read(handle, 0, calls.protectable, pairs.data());
  for (size_t i = 0; result == status::kOk && i < marks.size(); ++i) marks[i] = cards::sle4428::protected_in_reply(pairs, i);
  return result;
}

// The marks as the image keeps them: the protection memory's 0 bits, or
// 1 bits for the protection bits, from the high bit of the first byte.
std::vector<uint8_t> packed(const Marks& marks, ProtectionKind kind, size_t bytes) {
  const bool zero_protects = kind == ProtectionKind::kProtectionMemory;
  std::vector<uint8_t> out(bytes, zero_protects ? kErasedByte : 0x00);
  for (size_t i = 0; i < marks.size(); ++i) {
    if (!marks[i]) continue;
    out[i / kBitsPerByte] = static_cast<uint8_t>(out[i / kBitsPerByte] ^ (0x80u >> (i % kBitsPerByte)));
  }
  return out;
}

// The error counter as the card keeps it (its count of low 1 bits), then the code.
int16_t read_security(int32_t handle, const CardEntry& card, bool code_presented, std::vector<uint8_t>& out) {
  out.assign(kSecurityMemoryBytes, 0x00);
  const SecretCalls* code = card.code();
  if (code == nullptr) return status::kOk;  // a chip without a security memory: nothing to show
  int16_t left = 0;
  if (const int16_t result = code->counter(handle, code->first, &left); result != status::kOk) return result;
  out[0] = static_cast<uint8_t>((1u << std::clamp<int16_t>(left, 0, kBitsPerByte - 1)) - 1u);
  if (!code_presented) {
    std::fprintf(stderr, "yurn: the %s shows its code only once presented: the image holds 00 00 00 there "
                         "(--code shows it)\n", card.name);
    return status::kOk;
  }
  return code->read(handle, code->first, code->length, out.data() + kCodeOffset);
}

// Protects the bytes that the image protects and the card not yet; says
// which bytes the card protects and the image not (protection is for good).
int restore_protection(int32_t handle, const CardEntry& card, std::span<const uint8_t> image_bits,
                       std::span<const uint8_t> memory, bool with_protection) {
  const ProtectionKind kind = kind_of(card);
  Marks now;
  if (const int16_t result = read_marks(handle, card, now); result != status::kOk) {
    return report_failure(std::string("reading the ") + card.name + "'s protection", result);
  }
  Marks wanted(now.size());
  for (size_t i = 0; i < wanted.size(); ++i) wanted[i] = image_bit(image_bits, i, kind == ProtectionKind::kProtectionMemory);
  if (wanted == now) return 0;
  if (!with_protection) {
    std::fprintf(stderr, "yurn: the %s's protection differs from the image's; left alone (--with-protection sets it)\n",
                 card.name);
    return 0;
  }
  const ProtectionCalls& calls = *protection_of(card);
  for (size_t i = 0; i < wanted.size();) {
    if (!wanted[i] || now[i]) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < wanted.size() && wanted[end] && !now[end]) ++end;
    const int16_t result = calls.protect(handle, static_cast<int16_t>(i), static_cast<int16_t>(end - i), memory.data() + i);
    if (result != status::kOk) return report_failure("protecting bytes " + std::to_string(i) + ".." + std::to_string(end - 1), result);
    i = end;
  }
  Marks after;
  if (const int16_t result = read_marks(handle, card, after); result != status::kOk) {
    return report_failure("reading back the protection", result);
  }
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i] == wanted[i]) continue;
    std::fprintf(stderr, "yurn: byte %zu of the %s is %s, the image's is %s%s\n", i, card.name,
                 after[i] ? "protected" : "writable", wanted[i] ? "protected" : "writable",
                 after[i] ? " (protection cannot be undone)" : "");
    return kExitFailure;
  }
  return 0;
}

}  // namespace

ImageLayout image_layout(const CardEntry& card) {
  ImageLayout layout{static_cast<size_t>(card.image_memory_bytes()), 0, 0};
  switch (kind_of(card)) {
    case ProtectionKind::kProtectionMemory:
      layout.protection = kProtectionMemoryBytes;
      layout.security = kSecurityMemoryBytes;
      break;
    case ProtectionKind::kProtectionBits:
      // One bit for every byte of memory, whether the card protects it or not.
      layout.protection = layout.memory / kBitsPerByte;
      break;
    case ProtectionKind::kNone:
    case ProtectionKind::kFlags: break;  // the flags are bytes of the memory
  }
  return layout;
}

int16_t dump_card(int32_t handle, const CardEntry& card, bool code_presented, Progress& progress,
                  std::vector<uint8_t>& image, bool& interrupted) {
  const Transferred done = read_units(handle, card, {}, card.size, image, progress);
  interrupted = done.interrupted;
  if (done.status != status::kOk || done.interrupted) return done.status;
  const ImageLayout layout = image_layout(card);
  if (image.size() < layout.memory) {
    std::fprintf(stderr, "yurn: bytes %zu..%zu of the %s are beyond every read: the image holds FF there\n",
                 image.size(), layout.memory - 1, card.name);
    image.resize(layout.memory, kErasedByte);
  }
  const ProtectionKind kind = kind_of(card);
  if (kind == ProtectionKind::kProtectionMemory || kind == ProtectionKind::kProtectionBits) {
    Marks marks;
    if (const int16_t result = read_marks(handle, card, marks); result != status::kOk) return result;
    const std::vector<uint8_t> bits = packed(marks, kind, layout.protection);
    image.insert(image.end(), bits.begin(), bits.end());
  }
  if (kind == ProtectionKind::kProtectionBits && card.code() != nullptr && !code_presented) {
    std::fprintf(stderr, "yurn: the %s shows its code only once presented: the image holds 00 bytes there "
                         "(--code shows it)\n", card.name);
  }
  if (layout.security > 0) {
    std::vector<uint8_t> security;
    if (const int16_t result = read_security(handle, card, code_presented, security); result != status::kOk) {
      return result;
    }
    image.insert(image.end(), security.begin(), security.end());
  }
  return status::kOk;
}

int restore_card(int32_t handle, const CardEntry& card, std::span<const uint8_t> image, bool with_protection) {
  const ImageLayout layout = image_layout(card);
  const auto readable = static_cast<size_t>(card.size * card.unit_bytes);
  if (const int failed = restore_memory(handle, card, image.first(readable)); failed != 0) return failed;
  if (layout.memory > readable) {
    std::fprintf(stderr, "yurn: bytes %zu..%zu of the image are beyond every read of the %s: not written back\n",
                 readable, layout.memory - 1, card.name);
  }
  if (image.size() == layout.memory || layout.protection == 0) return 0;
  if (layout.security > 0 && card.code() != nullptr) {
    std::fprintf(stderr, "yurn: the error counter and the code are the card's own: not written back "
                         "(change-code changes the code)\n");
  }
  return restore_protection(handle, card, image.subspan(layout.memory, layout.protection), image, with_protection);
}

}  // namespace yurn::cli
