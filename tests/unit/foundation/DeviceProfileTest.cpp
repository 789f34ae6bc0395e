/*
 * Checks that a device profile can be chosen by a setting or read from JSON, with bad input
 * reported as a failed result, and that the major version is taken from the version text.
 */
#include "platform/foundation/DeviceProfile.h"

#include <gtest/gtest.h>

using platform::DeviceProfile;

TEST(DeviceProfile, NamedProfiles) {
  EXPECT_EQ(DeviceProfile::fromSetting("").value().bottomSafeAreaInset, 0);
  auto notched = DeviceProfile::fromSetting("notched").value();
  EXPECT_EQ(notched.screenHeight, 812);
  EXPECT_EQ(notched.bottomSafeAreaInset, 34);
  EXPECT_EQ(DeviceProfile::fromSetting("tablet").value().idiom, platform::Idiom::Pad);
}

TEST(DeviceProfile, JsonFieldsAndErrors) {
  auto p = DeviceProfile::fromJson(R"({"systemVersion":"10.3","audioOutputPort":"Headphones"})");
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.value().systemMajorVersion(), 10);
  EXPECT_EQ(p.value().audioOutputPort, "Headphones");
  // An unknown key is refused like a wrong type or a negative size, so a mistyped name cannot go
  // unnoticed.
  for (const char* bad :
       {"[]", "{\"screenWidht\":1}", "{\"screenWidth\":-1}", "{\"idiom\":\"watch\"}", "{"}) {
    EXPECT_FALSE(DeviceProfile::fromJson(bad).ok()) << bad;
  }
  EXPECT_FALSE(DeviceProfile::fromSetting("/nonexistent/profile.json").ok());
}

TEST(DeviceProfile, MajorVersion) {
  DeviceProfile p;
  // The number before the first dot counts, so "9.3.5" gives 9; text without a leading number
  // gives 0.
  for (auto [text, major] : {std::pair{"9.3.5", 9}, {"13", 13}, {"", 0}, {"beta", 0}}) {
    p.systemVersion = text;
    EXPECT_EQ(p.systemMajorVersion(), major) << text;
  }
}
