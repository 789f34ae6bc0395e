#include "platform/foundation/BoxKeystream.h"

#include <utility>

namespace platform {

BoxKeystream::BoxKeystream(std::string_view key) {
  for (int32_t i = 0; i < kBoxSize; ++i) box_[i] = i;
  int32_t j = 0;
  for (int32_t i = 0; i < kBoxSize; ++i) {
    const int32_t rnd = static_cast<unsigned char>(key[static_cast<size_t>(i) % key.size()]);
    j = (j + box_[i] + rnd) % kBoxSize;
    std::swap(box_[i], box_[j]);
  }
}

}  // namespace platform
