#include <gtest/gtest.h>

#include "platform/foundation/EventLoop.h"
#include "platform/foundation/Log.h"
#include "platform/sdk/HeadlessSocialShareDriver.h"
#include "platform/sdk/SocialShareManager.h"

using namespace platform::sdk;
namespace sp = share_platform;

class SocialShareManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    manager.reset();
    manager.setDriver(driver);
    ASSERT_TRUE(manager.setAppKey("0123456789abcdef01234567"));
    manager.setHttpAllowedInSharedContent(true);
    manager.setAuthorisationKeptOnProfileRequest(true);
    manager.setPlatform(sp::kWechatSession, {"wx5a1b2c3d", "secret", "http://portal.example/"});
    manager.setPlatform(sp::kQQ, {"101234567", "", "http://portal.example/api.php"});
  }
  void TearDown() override { manager.reset(); }

  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  SocialShareManager& manager = SocialShareManager::defaultManager();
  std::shared_ptr<HeadlessSocialShareDriver> driver = std::make_shared<HeadlessSocialShareDriver>();
  const ShareWebPage page{"标题", "desc", "https://cdn.example/i.png", "https://portal.example/play/7"};
};

TEST_F(SocialShareManagerTest, ThePanelOffersTheGivenPlatformsAndReportsThePickOnTheMainQueue) {
  manager.setPanelPlatforms({sp::kWechatSession, sp::kWechatTimeLine, sp::kQQ});
  std::vector<int> picked;
  manager.showSharePanel([&](SharePlatformType p) { picked.push_back(p); });
  ASSERT_TRUE(driver->panel());
  EXPECT_EQ(driver->panel()->platforms, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(driver->panel()->title, "请选择分享平台");
  EXPECT_EQ(driver->panel()->cancelTitle, "取消分享");
  EXPECT_FALSE(driver->pickPlatform(sp::kQzone));
  EXPECT_TRUE(driver->pickPlatform(sp::kQQ));
  EXPECT_TRUE(picked.empty());
  loop.drain();
  EXPECT_EQ(picked, std::vector<int>{4});
  EXPECT_FALSE(driver->panel());

  manager.showSharePanel([&](SharePlatformType p) { picked.push_back(p); });
  driver->cancelPanel();
  loop.drain();
  EXPECT_EQ(picked, std::vector<int>{4});
}

TEST_F(SocialShareManagerTest, ASharePassesThePageUnchangedAndAnswersOnTheMainQueue) {
  std::vector<std::string> heard;
  auto record = [&](const platform::Result<ShareResponse>& r) {
    heard.push_back(r.ok() ? "ok " + r.value().message : "error " + r.error().userInfo.at("message"));
  };
  manager.shareToPlatform(sp::kWechatTimeLine, page, nullptr, record);
  manager.shareToPlatform(sp::kQQ, page, nullptr, record);
  ASSERT_EQ(driver->pendingShares().size(), 2u);
  const auto& share = driver->pendingShares().front();
  EXPECT_EQ(share.platform, sp::kWechatTimeLine);
  EXPECT_EQ(share.page.title, page.title);
  EXPECT_EQ(share.page.descr, page.descr);
  EXPECT_EQ(share.page.thumbImageURL, page.thumbImageURL);
  EXPECT_EQ(share.page.webpageURL, page.webpageURL);
  driver->completeShare({"sent", "{}"});
  driver->failShare("分享失败");
  EXPECT_TRUE(heard.empty());
  loop.drain();
  EXPECT_EQ(heard, (std::vector<std::string>{"ok sent", "error 分享失败"}));
}

TEST_F(SocialShareManagerTest, RefusesToShareBeforeSetUpOrWithPlainHttpWhenNotAllowed) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    ShareWebPage page;
  };
  const Case cases[] = {
      {"no key", [&] { manager.reset(); }, page},
      {"http page", [&] { manager.setHttpAllowedInSharedContent(false); },
       ShareWebPage{"t", "d", "https://cdn.example/i.png", "http://portal.example/"}},
      {"http thumbnail", [&] { manager.setHttpAllowedInSharedContent(false); },
       ShareWebPage{"t", "d", "http://cdn.example/i.png", "https://portal.example/"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.arrange();
    manager.setDriver(driver);
    std::optional<std::string> message;
    manager.shareToPlatform(sp::kQQ, c.page, nullptr, [&](const platform::Result<ShareResponse>& r) {
      ASSERT_FALSE(r.ok());
      message = r.error().userInfo.at("message");
    });
    loop.drain();
    EXPECT_TRUE(message);
    EXPECT_TRUE(driver->pendingShares().empty());
  }
}

TEST_F(SocialShareManagerTest, TheApplicationKeyMustBe24LowerCaseHexDigits) {
  manager.reset();
  for (const char* bad : {"", "0123456789ABCDEF01234567", "0123456789abcdef0123456",
                          "0123456789abcdef012345678", "0123456789abcdef0123456g"}) {
    EXPECT_FALSE(manager.setAppKey(bad)) << bad;
  }
  EXPECT_FALSE(manager.isSetUp());
}

TEST_F(SocialShareManagerTest, AProfileSignInIsKeptUntilItsAuthorisationIsCancelled) {
  platform::LogCapture log;
  manager.setLogEnabled(true);
  std::optional<UserProfile> profile;
  manager.requestUserProfile(sp::kQQ, nullptr,
                             [&](const platform::Result<UserProfile>& r) { profile = r.value(); });
  ASSERT_EQ(driver->pendingProfileRequests().size(), 1u);
  driver->answerProfile(UserProfile{0, "小明", "union-1", "https://q.example/a.png?s=1&t=2", "token-secret"});
  loop.drain();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->platformType, sp::kQQ);
  EXPECT_EQ(profile->unionId, "union-1");
  EXPECT_EQ(profile->accessToken, "token-secret");
  EXPECT_TRUE(manager.isAuthorised(sp::kQQ));
  manager.cancelAuthorisation(sp::kWechatSession);
  EXPECT_TRUE(manager.isAuthorised(sp::kQQ));
  manager.cancelAuthorisation(sp::kQQ);
  EXPECT_FALSE(manager.isAuthorised(sp::kQQ));
  EXPECT_FALSE(log.contains("token-secret"));

  manager.setAuthorisationKeptOnProfileRequest(false);
  std::optional<std::string> failure;
  manager.requestUserProfile(sp::kWechatSession, nullptr, [&](const platform::Result<UserProfile>& r) {
    failure = r.error().userInfo.at("message");
  });
  driver->failProfile("用户取消");
  loop.drain();
  EXPECT_EQ(failure, "用户取消");
  EXPECT_FALSE(manager.isAuthorised(sp::kWechatSession));
}

TEST_F(SocialShareManagerTest, RecognisesOnlyItsOwnReturnAddresses) {
  struct Case {
    const char* address;
    bool own;
  };
  const Case cases[] = {
      {"wx5a1b2c3d://oauth?code=1", true},
      {"WX5A1B2C3D://pay", true},
      {"tencent101234567://qzapp/mqzone/0", true},
      {"tencent1012345678://x", false},
      {"kdAlipayScheme://safepay/?resultCode=9000", false},
      {"wx5a1b2c3dx://oauth", false},
      {"http://wx5a1b2c3d/", false},
      {"not an address", false},
  };
  for (const auto& c : cases) EXPECT_EQ(manager.handleOpenURL(c.address), c.own) << c.address;
  manager.reset();
  EXPECT_FALSE(manager.handleOpenURL("tencent://x"));
}
