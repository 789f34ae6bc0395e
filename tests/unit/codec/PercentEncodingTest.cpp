#include "platform/foundation/PercentEncoding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

namespace {

TEST(PercentEscapeLegacy, KeepsUrlPunctuationEscapesTheRest) {
  EXPECT_EQ(platform::percentEscapeLegacy("azAZ09-_.!~*'();/?:@&=+$,"), "azAZ09-_.!~*'();/?:@&=+$,");
  EXPECT_EQ(platform::percentEscapeLegacy("a b\r\n\"{}%#<>\\^`|[]"),
            "a%20b%0D%0A%22%7B%7D%25%23%3C%3E%5C%5E%60%7C%5B%5D");
  EXPECT_EQ(platform::percentEscapeLegacy("中"), "%E4%B8%AD");
  EXPECT_EQ(platform::percentEscapeLegacy(std::string("\0\x7f", 2)), "%00%7F");
}

TEST(PercentEscape, EveryByteValueEitherStaysOrBecomesItsEscape) {
  struct Form {
    std::string (*escape)(std::string_view);
    std::string_view kept;
  };
  const Form forms[] = {{platform::percentEscapeLegacy, "-_.!~*'();/?:@&=+$,"},
                        {platform::percentEscapeAll, "-_.~"}};
  for (const auto& form : forms) {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      const bool stays = std::isalnum(b) || form.kept.find(c) != std::string_view::npos;
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", b);
      const std::string expected = stays ? std::string(1, c) : std::string(escaped);
      EXPECT_EQ(form.escape(std::string("a") + c + "b"), "a" + expected + "b") << b;
    }
  }
}

TEST(PercentEscapeAll, OnlyUnreservedStay) {
  EXPECT_EQ(platform::percentEscapeAll("aZ9-_.~"), "aZ9-_.~");
  EXPECT_EQ(platform::percentEscapeAll("http://q.qlogo.cn/a b?x=1&y=2"),
            "http%3A%2F%2Fq.qlogo.cn%2Fa%20b%3Fx%3D1%26y%3D2");
  EXPECT_EQ(platform::percentEscapeAll("!*'();:@&=+$,/?%#[]"),
            "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
}

TEST(PercentDecode, InvertsBothEscapings) {
  const std::string text = "{\"k\": \"v 1\\n\", \"中\": '%'}\r\n+";
  EXPECT_EQ(platform::percentDecode(platform::percentEscapeLegacy(text)), text);
  EXPECT_EQ(platform::percentDecode(platform::percentEscapeAll(text)), text);
  EXPECT_EQ(platform::percentDecode("%e4%b8%ad+"), "中+");
}

TEST(PercentDecode, ReportsBadEscapesAndBadUtf8) {
  for (const char* bad : {"%", "%4", "a%4", "%G0", "%0g", "%C3%28", "%E4%B8", "%ED%A0%80", "%C0%AF", "%FF"}) {
    EXPECT_FALSE(platform::percentDecode(bad).has_value()) << bad;
  }
}

}  // namespace
