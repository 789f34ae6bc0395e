/*
 * Checks the portal's codec against the client's own functions: what qv_encryption produces must
 * come back through decode, and a sign built by the client's helpers must pass checkSign. Both
 * sides take their keys from the same test settings. Bad input is reported as an empty optional.
 */
#include "tools/portal/codec/ParamCodec.h"

#include <gtest/gtest.h>

#include "client/Expand/Category/NSMutableDictionary+parameterEncode.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "tests/support/TestDeploymentSettings.h"

namespace ns = NSStringExtension;

namespace {

class ParamCodec : public ::testing::Test {
 protected:
  // The client's functions read the installed settings, so this must run before encode. The key
  // member is initialised earlier, at construction, and therefore asks testDeploymentSettings()
  // directly.
  void SetUp() override { QVConst::install(testDeploymentSettings()); }
  static std::string encode(const std::string& text) { return ns::qv_encryption(text, "ENCODE", 0); }
  const std::string key = testDeploymentSettings().cipherKey;
};

TEST_F(ParamCodec, RoundTripsEveryKindOfText) {
  // The text with a zero byte is given its length, 3 + 1 + 4 = 8, since a plain literal would end
  // at the zero. The empty text must decode to an empty string, not to an empty optional.
  const std::string texts[] = {
      "",
      "plain ascii 0123",
      "  spaces  between  ",
      "line\nbreaks\r\nand\ttabs",
      "\"double\" and 'single' quotes, back\\slash",
      "{\"braces\": [1, 2, {\"x\": null}]}",
      "中文：登录成功，欢迎！",
      "%41 is not A; + is not a space & = ? # /",
      std::string("nul\0byte", 8),
      std::string(70000, 'x'),
  };
  for (const auto& text : texts) {
    EXPECT_EQ(portal::codec::decode(encode(text), key), text) << text.substr(0, 40);
  }
}

TEST_F(ParamCodec, RoundTripsARequestBody) {
  const nlohmann::json body = {
      {"username", "玩家 one"}, {"password", "p@ss\"word"}, {"gameInfo", {{"gameId", "7"}}}};
  const auto decoded = portal::codec::decode(encode(body.dump()), key);
  ASSERT_TRUE(decoded);
  // Compares parsed values, so the order of keys and the escaping in the text do not matter.
  EXPECT_EQ(nlohmann::json::parse(*decoded), body);
}

TEST_F(ParamCodec, AFlippedCharacterFailsTheDigest) {
  const std::string encoded = encode("{\"username\":\"someone\",\"password\":\"secret\"}");
  // Characters 4 to 38 carry the expiry and the digest, the rest the text itself; try a few of each.
  for (size_t at : {size_t{20}, size_t{30}, size_t{45}, encoded.size() / 2, encoded.size() - 3}) {
    std::string tampered = encoded;
    // An 'A' becomes 'B' and everything else becomes 'A', so the character is sure to change.
    tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(portal::codec::decode(tampered, key).has_value()) << at;
  }
}

TEST_F(ParamCodec, RejectsWrongKeyWrongKeycAndBrokenInput) {
  const std::string encoded = encode("{\"a\":1}");
  EXPECT_FALSE(portal::codec::decode(encoded, "k7R").has_value());
  std::string otherKeyc = encoded;
  otherKeyc[0] = otherKeyc[0] == '0' ? '1' : '0';
  EXPECT_FALSE(portal::codec::decode(otherKeyc, key).has_value());
  // In turn: nothing, too short, the first four characters alone, a cut further on, one character
  // too many, and a foreign character at the end.
  for (const std::string& bad :
       {std::string(), std::string("abc"), encoded.substr(0, 4), encoded.substr(0, 30), encoded + "A",
        encoded.substr(0, encoded.size() - 1) + "!"}) {
    EXPECT_FALSE(portal::codec::decode(bad, key).has_value()) << bad;
  }
}

TEST_F(ParamCodec, AcceptsTheClientsSignAndRefusesAnAlteredField) {
  nlohmann::json fields = {{"phone", "13800000000"}, {"code", "1234"}, {"a10", "x"}, {"a2", "y"}};
  // Since C++17 the right side of an assignment is evaluated first, so the fields are encoded
  // before a sign entry exists.
  fields["sign"] = ns::stringToMD5(qv_parameterEncode(fields));
  const std::string signKey = testDeploymentSettings().kVNKSignKey;
  EXPECT_TRUE(portal::codec::checkSign(fields, signKey));
  EXPECT_FALSE(portal::codec::checkSign(fields, "ffffffffffffffffffffffffffffffff"));
  auto altered = fields;
  altered["code"] = "4321";
  EXPECT_FALSE(portal::codec::checkSign(altered, signKey));
  auto unsigned_ = fields;
  unsigned_.erase("sign");
  EXPECT_FALSE(portal::codec::checkSign(unsigned_, signKey));
  // With no fields, only the key part remains.
  EXPECT_EQ(portal::codec::signingString(nlohmann::json::object(), signKey), "&key=" + signKey);
  // A number as value gives no signing string; it is not converted to text.
  EXPECT_FALSE(portal::codec::signingString({{"n", 5}}, signKey).has_value());
}

}  // namespace
