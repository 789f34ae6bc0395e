/*
 * Drives the WebKitGTK backend end to end against an HTTP server in the same process. The fixture
 * installs the dispatch and web backends and makes views that share one navigation delegate and
 * one recorder of script messages. A test starts a load, turns the main queue until a message, a
 * decision or the progress shows that the load got far enough, and then compares what the page,
 * the delegate and the server saw. The server answers on threads of its own, so its records are
 * read under a lock.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/desktop/DesktopWebBackend.h"
#include "platform/desktop/DesktopWebEngine.h"
#include "platform/desktop/GlibDispatchBackend.h"
#include "platform/foundation/Xdg.h"
#include "platform/web/RequestHelpers.h"
#include "platform/web/WebError.h"
#include "platform/web/WebView.h"

using namespace std::chrono_literals;
using namespace platform::web;
using platform::desktop::DesktopWebBackend;
using platform::desktop::DesktopWebsiteDataStore;
using platform::desktop::GlibDispatchBackend;

namespace {

// The message is posted while the body is still being parsed, so it proves that document-start
// scripts had their chance but not that the load has ended. A variable no script set is posted as
// null.
const char* kPage = R"(<!doctype html><html><body>
<a id="next" href="/next">next</a>
<script>
  window.webkit.messageHandlers.probe.postMessage({
    injected: window.qvInjected || null, foreign: window.qvForeign || null, cookie: document.cookie});
</script></body></html>)";

// The raw string needs its own delimiter: the onclick attributes contain a parenthesis followed by
// a quote, which would end a plain raw string. The buttons ask for a window with an address, with
// an address and a name, and with neither. The empty message just tells that the page is there.
const char* kBlankTargets = R"html(<!doctype html><html><body>
<button id="open" onclick="window.open('/next?opened')">open</button>
<button id="named" onclick="window.open('/next?named', 'other')">named</button>
<button id="empty" onclick="window.open()">empty</button>
<script>window.webkit.messageHandlers.probe.postMessage({});</script></body></html>)html";

// Pages on a loopback address (127.0.0.1 unless told), remembering the "Cookie" header of every request by
// path.
class PageServer {
 public:
  // Returns once the server is running, or after 10 s at the latest, so a test can load from it at
  // once.
  explicit PageServer(const char* address = "127.0.0.1") : address(address) {
    // Runs before the routes and notes the request before it is answered, so whatever a page's
    // answer sets off finds the request already recorded. Unhandled passes the request on to its
    // route.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
      std::lock_guard lock(mutex);
      seen.emplace_back(request.path, request.get_header_value("Cookie"));
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get("/page", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(kPage, "text/html");
    });
    server.Get("/dir/page", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(kPage, "text/html");
    });
    server.Get("/blank", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(kBlankTargets, "text/html");
    });
    // A page that holds a frame of `frameAddress` (an address of the test's), and tells when it has loaded.
    server.Get("/framed", [this](const httplib::Request&, httplib::Response& response) {
      // The address goes into the attribute unescaped, which lets a test close the quote and add
      // an attribute: /frame" sandbox=" gives a frame with an empty sandbox attribute. The message
      // waits for the frame's onload, so after loadAndWait the frame is in the page.
      response.set_content("<html><body><iframe src=\"" + frameAddress() +
                               "\" onload=\"window.webkit.messageHandlers.probe.postMessage({})\"></iframe>"
                               "</body></html>",
                           "text/html");
    });
    server.Get("/frame", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html><body>frame</body></html>", "text/html");
    });
    server.Get("/next", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html><body>next</body></html>", "text/html");
    });
    server.Get("/login", [](const httplib::Request&, httplib::Response& response) {
      // Path=/ makes the cookie go to /page and /dir/page as well, not just to the path that set
      // it.
      response.set_header("Set-Cookie", "qv_token=t1; Path=/; Max-Age=3600");
      response.set_content("<html><body>in</body></html>", "text/html");
    });
    // One request a connection, so stopping never waits for an idle connection of WebKit's.
    server.set_keep_alive_max_count(1);
    // Binding happens before the thread starts, so the port that url() puts into addresses is
    // settled by then.
    port = server.bind_to_any_port(address);
    thread = std::thread([this] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  ~PageServer() {
    // The stop must come first: the thread sits in listen_after_bind until the server is stopped,
    // and a join before that would not return.
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const {
    return "http://" + address + ":" + std::to_string(port) + path;
  }
  void setFrameAddress(std::string frame) {
    std::lock_guard lock(mutex);
    frame_ = std::move(frame);
  }
  std::string frameAddress() {
    std::lock_guard lock(mutex);
    return frame_;
  }
  std::vector<std::pair<std::string, std::string>> requests() {
    std::lock_guard lock(mutex);
    return seen;
  }
  // Searches from the newest request back. A request without the header gives "", which is a
  // different answer from the text for a path that was not found.
  std::string cookieOfLast(const std::string& path) {
    std::lock_guard lock(mutex);
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
      if (it->first == path) return it->second;
    }
    return "(never requested)";
  }

  std::string address;
  std::string frame_;
  httplib::Server server;
  int port = 0;
  std::thread thread;
  // Guards seen and frame_, which the server's threads and the test's thread both use.
  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> seen;
};

// A port nothing listens on: bound, read and closed again.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, which asks the kernel to choose a free one; getsockname then tells which it
  // was.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Keeps the messages in the order they came. Tests take the count before a load and wait for it to
// grow, so nothing may be removed in between.
class Recorder : public ScriptMessageHandler {
 public:
  void didReceiveScriptMessage(UserContentController&, const ScriptMessage& message) override {
    messages.push_back(message);
  }
  std::vector<ScriptMessage> messages;
};

// Decides the navigations of the fixture's views and keeps a record of them. An action is stored
// before it is decided, so a test that waits for the list to grow also sees the cancelled and the
// undecided ones.
class Delegate : public NavigationDelegate {
 public:
  void decidePolicyForNavigationAction(WebView&, const NavigationAction& action,
                                       DecisionHandler handler) override {
    actions.push_back(action);
    // The handler is left uncalled here, so the engine gets no answer to its question.
    if (dropDecisions) return;
    // Each string ends with the empty string, so without the second condition a cleared suffix
    // would cancel each navigation instead of none.
    const bool cancel = action.request.url.ends_with(cancelSuffix) && !cancelSuffix.empty();
    handler(cancel ? NavigationActionPolicy::Cancel : NavigationActionPolicy::Allow);
  }
  void didFailProvisionalNavigation(WebView&, const platform::Error& error) override {
    failures.push_back(error);
  }

  std::string cancelSuffix;
  bool dropDecisions = false;
  std::vector<NavigationAction> actions;
  std::vector<platform::Error> failures;
};

class DesktopWebEngineTest : public ::testing::Test {
 protected:
  // gtk_init_check reports a missing display by returning false, where gtk_init would end the
  // whole test program.
  static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display"; }

  DesktopWebEngineTest() {
    dispatch.install();
    backend.install();
    delegate = std::make_shared<Delegate>();
    recorder = std::make_shared<Recorder>();
  }

  // Views made here report to the same delegate and recorder, so in a test with several views the
  // actions, failures and messages of them come mixed in one list.
  std::shared_ptr<WebView> makeView(WebViewConfiguration configuration = {}) {
    configuration.userContentController->addScriptMessageHandler(recorder, "probe");
    auto view = WebView::make(platform::ui::Rect(0, 0, 375, 667), std::move(configuration));
    view->setNavigationDelegate(delegate);
    return view;
  }
  bool runUntil(const std::function<bool()>& done) { return platform::runMainQueueUntil(done, 30s); }
  // Works for pages that post to "probe". /next and /login post nothing, so tests wait for the
  // address and the progress there. The count is taken before the load, which keeps an earlier
  // page's message from ending the wait. The progress may still be below 1.0 on return.
  bool loadAndWait(WebView& view, const platform::URLRequest& request) {
    const auto before = recorder->messages.size();
    view.loadRequest(request);
    return runUntil([&] { return recorder->messages.size() > before; });
  }
  // Turns the callback into a blocking call by running the main queue, for 30 s at most. Without
  // an answer the test is marked failed and the caller gets an error result. Tests also call it
  // with "1" just for the round trip through the page, which gives a wrongly started load time to
  // show.
  platform::Result<nlohmann::json> evaluate(WebView& view, const std::string& source) {
    std::optional<platform::Result<nlohmann::json>> answer;
    view.evaluateJavaScript(source,
                            [&](platform::Result<nlohmann::json> result) { answer = std::move(result); });
    EXPECT_TRUE(runUntil([&] { return answer.has_value(); }));
    return answer ? std::move(*answer) : platform::Result<nlohmann::json>(platform::Error{});
  }

  // Members are destroyed from the last to the first, so the server stops while the backends still
  // exist. The data store is made anew for each test.
  GlibDispatchBackend dispatch;
  DesktopWebBackend backend{std::make_shared<DesktopWebsiteDataStore>()};
  PageServer server;
  std::shared_ptr<Delegate> delegate;
  std::shared_ptr<Recorder> recorder;
};

TEST_F(DesktopWebEngineTest, APageGetsTheCookieHeaderTheAllowedUserScriptAndPostsItsMessage) {
  WebViewConfiguration configuration;
  configuration.userContentController->addUserScript(UserScript(
      "window.qvInjected = 'yes';", UserScriptInjectionTime::AtDocumentStart, false, {"127.0.0.1"}));
  configuration.userContentController->addUserScript(UserScript(
      "window.qvForeign = 'leaked';", UserScriptInjectionTime::AtDocumentStart, false, {"example.com"}));
  auto view = makeView(configuration);
  auto request = requestWithURL(server.url("/page"));
  request.setValueForHTTPHeaderField("Cookie", "qv_apiType=app");
  ASSERT_TRUE(loadAndWait(*view, request));

  EXPECT_EQ(server.cookieOfLast("/page"), "qv_apiType=app");
  const auto& message = recorder->messages.back();
  EXPECT_EQ(message.name, "probe");
  EXPECT_EQ(message.body["injected"], "yes");
  EXPECT_TRUE(message.body["foreign"].is_null());
  EXPECT_TRUE(message.frameInfo.isMainFrame);
  EXPECT_EQ(message.frameInfo.host, "127.0.0.1");
  EXPECT_EQ(view->url(), server.url("/page"));
  // The page's message came during parsing, so the end of the load has to be waited for
  // separately.
  EXPECT_TRUE(runUntil([&] { return view->estimatedProgress() == 1.0; }));
  ASSERT_FALSE(delegate->actions.empty());
  EXPECT_EQ(delegate->actions.front().request.url, server.url("/page"));
  // A load the client starts is no click, no reload and no step in the history, so its type is
  // Other.
  EXPECT_EQ(delegate->actions.front().navigationType, NavigationType::Other);
}

TEST_F(DesktopWebEngineTest, ProgressObserversHearTheLoadUpToItsEnd) {
  auto view = makeView();
  std::vector<double> progress;
  view->addEstimatedProgressObserver([&](double value) { progress.push_back(value); });
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page"))));
  ASSERT_TRUE(runUntil([&] { return !progress.empty() && progress.back() == 1.0; }));
  // At least two values, the first below 1.0: observers hear steps on the way and not just the
  // end.
  EXPECT_GT(progress.size(), 1u);
  EXPECT_LT(progress.front(), 1.0);
}

TEST_F(DesktopWebEngineTest, AClickedLinkIsPutToTheDelegateAndACancelledOneGoesNowhere) {
  auto view = makeView();
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page"))));
  // Matches the link's full address by its end, so the delegate cancels this one target while
  // other pages still load.
  delegate->cancelSuffix = "/next";
  const auto before = delegate->actions.size();
  ASSERT_TRUE(evaluate(*view, "document.getElementById('next').click(); true").ok());
  ASSERT_TRUE(runUntil([&] { return delegate->actions.size() > before; }));
  EXPECT_EQ(delegate->actions.back().request.url, server.url("/next"));
  EXPECT_EQ(delegate->actions.back().navigationType, NavigationType::LinkActivated);
  // A round trip through the page: by now a load of the cancelled link would have begun.
  ASSERT_TRUE(evaluate(*view, "1").ok());
  EXPECT_EQ(server.cookieOfLast("/next"), "(never requested)");
  EXPECT_EQ(view->url(), server.url("/page"));

  delegate->cancelSuffix.clear();
  ASSERT_TRUE(evaluate(*view, "document.getElementById('next').click(); true").ok());
  ASSERT_TRUE(
      runUntil([&] { return view->url() == server.url("/next") && view->estimatedProgress() == 1.0; }));
  EXPECT_TRUE(view->canGoBack());
  // The history is now /page, /next, /page, so one step back leads to /next and a second to the
  // first /page.
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page"))));
  const auto decisions = delegate->actions.size();
  view->goBack();
  ASSERT_TRUE(runUntil([&] { return view->url() == server.url("/next"); }));
  // Going back is put to the delegate once, not once for the request and again for the page.
  ASSERT_EQ(delegate->actions.size(), decisions + 1);
  EXPECT_EQ(delegate->actions.back().navigationType, NavigationType::BackForward);
  EXPECT_EQ(delegate->actions.back().request.url, server.url("/next"));

  // The second step back, to the first /page, is refused. The view must then stay on /next,
  // although the step was taken through the history and not by a link.
  delegate->cancelSuffix = "/page";
  view->goBack();
  ASSERT_TRUE(evaluate(*view, "1").ok());
  EXPECT_EQ(view->url(), server.url("/next"));
}

// WebKitGTK does not name the frame of a page's navigation: the engine reports the main frame only while
// every frame of the page has the main document's origin.
TEST_F(DesktopWebEngineTest, APagesNavigationIsTheMainFramesOnlyWhileNoFrameOfAnotherOriginIsIn) {
  PageServer other("127.0.0.2");
  // The third address closes the src quote to add an empty sandbox attribute. A frame sandboxed
  // like that has an opaque origin, so it does not count as the page's origin although its address
  // does.
  const struct {
    const char* what;
    std::string frame;
    bool mainFrame;
  } cases[] = {
      {"a frame of the same origin", server.url("/frame"), true},
      {"a frame of another host", other.url("/frame"), false},
      {"a sandboxed frame of the same origin", server.url("/frame\" sandbox=\""), false},
  };
  // Cancelled so that the page stays where it is; the case is about the frame reported with the
  // action.
  delegate->cancelSuffix = "weixin://wap/pay";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.setFrameAddress(c.frame);
    auto view = makeView();
    ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/framed"))));
    const auto before = delegate->actions.size();
    ASSERT_TRUE(evaluate(*view, "location.href = 'weixin://wap/pay'; true").ok());
    ASSERT_TRUE(runUntil([&] { return delegate->actions.size() > before; }));
    const auto& frame = delegate->actions.back().targetFrame;
    EXPECT_EQ(delegate->actions.back().request.url, "weixin://wap/pay");
    EXPECT_EQ(frame.isMainFrame, c.mainFrame);
    // When the main frame cannot be told for sure, the host and the address stay empty as well,
    // instead of naming a frame that may be the wrong one.
    EXPECT_EQ(frame.host, c.mainFrame ? "127.0.0.1" : "");
    EXPECT_EQ(frame.url, c.mainFrame ? server.url("/framed") : "");
  }
}

// What the client loads itself goes into the main frame: in a view without a page yet, and from a page that
// holds a frame of another host.
TEST_F(DesktopWebEngineTest, TheClientsOwnLoadIsTheMainFramesWhateverThePageShownHolds) {
  PageServer other("127.0.0.2");
  server.setFrameAddress(other.url("/frame"));
  auto view = makeView();
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/framed"))));
  ASSERT_FALSE(delegate->actions.empty());
  // Copied, because the list grows with the next load and a reference into it could be left
  // dangling.
  const auto first = delegate->actions.front();
  EXPECT_EQ(first.request.url, server.url("/framed"));
  EXPECT_TRUE(first.targetFrame.isMainFrame);
  EXPECT_EQ(first.targetFrame.host, "127.0.0.1");

  const auto before = delegate->actions.size();
  view->loadRequest(requestWithURL(server.url("/next")));
  ASSERT_TRUE(
      runUntil([&] { return view->url() == server.url("/next") && view->estimatedProgress() == 1.0; }));
  ASSERT_GT(delegate->actions.size(), before);
  // The index taken before the load names the first action that followed it, whatever else was
  // added behind. The reference is good here because no further load is started.
  const auto& next = delegate->actions[before];
  EXPECT_EQ(next.request.url, server.url("/next"));
  EXPECT_TRUE(next.targetFrame.isMainFrame);
  EXPECT_EQ(next.targetFrame.host, "127.0.0.1");
}

// A page's request for a new window (WebKitGTK's "create": window.open, a link to a new window) gets no
// window: it is decided like any navigation, and an allowed one opens in the same view.
TEST_F(DesktopWebEngineTest, AWindowOpenIsDecidedAndAnAllowedOneOpensInTheSameView) {
  // Both ask for a new window from a script, so their type is Other although a click set them off.
  const struct {
    const char* script;
    const char* path;
    NavigationType type;
  } cases[] = {
      {"document.getElementById('open').click(); true", "/next?opened", NavigationType::Other},
      {"document.getElementById('named').click(); true", "/next?named", NavigationType::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto view = makeView();
    ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/blank"))));
    delegate->cancelSuffix = c.path;
    auto before = delegate->actions.size();
    ASSERT_TRUE(evaluate(*view, c.script).ok());
    ASSERT_TRUE(runUntil([&] { return delegate->actions.size() > before; }));
    EXPECT_EQ(delegate->actions.back().request.url, server.url(c.path));
    EXPECT_EQ(delegate->actions.back().navigationType, c.type);
    ASSERT_TRUE(evaluate(*view, "1").ok());
    EXPECT_EQ(server.cookieOfLast(c.path), "(never requested)");
    EXPECT_EQ(view->url(), server.url("/blank"));

    delegate->cancelSuffix.clear();
    // Counted anew, as the cancelled attempt above has already added its action.
    before = delegate->actions.size();
    ASSERT_TRUE(evaluate(*view, c.script).ok());
    ASSERT_TRUE(
        runUntil([&] { return view->url() == server.url(c.path) && view->estimatedProgress() == 1.0; }));
    // Decided once: the load in the view is the one allowed.
    EXPECT_EQ(delegate->actions.size(), before + 1);
    // The view of the previous case is gone by now. One engine therefore shows that neither it nor
    // the requested window left another behind.
    EXPECT_EQ(backend.engines().size(), 1u);
  }
  // A window without an address has nothing to show here.
  auto view = makeView();
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/blank"))));
  const auto before = delegate->actions.size();
  ASSERT_TRUE(evaluate(*view, "document.getElementById('empty').click(); true").ok());
  ASSERT_TRUE(evaluate(*view, "1").ok());
  // No decision is asked for at all, which the round trip before this gave time to show.
  EXPECT_EQ(delegate->actions.size(), before);
  EXPECT_EQ(view->url(), server.url("/blank"));
}

TEST_F(DesktopWebEngineTest, ANavigationNobodyDecidesIsNotFollowed) {
  auto view = makeView();
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page"))));
  delegate->dropDecisions = true;
  const auto before = delegate->actions.size();
  view->loadRequest(requestWithURL(server.url("/next")));
  // Waits just for the question to reach the delegate. As no answer follows, the engine itself has
  // to end the navigation.
  ASSERT_TRUE(runUntil([&] { return delegate->actions.size() > before; }));
  ASSERT_TRUE(evaluate(*view, "1").ok());
  EXPECT_EQ(server.cookieOfLast("/next"), "(never requested)");
  EXPECT_EQ(view->url(), server.url("/page"));
  // The undecided navigation was given up, so the view is free for the next one.
  delegate->dropDecisions = false;
  // The query makes this address differ from the one already shown, so the check below can tell
  // the new page from the old.
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page?again"))));
  EXPECT_EQ(view->url(), server.url("/page?again"));
}

TEST_F(DesktopWebEngineTest, ScriptsAnswerWithTheirValueOrTheirError) {
  auto view = makeView();
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page"))));
  auto sum = evaluate(*view, "1 + 2");
  ASSERT_TRUE(sum.ok());
  // The JSON library compares 3 and 3.0 as equal, so this holds whether the number arrives as an
  // integer or a floating-point value.
  EXPECT_EQ(sum.value(), 3);
  // The parentheses make the braces an object literal; at the start of a script they would
  // otherwise open a block.
  auto object = evaluate(*view, "({a: [1, 'x'], b: null})");
  ASSERT_TRUE(object.ok());
  EXPECT_EQ(object.value(), nlohmann::json::parse(R"({"a":[1,"x"],"b":null})"));
  // JSON has no undefined, so it arrives as a successful null and not as an error.
  EXPECT_TRUE(evaluate(*view, "undefined").value().is_null());

  auto thrown = evaluate(*view, "throw new Error('boom')");
  ASSERT_FALSE(thrown.ok());
  EXPECT_EQ(thrown.error().domain, web_error::kDomain);
  EXPECT_EQ(thrown.error().code, web_error::kJavaScriptExceptionOccurred);
  // The text of the thrown error must survive into the description, not just the general code.
  EXPECT_NE(thrown.error().description.find("boom"), std::string::npos);
}

TEST_F(DesktopWebEngineTest, AHandlerAddedAfterTheViewWasMadeHearsTheNextDocument) {
  // Made without makeView, which would have added the handler before the view existed.
  auto view = WebView::make(platform::ui::Rect(0, 0, 375, 667), WebViewConfiguration{});
  view->setNavigationDelegate(delegate);
  // The view's own configuration is changed here, so the existing engine has to learn of the name
  // after it was set up.
  view->configuration().userContentController->addScriptMessageHandler(recorder, "probe");
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page"))));
  view->configuration().userContentController->removeScriptMessageHandlerForName("probe");
  // Removed names are gone from the page at once.
  auto posted = evaluate(*view, "!window.webkit || !window.webkit.messageHandlers.probe");
  ASSERT_TRUE(posted.ok());
  EXPECT_EQ(posted.value(), true);
}

TEST_F(DesktopWebEngineTest, AnUnreachableServerFailsTheProvisionalLoadAndReloadTriesAgain) {
  auto view = makeView();
  const int port = freePort();
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
  // No page answers here and so none posts a message, which is why the test waits for the failure
  // instead of using loadAndWait.
  view->loadRequest(requestWithURL(address));
  ASSERT_TRUE(runUntil([&] { return !delegate->failures.empty(); }));
  EXPECT_EQ(delegate->failures.back().domain, platform::url_error::kDomain);
  EXPECT_EQ(delegate->failures.back().code, platform::url_error::kCannotConnectToHost);
  // A load that fails while provisional was never committed, so a view whose first load fails has
  // no address.
  EXPECT_FALSE(view->url().has_value());

  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page"))));
  const auto pageRequests = server.requests().size();
  view->reload();
  // The address does not change on a reload, so a further request at the server is the sign that
  // it took place.
  ASSERT_TRUE(
      runUntil([&] { return server.requests().size() > pageRequests && !view->engine().url()->empty(); }));
  EXPECT_EQ(delegate->actions.back().navigationType, NavigationType::Reload);
}

// Counts the view's finished loads, failed ones too, as WebKit reports them.
void countFinishedLoads(WebView& view, int* count) {
  // The cast is to a reference, so a view with another kind of engine ends in std::bad_cast and
  // not in a null pointer.
  auto* webView = WEBKIT_WEB_VIEW(dynamic_cast<platform::desktop::DesktopWebEngine&>(view.engine()).widget());
  // The plus sign turns the lambda into a plain function pointer, which is possible because it
  // captures nothing; the counter travels as user data instead. The signal stays connected, so the
  // counter has to outlive the view.
  g_signal_connect(webView, "load-changed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     if (event == WEBKIT_LOAD_FINISHED) ++*static_cast<int*>(data);
                   }),
                   count);
}

TEST_F(DesktopWebEngineTest, TheWatchedNextViewReportsItsFirstGoodLoadOnceAndPassesOverAFailedOne) {
  // Declared before the views, so the counters are destroyed after them.
  int reported = 0;
  int watchedFinishes = 0;
  int otherFinishes = 0;
  // Watches the next engine to be made, so it has to come before the view it is meant for; the
  // second view is then not watched.
  backend.watchNextEngineLoad([&] { ++reported; });
  auto watched = makeView();
  auto other = makeView();
  countFinishedLoads(*watched, &watchedFinishes);
  countFinishedLoads(*other, &otherFinishes);

  watched->loadRequest(requestWithURL("http://127.0.0.1:" + std::to_string(freePort()) + "/"));
  other->loadRequest(requestWithURL(server.url("/page")));
  // WebKit reports a failed load as finished too, so the watched view's count reaches 1 while
  // nothing has been reported. The other view's good load must not be reported either.
  ASSERT_TRUE(runUntil([&] { return watchedFinishes == 1 && otherFinishes == 1; }));
  ASSERT_EQ(delegate->failures.size(), 1u);
  EXPECT_EQ(reported, 0);

  watched->loadRequest(requestWithURL(server.url("/page")));
  ASSERT_TRUE(runUntil([&] { return watchedFinishes == 2; }));
  EXPECT_EQ(reported, 1);
  // A second good load: the finish is counted, but the watch has been used up and stays at 1.
  watched->loadRequest(requestWithURL(server.url("/next")));
  ASSERT_TRUE(runUntil([&] { return watchedFinishes == 3; }));
  EXPECT_EQ(reported, 1);
}

TEST_F(DesktopWebEngineTest, ViewsWithAProcessPoolOfTheirOwnGetTheirOwnContext) {
  auto pool = std::make_shared<ProcessPool>();
  WebViewConfiguration own;
  own.processPool = pool;
  auto a = makeView();
  auto b = makeView();
  auto c = makeView(own);
  auto d = makeView(own);
  auto engines = backend.engines();
  ASSERT_EQ(engines.size(), 4u);
  // The engines come in the order the views were made: 0 and 1 from default configurations, 2 and
  // 3 with the given pool. Views with default configurations share a context although each has a
  // configuration of its own.
  EXPECT_EQ(engines[0]->context(), engines[1]->context());
  EXPECT_NE(engines[0]->context(), engines[2]->context());
  EXPECT_EQ(engines[2]->context(), engines[3]->context());
}

TEST_F(DesktopWebEngineTest, CookiesSetByAPageAreSentAgainUntilRemoved) {
  auto view = makeView();
  // /login posts no message, so the address and the progress show when it has loaded.
  view->loadRequest(requestWithURL(server.url("/login")));
  ASSERT_TRUE(
      runUntil([&] { return view->url() == server.url("/login") && view->estimatedProgress() == 1.0; }));
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page"))));
  EXPECT_EQ(server.cookieOfLast("/page"), "qv_token=t1");
  // The cookie was set without HttpOnly, so the page's scripts can read it as well.
  EXPECT_EQ(recorder->messages.back().body["cookie"], "qv_token=t1");

  bool removed = false;
  backend.dataStore()->removeDataOfTypes({WKWebsiteDataTypeCookies}, WebsiteDataStore::Date{},
                                         [&] { removed = true; });
  // The cookies are gone once the callback has run; a load started earlier could still send them.
  ASSERT_TRUE(runUntil([&] { return removed; }));
  ASSERT_TRUE(loadAndWait(*view, requestWithURL(server.url("/page"))));
  EXPECT_EQ(server.cookieOfLast("/page"), "");
}

// The client's cookies as its pages hand them: a "Cookie" field on the first request and a document-start
// script that writes the same cookies again, for the page's own path.
WebViewConfiguration withCookieScript(const std::string& cookies) {
  WebViewConfiguration configuration;
  std::string script;
  std::stringstream pieces(cookies);
  // "v=1;api=app;" gives the pieces "v=1" and "api=app", as getline yields nothing after the last
  // semicolon. Each becomes an assignment without a path, so on /dir/page the cookie belongs to
  // /dir. The pieces stand inside single quotes and must not contain one. An empty string gives an
  // empty script.
  for (std::string piece; std::getline(pieces, piece, ';');) script += "document.cookie='" + piece + "';";
  configuration.userContentController->addUserScript(
      UserScript(script, UserScriptInjectionTime::AtDocumentStart, false, {"127.0.0.1"}));
  return configuration;
}

TEST_F(DesktopWebEngineTest, APageOfTheHostIsSentExactlyTheClientsCookiesBesideItsOwn) {
  struct Step {
    const char* what;
    const char* path;
    std::optional<std::string> handed;  // the request's "Cookie" field; none for a plain load
    const char* script;                 // the cookies the page's document-start script writes
    const char* expected;               // the "Cookie" field the server sees
  };
  // The order matters, because the steps share one data store. The token that /login sets shows up
  // in each later step, and a set handed once stays in force for the plain loads after it.
  const Step steps[] = {
      {"the visitor's first load", "/dir/page", "v=1;api=app;", "v=1;api=app;", "v=1; api=app"},
      {"the same page again, plainly", "/dir/page", std::nullopt, "v=1;api=app;", "v=1; api=app"},
      {"another page, plainly", "/page", std::nullopt, "v=1;api=app;", "v=1; api=app"},
      {"the host's own cookie beside them", "/login", std::nullopt, "", "v=1; api=app"},
      {"the login's set", "/dir/page", "uid=7;token=t;api=app;", "uid=7;token=t;",
       "qv_token=t1; uid=7; token=t; api=app"},
      {"after the login, plainly", "/dir/page", std::nullopt, "uid=7;token=t;",
       "qv_token=t1; uid=7; token=t; api=app"},
      {"an empty set", "/page", "", "", "qv_token=t1"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // A new view for each step, so what carries over between them is kept outside the view.
    auto view = makeView(withCookieScript(step.script));
    auto request = requestWithURL(server.url(step.path));
    // No field leaves the set handed earlier as it is, while an empty field replaces it with an
    // empty one. That is why the last step expects just the host's own qv_token.
    if (step.handed) request.setValueForHTTPHeaderField("Cookie", *step.handed);
    const auto before = server.requests().size();
    view->loadRequest(request);
    ASSERT_TRUE(
        runUntil([&] { return server.requests().size() > before && view->estimatedProgress() == 1.0; }));
    // The whole field is compared, so a cookie sent twice fails too. A script's copy for /dir
    // beside the handed one would give "v=1; api=app; v=1; api=app". After the login api=app is
    // expected although that step's script does not write it: it comes from the handed field.
    EXPECT_EQ(server.cookieOfLast(step.path), step.expected);
  }
}

// Handed before any page, the set is in place for the first page without being put in again; from that
// page on, what pages wrote is undone again before each document.
TEST_F(DesktopWebEngineTest, CookiesHandedBeforeAnyPageAreTheFirstPagesAndItsCopiesGoBeforeTheNext) {
  // The second set replaces the first and is not merged into it: v becomes 2, and "old" must not
  // reach the server.
  for (const auto& cookies : {WebsiteDataStore::Cookies{{"v", "1"}, {"old", "x"}},
                              WebsiteDataStore::Cookies{{"v", "2"}, {"api", "app"}}}) {
    bool handed = false;
    backend.dataStore()->setClientCookies("127.0.0.1", cookies, [&] { handed = true; });
    // Waiting within the loop keeps the flag alive for the callback and the two sets in order.
    ASSERT_TRUE(runUntil([&] { return handed; }));
  }
  // The first pass hands the same set again, which must not double it. In the second, the empty
  // string means that the request gets no field at all.
  for (const char* field : {"v=2;api=app;", ""}) {
    SCOPED_TRACE(*field ? "the first page" : "the next, plainly");
    auto view = makeView(withCookieScript("v=2;api=app;"));
    auto request = requestWithURL(server.url("/dir/page"));
    if (*field) request.setValueForHTTPHeaderField("Cookie", field);
    const auto before = server.requests().size();
    view->loadRequest(request);
    ASSERT_TRUE(
        runUntil([&] { return server.requests().size() > before && view->estimatedProgress() == 1.0; }));
    EXPECT_EQ(server.cookieOfLast("/dir/page"), "v=2; api=app");
  }
}

// Stands outside the fixture, whose store is made without a name, and so has to initialise GTK
// itself.
TEST(DesktopUserDataStoreTest, CookiesAreKeptUnderTheUsersDataDirectory) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  const auto store = DesktopWebBackend::makeUserDataStore("org.qvportal.test");
  // The directory has to exist as soon as the store is made, before any page has set a cookie.
  EXPECT_TRUE(std::filesystem::is_directory(platform::xdgDataHome() / "org.qvportal.test"));
  // Compares the text of the paths, so WebKit must have been given this very directory and not one
  // below it.
  EXPECT_STREQ(webkit_website_data_manager_get_base_data_directory(store->manager()),
               (platform::xdgDataHome() / "org.qvportal.test").c_str());
}

}  // namespace
