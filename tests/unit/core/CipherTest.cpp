#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/Log.h"
#include "tests/support/TestDeploymentSettings.h"

namespace ns = NSStringExtension;

namespace {

constexpr double kFixedTime = 1767171234.25;
double fixedTime() {
  return kFixedTime;
}

class Cipher : public ::testing::Test {
 protected:
  void SetUp() override { QVConst::install(testDeploymentSettings()); }
};

TEST_F(Cipher, MicrotimeHasEightFractionDigitsThenSeconds) {
  EXPECT_EQ(ns::microtime(fixedTime), "0.25000000 1767171234");
  EXPECT_EQ(ns::microtime([] { return 1000000000.123456; }), "0.12345600 1000000000");
  const std::string now = ns::microtime();
  ASSERT_EQ(now.substr(0, 2), "0.");
  EXPECT_EQ(now[10], ' ');
}

TEST_F(Cipher, MicrotimeRoundsTheSixDecimalsAsPrintfDoes) {
  // Times near half a microsecond, where the rounding of the binary value decides the last digit.
  for (int i = 0; i < 20000; ++i) {
    const double t = 1767171234.0 + i * 0.0000005 + (i % 7) * 1e-9;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%f00", t);
    const std::string text(expected);
    EXPECT_EQ(ns::microtime([t] { return t; }),
              "0." + text.substr(text.size() - 8) + " " + text.substr(0, text.size() - 9))
        << expected;
  }
}

struct KnownCase {
  std::string text;
  std::optional<std::string> operation;
  int expiry;
  std::string expected;
};

// Expected values come from a separate implementation of the same steps.
TEST_F(Cipher, MatchesKnownAnswers) {
  const KnownCase cases[] = {
      {"{\"a\":\"b c\",\"中\":1}", "ENCODE", 0,
       "989cGXUuaXVMTRF4AHt3aH0lI11dCG5fYX4mDFEnMQVXfzEjOlAAD3oSFRooKk8fbzlMDE1SHjxbPQgOQjZKZVJdRxBecFJM"},
      {"", "ENCODE", 0, "989cGXUuaXVMTRF4AHNyPXwkdl1dATgPNSskC1U"},
      {"hello world", "ENCODE", 3600, "989cGHIobnRLSRl7BHMpOShxcghbC2BbZy1wCgNqYyseIiZwLxVdRzNE"},
      {"hello world", "DECODE", 0, "hellIk1ebGZqYShwRVIgF1F1PxECVhl8TSole05LYW88K19TNEEDBR5x"},
      {"hello world", std::nullopt, 0, "hellIk1ebGZqYShwRVIgF1F1PxECVhl8TSole05LYW88K19TNEEDBR5x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ns::qv_encryption(c.text, c.operation, c.expiry, fixedTime), c.expected) << c.text;
  }
}

std::string fromHex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Outputs recorded from the first, step-by-step implementation: every byte value alone and between others,
// all bytes in one text, Chinese, emoji and invalid UTF-8, empty and too-short texts, ENCODE, DECODE and
// other operation texts, expiries 0, 3600 and extremes, two cipher keys, texts long enough to wrap the box.
TEST_F(Cipher, GivesTheRecordedBytesForEveryCase) {
  std::ifstream file(QV_SOURCE_DIR "/tests/unit/core/data/cipher_golden.json");
  ASSERT_TRUE(file) << "cipher_golden.json is missing";
  const auto cases = nlohmann::json::parse(file);
  ASSERT_GT(cases.size(), 600u);
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    auto settings = testDeploymentSettings();
    settings.cipherKey = c["key"].get<std::string>();
    QVConst::install(settings);
    const double time = c["time"].get<double>();
    const std::optional<std::string> operation =
        c["operation"].is_null() ? std::nullopt : std::optional(c["operation"].get<std::string>());
    EXPECT_EQ(
        ns::qv_encryption(fromHex(c["text_hex"]), operation, c["expiry"].get<int>(), [&] { return time; }),
        c["expected"].get<std::string>())
        << "case " << i << " (" << c["note"].get<std::string>() << ", text "
        << c["text_hex"].get<std::string>() << ")";
  }
}

TEST_F(Cipher, EncodedFormUsesHexKeycAndBase64WithoutPadding) {
  for (const std::string text : {"", "a", "ab", "abc", "{\"k\":\"v\"}", "中文 \n"}) {
    const std::string out = ns::qv_encryption(text, "ENCODE", 0);
    ASSERT_GE(out.size(), 4u);
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 4,
                            [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
    EXPECT_TRUE(std::all_of(out.begin() + 4, out.end(), [](char c) {
      return std::isalnum(c) || c == '+' || c == '/';
    })) << out;
  }
  EXPECT_EQ(ns::qv_encryption("", "ENCODE", 0).size(), 39u);
}

TEST_F(Cipher, DifferentMomentsGiveDifferentResults) {
  const auto a = ns::qv_encryption("same", "ENCODE", 0, [] { return 1767171234.000001; });
  const auto b = ns::qv_encryption("same", "ENCODE", 0, [] { return 1767171234.000002; });
  EXPECT_NE(a, b);
  EXPECT_EQ(a, ns::qv_encryption("same", "ENCODE", 0, [] { return 1767171234.000001; }));
}

TEST_F(Cipher, DecodeOfTooShortEscapedTextIsEmpty) {
  EXPECT_EQ(ns::qv_encryption("ab", "DECODE", 0, fixedTime), "");
  // One Chinese character escapes to nine characters, enough for a keyc.
  EXPECT_EQ(ns::qv_encryption("中", "DECODE", 0, fixedTime).substr(0, 4), "%E4%");
}

TEST_F(Cipher, LogsTimeAndKeycButNothingElse) {
  platform::LogCapture log;
  ns::qv_encryption("{\"password\":\"secret\"}", "ENCODE", 0, fixedTime);
  EXPECT_TRUE(log.contains("time   0.25000000 1767171234"));
  EXPECT_TRUE(log.contains("keyc   989c"));
  EXPECT_FALSE(log.contains("secret"));
}

TEST(CipherHelpers, OrdStrChrChrBase64Md5) {
  EXPECT_EQ(ns::ord(u"a中", 0), 'a');
  EXPECT_EQ(ns::ord(u"a中", 1), 0x4e2d);
  EXPECT_EQ(ns::ord(u"a", 1), -1);
  EXPECT_EQ(ns::strChr(0x41), "A");
  EXPECT_EQ(ns::strChr(0x10041), "A");
  EXPECT_EQ(ns::strChr(0), std::string(1, '\0'));
  EXPECT_EQ(ns::strChr(0x4e2d), "中");
  EXPECT_EQ(ns::chr(0x141), 0x41);
  EXPECT_EQ(ns::chr(0xff), -1);
  EXPECT_EQ(ns::base64("中"), "5Lit");
  EXPECT_EQ(ns::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(ns::stringToMD5("abc"), ns::md5("abc"));
}

}  // namespace
