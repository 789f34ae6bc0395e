/*
 * Drives a WebView through the headless backend without a network: a scripted transport supplies
 * the replies, and an event loop on a virtual clock runs the main queue when a test asks for it. A
 * test loads a request, drains the loop so that the delegate decides and the request reaches the
 * transport, gives a reply, and drains again to let the result come out. The delegate, the
 * progress list and the transport belong to the fixture and are shared by the views of a test, so
 * what they record adds up across views. Main-frame loads need these drains, while sub-frame
 * navigations and script messages take effect within the call.
 */
#include <gtest/gtest.h>

#include "platform/foundation/EventLoop.h"
#include "platform/net/ScriptedURLTransport.h"
#include "platform/net/URLErrors.h"
#include "platform/web/HeadlessWebBackend.h"
#include "platform/web/RequestHelpers.h"
#include "platform/web/WebError.h"
#include "platform/web/WebView.h"

using namespace platform::web;
using platform::Error;
using platform::EventLoop;
using platform::ScriptedReply;
using platform::ScriptedURLTransport;
using platform::URLRequest;
namespace url_error = platform::url_error;

namespace {

// A delegate that answers from a rule (allow by default) or keeps the handler for the test to answer.
class RecordingDelegate : public NavigationDelegate {
 public:
  void decidePolicyForNavigationAction(WebView& webView, const NavigationAction& action,
                                       DecisionHandler decisionHandler) override {
    actions.push_back(action);
    // The action is recorded first and the hook runs before the decision is given, so a test can
    // let the view go while its navigation is still undecided.
    if (onDecide) onDecide(webView, action);
    if (keepHandlers) {
      // Storing the handler leaves the navigation open until the test calls the stored copy.
      // Clearing the list without a call destroys the handler unanswered, which the engine
      // notices.
      kept.push_back(decisionHandler);
    } else if (!dropHandlers) {
      decisionHandler(rule ? rule(action) : NavigationActionPolicy::Allow);
    }
  }
  void didFailProvisionalNavigation(WebView&, const Error& error) override { failures.push_back(error); }

  std::function<NavigationActionPolicy(const NavigationAction&)> rule;
  std::function<void(WebView&, const NavigationAction&)> onDecide;
  bool keepHandlers = false;
  bool dropHandlers = false;
  std::vector<NavigationAction> actions;
  std::vector<DecisionHandler> kept;
  std::vector<Error> failures;
};

class HeadlessWebEngineTest : public ::testing::Test {
 protected:
  // WebView::make takes no backend argument, so the backend has to be installed before a test
  // makes its first view. The loop is installed ahead of it.
  void SetUp() override {
    loop.install();
    backend.install();
  }

  std::shared_ptr<WebView> makeWebView(WebViewConfiguration configuration = {}) {
    auto view = WebView::make(platform::ui::Rect(0, 20, 375, 583), std::move(configuration));
    view->setNavigationDelegate(delegate);
    // The observer holds a pointer to the fixture. That holds because the views are locals of a
    // test body and are gone before the fixture is destroyed. Each view made here appends to the
    // same list.
    view->addEstimatedProgressObserver([this](double p) { progress.push_back(p); });
    return view;
  }
  // Gives the engine of the view made last, so a test with two views has to fetch the first one's
  // engine before making the second or go through backend.engines(). It gives null once that view
  // has gone.
  std::shared_ptr<HeadlessWebEngine> engine() { return backend.lastEngine(); }
  // Lets the decisions waiting on the main queue be given, answers the oldest request and runs what its
  // answer queued on the main queue.
  void answer(ScriptedReply reply) {
    // A load is only queued by loadRequest, so without this drain no request would be waiting and
    // respond would return false. A failing ASSERT here leaves the helper, not the calling test.
    loop.drain();
    ASSERT_TRUE(transport->respond(std::move(reply)));
    loop.drain();
  }
  // With a responder: runs the main queue until the page has settled.
  void settle() {
    // The engine is looked up on each check, so the view has to stay alive while this runs. The
    // drain afterwards delivers what was still queued when loading ended.
    ASSERT_TRUE(loop.runUntil([&] { return !engine()->isLoading(); }));
    loop.drain();
  }

  EventLoop loop{EventLoop::Clock::Virtual};
  std::shared_ptr<ScriptedURLTransport> transport = std::make_shared<ScriptedURLTransport>();
  // Members are built in the order of declaration, so the transport has to stand above the backend
  // that is built from it. The loop, declared first, is also destroyed last.
  HeadlessWebBackend backend{transport};
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  std::vector<double> progress;
};

// The location goes into the header as given, so tests can pass a relative path, an address
// without a scheme or a scheme the engine cannot fetch.
ScriptedReply redirectTo(std::string location) {
  ScriptedReply reply = ScriptedReply::body("", 302);
  reply.headers = {{"Location", std::move(location)}};
  return reply;
}

}  // namespace

TEST_F(HeadlessWebEngineTest, LoadSendsTheRequestHeadersAndReportsProgressOnTheMainQueue) {
  auto view = makeWebView();
  auto request = requestWithURL("http://portal.example/");
  request.setValueForHTTPHeaderField("Cookie", "a=1;b=2;");
  view->loadRequest(request);
  loop.drain();

  ASSERT_EQ(delegate->actions.size(), 1u);
  EXPECT_TRUE(delegate->actions[0].targetFrame.isMainFrame);
  // The header was set as "Cookie" and is looked up as "cookie": header names compare without
  // regard to case.
  EXPECT_EQ(valueForHTTPHeaderField(delegate->actions[0].request, "cookie"), "a=1;b=2;");
  // 0.1 marks the start of the load, once the delegate has allowed it and before any reply has
  // come. The reply then adds 1.0.
  EXPECT_EQ(progress, std::vector<double>{0.1});
  ASSERT_EQ(transport->requests().size(), 1u);
  EXPECT_EQ(valueForHTTPHeaderField(transport->requests()[0], "Cookie"), "a=1;b=2;");
  answer(ScriptedReply::body("<p>home</p>"));
  EXPECT_EQ(progress, (std::vector<double>{0.1, 1.0}));
  EXPECT_EQ(view->estimatedProgress(), 1.0);
  EXPECT_EQ(view->url(), "http://portal.example/");
  EXPECT_EQ(engine()->documentBody(), "<p>home</p>");
  EXPECT_TRUE(delegate->failures.empty());
}

TEST_F(HeadlessWebEngineTest, ProvisionalFailuresCarryTheirCodeAndStillFinishTheProgress) {
  struct Case {
    const char* address;
    // Empty for an address that fails before anything is sent. Otherwise it is the error the
    // transport gives back, which has to reach the delegate unchanged.
    std::optional<int> transportError;
    int code;
  };
  const Case cases[] = {
      {"http://portal.example/", url_error::kNotConnectedToInternet, url_error::kNotConnectedToInternet},
      {"http://portal.example/t", url_error::kTimedOut, url_error::kTimedOut},
      {"weixin://wap/pay?x=1", std::nullopt, url_error::kUnsupportedURL},
      {"http://a b/", std::nullopt, url_error::kBadURL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // A new delegate for each case keeps the failure count at one. The transport is kept, so its
    // requests are counted as the difference from the number sent before the case.
    delegate = std::make_shared<RecordingDelegate>();
    const size_t sent = transport->requests().size();
    auto view = makeWebView();
    view->loadRequest(requestWithURL(c.address));
    // answer() demands a waiting request, so it is called just for the cases that send one. The
    // other two fail while the loop drains on the next line.
    if (c.transportError) answer(ScriptedReply::failure(*c.transportError));
    loop.drain();
    ASSERT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(delegate->failures[0].code, c.code);
    EXPECT_EQ(transport->requests().size() - sent, c.transportError ? 1u : 0u);
    if (c.transportError) {
      EXPECT_EQ(view->estimatedProgress(), 1.0);
    }
    // A provisional failure commits nothing, so a view that has loaded no page before still has no
    // address.
    EXPECT_FALSE(view->url());
  }
}

TEST_F(HeadlessWebEngineTest, ACancelledNavigationFetchesNothing) {
  delegate->rule = [](const NavigationAction&) { return NavigationActionPolicy::Cancel; };
  auto view = makeWebView();
  view->loadRequest(requestWithURL("http://portal.example/"));
  loop.drain();
  EXPECT_TRUE(transport->requests().empty());
  // Cancelling the first request of a load is silent: neither the 0.1 of a started load nor a
  // failure is reported. Cancelling at a later redirect is different, because the load has begun
  // by then.
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(delegate->failures.empty());
}

TEST_F(HeadlessWebEngineTest, ADecisionMayComeLaterAndAMissingOneIsRecorded) {
  delegate->keepHandlers = true;
  auto view = makeWebView();
  view->loadRequest(requestWithURL("http://portal.example/a"));
  view->loadRequest(requestWithURL("http://portal.example/b"));
  loop.drain();
  EXPECT_TRUE(transport->requests().empty());
  ASSERT_EQ(delegate->kept.size(), 2u);
  // The handlers may be answered in another order than they were asked. Only /b is allowed, so it
  // is the one request that answer() finds at the transport.
  delegate->kept[1](NavigationActionPolicy::Allow);
  answer(ScriptedReply::body("b"));
  EXPECT_EQ(view->url(), "http://portal.example/b");
  // Both handlers are destroyed here. The one for /b was called, so only /a is listed as
  // undecided.
  delegate->kept.clear();
  EXPECT_EQ(engine()->undecidedNavigations(), std::vector<std::string>{"http://portal.example/a"});
}

TEST_F(HeadlessWebEngineTest, WithoutADelegateEveryNavigationIsAllowed) {
  auto view = makeWebView();
  // The pointer is let go before the load, and the decision is taken later, in the first drain of
  // answer().
  delegate.reset();
  view->loadRequest(requestWithURL("http://portal.example/"));
  answer(ScriptedReply::body(""));
  EXPECT_EQ(view->url(), "http://portal.example/");
}

TEST_F(HeadlessWebEngineTest, LinksBuildTheBackListAndGoBackReturns) {
  transport->setResponder([](const URLRequest&) { return ScriptedReply::body("page"); });
  auto view = makeWebView();
  view->loadRequest(requestWithURL("http://portal.example/"));
  settle();
  EXPECT_FALSE(view->canGoBack());
  // Following a link puts the page being left on the back list. The first load left no page
  // behind, so the list was empty until now.
  engine()->clickLink("http://portal.example/games/");
  settle();
  EXPECT_EQ(delegate->actions.back().navigationType, NavigationType::LinkActivated);
  EXPECT_TRUE(view->canGoBack());
  EXPECT_EQ(engine()->backList(), std::vector<std::string>{"http://portal.example/"});
  // Going back takes the entry off the back list again, which is why canGoBack is false once the
  // page has settled.
  view->goBack();
  settle();
  EXPECT_EQ(delegate->actions.back().navigationType, NavigationType::BackForward);
  EXPECT_EQ(view->url(), "http://portal.example/");
  EXPECT_FALSE(view->canGoBack());
}

TEST_F(HeadlessWebEngineTest, ReloadSendsTheFirstRequestAgain) {
  transport->setResponder([](const URLRequest&) { return ScriptedReply::body("page"); });
  auto view = makeWebView();
  auto request = requestWithURL("http://portal.example/my/");
  request.setValueForHTTPHeaderField("Cookie", "k=v;");
  view->loadRequest(request);
  settle();
  view->reload();
  settle();
  EXPECT_EQ(delegate->actions.back().navigationType, NavigationType::Reload);
  ASSERT_EQ(transport->requests().size(), 2u);
  // Reload repeats the request as it was given, headers included. A request rebuilt from the
  // view's address alone would have lost the cookie.
  EXPECT_EQ(valueForHTTPHeaderField(transport->requests()[1], "Cookie"), "k=v;");
  EXPECT_FALSE(view->canGoBack());
}

TEST_F(HeadlessWebEngineTest, RedirectsHandedBackByTheTransportArePutToTheDelegate) {
  auto view = makeWebView();
  view->loadRequest(requestWithURL("http://portal.example/pay"));
  answer(redirectTo("/paid?x=1"));
  ASSERT_EQ(delegate->actions.size(), 2u);
  EXPECT_EQ(delegate->actions[1].request.url, "http://portal.example/paid?x=1");
  answer(ScriptedReply::body("paid"));
  EXPECT_EQ(view->url(), "http://portal.example/paid?x=1");

  // The rule is read at each decision, so it applies from the next load on. It allows /jump itself
  // and cancels the hop to weixin:.
  delegate->rule = [](const NavigationAction& a) {
    return a.request.url.starts_with("weixin:") ? NavigationActionPolicy::Cancel
                                                : NavigationActionPolicy::Allow;
  };
  view->loadRequest(requestWithURL("http://portal.example/jump"));
  answer(redirectTo("weixin://wap/pay?p=1"));
  EXPECT_EQ(delegate->actions.back().request.url, "weixin://wap/pay?p=1");
  ASSERT_EQ(delegate->failures.size(), 1u);
  // The delegate is asked before the scheme is judged, so the failure is the policy one and not
  // kUnsupportedURL. The load had already started, so progress still runs to 1.0, while the
  // address stays that of the last committed page.
  EXPECT_EQ(delegate->failures[0].code, web_error::kFrameLoadInterruptedByPolicyChange);
  EXPECT_EQ(view->estimatedProgress(), 1.0);
  EXPECT_EQ(view->url(), "http://portal.example/paid?x=1");
}

TEST_F(HeadlessWebEngineTest, TheEngineFollowsEachRedirectAndSendsTheCookieOnlyToTheFirstHost) {
  auto view = makeWebView();
  auto request = requestWithURL("http://portal.example/pay");
  request.setValueForHTTPHeaderField("Cookie", "qv_uid=7;");
  request.setValueForHTTPHeaderField("Accept-Language", "zh");
  view->loadRequest(request);
  answer(redirectTo("http://pay.example/cashier"));
  answer(redirectTo("http://PORTAL.example/paid"));
  // Without a scheme of its own, this location takes http from the hop before it. Its host merely
  // begins with the first host's name, so it tells a whole-host comparison from a prefix match.
  answer(redirectTo("//portal.example.evil/next"));
  answer(ScriptedReply::body("done"));
  EXPECT_EQ(view->url(), "http://portal.example.evil/next");
  const auto sent = transport->requests();
  ASSERT_EQ(sent.size(), 4u);
  // One entry per request: portal.example gets the cookie, pay.example does not, PORTAL.example
  // gets it again because hosts compare without regard to case, and portal.example.evil does not.
  // Accept-Language goes to all four.
  const std::optional<std::string> expected[] = {"qv_uid=7;", std::nullopt, "qv_uid=7;", std::nullopt};
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(sent[i].url);
    // The transport must hand each redirect back. If it followed them itself, the engine could
    // neither ask the delegate about a hop nor drop the cookie for another host.
    EXPECT_FALSE(sent[i].followsRedirects);
    EXPECT_EQ(valueForHTTPHeaderField(sent[i], "Cookie"), expected[i]);
    EXPECT_EQ(valueForHTTPHeaderField(sent[i], "Accept-Language"), "zh");
  }
  // Every hop was put to the delegate as a main-frame navigation of its own.
  ASSERT_EQ(delegate->actions.size(), 4u);
  EXPECT_EQ(delegate->actions[1].request.url, "http://pay.example/cashier");
  // The cookie is already gone from the request the delegate sees, not just from the one that is
  // sent.
  EXPECT_FALSE(valueForHTTPHeaderField(delegate->actions[1].request, "Cookie"));
  EXPECT_TRUE(delegate->actions[3].targetFrame.isMainFrame);
}

TEST_F(HeadlessWebEngineTest, AViewsFirstNavigationWaitsForTheDelegateSetAfterTheLoad) {
  auto view = WebView::make(platform::ui::Rect(0, 20, 375, 583), WebViewConfiguration{});
  view->loadRequest(requestWithURL("http://portal.example/games/play/star/"));
  delegate->rule = [](const NavigationAction&) { return NavigationActionPolicy::Cancel; };
  view->setNavigationDelegate(delegate);
  // loadRequest leaves the decision to the main queue, so a delegate set later in the same turn is
  // still asked about the first navigation.
  EXPECT_TRUE(delegate->actions.empty());
  loop.drain();
  ASSERT_EQ(delegate->actions.size(), 1u);
  EXPECT_EQ(delegate->actions[0].request.url, "http://portal.example/games/play/star/");
  EXPECT_TRUE(transport->requests().empty());
}

TEST_F(HeadlessWebEngineTest, ARedirectLoopEnds) {
  transport->setResponder([](const URLRequest&) { return redirectTo("http://portal.example/loop"); });
  auto view = makeWebView();
  view->loadRequest(requestWithURL("http://portal.example/loop"));
  settle();
  ASSERT_EQ(delegate->failures.size(), 1u);
  EXPECT_EQ(delegate->failures[0].code, platform::url_error::kHTTPTooManyRedirects);
  // The first request is not a redirect, hence the extra one: a limit of 2 would give 3 requests,
  // and the redirect answering the third would end the load with the failure.
  EXPECT_EQ(transport->requests().size(), HeadlessWebEngine::kMaximumRedirects + 1u);
}

TEST_F(HeadlessWebEngineTest, ANewNavigationCancelsTheLoadInFlight) {
  auto view = makeWebView();
  view->loadRequest(requestWithURL("http://portal.example/slow"));
  // Puts the first request on its way, so that the next navigation has a load to cancel.
  loop.drain();
  engine()->redirect("http://portal.example/next");
  // The cancellation is reported within the call to redirect, before the loop runs again. The
  // cancelled request no longer waits at the transport, so the next reply goes to /next.
  ASSERT_EQ(delegate->failures.size(), 1u);
  EXPECT_EQ(delegate->failures[0].code, url_error::kCancelled);
  answer(ScriptedReply::body("next"));
  EXPECT_EQ(view->url(), "http://portal.example/next");
  EXPECT_EQ(engine()->documentBody(), "next");
  // /slow never committed, so there is no page to go back to.
  EXPECT_FALSE(view->canGoBack());
}

TEST_F(HeadlessWebEngineTest, DocumentStartScriptsGoOnlyToTheFramesTheyApplyTo) {
  WebViewConfiguration configuration;
  // This script is bound to one host and runs in sub-frames too. The next one has no host list but
  // is for the main frame only, and the third runs at the end of the document in every frame.
  configuration.userContentController->addUserScript(UserScript(
      "document.cookie='a=1';", UserScriptInjectionTime::AtDocumentStart, false, {"portal.example"}));
  configuration.userContentController->addUserScript(
      UserScript("main();", UserScriptInjectionTime::AtDocumentStart, true));
  configuration.userContentController->addUserScript(
      UserScript("end();", UserScriptInjectionTime::AtDocumentEnd, false));
  auto view = makeWebView(configuration);
  view->loadRequest(requestWithURL("http://portal.example/play/1"));
  answer(ScriptedReply::body("game"));
  engine()->navigateSubFrame("http://ads.example/frame");
  engine()->navigateSubFrame("http://portal.example/inner");
  // The sub-frame navigations are put to the delegate within the call, so no drain is needed
  // before this check.
  ASSERT_EQ(delegate->actions.size(), 3u);
  EXPECT_FALSE(delegate->actions[1].targetFrame.isMainFrame);
  EXPECT_EQ(delegate->actions[1].targetFrame.host, "ads.example");
  EXPECT_EQ(engine()->documentStartScriptsForHost("portal.example"),
            (std::vector<std::string>{"document.cookie='a=1';", "main();", "document.cookie='a=1';"}));
  EXPECT_TRUE(engine()->documentStartScriptsForHost("ads.example").empty());
  // The main frame gets three scripts, the ads.example frame only end(), and the inner
  // portal.example frame the cookie script and end(): 3 + 1 + 2 = 6.
  EXPECT_EQ(engine()->injectedScripts().size(), 6u);
  // Only the main document was fetched; navigating a sub-frame asks the delegate and injects
  // scripts but sends nothing.
  EXPECT_EQ(transport->requests().size(), 1u);
}

TEST_F(HeadlessWebEngineTest, ScriptMessagesReachTheirHandlersWithTheFrame) {
  struct Handler : ScriptMessageHandler {
    void didReceiveScriptMessage(UserContentController&, const ScriptMessage& m) override {
      messages.push_back(m);
    }
    std::vector<ScriptMessage> messages;
  };
  auto handler = std::make_shared<Handler>();
  WebViewConfiguration configuration;
  configuration.userContentController->addScriptMessageHandler(handler, "iosGameShareAction");
  auto view = makeWebView(configuration);
  view->loadRequest(requestWithURL("http://portal.example/"));
  answer(ScriptedReply::body(""));
  // With no frame given, the message comes from the main frame and carries the host of the loaded
  // page, so a page has to be loaded first. The result says whether a handler is registered under
  // the name.
  EXPECT_TRUE(engine()->postScriptMessage("iosGameShareAction", {{"title", "t"}}));
  EXPECT_TRUE(engine()->postScriptMessage("iosGameShareAction", "x",
                                          FrameInfo{false, "http://a.example/", "a.example"}));
  EXPECT_FALSE(engine()->postScriptMessage("iosGameLoginAction", nullptr));
  ASSERT_EQ(handler->messages.size(), 2u);
  EXPECT_EQ(handler->messages[0].body["title"], "t");
  EXPECT_TRUE(handler->messages[0].frameInfo.isMainFrame);
  EXPECT_EQ(handler->messages[0].frameInfo.host, "portal.example");
  EXPECT_FALSE(handler->messages[1].frameInfo.isMainFrame);
}

// The owner of a web view may let it go from inside the view's own callbacks; everything on the stack stays
// valid until the callback has returned, and the decision is still given once.
TEST_F(HeadlessWebEngineTest, TheOwnerMayDropTheViewInsideItsCallbacks) {
  auto view = makeWebView();
  std::weak_ptr<WebView> weakView = view;
  // Lets go of the test's own reference while the engine is still inside the delegate call. The
  // handler is then called with Cancel after the view's owner has dropped it.
  delegate->onDecide = [&](WebView&, const NavigationAction&) { view.reset(); };
  delegate->rule = [](const NavigationAction&) { return NavigationActionPolicy::Cancel; };
  view->loadRequest(requestWithURL("http://portal.example/?ac=login"));
  loop.drain();
  EXPECT_TRUE(weakView.expired());
  EXPECT_EQ(delegate->actions.size(), 1u);
  loop.drain();

  struct Dropper : ScriptMessageHandler {
    std::function<void()> drop;
    void didReceiveScriptMessage(UserContentController& c, const ScriptMessage&) override {
      // The handler takes away its own registration and then drops the view, so for the rest of
      // this call it lives only by what the caller holds.
      c.removeScriptMessageHandlerForName("iosGameBackAction");
      drop();
    }
  };
  auto dropper = std::make_shared<Dropper>();
  WebViewConfiguration configuration;
  configuration.userContentController->addScriptMessageHandler(dropper, "iosGameBackAction");
  auto second = makeWebView(configuration);
  dropper->drop = [&] { second.reset(); };
  // engine() gives null once the view has gone, so the test keeps its own reference to have an
  // engine to post the message on.
  auto secondEngine = engine();
  std::weak_ptr<Dropper> weakDropper = dropper;
  // From here the registration is what keeps the handler alive. Its expiry after the message shows
  // that nothing holds it once the call has returned.
  dropper.reset();
  EXPECT_TRUE(secondEngine->postScriptMessage("iosGameBackAction", nullptr));
  EXPECT_TRUE(weakDropper.expired());
  EXPECT_FALSE(second);
}

TEST_F(HeadlessWebEngineTest, AnAnswerForAViewThatWentAwayIsDropped) {
  auto view = makeWebView();
  view->loadRequest(requestWithURL("http://portal.example/"));
  loop.drain();
  view.reset();
  EXPECT_FALSE(engine());
  // Dropping the view withdrew its request, so the transport has nothing to answer. respond is
  // called directly because answer() would fail the test on this result.
  EXPECT_FALSE(transport->respond(ScriptedReply::body("late")));
  loop.drain();
  EXPECT_EQ(progress, std::vector<double>{0.1});
}

TEST_F(HeadlessWebEngineTest, ScriptResultsAndErrorsArriveOnTheMainQueue) {
  auto view = makeWebView();
  std::vector<std::string> heard;
  auto record = [&](platform::Result<nlohmann::json> r) {
    heard.push_back(r.ok() ? r.value().dump() : "error " + std::to_string(r.error().code));
  };
  view->evaluateJavaScript("shareSuccess('qq')", record);
  view->evaluateJavaScript("share.success('qq')", record);
  EXPECT_EQ(engine()->pendingScriptCount(), 2u);
  // Each call answers the script that has waited longest: the null goes to the first and the error
  // to the second. The callbacks only run once the loop is drained.
  engine()->finishScript(nlohmann::json(nullptr));
  engine()->finishScript(Error::make(web_error::kDomain, web_error::kJavaScriptExceptionOccurred, "boom"));
  EXPECT_TRUE(heard.empty());
  loop.drain();
  EXPECT_EQ(heard, (std::vector<std::string>{"null", "error 4"}));
  EXPECT_EQ(engine()->evaluatedScripts(),
            (std::vector<std::string>{"shareSuccess('qq')", "share.success('qq')"}));

  engine()->setScriptResponder(
      [](const std::string&) { return platform::Result<nlohmann::json>(nlohmann::json(1)); });
  view->evaluateJavaScript("1", record);
  // A script may be run without a callback. Its result goes nowhere, so the last entry heard is
  // still that of the script before it.
  view->evaluateJavaScript("never answered", nullptr);
  loop.drain();
  EXPECT_EQ(heard.back(), "1");
}

TEST_F(HeadlessWebEngineTest, ScriptsStillWaitingHearThatTheViewWentAway) {
  auto view = makeWebView();
  std::optional<int> code;
  view->evaluateJavaScript("x", [&](platform::Result<nlohmann::json> r) { code = r.error().code; });
  view.reset();
  loop.drain();
  // An empty optional never equals a number, so this also fails if the callback was not called at
  // all.
  EXPECT_EQ(code, web_error::kWebViewInvalidated);
}

TEST_F(HeadlessWebEngineTest, EachViewGetsItsOwnEngineOnThePoolItWasGiven) {
  WebViewConfiguration a;
  a.processPool = std::make_shared<ProcessPool>();
  WebViewConfiguration b;
  b.processPool = std::make_shared<ProcessPool>();
  auto first = makeWebView(a);
  auto second = makeWebView(b);
  const auto engines = backend.engines();
  ASSERT_EQ(engines.size(), 2u);
  EXPECT_NE(engines[0]->configuration().processPool, engines[1]->configuration().processPool);
  // The view and its engine hold the very pool object that was passed in; the comparison is
  // between pointers, not contents.
  EXPECT_EQ(engines[0]->configuration().processPool, first->configuration().processPool);
  EXPECT_EQ(first->frame().size.height, 583);
}

TEST_F(HeadlessWebEngineTest, TheScrollViewFillsTheWebView) {
  auto view = makeWebView();
  EXPECT_EQ(view->className(), "WebView");
  ASSERT_EQ(view->subviews().size(), 1u);
  EXPECT_EQ(view->subviews()[0], view->scrollView());
  EXPECT_EQ(view->scrollView()->frame().size.height, 583);
  view->setFrame(platform::ui::Rect(0, 0, 375, 812));
  // Carries out the layout now, so that the scroll view has taken the new height of 812 before it
  // is read.
  view->layoutIfNeeded();
  EXPECT_EQ(view->scrollView()->frame().size.height, 812);
}

TEST_F(HeadlessWebEngineTest, AnObserverRemovedDuringANotificationHearsNoMore) {
  auto view = makeWebView();
  WebView::ObserverId second = 0;
  int secondHeard = 0;
  // The second observer's id is known only after the next statement, so it is captured by
  // reference. At 0.1 this observer removes the second before its turn comes; at 1.0 it removes an
  // id that is already gone, which has to do no harm.
  view->addEstimatedProgressObserver([&](double) { view->removeEstimatedProgressObserver(second); });
  second = view->addEstimatedProgressObserver([&](double) { ++secondHeard; });
  view->loadRequest(requestWithURL("http://portal.example/"));
  answer(ScriptedReply::body(""));
  EXPECT_EQ(secondHeard, 0);
  EXPECT_EQ(progress, (std::vector<double>{0.1, 1.0}));
}

TEST_F(HeadlessWebEngineTest, AboutBlankCommitsWithoutAFetchAndACancelledFrameGetsNoScripts) {
  WebViewConfiguration configuration;
  configuration.userContentController->addUserScript(
      UserScript("document.cookie='a=1';", UserScriptInjectionTime::AtDocumentStart, false));
  auto view = makeWebView(configuration);
  view->loadRequest(requestWithURL("about:blank"));
  loop.drain();
  EXPECT_EQ(view->url(), "about:blank");
  EXPECT_EQ(progress, (std::vector<double>{0.1, 1.0}));
  // about:blank goes through the decision, the progress and the scripts like any page, but leaves
  // the transport alone.
  EXPECT_TRUE(transport->requests().empty());
  ASSERT_EQ(engine()->injectedScripts().size(), 1u);
  EXPECT_EQ(engine()->injectedScripts()[0].frame.host, "");

  delegate->rule = [](const NavigationAction&) { return NavigationActionPolicy::Cancel; };
  engine()->navigateSubFrame("http://portal.example/inner");
  // The count is still the one from the main frame: a frame whose navigation is cancelled gets no
  // document to run scripts in.
  EXPECT_EQ(engine()->injectedScripts().size(), 1u);
}
