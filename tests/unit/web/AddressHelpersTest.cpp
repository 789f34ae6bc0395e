/*
 * Checks how addresses are split into parts and the two decisions made on them: whether an address
 * lies on a given host, and whether it may be handed to the system opener. Most checks are tables
 * of an address and its expected answer, and a failure prints the address concerned.
 */
#include <gtest/gtest.h>

#include "platform/web/SameHost.h"
#include "platform/web/SystemOpenerPolicy.h"
#include "platform/web/URL.h"

using platform::web::URL;

// The parts keep the letter case in which they were written, so code that compares a scheme or
// host must ignore case itself.
TEST(URLTest, ParsesTheParts) {
  const auto url = URL::fromString("HTTP://user:pw@Portal.Example:8080/games/?ac=list&type=new#top");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->absoluteString(), "HTTP://user:pw@Portal.Example:8080/games/?ac=list&type=new#top");
  EXPECT_EQ(url->scheme(), "HTTP");
  EXPECT_EQ(url->host(), "Portal.Example");
  EXPECT_EQ(url->port(), 8080);
  EXPECT_EQ(url->path(), "/games/");
  EXPECT_EQ(url->query(), "ac=list&type=new");
  EXPECT_EQ(url->fragment(), "top");
  EXPECT_EQ(url->queryValue("type"), "new");
  // Keys match as a whole: "ty" is only the start of "type" and finds nothing.
  EXPECT_EQ(url->queryValue("ty"), std::nullopt);
}

// Without "//" there is no host, and the rest of the address is the path. An IPv6 host is returned
// without its brackets, and an unfamiliar scheme still has its host parsed.
TEST(URLTest, AddressesWithoutAuthorityAndIPv6Hosts) {
  const auto blank = URL::fromString("about:blank");
  ASSERT_TRUE(blank);
  EXPECT_EQ(blank->scheme(), "about");
  EXPECT_EQ(blank->host(), "");
  EXPECT_EQ(blank->path(), "blank");
  const auto v6 = URL::fromString("http://[::1]:9000/x");
  ASSERT_TRUE(v6);
  EXPECT_EQ(v6->host(), "::1");
  EXPECT_EQ(v6->port(), 9000);
  EXPECT_EQ(URL::fromString("weixin://wap/pay?prepayid=1")->host(), "wap");
}

// Parsing is strict and repairs nothing. The texts cover a missing or malformed scheme, spaces and
// raw non-ASCII bytes, incomplete percent escapes, a backslash, a port above 65535 or with a
// letter in it, an unclosed IPv6 bracket, a second "#", and brackets outside the host.
TEST(URLTest, TextsThatAreNoAddress) {
  for (const char* text : {"", "games/", "://x", "1http://a", "http://a b/", "http://a/\xE4\xB8\xAD",
                           "http://a/%zz", "http://a/%4", "http://a\\@b/", "http://a:99999/", "http://a:8o/",
                           "http://[::1/", "http://a/{x}", "http://a/\"q\"", "http://a/#x#y", "http://a/p[1]",
                           "http://a/?q=[1]", "about:[x]", "http://a/#[x]"}) {
    EXPECT_FALSE(URL::fromString(text)) << text;
  }
}

// Letter case, port and user name make no difference, but the host must be equal as a whole. The
// name does not count as a prefix or suffix of another host, before an "@", in a query or in a
// path. A trailing dot makes a different host.
TEST(SameHostTest, OnlyTheWholeHostMatches) {
  using platform::web::isAddressOnHost;
  struct Case {
    const char* address;
    bool onPortal;
  };
  const Case cases[] = {
      {"http://portal.example/my/", true},
      {"https://PORTAL.example:8443/?a=1", true},
      {"http://user@portal.example/", true},
      {"http://portal.example.evil/", false},
      {"http://evil-portal.example/", false},
      {"http://portal.example@evil.example/", false},
      {"http://evil.example/?next=http://portal.example/", false},
      {"http://evil.example/portal.example", false},
      {"http://portal.example./", false},
      {"portal.example", false},
      {"about:blank", false},
      {"not an address", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isAddressOnHost(c.address, "portal.example"), c.onPortal) << c.address;
  // Two missing hosts are not the same host; otherwise addresses without one, such as about:blank,
  // would match each other.
  EXPECT_FALSE(platform::web::isSameHost("", ""));
}

// Unfamiliar app schemes are let through, while the listed local and script schemes are refused in
// whatever letter case they are written. An address with spaces or backticks is refused even if
// its scheme would pass.
TEST(SystemOpenerPolicyTest, RefusesLocalAndScriptSchemes) {
  using platform::web::mayHandToSystemOpener;
  struct Case {
    const char* address;
    bool allowed;
  };
  const Case cases[] = {
      {"weixin://wap/pay?prepayid=1", true},
      {"itms-services://?action=download-manifest&url=https://x/a.plist", true},
      {"tel:10086", true},
      {"about:config", true},
      {"https://portal.example/", true},
      {"file:///etc/passwd", false},
      {"FILE:///etc/passwd", false},
      {"data:text/html,hi", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"blob:https://x/1", false},
      {"filesystem:https://x/temporary/a", false},
      {"weixin://a;rm -rf ~", false},
      {"weixin://a`id`", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(mayHandToSystemOpener(c.address), c.allowed) << c.address;
}
