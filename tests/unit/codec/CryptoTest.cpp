#include "platform/foundation/Crypto.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <vector>

namespace {

std::string randomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string out(size, '\0');
  for (auto& c : out) c = static_cast<char>(random());
  return out;
}

platform::Md5Digest opensslMd5(std::string_view bytes) {
  platform::Md5Digest digest{};
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr);
  return digest;
}

// Lengths around the 56-byte padding limit and the 64-byte block, and a few blocks long.
std::vector<size_t> interestingLengths() {
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 200; ++n) lengths.push_back(n);
  for (size_t n : {255u, 256u, 1000u, 4095u, 4096u, 65537u}) lengths.push_back(n);
  return lengths;
}

TEST(Md5, MatchesOpenSslWholeAndInPieces) {
  for (const size_t n : interestingLengths()) {
    const std::string bytes = randomBytes(n, static_cast<unsigned>(n));
    const auto expected = opensslMd5(bytes);
    EXPECT_EQ(platform::md5(bytes), expected) << n;
    // Uneven pieces: some fill a partly filled block, some span several blocks.
    platform::Md5 pieces;
    size_t at = 0;
    for (size_t piece = 1; at < n; piece = piece * 3 + 1) {
      const size_t take = std::min(piece % 97, n - at);
      pieces.update(std::string_view(bytes).substr(at, take));
      at += take;
    }
    EXPECT_EQ(pieces.finish(), expected) << n;
  }
}

TEST(Md5, InterleavedStepSeesEveryByteOnceInOrderAfterItWasRead) {
  for (const size_t n : {0u, 1u, 63u, 64u, 65u, 130u, 1000u}) {
    for (const size_t before : {0u, 5u}) {
      const std::string head = randomBytes(before, 1);
      std::string bytes = randomBytes(n, 2);
      const auto expected = opensslMd5(head + bytes);
      platform::Md5 hash;
      hash.update(head);
      std::vector<size_t> seen;
      hash.updateInterleaved(bytes.data(), bytes.size(), [&](size_t k) {
        seen.push_back(k);
        bytes[k] = static_cast<char>(~bytes[k]);  // the hash must already have read it
      });
      EXPECT_EQ(hash.finish(), expected) << n << " after " << before;
      ASSERT_EQ(seen.size(), n);
      for (size_t k = 0; k < n; ++k) ASSERT_EQ(seen[k], k);
    }
  }
}

TEST(Md5Hex, KnownDigests) {
  EXPECT_EQ(platform::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(platform::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(platform::md5Hex("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
  EXPECT_EQ(platform::md5Hex(std::string("a\0b", 3)), platform::md5Hex(std::string("a\0b", 3)));
  EXPECT_NE(platform::md5Hex(std::string("a\0b", 3)), platform::md5Hex("a"));
}

struct Base64Case {
  std::string plain;
  std::string encoded;
};

TEST(Base64, Rfc4648VectorsBothWays) {
  const Base64Case cases[] = {{"", ""},
                              {"f", "Zg=="},
                              {"fo", "Zm8="},
                              {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="},
                              {"fooba", "Zm9vYmE="},
                              {"foobar", "Zm9vYmFy"},
                              {std::string("\0\xff\xfe", 3), "AP/+"}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::base64Encode(c.plain), c.encoded);
    EXPECT_EQ(platform::base64Decode(c.encoded), c.plain) << c.encoded;
  }
}

TEST(Base64, MatchesOpenSslForEveryTailLength) {
  for (size_t n = 0; n < 100; ++n) {
    const std::string bytes = randomBytes(n, static_cast<unsigned>(n) + 7);
    std::string expected(4 * ((n + 2) / 3) + 1, '\0');
    expected.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                                        static_cast<int>(n))));
    std::string appended = "pre";
    platform::appendBase64(appended, bytes);
    EXPECT_EQ(appended, "pre" + expected) << n;
  }
}

TEST(Base64, LongInputHasNoLineBreaks) {
  const std::string encoded = platform::base64Encode(std::string(1000, 'x'));
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
  EXPECT_EQ(platform::base64Decode(encoded), std::string(1000, 'x'));
}

TEST(Base64, RejectsMalformedText) {
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zm9v\n", " Zm9v", "Zm-v", "Zm9v====", "Zg==Zg==", "=Zg="}) {
    EXPECT_FALSE(platform::base64Decode(bad).has_value()) << bad;
  }
}

}  // namespace
