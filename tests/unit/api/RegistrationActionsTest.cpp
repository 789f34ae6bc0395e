#include <thread>

#include "ApiTestFixture.h"
#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/URLErrors.h"

using nlohmann::json;

namespace {

constexpr const char* kPassword = "reg-secret-48";

}  // namespace

class RegistrationActionsTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    secrets = {kPassword};
  }
  VNKSuccessBlock onSuccess() {
    return [this] { calls.succeeded(); };
  }
  VNKFailBlock onFail() {
    return [this](const platform::Error& e) { calls.failed(e); };
  }
  // Marks on the main queue where the success block ran, between the toasts around it.
  VNKSuccessBlock markedSuccess() {
    return [this] {
      calls.succeeded();
      platform::DispatchQueue::main().async(
          [this] { successAfterToasts = platform::ui::WindowHud::shared().toastHistory().size(); });
    };
  }
  Calls calls;
  size_t successAfterToasts = 99;
};

TEST_F(RegistrationActionsTest, EachActionSendsItsFieldsNestedAsTheServerReadsThem) {
  struct Case {
    std::function<void()> start;
    std::string action;
    json expected;
  };
  const Case cases[] = {
      {[&] {
         VNKUserAPIManager::fetchUserRegisherWithName("bob", kPassword, "张三", "110", "try", onSuccess(),
                                                      onFail());
       },
       "ac=register",
       {{"userInfo",
         {{"userName", "bob"},
          {"password", kPassword},
          {"regType", "try"},
          {"idCard", "110"},
          {"realName", "张三"}}}}},
      {[&] {
         VNKUserAPIManager::fetchUserPhoneRegisher("13800000000", kPassword, "123456", "", "", onSuccess(),
                                                   onFail());
       },
       "ac=register",
       {{"userInfo",
         {{"userName", "13800000000"},
          {"password", kPassword},
          {"code", "123456"},
          {"telphone", "13800000000"},
          {"telArea", "86"},
          {"regType", "phone"},
          {"idCard", ""},
          {"realName", ""}}}}},
      {[&] { VNKUserAPIManager::fetchUserForgetPswCodeWithPhone("13800000000", onSuccess(), onFail()); },
       "ac=captcha",
       {{"info",
         {{"codeType", "lostPasswd"}, {"type", "phone"}, {"contact", "13800000000"}, {"telArea", "86"}}}}},
      {[&] { VNKUserAPIManager::fetchUserPhoneRegisterCodeWithPhone("13800000000", onSuccess(), onFail()); },
       "ac=captcha",
       {{"info", {{"type", "phone"}, {"codeType", "reg"}, {"contact", "13800000000"}, {"telArea", "86"}}}}},
      {[&] {
         VNKUserAPIManager::resetPswWihtNewPsw(kPassword, "13800000000", "654321", onSuccess(), onFail());
       },
       "ac=forget",
       {{"info",
         {{"op", "reset"},
          {"type", "phone"},
          {"contact", "13800000000"},
          {"telArea", "86"},
          {"code", "654321"},
          {"password", kPassword}}}}},
  };
  for (const auto& c : cases) {
    platform::ui::WindowHud::shared().reset();
    c.start();
    EXPECT_TRUE(spinnerShown()) << c.action;
    const auto [action, sent] = lastRequest();
    EXPECT_EQ(action, c.action);
    for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(sent[key], value) << c.action;
    fail(platform::url_error::kTimedOut);
    EXPECT_FALSE(spinnerShown()) << c.action;
    EXPECT_EQ(toasts(), (std::vector<std::string>{"连接服务器超时,请检查网络!"})) << c.action;
  }
  EXPECT_EQ(calls.failures, 5);
  EXPECT_EQ(calls.successes, 0);
}

TEST_F(RegistrationActionsTest, SuccessToastsComeInEachActionsOwnOrder) {
  // The reset code: success block first, then the server's message.
  VNKUserAPIManager::fetchUserForgetPswCodeWithPhone("138", markedSuccess(), onFail());
  answer({{"status", "success"}, {"message", "已发送"}});
  EXPECT_EQ(toasts(), (std::vector<std::string>{"已发送"}));
  EXPECT_EQ(successAfterToasts, 0u);
  // The registration code: the client's own text whatever the server says, then the success block.
  platform::ui::WindowHud::shared().reset();
  VNKUserAPIManager::fetchUserPhoneRegisterCodeWithPhone("138", markedSuccess(), onFail());
  answer({{"status", "success"}, {"message", "server text"}});
  EXPECT_EQ(toasts(), (std::vector<std::string>{"验证码已发送,请注意查收!"}));
  EXPECT_EQ(successAfterToasts, 1u);
  // The reset: the server's message, then the success block.
  platform::ui::WindowHud::shared().reset();
  VNKUserAPIManager::resetPswWihtNewPsw(kPassword, "138", "1", markedSuccess(), onFail());
  answer({{"status", "success"}, {"message", 7}});
  EXPECT_EQ(toasts(), (std::vector<std::string>{"7"}));
  EXPECT_EQ(successAfterToasts, 1u);
  // A registration shows nothing of its own.
  platform::ui::WindowHud::shared().reset();
  VNKUserAPIManager::fetchUserRegisherWithName("bob", kPassword, "", "", "account", onSuccess(), onFail());
  answer({{"status", "success"}, {"message", "注册成功"}});
  EXPECT_TRUE(toasts().empty());
  EXPECT_EQ(calls.successes, 4);
  EXPECT_EQ(calls.failures, 0);
}

TEST_F(RegistrationActionsTest, ARefusalShowsTheServersMessageAndCallsFailOnce) {
  VNKUserAPIManager::fetchUserRegisherWithName("bob", kPassword, "", "", "account", onSuccess(), onFail());
  answer({{"status", "error"}, {"message", "该用户名已被注册"}});
  VNKUserAPIManager::fetchUserPhoneRegisterCodeWithPhone("138", onSuccess(), onFail());
  answer({{"status", "error"}});
  // The second refusal has no "message": no toast for it.
  EXPECT_EQ(toasts(), (std::vector<std::string>{"该用户名已被注册"}));
  EXPECT_EQ(calls.failures, 2);
  EXPECT_EQ(calls.successes, 0);
  EXPECT_EQ(calls.error->domain, kVNKUserAPIErrorDomain);
}

TEST_F(RegistrationActionsTest, SignedActionsSignOnlyTheirOwnFields) {
  const auto before = std::stoll(NSStringExtension::currentDate());
  VNKUserAPIManager::verityCodeWithWithPhone("13800000000", "4321", onSuccess(), onFail());
  auto [action, sent] = lastRequest();
  EXPECT_EQ(action, "ac=send");
  json own = {{"op", "checkCode"}, {"type", "lostPasswd"}, {"tell", "13800000000"},
              {"seccode", "4321"}, {"time", sent["time"]}, {"sign", sent["sign"]}};
  EXPECT_TRUE(portal::codec::checkSign(own, kTestSignKey));
  EXPECT_FALSE(portal::codec::checkSign(sent, kTestSignKey)) << "the common fields are not signed";
  EXPECT_GE(std::stoll(sent["time"].get<std::string>()), before);
  answer({{"status", 1}});
  EXPECT_EQ(toasts(), (std::vector<std::string>{"验证码已发送,请注意查收!"}));

  platform::Bundle::setMain(platform::Bundle("id", "1", QV_RESOURCES_DIR, "/opt/qvChannel_25.app"));
  std::string name, password;
  VNKUserAPIManager::getQucikRegisterAccountCompletionHandlerSuccess(
      [&](const std::string& n, const std::string& p) {
        name = n;
        password = p;
        calls.succeeded();
      },
      onFail());
  std::tie(action, sent) = lastRequest();
  EXPECT_EQ(action, "ac=quickRegister");
  EXPECT_EQ(sent["num"], "1");
  EXPECT_EQ(sent["channelId"], "25");
  own = {{"num", "1"}, {"time", sent["time"]}, {"channelId", "25"}, {"sign", sent["sign"]}};
  EXPECT_TRUE(portal::codec::checkSign(own, kTestSignKey));
  answer({{"status", "1"}, {"username", "qv123456"}, {"data", {{"password", "not here"}}}});
  EXPECT_EQ(name, "qv123456");
  EXPECT_EQ(password, "(null)");
  EXPECT_EQ(calls.successes, 2);
}

TEST_F(RegistrationActionsTest, SignedActionsCountOnlyANumericStatusOfOne) {
  struct Case {
    json status;
    bool passes;
  };
  const Case cases[] = {{1, true},      {1.7, true},     {"1", true},     {" 1abc", true}, {"success", false},
                        {true, false},  {2, false},      {"01", true},    {json(), false}, {"-1", false},
                        {1e300, false}, {-1e300, false}, {9.3e18, false}, {1.0, true}};
  for (const auto& c : cases) {
    Calls local;
    VNKUserAPIManager::getQucikRegisterAccountCompletionHandlerSuccess(
        [&](const std::string&, const std::string&) { local.succeeded(); },
        [&](const platform::Error& e) { local.failed(e); });
    json a = {{"message", "m"}, {"username", "u"}, {"password", "p"}};
    if (!c.status.is_null()) a["status"] = c.status;
    answer(a);
    EXPECT_EQ(local.successes, c.passes ? 1 : 0) << a.dump();
    EXPECT_EQ(local.total(), 1) << a.dump();
  }
}

TEST_F(RegistrationActionsTest, TheChannelIdComesFromTheBundlePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/qvChannel_25.app", "25"},
      {"/opt/qv/qvChannel_7.app/Contents", "7"},
      {"/opt/qvChannel_1.app/qvChannel_9.app", "9"},
      {"/usr/share/qvportal", "1"},
      {"/opt/qvChannel/x.app/y", "/opt/qvChannel/x"},
  };
  for (const auto& [path, channel] : cases) {
    platform::Bundle::setMain(platform::Bundle("id", "1", QV_RESOURCES_DIR, path));
    EXPECT_EQ(VNKUserAPIManager::qv_getChannleID(), channel) << path;
  }
  EXPECT_TRUE(log.contains(" 渠道ID 为 25"));
}

namespace {

// A transport that breaks the one-completion promise: every task completes twice, with an answer and an
// error, from two threads.
class TwiceCompletingTransport final : public platform::URLTransport {
 public:
  class Task final : public platform::URLSessionDataTask {
   public:
    using URLSessionDataTask::URLSessionDataTask;
    void resume() override {
      auto done = finish();
      std::thread([done] {
        done(R"({"status":"success"})", platform::HTTPURLResponse{"", 200, {}}, std::nullopt);
      }).join();
      std::thread([done] {
        done({}, std::nullopt,
             platform::Error::make(platform::url_error::kDomain, platform::url_error::kTimedOut, ""));
      }).join();
    }
    void cancel() override {}
  };
  std::shared_ptr<platform::URLSessionDataTask> dataTaskWithRequest(
      platform::URLRequest request, platform::DataTaskCompletion completion) override {
    return std::make_shared<Task>(1, std::move(request), std::move(completion));
  }
};

}  // namespace

TEST_F(RegistrationActionsTest, TheCallerHearsOfOneOutcomeEvenFromATransportThatCompletesTwice) {
  platform::URLTransport::setShared(std::make_shared<TwiceCompletingTransport>());
  VNKUserAPIManager::fetchUserRegisherWithName("bob", kPassword, "", "", "account", onSuccess(), onFail());
  loop.drain();
  EXPECT_EQ(calls.total(), 1);
  EXPECT_EQ(calls.successes, 1);
  EXPECT_TRUE(toasts().empty());
}
