#include "platform/foundation/BoxKeystream.h"

#include <utility>

namespace platform {
namespace {

// One keystream step over a box held in locals, which the compiler keeps apart from the bytes written.
struct Cursor {
  std::array<uint8_t, BoxKeystream::kBoxSize> box;
  unsigned a;
  unsigned j;

  uint8_t next() {
    // Every sum is non-negative, so the mask is the remainder modulo 128.
    constexpr unsigned kMask = BoxKeystream::kBoxSize - 1;
    a = (a + 1) & kMask;
    const uint8_t x = box[a];
    j = (j + x) & kMask;
    const uint8_t y = box[j];
    box[a] = y;
    box[j] = x;
    return box[(x + y) & kMask];
  }
};

}  // namespace

BoxKeystream::BoxKeystream(std::string_view key) {
  for (unsigned i = 0; i < kBoxSize; ++i) box_[i] = static_cast<uint8_t>(i);
  unsigned j = 0;
  size_t at = 0;  // i mod the key's length, without a division
  for (unsigned i = 0; i < kBoxSize; ++i) {
    j = (j + box_[i] + static_cast<unsigned char>(key[at])) & kMask;
    std::swap(box_[i], box_[j]);
    if (++at == key.size()) at = 0;
  }
}

void BoxKeystream::apply(char* bytes, size_t size) {
  Cursor cursor{box_, a_, j_};
  for (size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>(bytes[k] ^ cursor.next());
  box_ = cursor.box;
  a_ = cursor.a;
  j_ = cursor.j;
}

void BoxKeystream::applyWhileHashing(char* bytes, size_t size, Md5& md5) {
  Cursor cursor{box_, a_, j_};
  md5.updateInterleaved(bytes, size,
                        [&](size_t k) { bytes[k] = static_cast<char>(bytes[k] ^ cursor.next()); });
  box_ = cursor.box;
  a_ = cursor.a;
  j_ = cursor.j;
}

}  // namespace platform
