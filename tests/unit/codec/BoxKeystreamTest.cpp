#include "platform/foundation/BoxKeystream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/foundation/Crypto.h"

namespace {

// The keystream of the 128-entry box, one value at a time, as the cipher's steps describe it.
std::string referenceKeystream(std::string_view key, size_t size) {
  int box[128];
  for (int i = 0; i < 128; ++i) box[i] = i;
  for (int i = 0, j = 0; i < 128; ++i) {
    j = (j + box[i] + static_cast<unsigned char>(key[i % key.size()])) % 128;
    std::swap(box[i], box[j]);
  }
  std::string out;
  for (int k = 0, a = 0, j = 0; k < static_cast<int>(size); ++k) {
    a = (a + 1) % 128;
    j = (j + box[a]) % 128;
    std::swap(box[a], box[j]);
    out.push_back(static_cast<char>(box[(box[a] + box[j]) % 128]));
  }
  return out;
}

TEST(BoxKeystream, GivesTheStepwiseKeystreamAcrossCalls) {
  const std::string keys[] = {"0", "k7Q", std::string(64, 'f') + "0123", "d41d8cd98f00b204e9800998ecf8427e"};
  for (const std::string& key : keys) {
    const std::string expected = referenceKeystream(key, 1000);
    platform::BoxKeystream keystream(key);
    std::string got(1000, '\0');
    // Uneven calls carry the state from one to the next.
    keystream.apply(got.data(), 1);
    keystream.apply(got.data() + 1, 300);
    keystream.apply(got.data() + 301, 699);
    EXPECT_EQ(got, expected) << key;
  }
}

TEST(BoxKeystream, HashingPassGivesTheSameBytesAndTheDigestOfThePlainText) {
  const std::string key = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
  for (const size_t n : {0u, 1u, 63u, 64u, 65u, 200u, 4097u}) {
    std::string plain(n, '\0');
    for (size_t k = 0; k < n; ++k) plain[k] = static_cast<char>((k * 37 + 11) & 0x7f);
    const size_t split = std::min<size_t>(5, n);
    std::string applied = plain;
    platform::BoxKeystream first(key);
    first.apply(applied.data(), split);
    first.apply(applied.data() + split, n - split);

    std::string hashed = plain;
    platform::BoxKeystream second(key);
    platform::Md5 md5;
    second.applyWhileHashing(hashed.data(), split, md5);
    second.applyWhileHashing(hashed.data() + split, n - split, md5);
    EXPECT_EQ(hashed, applied) << n;
    EXPECT_EQ(md5.finish(), platform::md5(plain)) << n;
  }
}

}  // namespace
