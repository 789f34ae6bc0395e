/*
 * Follows the application from launch to the tab bar under different stored credentials and server
 * answers. At launch the window shows the launch screen, which sends either a silent login or a
 * version check, while the start-up sends a version check of its own; once the answers are in, the
 * tab bar replaces the launch screen. The tests store credentials first, then launch, then let
 * answerAll() play the server, and finally compare the sent actions, the root controller and the
 * settings. The last tests replace or break the secure store to follow the device identifier.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "AppTestSupport.h"
#include "client/AppDelegate/VNKLaunchViewController.h"
#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "client/Config/QVSecureSettings.h"
#include "platform/foundation/Log.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"

using platform::ScriptedReply;

namespace {

// The cast accepts subclasses and gives false when there is no root controller; the window itself
// must exist.
template <typename T>
bool rootIs(const std::shared_ptr<AppDelegate>& delegate) {
  return std::dynamic_pointer_cast<T>(delegate->window()->rootViewController()) != nullptr;
}

ScriptedReply answerOk(const SentRequest& sent) {
  return ScriptedReply::body(sent.ac == "version" ? versionAnswer(false) : loginAnswer());
}

// The version check succeeds, so the login is the only thing that fails; the refusal carries a
// message but no data.
ScriptedReply refuseLogins(const SentRequest& sent) {
  if (sent.ac == "version") return ScriptedReply::body(versionAnswer(false));
  return ScriptedReply::body(R"({"status":"error","message":"密码错误"})");
}

// A failed transport, unlike a refusal, brings no message from the server, so a toast has to use
// the client's own text.
ScriptedReply unreachable(const SentRequest&) {
  return ScriptedReply::failure(platform::url_error::kNotConnectedToInternet);
}

bool toastShown(const std::string& text) {
  const auto& history = platform::ui::WindowHud::shared().toastHistory();
  return std::find(history.begin(), history.end(), text) != history.end();
}

// The memory store, noting the thread of every call.
class ThreadNotingStore final : public platform::SecureStore {
 public:
  platform::Result<std::optional<std::string>> read(const std::string& service,
                                                    const std::string& account) override {
    note();
    return items_.read(service, account);
  }
  platform::Status store(const std::string& service, const std::string& account,
                         const std::string& value) override {
    note();
    return items_.store(service, account, value);
  }
  platform::Status remove(const std::string& service, const std::string& account) override {
    note();
    return items_.remove(service, account);
  }
  std::vector<std::thread::id> threads() const {
    const std::lock_guard lock(mutex_);
    return threads_;
  }
  // Direct access to the inner store, for questions that must not be noted as keyring calls.
  platform::MemorySecureStore& items() { return items_; }

 private:
  // Calls may come from several threads, hence the lock; it covers threads_ only and is released
  // before items_ is used.
  void note() {
    const std::lock_guard lock(mutex_);
    threads_.push_back(std::this_thread::get_id());
  }

  platform::MemorySecureStore items_;
  mutable std::mutex mutex_;
  std::vector<std::thread::id> threads_;
};

}  // namespace

class LaunchTest : public AppTest {
 protected:
  // The name goes into the plain settings and the password into the secure ones; the name alone
  // starts no login. Call it before launch(), which decides between login and version check.
  void storeAccount() {
    settings->setString("userName", "alice");
    ASSERT_TRUE(QVSecureSettings::setString("userPsw", "secret-1"));
  }
  // userUID alone is enough to choose the identity login; the other values only fill its fields.
  void storeIdentity() {
    settings->setString("userUID", "union-9");
    settings->setString("ushareOP", "weixin");
    settings->setString("userLogo", "http://img.example.test/a.png");
    ASSERT_TRUE(QVSecureSettings::setString("kUshareToken", "token-5"));
  }
  // The fields of the first request of that action.
  nlohmann::json firstFields(const std::string& ac) {
    for (const auto& request : transport->requests()) {
      if (auto sent = decodeRequest(request); sent && sent->ac == ac) return sent->fields;
    }
    // Equals none of the expected values, so a test fails when the action was not sent.
    return nullptr;
  }
};

// What each step leaves behind, seen when the two version checks go out: the launch screen's (its view
// loads while the window becomes visible, step 5) and the start-up's own (step 7).
TEST_F(LaunchTest, TheStepsRunInOrder) {
  // A marker: its disappearance between the two requests shows that the start-up clears the name
  // after the launch screen has loaded.
  VNKUserLoginModel::shareVNKUserLogin().setUsernamePre("earlier");
  struct Seen {
    bool shareSetUp;
    std::string channel;
    bool launchScreenIsRoot;
    std::string usernamePre;
    bool versionStored;
  };
  // Shared with the responder, which outlives this body (the pages load again while the test ends).
  auto seenAtRequests = std::make_shared<std::vector<Seen>>();
  // Captures the pointers by value and not the fixture, so the responder can still run after the
  // body has returned.
  transport->setResponder([seenAtRequests, settings = settings](const platform::URLRequest& request) {
    if (!decodeRequest(request)) return ScriptedReply::body("<html></html>");
    auto window = platform::ui::Application::shared().delegateWindow();
    seenAtRequests->push_back(
        {platform::sdk::SocialShareManager::defaultManager().isSetUp(),
         VNKConfigurationModel::shareConfiguration().gameInfo()["channelId"],
         window && std::dynamic_pointer_cast<VNKLaunchViewController>(window->rootViewController()),
         VNKUserLoginModel::shareVNKUserLogin().usernamePre(), settings->hasValue("kApplicationVersionKey")});
    // A failed check changes nothing that is looked at here, whenever its answer is handled.
    return ScriptedReply::failure(platform::url_error::kNotConnectedToInternet);
  });
  // No drain follows, so both version checks must go out while finishLaunching() runs.
  launch();

  const auto seen = *seenAtRequests;
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].shareSetUp);
  EXPECT_EQ(seen[0].channel, "1");
  EXPECT_TRUE(seen[0].launchScreenIsRoot);
  EXPECT_EQ(seen[0].usernamePre, "earlier");
  EXPECT_EQ(seen[1].usernamePre, "");
  // The version is written after the second request: absent here, but "2.3.4" from the test bundle
  // once launch() has returned.
  EXPECT_FALSE(seen[1].versionStored);
  EXPECT_EQ(settings->stringForKey("kApplicationVersionKey"), "2.3.4");
  EXPECT_EQ(platform::ui::Application::shared().keyWindow(), delegate->window());
  const auto mobile = VNKConfigurationModel::shareConfiguration().mobileInfo();
  EXPECT_EQ(mobile.at("manufacturer"), "iPhone");
  EXPECT_EQ(mobile.at("ip"), "error");
  EXPECT_EQ(VNKConfigurationModel::shareConfiguration().gameInfo().at("versionCode"), "190");
}

TEST_F(LaunchTest, WithNothingStoredOnlyTheVersionIsCheckedAndTheTabBarFollows) {
  for (const auto& reply : {answerOk, unreachable}) {
    // Each reply needs its own launch, so the fixture is rebuilt inside the loop.
    SetUp();
    launch();
    loop.drain();
    EXPECT_TRUE(rootIs<VNKLaunchViewController>(delegate));
    answerAll(reply);
    EXPECT_EQ(sentActions(), (std::vector<std::string>{"version", "version"}));
    EXPECT_TRUE(rootIs<QVRootTabBarController>(delegate));
    // The key is absent rather than false, unlike after haveLogin(), which writes false.
    EXPECT_FALSE(settings->hasValue("userLoginStatus"));
    // The silent checks say nothing, also when the server cannot be reached.
    EXPECT_TRUE(platform::ui::WindowHud::shared().toastHistory().empty());
    TearDown();
  }
}

TEST_F(LaunchTest, AStoredAccountLogsInSilentlyThenTheTabBarFollows) {
  storeAccount();
  launch();
  answerAll(answerOk);
  // The login takes the place of the launch screen's version check; the one version request left
  // is the start-up's own.
  EXPECT_EQ(sentActions(), (std::vector<std::string>{"login", "version"}));
  const auto info = firstFields("login")["userInfo"];
  EXPECT_EQ(info["regType"], "account");
  EXPECT_EQ(info["userName"], "alice");
  EXPECT_EQ(info["password"], "secret-1");
  EXPECT_TRUE(rootIs<QVRootTabBarController>(delegate));
  EXPECT_TRUE(settings->boolForKey("userLoginStatus"));
  EXPECT_FALSE(platform::ui::WindowHud::shared().spinnerShown());
}

TEST_F(LaunchTest, ARefusedOrUnansweredSilentLoginStillEndsInTheTabBar) {
  struct Case {
    std::function<ScriptedReply(const SentRequest&)> reply;
    std::string toast;
  };
  for (const auto& c : {Case{refuseLogins, "密码错误"}, Case{unreachable, "连接服务器超时,请检查网络!"}}) {
    SetUp();
    storeAccount();
    launch();
    answerAll(c.reply);
    EXPECT_TRUE(rootIs<QVRootTabBarController>(delegate)) << c.toast;
    EXPECT_TRUE(toastShown(c.toast)) << c.toast;
    // Both kinds of failure erase the stored credentials, so another launch would only check the
    // version.
    EXPECT_FALSE(settings->hasValue("userName"));
    EXPECT_FALSE(QVSecureSettings::hasValue("userPsw"));
    EXPECT_FALSE(settings->boolForKey("userLoginStatus"));
    TearDown();
  }
}

TEST_F(LaunchTest, AStoredIdentityIsUsedEvenWithAStoredAccount) {
  storeAccount();
  storeIdentity();
  launch();
  answerAll(answerOk);
  EXPECT_EQ(sentActions(), (std::vector<std::string>{"login", "version"}));
  const auto info = firstFields("login")["userInfo"];
  EXPECT_EQ(info["regType"], "weixin");
  // The stored userUID serves as both openId and unionId, the token travels as userName, and the
  // account name becomes nickName.
  EXPECT_EQ(info["openId"], "union-9");
  EXPECT_EQ(info["unionId"], "union-9");
  EXPECT_EQ(info["userName"], "token-5");
  EXPECT_EQ(info["nickName"], "alice");
  EXPECT_EQ(info["avatar"], "http://img.example.test/a.png");
  EXPECT_TRUE(rootIs<QVRootTabBarController>(delegate));
}

TEST_F(LaunchTest, AnIdentityWithMissingPartsStillTriesTheIdentityLogin) {
  settings->setString("userUID", "union-9");
  launch();
  answerAll(refuseLogins);
  EXPECT_EQ(sentActions(), (std::vector<std::string>{"login", "version"}));
  EXPECT_EQ(firstFields("login")["userInfo"]["openId"], "union-9");
  EXPECT_TRUE(rootIs<QVRootTabBarController>(delegate));
  EXPECT_FALSE(settings->hasValue("userUID"));
}

TEST_F(LaunchTest, AUserNameWithoutAPasswordIsNoLogin) {
  settings->setString("userName", "alice");
  launch();
  answerAll(answerOk);
  // Without a password the launch screen falls back to its version check, which makes two with the
  // start-up's.
  EXPECT_EQ(sentActions(), (std::vector<std::string>{"version", "version"}));
  EXPECT_TRUE(rootIs<QVRootTabBarController>(delegate));
}

TEST_F(LaunchTest, HaveLoginWithNothingStoredRecordsNoLoginAndResets) {
  launch();
  answerAll(answerOk);
  auto screen = std::make_shared<VNKLaunchViewController>();
  delegate->window()->setRootViewController(screen);
  // Loading the view sends the screen's version check, so that request is already counted in sent
  // below.
  screen->loadViewIfNeeded();
  // Set to true so that the false found later must have been written by haveLogin().
  settings->setBool("userLoginStatus", true);
  const size_t sent = sentActions().size();
  screen->haveLogin();
  loop.drain();
  EXPECT_EQ(sentActions().size(), sent);
  EXPECT_FALSE(settings->boolForKey("userLoginStatus"));
  EXPECT_TRUE(settings->hasValue("userLoginStatus"));
  answerAll(answerOk);
  EXPECT_TRUE(rootIs<QVRootTabBarController>(delegate));
}

// The request's blocks hold the launch screen weakly: once it is gone, a late answer changes nothing.
TEST_F(LaunchTest, AnAnswerAfterTheLaunchScreenIsGoneDoesNothing) {
  storeAccount();
  launch();
  loop.drain();
  auto other = std::make_shared<platform::ui::ViewController>();
  // The window lets go of the launch screen while its login is still open; the late answer must
  // not bring up the tab bar.
  delegate->window()->setRootViewController(other);
  answerAll(answerOk);
  EXPECT_EQ(delegate->window()->rootViewController(), other);
}

TEST_F(LaunchTest, TheLaunchScreenShowsTheLogoFromItsInterfaceFile) {
  // Starts before the screen is made, so a message from loading its interface file would be
  // caught.
  platform::LogCapture log;
  auto screen = std::make_shared<VNKLaunchViewController>();
  const auto subviews = screen->view()->subviews();
  ASSERT_EQ(subviews.size(), 1u);
  const auto logo = std::dynamic_pointer_cast<platform::ui::ImageView>(subviews[0]);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->identifier(), "launchLogo");
  ASSERT_NE(logo->image(), nullptr);
  EXPECT_EQ(logo->image()->name(), "logo");
  EXPECT_FALSE(log.contains("launch screen:"));
}

// Read ahead, the identifier is made once and kept across launches, and a visitor's launch asks the keyring
// nothing on the main thread.
TEST_F(LaunchTest, TheDeviceIdentifierReadAheadIsMadeOnceAndNeverReadOnTheMainThread) {
  auto noting = std::make_shared<ThreadNotingStore>();
  // Takes the place of the store from SetUp() and stays for both launches, so the second can find
  // what the first stored.
  platform::SecureStore::setStandard(noting);
  std::string first;
  for (int launchNumber = 0; launchNumber < 2; ++launchNumber) {
    delegate = std::make_shared<AppDelegate>();
    // Has to come before finishLaunching(); launch() leaves no room for it, so its steps are
    // written out here.
    delegate->readDeviceIdentifierAhead();
    platform::ui::Application::shared().setDelegate(delegate);
    platform::ui::Application::shared().finishLaunching();
    answerAll(answerOk);
    EXPECT_TRUE(rootIs<QVRootTabBarController>(delegate));
    const std::string mac = VNKConfigurationModel::shareConfiguration().mobileInfo().at("mac");
    EXPECT_EQ(mac.size(), 36u);
    if (launchNumber == 0) first = mac;
    EXPECT_EQ(mac, first);
    EXPECT_EQ(noting->items().itemCount(), 1u);
    platform::ui::Application::shared().reset();
    delegate.reset();
  }
  // A first launch reads, stores and reads again; the second reads once.
  const auto threads = noting->threads();
  // Three calls from the first launch plus one from the second.
  EXPECT_EQ(threads.size(), 4u);
  for (const auto& thread : threads) EXPECT_NE(thread, std::this_thread::get_id());
}

TEST_F(LaunchTest, AKeyringThatCannotBeReadAheadLeavesTheIdentifierEmpty) {
  // Only the first operation fails, which is the read made ahead.
  secure->failNextOperations(1);
  delegate = std::make_shared<AppDelegate>();
  delegate->readDeviceIdentifierAhead();
  platform::ui::Application::shared().setDelegate(delegate);
  platform::ui::Application::shared().finishLaunching();
  answerAll(answerOk);
  EXPECT_EQ(VNKConfigurationModel::shareConfiguration().mobileInfo().at("mac"), "");
  // After a failed read no new identifier is stored, so one that exists but could not be read is
  // not overwritten.
  EXPECT_EQ(secure->itemCount(), 0u);
  EXPECT_TRUE(rootIs<QVRootTabBarController>(delegate));
}
