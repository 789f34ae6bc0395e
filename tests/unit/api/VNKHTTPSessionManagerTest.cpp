#include "client/Config/FoundationClass/Network/VNKHTTPSessionManager.h"

#include <chrono>

#include "ApiTestFixture.h"
#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/Bundle.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/ScriptedNetworkMonitor.h"
#include "platform/net/URLErrors.h"
#include "tests/support/NestedJson.h"

using nlohmann::json;

class VNKHTTPSessionManagerTest : public ApiTest {
 protected:
  std::shared_ptr<platform::URLSessionDataTask> post(json& body, Calls& calls, bool withSuccess = true) {
    VNKHTTPSessionManager::Success success;
    if (withSuccess) {
      success = [&calls, this](const json& answer) {
        {
          std::lock_guard lock(calls.mutex);
          received = answer;
        }
        calls.succeeded();
      };
    }
    return VNKHTTPSessionManager::POSTWithHeaderURL("ac=login", body, success,
                                                    [&calls](const platform::Error& e) { calls.failed(e); });
  }
  json received;
};

TEST_F(VNKHTTPSessionManagerTest, OneRequestWhoseBodyIsTheAddressTextWithTheEncipheredFields) {
  Calls calls;
  json body = {{"userInfo", {{"userName", "alice"}, {"password", "pw 中文"}, {"regType", "account"}}},
               {"time", "1"}};
  const auto before = std::stoll(NSStringExtension::currentDate());
  auto task = post(body, calls);
  const auto requests = transport->requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& request = requests[0];
  EXPECT_EQ(request.httpMethod, "POST");
  EXPECT_EQ(request.httpBody, request.url);
  EXPECT_EQ(request.timeoutInterval, std::chrono::seconds(15));
  EXPECT_EQ(request.cachePolicy, platform::URLRequestCachePolicy::UseProtocolCachePolicy);
  EXPECT_TRUE(request.headers.empty());
  EXPECT_EQ(task->originalRequest().url, request.url);

  const std::string prefix = std::string(kTestHost) + "?ac=login&osType=ios&params=";
  ASSERT_TRUE(request.url.starts_with(prefix));
  const std::string params = request.url.substr(prefix.size());
  EXPECT_EQ(params.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/"),
            std::string::npos);
  const auto plain = portal::codec::decode(params, kTestCipherKey);
  ASSERT_TRUE(plain);
  EXPECT_NE(plain->find("\n  \""), std::string::npos) << "pretty-printed";
  const json sent = json::parse(*plain);
  EXPECT_EQ(sent["userInfo"], body["userInfo"]);
  EXPECT_EQ(sent["ip"], "error");
  EXPECT_EQ(sent["osType"], "ios");
  EXPECT_EQ(sent["apiType"], "app");
  EXPECT_EQ(sent["gameInfo"], (json{{"gameId", "7"}, {"channelId", "1"}}));
  EXPECT_EQ(sent["mobileInfo"], (json{{"model", "x86_64"}, {"ip", "error"}}));
  // The action's own "time" is replaced by the post's.
  const auto time = std::stoll(sent["time"].get<std::string>());
  EXPECT_GE(time, before);
  EXPECT_LE(time, before + 5);
  EXPECT_EQ(body["time"], sent["time"]) << "the body is extended in place";
  answer(json::object());
  EXPECT_EQ(calls.successes, 1);
}

TEST_F(VNKHTTPSessionManagerTest, WithoutGameOrDeviceInformationThoseKeysAreLeftOut) {
  VNKConfigurationModel::shareConfiguration().setGameInfo({});
  VNKConfigurationModel::shareConfiguration().setMobileInfo({});
  Calls calls;
  json body = json::object();
  post(body, calls);
  const json sent = lastRequest().second;
  EXPECT_FALSE(sent.contains("gameInfo"));
  EXPECT_FALSE(sent.contains("mobileInfo"));
  EXPECT_TRUE(sent.contains("time"));
  answer(json::object());
}

TEST_F(VNKHTTPSessionManagerTest, EachAnswerEndsInExactlyOneBlock) {
  struct Case {
    const char* name;
    platform::ScriptedReply reply;
    bool succeeds;
    bool emptyToast;
    int errorCode;
  };
  const Case cases[] = {
      {"json object", platform::ScriptedReply::body(R"({"status":"success"})"), true, false, 0},
      {"json object with status 500", platform::ScriptedReply::body(R"({"status":"error"})", 500), true,
       false, 0},
      {"json list", platform::ScriptedReply::body("[]"), true, false, 0},
      {"empty with 200", platform::ScriptedReply::body(""), false, true, kJSONReadingErrorCode},
      {"not json", platform::ScriptedReply::body("<html></html>"), false, true, kJSONReadingErrorCode},
      {"a bare number", platform::ScriptedReply::body("5"), false, true, kJSONReadingErrorCode},
      {"nested to the bound", platform::ScriptedReply::body(nestedJsonText(64)), true, false, 0},
      {"a message nested 32000 deep",
       platform::ScriptedReply::body(R"({"status":"error","message":)" + nestedJsonText(32000) + "}"), false,
       true, kJSONReadingErrorCode},
      {"as long as an answer may be",
       platform::ScriptedReply::body("{}" +
                                     std::string(VNKHTTPSessionManager::kMaximumAnswerLength - 2, ' ')),
       true, false, 0},
      {"longer than an answer may be",
       platform::ScriptedReply::body("{}" +
                                     std::string(VNKHTTPSessionManager::kMaximumAnswerLength - 1, ' ')),
       false, false, platform::url_error::kDataLengthExceedsMaximum},
      {"unreachable", platform::ScriptedReply::failure(platform::url_error::kCannotConnectToHost), false,
       false, platform::url_error::kCannotConnectToHost},
      {"timed out", platform::ScriptedReply::failure(platform::url_error::kTimedOut), false, false,
       platform::url_error::kTimedOut},
  };
  for (const auto& c : cases) {
    platform::ui::WindowHud::shared().reset();
    Calls calls;
    json body = json::object();
    post(body, calls);
    ASSERT_TRUE(transport->respond(c.reply)) << c.name;
    loop.drain();
    EXPECT_EQ(calls.total(), 1) << c.name;
    EXPECT_EQ(calls.successes, c.succeeds ? 1 : 0) << c.name;
    EXPECT_FALSE(calls.onMainThread) << c.name;
    if (!c.succeeds) {
      std::lock_guard lock(calls.mutex);
      EXPECT_EQ(calls.error->code, c.errorCode) << c.name;
    }
    EXPECT_EQ(toasts(),
              c.emptyToast ? std::vector<std::string>{"参数有误,服务器返回为空"} : std::vector<std::string>{})
        << c.name;
  }
}

TEST_F(VNKHTTPSessionManagerTest, AnEmptyAnswerHidesTheWindowSpinner) {
  QVProgressHUD::showProgressCircleHUD();
  Calls calls;
  json body = json::object();
  post(body, calls);
  EXPECT_TRUE(spinnerShown());
  answerRaw("");
  EXPECT_FALSE(spinnerShown());
}

TEST_F(VNKHTTPSessionManagerTest, WithoutASuccessBlockTheAnswerIsNotRead) {
  Calls calls;
  json body = json::object();
  post(body, calls, false);
  answerRaw("not json");
  EXPECT_EQ(calls.total(), 0);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(VNKHTTPSessionManagerTest, AnAddressThatIsNotValidIsNotSentAndFailsOnce) {
  QVDeploymentSettings settings = QVConst::current();
  settings.KHostQV = "http://127.0.0.1:8780/a pi.php";
  QVConst::install(settings);
  Calls calls;
  json body = json::object();
  post(body, calls);
  ASSERT_TRUE(loop.runUntil([&] { return calls.total() > 0; }));
  EXPECT_TRUE(transport->requests().empty());
  EXPECT_EQ(calls.failures, 1);
  EXPECT_EQ(calls.error->code, platform::url_error::kBadURL);
  EXPECT_TRUE(toasts().empty());
}

TEST_F(VNKHTTPSessionManagerTest, NetworkStatusGoesToTheFirstHandlerOnTheMainQueue) {
  auto monitor = std::make_shared<platform::ScriptedNetworkMonitor>();
  platform::NetworkReachability::installSharedMonitor(monitor);
  std::vector<int> first;
  bool second = false;
  bool offMain = false;
  VNKHTTPSessionManager::networkStatusWithBlock([&](int status) {
    first.push_back(status);
    offMain = offMain || !platform::isMainThread();
  });
  VNKHTTPSessionManager::networkStatusWithBlock([&](int) { second = true; });
  std::thread([&] {
    monitor->setStatus(platform::NetworkReachabilityStatus::ReachableViaWiFi);
    monitor->setStatus(platform::NetworkReachabilityStatus::NotReachable);
  }).join();
  loop.drain();
  EXPECT_EQ(first, (std::vector<int>{3, 1}));
  EXPECT_FALSE(second);
  EXPECT_FALSE(offMain);
  EXPECT_FALSE(VNKHTTPSessionManager::isNetwork());
  monitor->setStatus(platform::NetworkReachabilityStatus::ReachableViaWWAN);
  EXPECT_TRUE(VNKHTTPSessionManager::isNetwork());
}

TEST_F(VNKHTTPSessionManagerTest, TheGetWrapperAsksForTheApiAddressWithItsVersionField) {
  json parameters = {{"a", "1"}};
  VNKHTTPSessionManager::GETWithParameters(parameters, nullptr, nullptr);
  EXPECT_EQ(parameters["h5_ios_version"], "1.7");
  json cachedParameters = {{"b", "2"}};
  VNKHTTPSessionManager::POSTWithHeaderURL("ac=version", cachedParameters, nullptr, nullptr, nullptr);
  const auto requests = transport->requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].url, std::string(kTestHost) + "?a=1&h5_ios_version=1.7");
  EXPECT_EQ(requests[1].url, std::string(kTestHost) + "?ac=version");
  EXPECT_EQ(requests[1].httpBody, "b=2");
  VNKHTTPSessionManager::cancelAllRequest();
  EXPECT_EQ(transport->pendingCount(), 0u);
}

TEST_F(VNKHTTPSessionManagerTest, TheLogLineJoinsPairsAndEscapesThem) {
  const json parameters = {{"a", "x y"}, {"b", "中"}};
  EXPECT_EQ(VNKHTTPSessionManager::sendURLLogWithRequestType(0, parameters, "ignored"),
            std::string(kTestHost) + "?a=x%20y&b=%E4%B8%AD");
  EXPECT_EQ(VNKHTTPSessionManager::sendURLLogWithRequestType(1, parameters, "ignored"),
            "a=x%20y&b=%E4%B8%AD");
  EXPECT_EQ(VNKHTTPSessionManager::sendURLLogWithRequestType(1, json::object(), ""), "");
  EXPECT_EQ(VNKHTTPSessionManager::sendURLLogWithRequestType(0, json::object(), ""), kTestHost);
  EXPECT_EQ(VNKHTTPSessionManager::sendURLLogWithRequestType(2, parameters, ""), "");
}
