#include <set>

#include <gtest/gtest.h>

#include "client/Class/Login/C/VNKProposedPassword.h"

TEST(ProposedPassword, SixDigitsPadAndWrap) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "000000"},      {7, "000007"},       {123456, "123456"},
      {999999, "999999"}, {1000000, "000000"}, {4294967295u, "967295"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(VNKSixDigits(value), expected) << value;
}

TEST(ProposedPassword, AlwaysSixDigitsAndNotRepeating) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const auto password = VNKProposedPassword();
    ASSERT_TRUE(password.has_value());
    ASSERT_EQ(password->size(), 6u);
    for (char c : *password) EXPECT_TRUE(c >= '0' && c <= '9') << *password;
    seen.insert(*password);
  }
  // 200 draws from a million values: a repeat-heavy source (a fixed seed, a counter) would show here.
  EXPECT_GT(seen.size(), 190u);
}
