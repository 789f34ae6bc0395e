#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/EventLoop.h"
#include "platform/net/URLSession.h"
#include "platform/web/HeadlessWebBackend.h"
#include "platform/web/RequestHelpers.h"
#include "platform/web/WebView.h"
#include "tests/support/RecordingPagesServer.h"

using namespace platform::web;

namespace {

class Failures : public NavigationDelegate {
 public:
  void didFailProvisionalNavigation(WebView&, const platform::Error& error) override {
    codes.push_back(error.code);
  }
  std::vector<int> codes;
};

}  // namespace

TEST(HeadlessEngineOverHttpTest, APortalPageReceivesTheCookieHeaderOfTheFirstRequest) {
  platform::EventLoop loop(platform::EventLoop::Clock::Virtual);
  loop.install();
  RecordingPagesServer server;
  HeadlessWebBackend backend(std::make_shared<platform::URLSession>());
  backend.install();
  auto delegate = std::make_shared<Failures>();

  auto view = WebView::make(platform::ui::Rect(0, 20, 375, 583), WebViewConfiguration{});
  view->setNavigationDelegate(delegate);
  auto request = requestWithURL(server.url("/my/"));
  request.setValueForHTTPHeaderField("Cookie", "qv_apiType=app;");
  view->loadRequest(request);
  ASSERT_TRUE(loop.runUntil([&] { return view->estimatedProgress() >= 1.0; }));

  EXPECT_TRUE(delegate->codes.empty());
  EXPECT_EQ(server.cookiesSeen(), std::vector<std::string>{"qv_apiType=app;"});
  const auto body = backend.lastEngine()->documentBody();
  ASSERT_TRUE(body);
  EXPECT_NE(body->find("<code id=\"header-cookie\">qv_apiType=app;</code>"), std::string::npos);
  EXPECT_EQ(view->url(), server.url("/my/"));
}
