#include "platform/ui/Application.h"

#include "UiTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Window.h"

using namespace platform::ui;

namespace {
class Delegate : public ApplicationDelegate {
 public:
  std::shared_ptr<Window> window() const override { return window_; }
  void didEnterBackground() override { calls.push_back("background"); }
  void willEnterForeground() override { calls.push_back("foreground"); }
  void didBecomeActive() override { calls.push_back("active"); }
  std::shared_ptr<Window> window_;
  std::vector<std::string> calls;
};
}  // namespace

using ApplicationTest = UiTest;

TEST_F(ApplicationTest, DelegateWindowAndLifeCycle) {
  auto& app = Application::shared();
  EXPECT_EQ(app.delegateWindow(), nullptr);
  auto delegate = std::make_shared<Delegate>();
  app.setDelegate(delegate);
  EXPECT_EQ(app.delegateWindow(), nullptr);
  delegate->window_ = std::make_shared<Window>();
  EXPECT_EQ(app.delegateWindow(), delegate->window_);
  auto observation = platform::NotificationCenter::defaultCenter().addObserver(
      kApplicationWillEnterForegroundNotification,
      [&](const platform::Notification&) { delegate->calls.push_back("foreground notification"); });
  app.finishLaunching();
  app.enterBackground();
  app.enterBackground();
  app.enterForeground();
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"active", "background", "foreground",
                                                       "foreground notification", "active"}));
}

TEST_F(ApplicationTest, RecordingOpenerOpensOnlyInstalledSchemes) {
  auto opener = std::make_shared<RecordingURLOpener>();
  opener->addInstalledScheme("weixin");
  auto& app = Application::shared();
  app.setURLOpener(opener);
  EXPECT_TRUE(app.canOpenURL("weixin://"));
  EXPECT_TRUE(app.canOpenURL("WEIXIN://app"));
  EXPECT_FALSE(app.canOpenURL("alipay://pay"));
  std::vector<bool> results;
  app.openURL("weixin://wap/pay?x=1", [&](bool ok) { results.push_back(ok); });
  app.openURL("alipay://pay", [&](bool ok) { results.push_back(ok); });
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(opener->openedURLs().size(), 2u);
}

TEST_F(ApplicationTest, BackgroundTasksEndOrExpire) {
  auto& app = Application::shared();
  int expired = 0;
  const auto a = app.beginBackgroundTask([&] { ++expired; });
  app.beginBackgroundTask([&] { ++expired; });
  app.endBackgroundTask(a);
  EXPECT_EQ(app.runningBackgroundTaskCount(), 1u);
  app.expireBackgroundTasks();
  EXPECT_EQ(expired, 1);
  EXPECT_EQ(app.runningBackgroundTaskCount(), 0u);
}

TEST_F(ApplicationTest, BackgroundTimeIsLimitedOnlyWhileInTheBackground) {
  auto& app = Application::shared();
  EXPECT_EQ(app.backgroundTimeRemaining(), Application::kUnlimitedBackgroundTime);
  app.setBackgroundTimeRemaining(12);
  EXPECT_EQ(app.backgroundTimeRemaining(), Application::kUnlimitedBackgroundTime);
  app.enterBackground();
  EXPECT_EQ(app.backgroundTimeRemaining(), Application::kUnlimitedBackgroundTime);
  app.setBackgroundTimeRemaining(4.5);
  EXPECT_EQ(app.backgroundTimeRemaining(), 4.5);
  app.enterForeground();
  EXPECT_EQ(app.backgroundTimeRemaining(), Application::kUnlimitedBackgroundTime);
}

TEST_F(ApplicationTest, KeyWindowAndWindowsList) {
  auto a = std::make_shared<Window>();
  auto b = std::make_shared<Window>();
  a->makeKeyAndVisible();
  b->makeKeyAndVisible();
  EXPECT_TRUE(b->isKeyWindow());
  EXPECT_FALSE(a->isKeyWindow());
  EXPECT_EQ(Application::shared().windows().size(), 2u);
  b.reset();
  EXPECT_EQ(Application::shared().windows().size(), 1u);
  EXPECT_EQ(Application::shared().keyWindow(), nullptr);
}
