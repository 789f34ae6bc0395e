/*
 * Checks that JSON text nested deeper than kMaxJsonDepth is refused like broken text, and that the
 * depth of an already built value can be measured. A refusal is a discarded value, not an
 * exception.
 */
#include "platform/foundation/BoundedJson.h"

#include <gtest/gtest.h>

#include "tests/support/NestedJson.h"

using platform::kMaxJsonDepth;

TEST(BoundedJson, ReadsJsonUpToTheBoundAndRefusesDeeperOrBrokenText) {
  struct Case {
    const char* name;
    std::string text;
    bool read;
  };
  // Depth counts lists and objects alike: kMaxJsonDepth - 1 lists around one object sit exactly at
  // the bound. Brackets inside a string do not count, even after an escaped quote, which must not
  // be taken for the string's end.
  const Case cases[] = {
      {"an answer", R"({"status":"success","data":{"cookies":[{"name":"a","value":"1"}]}})", true},
      {"lists at the bound", nestedJsonText(kMaxJsonDepth), true},
      {"objects at the bound",
       std::string(kMaxJsonDepth - 1, '[') + R"({"a":1})" + std::string(kMaxJsonDepth - 1, ']'), true},
      {"one past the bound", nestedJsonText(kMaxJsonDepth + 1), false},
      {"a message nested 32000 deep", R"({"status":"error","message":)" + nestedJsonText(32000) + "}", false},
      {"deep and unterminated", std::string(1 << 20, '['), false},
      {"brackets inside a text", "[\"" + std::string(1000, '[') + "\"]", true},
      {"brackets after an escaped quote", "[\"\\\"" + std::string(1000, '{') + "\"]", true},
      {"not json", "<html>", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    const auto value = platform::parseBoundedJson(c.text);
    EXPECT_EQ(!value.is_discarded(), c.read) << c.name;
    // Refused text is not compared, since the plain parse throws when it is broken.
    if (c.read) {
      EXPECT_EQ(value, nlohmann::json::parse(c.text)) << c.name;
    }
  }
}

TEST(BoundedJson, MeasuresTheDepthOfAValueWithoutRecursion) {
  // deep itself is the first level, so the loop starts at 1 and ends with 200,000 nested arrays.
  nlohmann::json deep = nlohmann::json::array();
  nlohmann::json* innermost = &deep;
  for (int i = 1; i < 200'000; ++i) {
    innermost->push_back(nlohmann::json::array());
    // Each array gets a single element, so it does not grow again and the pointer stays valid.
    innermost = &innermost->back();
  }
  EXPECT_FALSE(platform::jsonDepthWithin(deep));
  EXPECT_TRUE(platform::jsonDepthWithin(nlohmann::json::parse(nestedJsonText(kMaxJsonDepth))));
  EXPECT_FALSE(platform::jsonDepthWithin(nlohmann::json::parse(nestedJsonText(kMaxJsonDepth + 1))));
  EXPECT_TRUE(platform::jsonDepthWithin("text"));
}
