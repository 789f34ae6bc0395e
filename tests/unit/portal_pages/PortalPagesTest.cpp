#include <gtest/gtest.h>

#include "tools/portal/pages/PortalPages.h"

namespace {

using portal::PageRequest;
using portal::renderPortalPage;

TEST(PortalPagesTest, EveryPageIsServedAndShowsItsCookieHeader) {
  for (const char* path : {"/", "/games/", "/gift/", "/news/", "/my/", "/games/play/star/", "/agreement/",
                           "/cashier/", "/my/logout/"}) {
    SCOPED_TRACE(path);
    const auto page = renderPortalPage(PageRequest{path, "", "qv_apiType=app;"});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->html.find("<code id=\"header-cookie\">qv_apiType=app;</code>"), std::string::npos);
    EXPECT_NE(page->html.find("textContent=document.cookie"), std::string::npos);
  }
  EXPECT_FALSE(renderPortalPage(PageRequest{"/nowhere/", "", ""}));
  EXPECT_FALSE(renderPortalPage(PageRequest{"/games/play/a b/", "", ""}));
}

TEST(PortalPagesTest, CookieValuesCannotBecomeMarkup) {
  const auto page = renderPortalPage(PageRequest{"/my/", "", "a=</code><script>alert('x')</script>;"});
  ASSERT_TRUE(page);
  EXPECT_EQ(page->html.find("<script>alert"), std::string::npos);
  EXPECT_NE(page->html.find("a=&lt;/code&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;;"),
            std::string::npos);
}

TEST(PortalPagesTest, GamePageUsesTheBridgeAndCanAskForTheLogin) {
  const auto page = renderPortalPage(PageRequest{"/games/play/star/", "", ""});
  ASSERT_TRUE(page);
  for (const char* piece : {"iosGameShareAction", "iosGameBackAction", "window.webkit.messageHandlers",
                            "postMessage", "share = {success", "href=\"/games/play/star/?ac=login\""}) {
    EXPECT_NE(page->html.find(piece), std::string::npos) << piece;
  }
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
  const auto bad = renderPortalPage(PageRequest{"/cashier/", "redirect_url=javascript:alert(1)", ""});
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->html.find("javascript:alert"), std::string::npos);
}

TEST(PortalPagesTest, HtmlEscapeCoversTheFiveCharacters) {
  EXPECT_EQ(portal::htmlEscape("&<>\"'x"), "&amp;&lt;&gt;&quot;&#39;x");
}

}  // namespace
