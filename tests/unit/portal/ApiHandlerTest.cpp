#include "tools/portal/server/ApiHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>

#include "client/Config/QVConst.h"
#include "client/Expand/Category/NSMutableDictionary+parameterEncode.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "tests/support/NestedJson.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kCipherKey = "k7Q";
constexpr const char* kSignKey = "0123456789abcdef0123456789abcdef";

}  // namespace

class ApiHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QVDeploymentSettings settings;
    settings.cipherKey = kCipherKey;
    settings.kVNKSignKey = kSignKey;
    QVConst::install(settings);
    dir = fs::path(QV_BINARY_DIR) / "test-tmp" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    auto opened = portal::AccountStore::open(dir);
    ASSERT_TRUE(opened);
    accounts = std::move(opened).value();
    handler = std::make_unique<portal::ApiHandler>(
        portal::PortalSettings{kCipherKey, kSignKey, "http://127.0.0.1:1/api.php"}, *accounts,
        "http://portal.test", portal::VersionInfo{}, [this](std::string_view line) {
          std::lock_guard lock(logMutex);
          log += std::string(line) + "\n";
        });
  }
  void TearDown() override {
    handler.reset();
    accounts.reset();
    fs::remove_all(dir);
  }

  // As the client sends it: the fields with the common ones, pretty-printed and enciphered.
  json send(const std::string& ac, json fields) {
    fields["time"] = "1700000000";
    fields["osType"] = "ios";
    fields["apiType"] = "app";
    fields["ip"] = "error";
    return handler->answer(ac, NSStringExtension::qv_encryption(fields.dump(4), "ENCODE", 0));
  }

  static json signedFields(json fields) {
    fields["sign"] = NSStringExtension::stringToMD5(qv_parameterEncode(fields));
    return fields;
  }

  std::string lastCode(const std::string& phone) {
    std::lock_guard lock(logMutex);
    std::smatch match;
    std::string last;
    std::string text = log;
    const std::regex line("SMS code for " + phone + " \\([a-zA-Z]+\\): ([0-9]{6})");
    while (std::regex_search(text, match, line)) {
      last = match[1];
      text = match.suffix();
    }
    return last;
  }

  json registerAccount(const std::string& name, const std::string& password) {
    return send("register", {{"userInfo",
                              {{"userName", name},
                               {"password", password},
                               {"regType", "account"},
                               {"idCard", ""},
                               {"realName", ""}}}});
  }

  json loginAccount(const std::string& name, const std::string& password) {
    return send("login",
                {{"userInfo", {{"userName", name}, {"password", password}, {"regType", "account"}}}});
  }

  fs::path dir;
  std::unique_ptr<portal::AccountStore> accounts;
  std::unique_ptr<portal::ApiHandler> handler;
  std::mutex logMutex;
  std::string log;
};

TEST_F(ApiHandlerTest, VersionAnswerCarriesVisitorCookiesBaseInfoAgreementAndLoginTypes) {
  const json answer = send("version", json::object());
  EXPECT_EQ(answer["status"], "success");
  const json& data = answer["data"];
  ASSERT_TRUE(data["cookies"].is_array());
  EXPECT_EQ(data["cookies"][0], (json{{"name", "qv_apiType"}, {"value", "app"}}));
  EXPECT_EQ(data["agreement"], "http://portal.test/agreement/");
  EXPECT_EQ(data["isUpdate"], "no");
  EXPECT_EQ(data["baseInfo"]["quickName"], "qv");
  EXPECT_EQ(data["baseInfo"]["authentication"], "no");
  EXPECT_TRUE(data["baseInfo"]["updateConnect"].is_string());
  EXPECT_TRUE(data["updateUrl"].is_string());
  std::vector<std::string> types;
  for (const auto& entry : data["login"]) types.push_back(entry["type"]);
  EXPECT_EQ(types, (std::vector<std::string>{"phone", "account", "try", "weixin", "qq"}));
}

TEST_F(ApiHandlerTest, AnAccountRegistersOnceAndLogsInWithItsPasswordOnly) {
  EXPECT_EQ(registerAccount("alice", "secret1")["status"], "success");
  const json taken = registerAccount("alice", "secret2");
  EXPECT_EQ(taken["status"], "error");
  EXPECT_EQ(taken["message"], "该用户名已被注册");
  EXPECT_EQ(registerAccount("bob", "12345")["message"], "密码不得少于6位");

  const json login = loginAccount("alice", "secret1");
  ASSERT_EQ(login["status"], "success");
  std::map<std::string, std::string> cookies;
  for (const auto& cookie : login["data"]["cookies"]) cookies[cookie["name"]] = cookie["value"];
  EXPECT_TRUE(cookies.contains("qv_uid"));
  ASSERT_TRUE(cookies.contains("qv_token"));
  EXPECT_EQ(accounts->sessionAccount(cookies["qv_token"]), std::stoll(cookies["qv_uid"]));
  EXPECT_EQ(accounts->sessionUserName(cookies["qv_token"]), "alice");
  EXPECT_EQ(accounts->sessionUserName("not-a-session"), std::nullopt);

  const json wrong = loginAccount("alice", "secret2");
  EXPECT_EQ(wrong["status"], "error");
  EXPECT_EQ(wrong["message"], "用户名或密码错误");
  EXPECT_EQ(loginAccount("nobody", "secret1")["status"], "error");
}

TEST_F(ApiHandlerTest, PasswordsAreNotStoredInTheClear) {
  registerAccount("carol", "clear-text-password");
  accounts.reset();
  std::ifstream in(dir / "accounts.sqlite", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_NE(bytes.str().find("carol"), std::string::npos);
  EXPECT_EQ(bytes.str().find("clear-text-password"), std::string::npos);
}

TEST_F(ApiHandlerTest, PhoneRegistrationNeedsTheCodeSentToThatPhone) {
  const json info = {{"type", "phone"}, {"codeType", "reg"}, {"contact", "13800000001"}, {"telArea", "86"}};
  ASSERT_EQ(send("captcha", {{"info", info}})["status"], "success");
  const std::string code = lastCode("13800000001");
  ASSERT_EQ(code.size(), 6u);
  auto phoneRegistration = [&](const std::string& withCode) {
    return send("register", {{"userInfo",
                              {{"userName", "13800000001"},
                               {"password", "secret1"},
                               {"code", withCode},
                               {"telphone", "13800000001"},
                               {"telArea", "86"},
                               {"regType", "phone"},
                               {"idCard", ""},
                               {"realName", ""}}}});
  };
  EXPECT_EQ(phoneRegistration(code == "000000" ? "111111" : "000000")["message"], "验证码错误");
  EXPECT_EQ(phoneRegistration(code)["status"], "success");
  EXPECT_EQ(loginAccount("13800000001", "secret1")["status"], "success");
  EXPECT_EQ(send("captcha", {{"info", info}})["message"], "该手机号已注册");
}

TEST_F(ApiHandlerTest, ResetSetsANewPasswordWithTheLostPasswordCode) {
  const json info = {
      {"codeType", "lostPasswd"}, {"type", "phone"}, {"contact", "13900000002"}, {"telArea", "86"}};
  EXPECT_EQ(send("captcha", {{"info", info}})["message"], "该手机号未注册");
  accounts->addAccount({"13900000002", "oldpass1", "13900000002", "phone", "", ""});
  ASSERT_EQ(send("captcha", {{"info", info}})["status"], "success");
  const std::string code = lastCode("13900000002");
  auto reset = [&](const std::string& withCode) {
    return send("forget", {{"info",
                            {{"op", "reset"},
                             {"type", "phone"},
                             {"contact", "13900000002"},
                             {"telArea", "86"},
                             {"code", withCode},
                             {"password", "newpass1"}}}});
  };
  EXPECT_EQ(reset(code == "000000" ? "111111" : "000000")["status"], "error");
  const json done = reset(code);
  EXPECT_EQ(done["status"], "success");
  EXPECT_TRUE(done["message"].is_string());
  EXPECT_EQ(loginAccount("13900000002", "newpass1")["status"], "success");
  EXPECT_EQ(loginAccount("13900000002", "oldpass1")["status"], "error");
  EXPECT_EQ(reset(code)["status"], "error");
}

TEST_F(ApiHandlerTest, AnIdentityLoginMakesOneAccountPerPlatformAndUnionId) {
  auto identity = [&](const std::string& op, const std::string& unionId) {
    return send("login", {{"userInfo",
                           {{"userName", "token-abc"},
                            {"password", ""},
                            {"openId", unionId},
                            {"unionId", unionId},
                            {"nickName", "小明"},
                            {"avatar", "http://img/a.png"},
                            {"regType", op}}}});
  };
  const json first = identity("weixin", "u-1");
  ASSERT_EQ(first["status"], "success");
  // The pages greet an identity account by its nickname.
  for (const auto& cookie : first["data"]["cookies"]) {
    if (cookie["name"] == "qv_token") {
      EXPECT_EQ(accounts->sessionUserName(cookie["value"]), "小明");
    }
  }
  EXPECT_EQ(identity("weixin", "u-1")["data"]["uid"], first["data"]["uid"]);
  EXPECT_NE(identity("QQ", "u-1")["data"]["uid"], first["data"]["uid"]);
  EXPECT_EQ(identity("weixin", "")["status"], "error");
}

TEST_F(ApiHandlerTest, SignedActionsAnswerNumericStatusAndRefuseABadSign) {
  accounts->addAccount({"13700000003", "secret1", "13700000003", "phone", "", ""});
  send("captcha",
       {{"info",
         {{"codeType", "lostPasswd"}, {"type", "phone"}, {"contact", "13700000003"}, {"telArea", "86"}}}});
  const std::string code = lastCode("13700000003");
  json check = signedFields({{"op", "checkCode"},
                             {"type", "lostPasswd"},
                             {"tell", "13700000003"},
                             {"seccode", code},
                             {"time", "1700000000"}});
  EXPECT_EQ(send("send", check)["status"], 1);
  check["seccode"] = code == "000000" ? "111111" : "000000";
  const json badSign = send("send", check);
  EXPECT_EQ(badSign["status"], 0);
  EXPECT_EQ(badSign["message"], "签名错误");
  check.erase("sign");
  check = signedFields(check);
  EXPECT_EQ(send("send", check)["message"], "验证码错误");

  const json quick =
      send("quickRegister", signedFields({{"num", "1"}, {"time", "1700000000"}, {"channelId", "1"}}));
  EXPECT_EQ(quick["status"], 1);
  EXPECT_TRUE(quick["username"].get<std::string>().starts_with("qv"));
  EXPECT_GE(quick["password"].get<std::string>().size(), 6u);
  json unsignedQuick = {{"num", "1"}, {"time", "1700000000"}, {"channelId", "1"}};
  EXPECT_EQ(send("quickRegister", unsignedQuick)["message"], "签名错误");
}

TEST_F(ApiHandlerTest, WhatCannotBeReadGetsARefusalWithAMessage) {
  const std::string good = NSStringExtension::qv_encryption(R"({"a":"b"})", "ENCODE", 0);
  const std::pair<std::string, std::string> cases[] = {
      {"login", ""},
      {"login", "abc"},
      {"login", "zzzz!!!!"},
      {"login", good.substr(0, good.size() - 3)},
      {"login", good.substr(0, 4) + "A" + good.substr(5)},
      {"login", NSStringExtension::qv_encryption("not json", "ENCODE", 0)},
      {"login", NSStringExtension::qv_encryption("[1,2]", "ENCODE", 0)},
      {"nosuch", good},
      {"", good},
  };
  for (const auto& [ac, params] : cases) {
    const json answer = handler->answer(ac, params);
    EXPECT_EQ(answer["status"], "error") << ac << " " << params;
    EXPECT_TRUE(answer["message"].is_string() && !answer["message"].get<std::string>().empty());
  }
  EXPECT_EQ(handler->answer("login", good)["message"], "用户名或密码错误");
  const std::string deep = R"({"userInfo":)" + nestedJsonText(200'000) + "}";
  EXPECT_EQ(handler->answer("login", NSStringExtension::qv_encryption(deep, "ENCODE", 0))["message"],
            "参数错误");
}
