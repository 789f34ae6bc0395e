#include "client/Class/Login/C/VNKProposedPassword.h"

#include <array>
#include <cstdio>

#include <openssl/rand.h>

namespace {

constexpr uint32_t kRange = 1000000;
// The largest multiple of kRange that fits in 32 bits; values at or above it are drawn again, so that every
// six-digit password is equally likely.
constexpr uint64_t kUnbiasedLimit = (uint64_t{1} << 32) / kRange * kRange;
constexpr int kMaxDraws = 16;

}  // namespace

std::string VNKSixDigits(uint32_t value) {
  std::array<char, 8> digits{};
  std::snprintf(digits.data(), digits.size(), "%.6u", static_cast<unsigned>(value % kRange));
  return digits.data();
}

std::optional<std::string> VNKProposedPassword() {
  for (int draw = 0; draw < kMaxDraws; ++draw) {
    std::array<unsigned char, 4> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
    const uint32_t value =
        uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    if (value < kUnbiasedLimit) return VNKSixDigits(value);
  }
  return std::nullopt;
}
