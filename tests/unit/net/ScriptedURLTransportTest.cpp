#include "platform/net/ScriptedURLTransport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "platform/net/HTTPRequestManager.h"
#include "platform/net/URLErrors.h"

namespace fs = std::filesystem;
using platform::Error;
using platform::HTTPRequestManager;
using platform::HTTPURLResponse;
using platform::ScriptedReply;
using platform::ScriptedURLTransport;
using platform::URLRequest;

namespace {

struct Outcome {
  int calls = 0;
  bool onCallbackThread = false;
  std::string data;
  std::optional<HTTPURLResponse> response;
  std::optional<Error> error;
};

URLRequest requestFor(std::string url) {
  URLRequest request;
  request.url = std::move(url);
  return request;
}

}  // namespace

TEST(ScriptedURLTransportTest, AnswersOnItsCallbackThreadOnceAndRecordsRequests) {
  ScriptedURLTransport transport;
  Outcome outcome;
  URLRequest request;
  request.url = "http://h/api.php";
  auto task = transport.dataTaskWithRequest(request, [&](std::string data, auto response, auto error) {
    ++outcome.calls;
    outcome.onCallbackThread = transport.isCallbackThread();
    outcome.data = data;
    outcome.response = response;
    outcome.error = error;
  });
  EXPECT_EQ(transport.pendingCount(), 0u);
  task->resume();
  task->resume();
  ASSERT_EQ(transport.requests().size(), 1u);
  EXPECT_TRUE(transport.respond(ScriptedReply::body("{}", 500)));
  EXPECT_FALSE(transport.respond(ScriptedReply::body("again")));
  task->cancel();
  transport.setResponder([](const URLRequest&) { return ScriptedReply::body("late"); });
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.onCallbackThread);
  EXPECT_EQ(outcome.data, "{}");
  ASSERT_TRUE(outcome.response);
  EXPECT_EQ(outcome.response->statusCode, 500);
  EXPECT_FALSE(outcome.error);
  EXPECT_EQ(task->state(), platform::URLSessionDataTask::State::Completed);
}

TEST(ScriptedURLTransportTest, ACancelledTaskCompletesWithTheCancelledError) {
  std::atomic<int> calls{0};
  std::atomic<int> code{0};
  {
    ScriptedURLTransport transport;
    auto task = transport.dataTaskWithRequest(requestFor("http://h/"), [&](auto, auto, auto error) {
      ++calls;
      code = error ? error->code : 0;
    });
    task->resume();
    task->cancel();
    task->cancel();
    EXPECT_FALSE(transport.respond(ScriptedReply::body("x")));
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(code, platform::url_error::kCancelled);
}

class HTTPRequestManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(QV_BINARY_DIR) / "test-tmp" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    platform::URLTransport::setShared(transport);
  }
  void TearDown() override {
    platform::URLTransport::setShared(nullptr);
    fs::remove_all(dir);
  }

  fs::path dir;
  std::shared_ptr<ScriptedURLTransport> transport = std::make_shared<ScriptedURLTransport>();
};

TEST_F(HTTPRequestManagerTest, GetPutsParametersIntoTheQueryAndPostIntoAFormBody) {
  HTTPRequestManager plain(nullptr);
  plain.GET("http://h/api.php", {{"h5_ios_version", "1.7"}, {"a", "x y"}}, nullptr, nullptr, nullptr);
  plain.POST("http://h/api.php?ac=login", {{"a", "1"}}, nullptr, nullptr, nullptr);
  auto requests = transport->requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].httpMethod, "GET");
  EXPECT_EQ(requests[0].url, "http://h/api.php?a=x%20y&h5_ios_version=1.7");
  EXPECT_EQ(requests[1].httpMethod, "POST");
  EXPECT_EQ(requests[1].url, "http://h/api.php?ac=login");
  EXPECT_EQ(requests[1].httpBody, "a=1");
}

TEST_F(HTTPRequestManagerTest, AnswersAreReadAsJsonAndBadOnesFail) {
  HTTPRequestManager plain(nullptr);
  struct Case {
    ScriptedReply reply;
    bool succeeds;
    int errorCode;
  };
  const Case cases[] = {
      {ScriptedReply::body(R"({"status":"success"})"), true, 0},
      {ScriptedReply::body("[1,2]"), true, 0},
      {ScriptedReply::body("not json"), false, 3840},
      {ScriptedReply::body(""), false, 3840},
      {ScriptedReply::body(R"({"status":"success"})", 500), false, platform::url_error::kBadServerResponse},
      {ScriptedReply::failure(platform::url_error::kTimedOut), false, platform::url_error::kTimedOut},
  };
  for (const auto& c : cases) {
    int successes = 0, failures = 0, code = 0;
    plain.GET(
        "http://h/", nlohmann::json::object(), nullptr, [&](const nlohmann::json&) { ++successes; },
        [&](const Error& error) {
          ++failures;
          code = error.code;
        });
    ASSERT_TRUE(transport->respond(c.reply));
    EXPECT_EQ(successes, c.succeeds ? 1 : 0) << c.reply.data;
    EXPECT_EQ(failures, c.succeeds ? 0 : 1) << c.reply.data;
    EXPECT_EQ(code, c.errorCode) << c.reply.data;
  }
}

TEST_F(HTTPRequestManagerTest, TheCacheBlockGetsTheStoredAnswerBeforeTheRequestGoesOut) {
  HTTPRequestManager cached(std::make_shared<platform::ResponseCache>(dir / "cache.sqlite"));
  std::vector<std::string> events;
  auto run = [&] {
    cached.POST(
        "http://h/api.php", {{"k", "v"}},
        [&](const nlohmann::json& stored) { events.push_back("cache " + stored.dump()); },
        [&](const nlohmann::json& fresh) { events.push_back("fresh " + fresh.dump()); }, nullptr);
  };
  run();
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(transport->respond(ScriptedReply::body(R"({"n":1})")));
  run();
  EXPECT_EQ(transport->pendingCount(), 1u);
  ASSERT_TRUE(transport->respond(ScriptedReply::body(R"({"n":2})")));
  EXPECT_EQ(events, (std::vector<std::string>{"fresh {\"n\":1}", "cache {\"n\":1}", "fresh {\"n\":2}"}));
}

TEST_F(HTTPRequestManagerTest, CancelAllEndsOnlyItsOwnTasks) {
  HTTPRequestManager plain(nullptr);
  int ownFailures = 0, ownCode = 0, otherCalls = 0;
  plain.GET("http://h/", nlohmann::json::object(), nullptr, nullptr, [&](const Error& error) {
    ++ownFailures;
    ownCode = error.code;
  });
  auto other =
      transport->dataTaskWithRequest(requestFor("http://h/other"), [&](auto, auto, auto) { ++otherCalls; });
  other->resume();
  plain.cancelAllRequests();
  EXPECT_EQ(transport->pendingCount(), 1u);
  ASSERT_TRUE(transport->respond(ScriptedReply::body("{}")));
  EXPECT_EQ(ownFailures, 1);
  EXPECT_EQ(ownCode, platform::url_error::kCancelled);
  EXPECT_EQ(otherCalls, 1);
}
