#include "platform/foundation/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16, CountsCodeUnits) {
  EXPECT_EQ(platform::utf16Length(""), 0u);
  EXPECT_EQ(platform::utf16Length("abc123"), 6u);
  EXPECT_EQ(platform::utf16Length("密码12"), 4u);
  EXPECT_EQ(platform::utf16Length("😀a"), 3u);
}

TEST(Utf16, FindsTheByteOffsetOfACodeUnitIndex) {
  struct Case {
    std::string text;
    size_t index;
    size_t offset;
  };
  for (const Case& c : std::initializer_list<Case>{{"", 0, 0},
                                                   {"abc", 2, 2},
                                                   {"abc", 9, 3},
                                                   {"密码12", 1, 3},
                                                   {"密码12", 3, 7},
                                                   {"😀a", 1, 4},
                                                   {"😀a", 2, 4},
                                                   {"😀a", 3, 5},
                                                   {"a\xff"
                                                    "b",
                                                    2, 2}}) {
    EXPECT_EQ(platform::utf8OffsetOfUtf16Index(c.text, c.index), c.offset) << c.text << " " << c.index;
  }
}

TEST(Utf16, RoundTripsAndReplacesInvalidInput) {
  const std::string text = "a中😀\u2028";
  EXPECT_EQ(platform::toUtf16(text), u"a中😀\u2028");
  EXPECT_EQ(platform::fromUtf16(platform::toUtf16(text)), text);
  EXPECT_EQ(platform::toUtf16("a\xff"), u"a\xfffd");
  EXPECT_EQ(platform::fromUtf16(std::u16string(1, char16_t(0xd800)) + u"b"),
            "\xef\xbf\xbd"
            "b");
}

TEST(Utf16, ValidatesUtf8) {
  EXPECT_TRUE(platform::isValidUtf8("a中😀"));
  for (const char* bad : {"\x80", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe4\xb8"}) {
    EXPECT_FALSE(platform::isValidUtf8(bad)) << bad;
  }
}

}  // namespace
