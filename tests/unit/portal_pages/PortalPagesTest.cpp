/*
 * Renders the portal's pages directly and searches the HTML for exact fragments, then fetches the
 * user centre from a local server. In the direct tests the caller supplies the user's name in the
 * request, while over HTTP a lookup handed to mountPortalPages turns the session token into the
 * name. Because the fragments are compared literally, a change to markup, attribute order or
 * escaping in the pages has to be matched here.
 */
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "tools/portal/pages/PortalPages.h"
#include "tools/portal/pages/PortalPagesServer.h"

namespace {

using portal::PageRequest;
using portal::renderPortalPage;

TEST(PortalPagesTest, EveryPageIsServedAndShowsItsCookieHeader) {
  for (const char* path : {"/", "/games/", "/gift/", "/news/", "/my/", "/games/play/star/", "/agreement/",
                           "/cashier/", "/my/logout/"}) {
    SCOPED_TRACE(path);
    // The fields are path, query and cookie header; a fourth, optional one names the logged-in
    // user.
    const auto page = renderPortalPage(PageRequest{path, "", "qv_apiType=app;"});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->html.find("<code id=\"header-cookie\">qv_apiType=app;</code>"), std::string::npos);
    // The cookies are shown twice: the header as the server saw it, and document.cookie as a
    // script reads it in the browser.
    EXPECT_NE(page->html.find("textContent=document.cookie"), std::string::npos);
  }
  EXPECT_FALSE(renderPortalPage(PageRequest{"/nowhere/", "", ""}));
  // An unknown path and a game id with a space both give no page at all, while an id such as x_1
  // is accepted further down.
  EXPECT_FALSE(renderPortalPage(PageRequest{"/games/play/a b/", "", ""}));
}

TEST(PortalPagesTest, ThePagesAreSelfContainedAndFoldTheCookieViewAway) {
  for (const char* path : {"/", "/games/", "/gift/", "/news/", "/my/", "/games/play/star/",
                           "/games/play/new/", "/agreement/", "/cashier/"}) {
    SCOPED_TRACE(path);
    const auto page = renderPortalPage(PageRequest{path, "", "qv_apiType=app;"});
    ASSERT_TRUE(page);
    // Nothing comes from elsewhere: the icons are drawn in the page.
    for (const char* outside : {"http://", "https://", "src=", "<img", "<iframe", "@import"}) {
      // Searches the whole text, so even a namespace address on an inline SVG would fail.
      EXPECT_EQ(page->html.find(outside), std::string::npos) << outside;
    }
    const auto folded = page->html.find("<details class=\"debug\">");
    ASSERT_NE(folded, std::string::npos);
    // Positions stand for nesting: the block opens before the header cookie and closes after the
    // document cookie, so both lie inside it.
    EXPECT_LT(folded, page->html.find("id=\"header-cookie\""));
    EXPECT_LT(page->html.find("id=\"doc-cookie\""), page->html.find("</details>"));
    EXPECT_EQ(page->html.find("<details open"), std::string::npos);
  }
}

TEST(PortalPagesTest, HomeAndGamesPagesShowATileForEveryGame) {
  for (const char* path : {"/", "/games/"}) {
    const auto page = renderPortalPage(PageRequest{path, "", ""});
    ASSERT_TRUE(page);
    for (const char* game : {"star", "block", "bubble", "gem"}) {
      // The svg must follow the link's opening tag directly, which ties each icon to its own
      // game's link.
      EXPECT_NE(page->html.find(std::string("<a href=\"/games/play/") + game + "/\"><svg"), std::string::npos)
          << path << " " << game;
    }
  }
  const auto home = renderPortalPage(PageRequest{"/", "", ""});
  // The home page's game lists switch the client to the games tab.
  EXPECT_NE(home->html.find("href=\"?ac=list&amp;cata=webgame\""), std::string::npos);
  // In the attribute the ampersand is written as &amp;; the browser follows ?ac=list&type=new.
  EXPECT_NE(home->html.find("href=\"?ac=list&amp;type=new\""), std::string::npos);
}

TEST(PortalPagesTest, TheUserCentreSaysWhoIsLoggedIn) {
  const auto visitor = renderPortalPage(PageRequest{"/my/", "", "qv_apiType=app;"});
  ASSERT_TRUE(visitor);
  EXPECT_NE(visitor->html.find("未登录"), std::string::npos);
  // The two labels share no common spelling that would let one match the other, so presence and
  // absence are checked separately.
  EXPECT_EQ(visitor->html.find("已登录"), std::string::npos);
  const auto user = renderPortalPage(PageRequest{"/my/", "", "", std::string("<b>bob</b>")});
  ASSERT_TRUE(user);
  // The name is escaped, while the closing tag after it belongs to the page's own bold element.
  EXPECT_NE(user->html.find("&lt;b&gt;bob&lt;/b&gt;</b><span class=\"state in\">已登录"), std::string::npos);
  EXPECT_EQ(user->html.find("<b>bob</b>"), std::string::npos);
  for (const auto& page : {visitor, user}) {
    EXPECT_NE(page->html.find("href=\"/?ac=login\""), std::string::npos);
    EXPECT_NE(page->html.find("href=\"/my/logout/\""), std::string::npos);
  }
}

TEST(PortalPagesTest, CookieValuesCannotBecomeMarkup) {
  // The value first closes the code element it is shown in and then opens a script, so an
  // unescaped copy would run.
  const auto page = renderPortalPage(PageRequest{"/my/", "", "a=</code><script>alert('x')</script>;"});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->html.find("<script>alert"), std::string::npos);
  EXPECT_NE(page->html.find("a=&lt;/code&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;;"),
            std::string::npos);
}

TEST(PortalPagesTest, GamePageIsACanvasGameThatUsesTheBridgeAndCanAskForTheLogin) {
  const auto page = renderPortalPage(PageRequest{"/games/play/star/", "", ""});
  ASSERT_TRUE(page);
  for (const char* piece :
       {"iosGameShareAction", "iosGameBackAction", "window.webkit.messageHandlers", "postMessage",
        "share = {success", "href=\"/games/play/star/?ac=login\"", "onclick=\"shareGame()\">分享</button>",
        "onclick=\"backToPortal()\">返回</button>", "<canvas id=\"game\"", "getContext('2d')",
        "requestAnimationFrame"}) {
    EXPECT_NE(page->html.find(piece), std::string::npos) << piece;
  }
  // A game the catalogue does not hold plays with the first game's look, under its own name.
  const auto other = renderPortalPage(PageRequest{"/games/play/x_1/", "", ""});
  ASSERT_TRUE(other);
  // The title takes the id from the path, whereas the shape falls back to star.
  EXPECT_NE(other->html.find("<title>游戏 x_1</title>"), std::string::npos);
  EXPECT_NE(other->html.find("data-shape=\"star\""), std::string::npos);
}

TEST(PortalPagesTest, UserCentreLinksTheLogout) {
  const auto page = renderPortalPage(PageRequest{"/my/", "", ""});
  ASSERT_TRUE(page);
  EXPECT_NE(page->html.find("href=\"/my/logout/\""), std::string::npos);
}

TEST(PortalPagesTest, CashierLinksOnlyTheClientsOwnReturnAddress) {
  const auto good =
      renderPortalPage(PageRequest{"/cashier/", "a=1&redirect_url=vnk.pay.qvportal.test://", ""});
  ASSERT_TRUE(good);
  EXPECT_NE(good->html.find("href=\"vnk.pay.qvportal.test://\""), std::string::npos);
  // A foreign address is left out, but the cashier page is still rendered.
  const auto bad = renderPortalPage(PageRequest{"/cashier/", "redirect_url=javascript:alert(1)", ""});
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->html.find("javascript:alert"), std::string::npos);
}

TEST(PortalPagesTest, HtmlEscapeCoversTheFiveCharacters) {
  // The ampersands of the new entities must not be escaped again: < has to give &lt; and not
  // &amp;lt;.
  EXPECT_EQ(portal::htmlEscape("&<>\"'x"), "&amp;&lt;&gt;&quot;&#39;x");
}

}  // namespace

namespace {

// The pages on a server of their own, with a session table for the login cookie.
class PagesOverHttp : public ::testing::Test {
 protected:
  // The pages are mounted and the port is bound before the thread starts, so port is known to the
  // tests without a race. The system picks a free port, which lets several runs work side by side.
  void SetUp() override {
    portal::mountPortalPages(server, [](const std::string& token) -> std::optional<std::string> {
      if (token == "t0k") return "alice";
      return std::nullopt;
    });
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    // Waits until the server runs, for ten seconds at most, so that a server that never starts
    // cannot hang the test here.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  void TearDown() override {
    // Stopping makes listen_after_bind return, without which join would wait forever. The thread
    // is not joinable if SetUp gave up at the port, since TearDown runs even then.
    server.stop();
    if (thread.joinable()) thread.join();
  }
  // A failed request and a status other than 200 both come back as an empty string, which callers
  // must rule out before they read the page as that of a visitor.
  std::string userCentre(const std::string& cookie) {
    httplib::Client client("127.0.0.1", port);
    auto answer = client.Get("/my/", {{"Cookie", cookie}});
    return answer && answer->status == 200 ? answer->body : std::string();
  }

  httplib::Server server;
  int port = 0;
  std::thread thread;
};

}  // namespace

TEST_F(PagesOverHttp, TheLoginCookiesSessionNamesTheUser) {
  // Cookies may be separated with or without a space, and the token alone is enough without a
  // qv_uid. The token gone is not in the session table, and xqv_token shows that the whole name
  // has to match, not just its end.
  const std::pair<const char*, bool> cases[] = {
      {"qv_uid=1;qv_token=t0k;qv_apiType=app;", true},   {"qv_apiType=app; qv_token=t0k", true},
      {"qv_uid=1;qv_token=gone;qv_apiType=app;", false}, {"xqv_token=t0k;", false},
      {"qv_apiType=app;qv_visitor=12;", false},
  };
  for (const auto& [cookie, known] : cases) {
    const std::string page = userCentre(cookie);
    ASSERT_FALSE(page.empty()) << cookie;
    // Both checks compare with known, so a logged-in page must show the name and lack the
    // visitor's label, and the other way round.
    EXPECT_EQ(page.find("<b>alice</b>") != std::string::npos, known) << cookie;
    EXPECT_EQ(page.find("未登录") == std::string::npos, known) << cookie;
  }
}
