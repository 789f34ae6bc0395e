#include "platform/foundation/NumericCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(NumericCompare, DigitRunsCompareByValue) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  const Case cases[] = {{"a2", "a10", -1},
                        {"a10", "b", -1},
                        {"a", "a1", -1},
                        {"x9y", "x10a", -1},
                        {"10", "9", 1},
                        {"a02", "a2", 0},
                        {"", "a", -1},
                        {"B", "a", -1},
                        {"a1b2", "a1b10", -1},
                        {"99999999999999999999", "100000000000000000000", -1},
                        {"time", "timestamp", -1},
                        {"中", "a", 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::compareNumeric(c.a, c.b), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(platform::compareNumeric(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
}

TEST(NumericCompare, SortIsTotalAndDeterministic) {
  std::vector<std::string> keys = {"b", "a10", "a2", "a02", "a", "a1"};
  std::sort(keys.begin(), keys.end(),
            [](const auto& x, const auto& y) { return platform::numericLess(x, y); });
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "a1", "a02", "a2", "a10", "b"}));
}

}  // namespace
