#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace platform {

using Md5Digest = std::array<unsigned char, 16>;

// MD5 (RFC 1321) of a text fed in pieces. Besides plain hashing it can hand each byte to a caller's step
// once the hash has read it, from inside the rounds: the request cipher runs its keystream over the same
// bytes that way, and the processor overlaps the two serial chains instead of running one after the other.
class Md5 {
 public:
  void update(std::string_view bytes) {
    updateInterleaved(bytes.data(), bytes.size(), [](size_t) {});
  }

  // Hashes `size` bytes at `data` and calls step(k) once for each k from 0 to size - 1, in order, each call
  // after byte k has been read, so a step may overwrite bytes up to k.
  template <typename Step>
  void updateInterleaved(const char* data, size_t size, Step&& step);

  // Ends the hash; the object is not used again.
  Md5Digest finish();

 private:
  static constexpr size_t kBlockSize = 64;

  template <typename Step>
  void block(const unsigned char* bytes, Step& step, size_t stepBase);
  // Feeds bytes that do not make a whole block at a block boundary, and completes a partly filled block.
  size_t buffer(const char* data, size_t size);

  std::array<uint32_t, 4> state_{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
  std::array<unsigned char, kBlockSize> pending_{};
  size_t pendingSize_ = 0;
  uint64_t length_ = 0;
};

namespace md5_detail {

inline constexpr std::array<uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

inline constexpr std::array<int, 16> kShifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

constexpr uint32_t rotl(uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}

// Round I of the 64; the caller's a, b, c, d move on by one place, as RFC 1321 rotates them.
template <size_t I>
inline void round(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d, const uint32_t* words) {
  uint32_t f;
  size_t g;
  if constexpr (I < 16) {
    f = d ^ (b & (c ^ d));
    g = I;
  } else if constexpr (I < 32) {
    f = c ^ (d & (b ^ c));
    g = (5 * I + 1) & 15;
  } else if constexpr (I < 48) {
    f = b ^ c ^ d;
    g = (3 * I + 5) & 15;
  } else {
    f = c ^ (b | ~d);
    g = (7 * I) & 15;
  }
  const uint32_t rotated = rotl(a + f + kSines[I] + words[g], kShifts[(I / 16) * 4 + (I % 4)]);
  a = d;
  d = c;
  c = b;
  b = b + rotated;
}

}  // namespace md5_detail

template <typename Step>
void Md5::updateInterleaved(const char* data, size_t size, Step&& step) {
  length_ += size;
  size_t done = 0;
  if (pendingSize_ > 0) {
    done = buffer(data, size);
    for (size_t k = 0; k < done; ++k) step(k);
  }
  for (; size - done >= kBlockSize; done += kBlockSize) {
    block(reinterpret_cast<const unsigned char*>(data + done), step, done);
  }
  const size_t rest = buffer(data + done, size - done);
  for (size_t k = done; k < done + rest; ++k) step(k);
}

template <typename Step>
void Md5::block(const unsigned char* bytes, Step& step, size_t stepBase) {
  uint32_t words[16];
  for (int i = 0; i < 16; ++i) {
    words[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 | uint32_t(bytes[4 * i + 2]) << 16 |
               uint32_t(bytes[4 * i + 3]) << 24;
  }
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  // Unrolled at compile time; each round is followed by one step of the caller's work, which does not
  // depend on the hash.
  [&]<size_t... I>(std::index_sequence<I...>) {
    ((md5_detail::round<I>(a, b, c, d, words), step(stepBase + I)), ...);
  }
  (std::make_index_sequence<64>{});
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

}  // namespace platform
