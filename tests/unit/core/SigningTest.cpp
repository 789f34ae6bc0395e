#include <gtest/gtest.h>

#include "client/Expand/Category/NSMutableDictionary+parameterEncode.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "tests/support/TestDeploymentSettings.h"

namespace ns = NSStringExtension;

namespace {

class Signing : public ::testing::Test {
 protected:
  void SetUp() override { QVConst::install(testDeploymentSettings()); }
};

TEST_F(Signing, EmptyFieldsGiveOnlyTheKey) {
  EXPECT_EQ(ns::stringToSignWithPatameters(nlohmann::json::object()),
            "&key=0123456789abcdef0123456789abcdef");
}

TEST_F(Signing, KeysSortNumericallyAndNothingIsEscaped) {
  const nlohmann::json fields = {{"b", "3"}, {"a10", "2"}, {"a2", "1 &=中"}};
  EXPECT_EQ(ns::stringToSignWithPatameters(fields),
            "a2=1 &=中&a10=2&b=3&key=0123456789abcdef0123456789abcdef");
  EXPECT_EQ(qv_parameterEncode(fields), ns::stringToSignWithPatameters(fields));
}

TEST_F(Signing, SameFieldsSameSign) {
  nlohmann::json fields = {{"phone", "13800000000"}, {"code", "1234"}, {"time", "1767171234"}};
  const std::string sign = ns::stringToMD5(qv_parameterEncode(fields));
  EXPECT_EQ(sign.size(), 32u);
  EXPECT_EQ(sign, ns::stringToMD5(qv_parameterEncode(fields)));
  fields["code"] = "1235";
  EXPECT_NE(sign, ns::stringToMD5(qv_parameterEncode(fields)));
}

TEST_F(Signing, WithActionAddsAcAndLeavesOutTheKey) {
  const nlohmann::json fields = {{"b", "2"}, {"a", "1"}};
  EXPECT_EQ(ns::stringToSignWithAC("send", fields), "a=1&ac=send&b=2");
  EXPECT_EQ(ns::stringToSignWithAC(std::nullopt, fields), "a=1&b=2");
}

}  // namespace
