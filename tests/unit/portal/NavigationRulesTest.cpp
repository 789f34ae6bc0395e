/*
 * Pins down the text rules that sort addresses for the portal: which rule a page address matches,
 * how a cashier address is rewritten, what may be offered to other applications and where the game
 * home lies. Mostly table-driven, the tests call the functions of QVNavigationRules directly. Page
 * rules work on decoded text, so decodedText comes before matchPageRule. Several expected values
 * depend on the settings installed through QVConst.
 */
#include <gtest/gtest.h>

#include "client/Class/My/C/QVNavigationRules.h"
#include "tests/support/TestDeploymentSettings.h"

namespace {

using QVNavigationRules::PageRule;

class NavigationRulesTest : public ::testing::Test {
 protected:
  // Installed anew for each test, because one of them replaces the settings with a different home
  // address.
  void SetUp() override { QVConst::install(testDeploymentSettings()); }
};

struct RuleCase {
  const char* address;
  PageRule rule;
};

// The order of the rules is part of the contract. "/play?ac=login" is a login because that rule
// precedes play, and "?next=play&x=logout" is play because that precedes logout. Play matches
// anywhere in the text, so "display" and "replay" count as well, whereas the user centre return
// must be the entire address.
TEST_F(NavigationRulesTest, FirstMatchingTextRuleWins) {
  const RuleCase cases[] = {
      {"vnk.pay.example.test://", PageRule::kUserCentreReturn},
      {"vnk.pay.example.test://more", PageRule::kNone},
      {"http://127.0.0.1:8780/?ac=login", PageRule::kLogin},
      {"http://127.0.0.1:8780/play?ac=login", PageRule::kLogin},
      {"http://127.0.0.1:8780/games/play/star/", PageRule::kPlay},
      {"http://127.0.0.1:8780/display/", PageRule::kPlay},
      {"http://127.0.0.1:8780/?q=replay", PageRule::kPlay},
      {"http://127.0.0.1:8780/my/logout/", PageRule::kLogout},
      {"http://127.0.0.1:8780/?next=play&x=logout", PageRule::kPlay},
      {"itms-services://?action=download-manifest", PageRule::kEnterpriseInstall},
      {"https://cashier.example.test/cgi-bin/mmpayweb-bin/checkmweb?prepay_id=1", PageRule::kWechatCashier},
      {"https://cashier.example.test/cgi-bin/mmpayweb-bin/checkmweb?a=1&redirect_url=vnk.pay.example.test://",
       PageRule::kNone},
      {"http://cashier.example.test/cgi-bin/mmpayweb-bin/checkmweb?a=1", PageRule::kNone},
      {"weixin://wap/pay?prepayid=1", PageRule::kWeixin},
      {"https://openapi.alipay.com/gateway.do?x=1", PageRule::kNone},
      {"http://127.0.0.1:8780/news/", PageRule::kNone},
      // Escapes are decoded before the tests.
      {"http://127.0.0.1:8780/?ac%3Dlogin", PageRule::kLogin},
      {"vnk.pay.example.test%3A%2F%2F", PageRule::kUserCentreReturn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(QVNavigationRules::matchPageRule(QVNavigationRules::decodedText(c.address)), c.rule);
  }
}

TEST_F(NavigationRulesTest, AnUndecodableAddressMatchesNoTextRule) {
  // "%zz" is no valid escape, so there is no decoded text at all, and the address matches nothing
  // even though it contains "ac=login".
  const auto decoded = QVNavigationRules::decodedText("http://127.0.0.1:8780/?ac=login&x=%zz");
  EXPECT_FALSE(decoded);
  EXPECT_EQ(QVNavigationRules::matchPageRule(decoded), PageRule::kNone);
  // The escape itself is well formed, but the byte it yields is not valid UTF-8.
  EXPECT_FALSE(QVNavigationRules::decodedText("http://h/%ff"));
}

TEST_F(NavigationRulesTest, CashierRewritePointsTheReturnAtTheClient) {
  const std::string c = QVNavigationRules::cashierPrefix();
  EXPECT_EQ(c, "https://cashier.example.test/cgi-bin/mmpayweb-bin/checkmweb");
  // The return is appended with "&" after an existing query and with "?" where there is none. An
  // existing redirect_url is cut off together with everything behind it, so "&b=2" in the last
  // case is lost while "a=1" before it stays.
  const struct {
    std::string in, out;
  } cases[] = {
      {c + "?prepay_id=1", c + "?prepay_id=1&redirect_url=vnk.pay.example.test://"},
      {c, c + "?redirect_url=vnk.pay.example.test://"},
      {c + "?redirect_url=https://m.shop.test/back&x=1", c + "?redirect_url=vnk.pay.example.test://"},
      {c + "?a=1&redirect_url=https://m.shop.test/&b=2", c + "?a=1&redirect_url=vnk.pay.example.test://"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.in);
    const auto out = QVNavigationRules::rewriteCashierAddress(t.in);
    EXPECT_EQ(out, t.out);
    // The rewritten address passes the cashier rule on its next decision.
    EXPECT_EQ(QVNavigationRules::matchPageRule(out), PageRule::kNone);
  }
}

TEST_F(NavigationRulesTest, OnlyNonWebAddressesThatMayLeaveGoToOtherApps) {
  const struct {
    const char* address;
    bool offered;
  } cases[] = {
      {"tel:10086", true},
      {"mqq://im/chat", true},
      {"about:srcdoc", true},
      {"vnk.pay.example.test://more", true},
      {"about:blank", false},
      {"about:blank#x", false},
      {"http://127.0.0.1:8780/", false},
      {"https://example.test/", false},
      {"HTTP://example.test/", true},
      {"file:///etc/passwd", false},
      {"data:text/html,hi", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"blob:http://127.0.0.1/x", false},
      {"filesystem:http://127.0.0.1/x", false},
      {"tel:1; rm -rf /", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(QVNavigationRules::mayOfferToOtherApp(c.address), c.offered);
  }
  EXPECT_TRUE(QVNavigationRules::isOpenAppSpecialURLValue("Https://x"));
  EXPECT_FALSE(QVNavigationRules::isOpenAppSpecialURLValue("https://x"));
}

TEST_F(NavigationRulesTest, GameHomeAddressStopsAtTheFirstIndex) {
  EXPECT_EQ(QVNavigationRules::webHostUrl(), "http://127.0.0.1:8780");
  QVConst::install(testDeploymentSettings("http://127.0.0.1:8780/index.php?index=1"));
  EXPECT_EQ(QVNavigationRules::webHostUrl(), "http://127.0.0.1:8780/");
}

TEST_F(NavigationRulesTest, WeixinAddressIsTheWholeSchemeText) {
  EXPECT_TRUE(QVNavigationRules::isWeixinAddress("weixin://wap/pay"));
  // The scheme alone is enough, without "://". It must be the exact lower-case word at the start
  // of the address, so "weixin2", "WEIXIN" and a mention inside a query all fail.
  EXPECT_TRUE(QVNavigationRules::isWeixinAddress("weixin"));
  EXPECT_FALSE(QVNavigationRules::isWeixinAddress("weixin2://x"));
  EXPECT_FALSE(QVNavigationRules::isWeixinAddress("WEIXIN://x"));
  EXPECT_FALSE(QVNavigationRules::isWeixinAddress("http://h/?u=weixin://x"));
}

}  // namespace
