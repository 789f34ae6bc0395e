/*
 * Runs the same cases against three sets of operations: a page's prefixed methods, its unprefixed
 * ones, and the game view's. The tests loop over openers(), so a set that behaves differently
 * fails with its owner's name in the trace. What is handed to other apps is read from the
 * recording opener that PortalTest installs. That record grows through the loops, so a test
 * compares its length before and after a call.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/Class/My/C/QVWebViewController.h"
#include "client/Class/My/V/QVGameView.h"
#include "tests/unit/portal/PortalTestSupport.h"

namespace {

// The operations with which a portal page and a game view offer addresses to other applications; the game
// view's have no caller in the client, so they are driven here directly.
struct Openers {
  const char* owner;
  std::function<void(const std::string&)> offer;
  std::function<bool(std::string_view)> isSpecial;
  // The completion may be empty, and each set has to put up with that.
  std::function<void(const std::string&, std::function<void(bool)>)> open;
};

class OpenAppTest : public PortalTest {
 protected:
  void SetUp() override {
    PortalTest::SetUp();
    // Only this scheme counts as installed. An address with another scheme can still reach the
    // opener, but its completion then hears false.
    opener->addInstalledScheme("tel");
    page = std::make_shared<QVWebViewController>();
    game = QVGameView::make(platform::ui::Rect(0, 0, 375, 667), "http://127.0.0.1:8780/play/1");
  }
  // The lambdas capture this and use page and game when called, so the list must not outlive the
  // fixture. The isSpecial entries are static functions and need no object.
  std::vector<Openers> openers() {
    return {
        {"page, prefixed", [this](const std::string& u) { page->vrem_vnkIapBMaiBeginBMaiWihtURL(u); },
         &QVWebViewController::vrem_isOpenAppSpecialURLValue,
         [this](const std::string& u, std::function<void(bool)> c) { page->vrem_openURL(u, std::move(c)); }},
        {"page", [this](const std::string& u) { page->vnkPayBeginPayWihtURL(u); },
         &QVWebViewController::isOpenAppSpecialURLValue,
         [this](const std::string& u, std::function<void(bool)> c) { page->openURL(u, std::move(c)); }},
        {"game", [this](const std::string& u) { game->vnkPayBeginPayWihtURL(u); },
         &QVGameView::isOpenAppSpecialURLValue,
         [this](const std::string& u, std::function<void(bool)> c) { game->openURL(u, std::move(c)); }},
    };
  }
  std::shared_ptr<QVWebViewController> page;
  std::shared_ptr<QVGameView> game;
};

TEST_F(OpenAppTest, NonWebAddressesButAboutBlankAreOfferedToOtherApps) {
  struct Case {
    const char* address;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"tel:10086", true},
      {"alipays://platformapi/startapp?appId=1", true},
      {"vnk.pay.example.test://more", true},
      {"about:config", true},
      // The web prefixes are exact: another case is not a web address.
      {"HTTPS://127.0.0.1:8780/", true},
      {"https://127.0.0.1:8780/", false},
      {"http://127.0.0.1:8780/my/", false},
      {"about:blank", false},
      {"about:blank#top", false},
      // Never handed out of the client.
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
  };
  for (const auto& openers : openers()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(openers.owner) + ": " + c.address);
      // The record is not cleared between cases; only its growth by one or by none tells what this
      // call did.
      const size_t before = opener->openedURLs().size();
      openers.offer(c.address);
      EXPECT_EQ(opener->openedURLs().size(), before + (c.offered ? 1 : 0));
      // Without a new entry, back() would give an earlier case's address, so it is read only after
      // an offer.
      if (c.offered) {
        EXPECT_EQ(opener->openedURLs().back(), c.address);
      }
    }
  }
}

TEST_F(OpenAppTest, TheSpecialAddressTestIsAboutTheTwoWebPrefixesOnly) {
  // Special means no more than not beginning with one of the two prefixes. So "http:/a", one slash
  // short, is special, and so is a text with nothing in it.
  const std::vector<std::pair<const char*, bool>> cases = {
      {"http://a", false}, {"https://a", false}, {"HTTP://a", true}, {"httpx://a", true},
      {"http:/a", true},   {"tel:1", true},      {"", true},
  };
  for (const auto& openers : openers()) {
    for (const auto& [text, special] : cases) {
      EXPECT_EQ(openers.isSpecial(text), special) << openers.owner << ": " << text;
    }
  }
}

TEST_F(OpenAppTest, OpeningTellsTheCompletionWhetherAnAppTookTheAddress) {
  struct Case {
    const char* address;
    // handedOver says whether the opener saw the address, taken what the completion hears. The
    // weixin case keeps them apart: it is handed over, but no installed app takes it.
    bool handedOver;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"tel:10086", true, true},
      {"weixin://dl/business", true, false},
      {"javascript:alert(1)", false, false},
  };
  for (const auto& openers : openers()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(openers.owner) + ": " + c.address);
      const size_t before = opener->openedURLs().size();
      // Stays empty if the completion is not called, which tells silence from an answer of false.
      // The javascript address never reaches the opener, yet its caller must still hear false.
      std::optional<bool> heard;
      openers.open(c.address, [&](bool taken) { heard = taken; });
      EXPECT_EQ(heard, c.taken);
      EXPECT_EQ(opener->openedURLs().size(), before + (c.handedOver ? 1 : 0));
    }
    // Calling an empty std::function throws, so this passes only if the completion is checked
    // before use.
    openers.open("tel:1", {});
  }
}

}  // namespace
