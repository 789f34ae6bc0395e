#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace platform {

// RC4's key schedule and keystream run over a box of 128 entries instead of 256, so every value it gives
// lies in 0..127 and an ASCII text XORed with it stays ASCII. The request cipher and its decoder share it.
class BoxKeystream {
 public:
  static constexpr int kBoxSize = 128;

  // rndkey[i] is the code of key[i mod length]; the key must not be empty.
  explicit BoxKeystream(std::string_view key);

  int next() {
    // Every sum is non-negative, so the mask is the remainder modulo 128.
    a_ = (a_ + 1) & kMask;
    j_ = (j_ + box_[a_]) & kMask;
    std::swap(box_[a_], box_[j_]);
    return box_[(box_[a_] + box_[j_]) & kMask];
  }

 private:
  static constexpr int32_t kMask = kBoxSize - 1;
  std::array<int32_t, kBoxSize> box_{};
  int32_t a_ = 0;
  int32_t j_ = 0;
};

}  // namespace platform
