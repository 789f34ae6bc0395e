#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "client/Class/Login/M/VNKConfigurationLoginModel.h"
#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Class/Login/M/VNKLoginCookies.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Expand/Category/QVTextForm.h"

namespace {

TEST(TextForm, EntriesBecomeTheirTextForm) {
  const nlohmann::json dic = {
      {"text", "abc"}, {"empty", ""}, {"int", 5},        {"negative", -12},         {"real", 1.5},
      {"yes", true},   {"no", false}, {"null", nullptr}, {"big", 12345678901234LL}, {"whole", 2.0}};
  const std::pair<const char*, const char*> cases[] = {
      {"text", "abc"},           {"empty", ""},  {"int", "5"},         {"negative", "-12"},
      {"real", "1.5"},           {"yes", "1"},   {"no", "0"},          {"null", "<null>"},
      {"big", "12345678901234"}, {"whole", "2"}, {"missing", "(null)"}};
  for (const auto& [key, expected] : cases) EXPECT_EQ(qv_textFormOfEntry(dic, key), expected) << key;
  EXPECT_EQ(qv_textFormOfEntry(nlohmann::json::array({1}), "name"), "(null)");
  EXPECT_EQ(qv_textFormOfEntry(nullptr, "name"), "(null)");
}

TEST(TextForm, AListOrObjectIsItsJsonTextUnlessNestedTooDeeply) {
  EXPECT_EQ(qv_textForm(nlohmann::json::parse(R"([1,{"a":"b"}])")), R"([1,{"a":"b"}])");
  nlohmann::json deep = nlohmann::json::array();
  nlohmann::json* innermost = &deep;
  for (int i = 1; i < 200'000; ++i) {
    innermost->push_back(nlohmann::json::object({{"a", nlohmann::json::array()}}));
    innermost = &innermost->back()["a"];
  }
  EXPECT_EQ(qv_textForm(deep), "");
  EXPECT_EQ(qv_textFormOfEntry({{"message", std::move(deep)}}, "message"), "");
}

TEST(VNKLoginCookies, InitWithDicTakesTheTextForms) {
  EXPECT_EQ(VNKLoginCookies::initWithDic({{"name", "sid"}, {"value", "a'b"}}), VNKLoginCookies("sid", "a'b"));
  EXPECT_EQ(VNKLoginCookies::initWithDic({{"name", "n"}}), VNKLoginCookies("n", "(null)"));
  EXPECT_EQ(VNKLoginCookies::initWithDic({{"value", 5}}), VNKLoginCookies("(null)", "5"));
  EXPECT_EQ(VNKLoginCookies::initWithDic({{"name", nullptr}, {"value", true}}),
            VNKLoginCookies("<null>", "1"));
}

TEST(VNKConfigurationLoginModel, InitWithDicTakesTheTextForms) {
  const auto model =
      VNKConfigurationLoginModel::initWithDic({{"type", "weixin"}, {"name", "微信"}, {"appid", 42}});
  EXPECT_EQ(model.type(), "weixin");
  EXPECT_EQ(model.name(), "微信");
  EXPECT_EQ(model.appid(), "42");
  EXPECT_EQ(VNKConfigurationLoginModel::initWithDic(nlohmann::json::object()).type(), "(null)");
}

TEST(QVRootModel, KeyMap) {
  EXPECT_EQ(QVRootModel::propertyKeyMap(),
            (std::map<std::string, std::string>{{"ID", "id"}, {"Description", "description"}}));
}

TEST(VNKUserLoginModel, StartsEmpty) {
  const VNKUserLoginModel model;
  EXPECT_FALSE(model.isLogin());
  EXPECT_FALSE(model.isConfig());
  EXPECT_FALSE(model.account());
  EXPECT_TRUE(model.cookies().empty());
  EXPECT_TRUE(model.configCookies().empty());
  EXPECT_EQ(model.usernamePre(), "");
  EXPECT_EQ(model.userType(), 0);
}

TEST(SharedModels, OneInstanceAlsoWhenFirstAskedFromTwoThreads) {
  VNKUserLoginModel* logins[2] = {};
  VNKConfigurationModel* configurations[2] = {};
  std::thread other([&] {
    logins[1] = &VNKUserLoginModel::shareVNKUserLogin();
    configurations[1] = &VNKConfigurationModel::shareConfiguration();
  });
  logins[0] = &VNKUserLoginModel::shareVNKUserLogin();
  configurations[0] = &VNKConfigurationModel::shareConfiguration();
  other.join();
  EXPECT_EQ(logins[0], logins[1]);
  EXPECT_EQ(configurations[0], configurations[1]);
  EXPECT_EQ(logins[0], &VNKUserLoginModel::shareVNKUserLogin());
}

// The API actions replace the cookies on the URL session's thread while the web views read them on the
// main thread; every read must see one whole list.
TEST(VNKUserLoginModel, ConcurrentWritesAndReadsSeeWholeValues) {
  VNKUserLoginModel model;
  std::thread writer([&] {
    for (int i = 0; i < 2000; ++i) {
      const std::string n = std::to_string(i);
      model.setCookies({VNKLoginCookies("a", n), VNKLoginCookies("b", n)});
      model.setUid(n);
      model.setIsLogin(i % 2 == 0);
    }
  });
  for (int i = 0; i < 2000; ++i) {
    const auto cookies = model.cookies();
    if (!cookies.empty()) {
      ASSERT_EQ(cookies.size(), 2u);
      EXPECT_EQ(cookies[0].value(), cookies[1].value());
    }
    (void)model.uid();
    (void)model.isLogin();
  }
  writer.join();
  EXPECT_EQ(model.cookies().back().value(), "1999");
  EXPECT_EQ(model.uid(), "1999");
}

TEST(VNKConfigurationModel, ConcurrentWritesAndReads) {
  VNKConfigurationModel model;
  std::thread writer([&] {
    for (int i = 0; i < 1000; ++i) model.setMobileInfo({{"model", std::to_string(i)}, {"ip", "error"}});
  });
  for (int i = 0; i < 1000; ++i) {
    const auto info = model.mobileInfo();
    if (!info.empty()) {
      EXPECT_EQ(info.at("ip"), "error");
    }
    (void)model.gameInfo();
  }
  writer.join();
  EXPECT_EQ(model.mobileInfo().at("model"), "999");
}

}  // namespace
