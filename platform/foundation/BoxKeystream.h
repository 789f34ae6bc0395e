#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/Md5.h"

namespace platform {

// RC4's key schedule and keystream run over a box of 128 entries instead of 256, so every value it gives
// lies in 0..127 and an ASCII text XORed with it stays ASCII. The request cipher and its decoder share it.
class BoxKeystream {
 public:
  static constexpr unsigned kBoxSize = 128;

  // rndkey[i] is the code of key[i mod length]; the key must not be empty.
  explicit BoxKeystream(std::string_view key);

  // XORs the next `size` keystream values into `bytes`, in order.
  void apply(char* bytes, size_t size);
  // The same, while `md5` hashes the bytes as they were before: one pass instead of two.
  void applyWhileHashing(char* bytes, size_t size, Md5& md5);

 private:
  static constexpr unsigned kMask = kBoxSize - 1;
  // Entries fit a byte; bytes keep the whole box in two cache lines.
  std::array<uint8_t, kBoxSize> box_{};
  unsigned a_ = 0;
  unsigned j_ = 0;
};

}  // namespace platform
