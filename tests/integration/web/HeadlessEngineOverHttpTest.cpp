/*
 * Loads pages through the headless web engine over HTTP and checks which requests carry the Cookie
 * header set on the first one. A navigation delegate notes the addresses it is asked about and the
 * errors it hears of, while the servers note the cookies they receive. Each test installs its loop
 * and backend before it makes a view, then turns the loop until the load has finished.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/EventLoop.h"
#include "platform/net/URLSession.h"
#include "platform/web/HeadlessWebBackend.h"
#include "platform/web/RequestHelpers.h"
#include "platform/web/WebView.h"
#include "tests/support/RecordingPagesServer.h"

using namespace platform::web;

namespace {

// Allows each navigation and keeps a record: the addresses in the order they were decided, and the
// codes of loads that failed early.
class Failures : public NavigationDelegate {
 public:
  void decidePolicyForNavigationAction(WebView&, const NavigationAction& action,
                                       DecisionHandler decisionHandler) override {
    decided.push_back(action.request.url);
    decisionHandler(NavigationActionPolicy::Allow);
  }
  void didFailProvisionalNavigation(WebView&, const platform::Error& error) override {
    codes.push_back(error.code);
  }
  std::vector<std::string> decided;
  std::vector<int> codes;
};

// A host on one loopback address that sends "/jump" on to `target` and remembers the "Cookie" field of
// every other request.
class RedirectingHost {
 public:
  explicit RedirectingHost(const char* address) : address_(address) {
    // Registered before the catch-all below, because httplib takes the first pattern that matches
    // and ".*" matches "/jump" too.
    server_.Get("/jump", [this](const httplib::Request&, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      response.status = 302;
      response.set_header("Location", target_);
    });
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      // A missing header reads as an empty string, so a request for /landing without a cookie is
      // stored as "/landing " with the space at its end.
      cookies_.push_back(request.path + " " + request.get_header_value("Cookie"));
      response.set_content("<p>landed</p>", "text/html");
    });
    // Bound and listening: connections wait for the thread's first accept.
    port_ = server_.bind_to_any_port(address_);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~RedirectingHost() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://" + address_ + ":" + std::to_string(port_) + path;
  }
  std::vector<std::string> cookies() {
    std::lock_guard lock(mutex_);
    return cookies_;
  }
  // Takes the lock because the server's thread reads the target while it answers "/jump".
  void setTarget(std::string target) {
    std::lock_guard lock(mutex_);
    target_ = std::move(target);
  }

 private:
  std::string address_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> cookies_;
  std::string target_;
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
  // Progress reaches 1.0 when the load is over, so the checks below see its final state.
  ASSERT_TRUE(loop.runUntil([&] { return view->estimatedProgress() >= 1.0; }));

  EXPECT_TRUE(delegate->codes.empty());
  EXPECT_EQ(server.cookiesSeen(), std::vector<std::string>{"qv_apiType=app;"});
  const auto body = backend.lastEngine()->documentBody();
  ASSERT_TRUE(body);
  EXPECT_NE(body->find("<code id=\"header-cookie\">qv_apiType=app;</code>"), std::string::npos);
  EXPECT_EQ(view->url(), server.url("/my/"));
}

TEST(HeadlessEngineOverHttpTest, APageRedirectIsDecidedAndTheCookieStaysWithItsHost) {
  platform::EventLoop loop(platform::EventLoop::Clock::Virtual);
  loop.install();
  RedirectingHost portal("127.0.0.1");
  RedirectingHost other("127.0.0.2");
  HeadlessWebBackend backend(std::make_shared<platform::URLSession>());
  backend.install();
  auto delegate = std::make_shared<Failures>();
  auto view = WebView::make(platform::ui::Rect(0, 20, 375, 583), WebViewConfiguration{});
  view->setNavigationDelegate(delegate);
  const auto load = [&](const std::string& target) {
    portal.setTarget(target);
    auto request = requestWithURL(portal.url("/jump"));
    request.setValueForHTTPHeaderField("Cookie", "qv_uid=7;");
    view->loadRequest(request);
    // The address is compared as well, since the view may still show the progress of 1.0 from the
    // load before.
    ASSERT_TRUE(loop.runUntil([&] { return view->url() == target && view->estimatedProgress() >= 1.0; }));
  };
  // First a redirect that stays on the same host, then one that leaves it.
  load(portal.url("/games/play/star/"));
  load(other.url("/landing"));

  EXPECT_TRUE(delegate->codes.empty());
  // The delegate is asked twice for each load: once for the address requested and once for the
  // redirect's target.
  EXPECT_EQ(delegate->decided, (std::vector<std::string>{portal.url("/jump"), portal.url("/games/play/star/"),
                                                         portal.url("/jump"), other.url("/landing")}));
  // "/jump" is answered by its own handler, which records nothing, so only the landing page
  // appears. The cookie followed the redirect within the host.
  EXPECT_EQ(portal.cookies(), std::vector<std::string>{"/games/play/star/ qv_uid=7;"});
  // The request did arrive at the other host, but with no cookie.
  EXPECT_EQ(other.cookies(), std::vector<std::string>{"/landing "});
}
