#include <gtest/gtest.h>

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/EventLoop.h"
#include "platform/sdk/ShareError.h"
#include "platform/sdk/SharePanelController.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/sdk/WindowSocialShareDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Window.h"

using namespace platform::sdk;
using namespace platform::ui;
namespace sp = share_platform;

namespace {

class WindowSocialShareDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    platform::DeviceProfile::setCurrent(platform::DeviceProfile::standardPhone());
    Application::shared().reset();
    Application::shared().setURLOpener(opener);
    root = std::make_shared<ViewController>();
    window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->setRootViewController(root);
    manager.reset();
    manager.setDriver(std::make_shared<WindowSocialShareDriver>());
    ASSERT_TRUE(manager.setAppKey("0123456789abcdef01234567"));
    manager.setPanelPlatforms({sp::kWechatSession, sp::kWechatTimeLine, sp::kQQ});
  }
  void TearDown() override {
    manager.reset();
    Application::shared().reset();
    loop.drain();
  }

  // What a page's share request does: the panel, then the share to the platform picked.
  void shareFromPanel() {
    manager.showSharePanel([this](SharePlatformType platform) {
      manager.shareToPlatform(platform, page, root, [this](const platform::Result<ShareResponse>& result) {
        results.push_back(result);
      });
    });
  }

  // The texts of the panel, in the order they show.
  std::vector<std::string> panelTexts() const {
    std::vector<std::string> out;
    auto panel = driver.find("share.panel");
    if (!panel) return out;
    for (const auto& view : driver.findAll([&](const View& v) { return v.isDescendantOf(*panel); })) {
      if (auto label = std::dynamic_pointer_cast<Label>(view)) out.push_back(label->text());
    }
    return out;
  }

  std::shared_ptr<SharePanelController> shownPanel() const {
    auto top = root->presentedViewController();
    while (top && top->presentedViewController()) top = top->presentedViewController();
    return std::dynamic_pointer_cast<SharePanelController>(top);
  }

  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  SocialShareManager& manager = SocialShareManager::defaultManager();
  std::shared_ptr<RecordingURLOpener> opener = std::make_shared<RecordingURLOpener>();
  std::shared_ptr<Window> window;
  std::shared_ptr<ViewController> root;
  UiDriver driver{loop};
  const ShareWebPage page{"标题 & 1", "desc=2", "https://cdn.example/i.png",
                          "https://portal.example/play/7?a=1&b=2"};
  std::vector<platform::Result<ShareResponse>> results;
};

TEST_F(WindowSocialShareDriverTest, ThePanelOffersTheAllowedPlatformsOnlyInTheirOrder) {
  shareFromPanel();
  ASSERT_TRUE(shownPanel());
  EXPECT_EQ(panelTexts(),
            (std::vector<std::string>{"请选择分享平台", "微信好友", "微信朋友圈", "QQ", "取消分享"}));
  EXPECT_FALSE(driver.whyUntouchable(*driver.find("share.platform.4")));
  EXPECT_FALSE(shownPanel()->pick(sp::kQzone));
  EXPECT_TRUE(shownPanel());
}

TEST_F(WindowSocialShareDriverTest, TappingAPlatformWithAHandlerHandsItTheEscapedPage) {
  opener->addInstalledScheme("weixin");
  opener->addInstalledScheme("mqq");
  const std::string fields =
      "&title=%E6%A0%87%E9%A2%98%20%26%201&description=desc%3D2&thumb=https%3A%2F%2Fcdn.example%2Fi.png"
      "&url=https%3A%2F%2Fportal.example%2Fplay%2F7%3Fa%3D1%26b%3D2";
  const struct {
    SharePlatformType platform;
    std::string address;
  } cases[] = {
      {sp::kWechatSession, "weixin://share?scene=session" + fields},
      {sp::kWechatTimeLine, "weixin://share?scene=timeline" + fields},
      {sp::kQQ, "mqq://share?scene=qq" + fields},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    results.clear();
    const size_t before = opener->openedURLs().size();
    shareFromPanel();
    ASSERT_TRUE(driver.tap("share.platform." + std::to_string(c.platform)));
    EXPECT_FALSE(shownPanel());
    driver.drain();
    ASSERT_EQ(opener->openedURLs().size(), before + 1);
    EXPECT_EQ(opener->openedURLs().back(), c.address);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results.front().ok());
  }
}

TEST_F(WindowSocialShareDriverTest, WithoutAHandlerTheShareFailsWithTheMessageToShow) {
  opener->addInstalledScheme("weixin");
  shareFromPanel();
  ASSERT_TRUE(driver.tap("share.platform.4"));
  driver.drain();
  EXPECT_TRUE(opener->openedURLs().empty());
  ASSERT_EQ(results.size(), 1u);
  ASSERT_FALSE(results.front().ok());
  EXPECT_EQ(results.front().error().domain, kShareErrorDomain);
  EXPECT_EQ(results.front().error().code, share_error::kNotInstalled);
  EXPECT_EQ(results.front().error().userInfo.at("message"), "请先安装QQ");
}

TEST_F(WindowSocialShareDriverTest, CancellingThePanelReportsNothingPickedAndSharesNothing) {
  opener->addInstalledScheme("weixin");
  WindowSocialShareDriver direct;
  std::vector<std::optional<SharePlatformType>> answers;
  direct.presentSharePanel({{sp::kQQ}, "请选择分享平台", "取消分享"},
                           [&](auto picked) { answers.push_back(picked); });
  ASSERT_TRUE(driver.tap("share.cancel"));
  EXPECT_FALSE(shownPanel());
  EXPECT_EQ(answers, (std::vector<std::optional<SharePlatformType>>{std::nullopt}));

  shareFromPanel();
  ASSERT_TRUE(driver.tap("share.cancel"));
  driver.drain();
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(opener->openedURLs().empty());
}

TEST_F(WindowSocialShareDriverTest, ThePanelShowsOverAPresentedScreenAndIsCancelledWhenItCannotShow) {
  auto game = std::make_shared<ViewController>();
  root->presentViewController(game, false);
  WindowSocialShareDriver direct;
  std::vector<std::optional<SharePlatformType>> answers;
  direct.presentSharePanel({{sp::kQQ}, "t", "c"}, [&](auto picked) { answers.push_back(picked); });
  ASSERT_TRUE(std::dynamic_pointer_cast<SharePanelController>(game->presentedViewController()));
  EXPECT_EQ(window->frontmostLayer(), game->presentedViewController()->view());
  ASSERT_TRUE(driver.tap("share.platform.4"));
  EXPECT_EQ(answers, (std::vector<std::optional<SharePlatformType>>{sp::kQQ}));
  EXPECT_EQ(root->presentedViewController(), game);

  window->setRootViewController(nullptr);
  direct.presentSharePanel({{sp::kQQ}, "t", "c"}, [&](auto picked) { answers.push_back(picked); });
  EXPECT_EQ(answers, (std::vector<std::optional<SharePlatformType>>{sp::kQQ, std::nullopt}));
}

// The window shows the message as a toast as well, since the screen that asked shows nothing for a failure.
TEST_F(WindowSocialShareDriverTest, ASignInFailsWithAMessageTheWindowShows) {
  opener->addInstalledScheme("weixin");
  opener->addInstalledScheme("mqq");
  for (const auto& [platform, message] :
       {std::pair{sp::kWechatSession, "暂不支持微信登录"}, std::pair{sp::kQQ, "暂不支持QQ登录"}}) {
    SCOPED_TRACE(message);
    std::vector<platform::Result<UserProfile>> heard;
    manager.requestUserProfile(platform, root, [&](const auto& r) { heard.push_back(r); });
    driver.drain();
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_FALSE(heard.front().ok());
    EXPECT_EQ(heard.front().error().userInfo.at("message"), message);
    EXPECT_EQ(driver.visibleToasts().back(), message);
  }
}

}  // namespace
