#include "platform/foundation/Md5.h"

#include <algorithm>

namespace platform {

size_t Md5::buffer(const char* data, size_t size) {
  const size_t take = std::min(size, kBlockSize - pendingSize_);
  std::memcpy(pending_.data() + pendingSize_, data, take);
  pendingSize_ += take;
  if (pendingSize_ == kBlockSize) {
    auto none = [](size_t) {};
    block(pending_.data(), none, 0);
    pendingSize_ = 0;
  }
  return take;
}

Md5Digest Md5::finish() {
  const uint64_t bits = length_ * 8;
  // 0x80, zeros up to 56 bytes into a block, then the length in bits, least significant byte first.
  unsigned char padding[kBlockSize + 8] = {0x80};
  const size_t zeros = (pendingSize_ < 56 ? 56 : 120) - pendingSize_;
  for (int i = 0; i < 8; ++i) padding[zeros + i] = static_cast<unsigned char>(bits >> (8 * i));
  update(std::string_view(reinterpret_cast<const char*>(padding), zeros + 8));
  Md5Digest digest{};
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<unsigned char>(state_[i / 4] >> (8 * (i % 4)));
  return digest;
}

}  // namespace platform
