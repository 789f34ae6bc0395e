#include "platform/foundation/Crypto.h"

#include <gtest/gtest.h>

namespace {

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
