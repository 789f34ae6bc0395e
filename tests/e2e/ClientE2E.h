#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DesktopClient.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/Dispatch.h"
#include "tests/support/RecordingPortal.h"
#include "tools/desktop-driver/DesktopDriver.h"
#include "tools/portal/server/AccountStore.h"

namespace fs = std::filesystem;

inline constexpr char kName[] = "alice";
inline constexpr char kPassword[] = "secret-1";
inline constexpr char kNameField[] = "请输入用户名/手机号";
inline constexpr char kPasswordField[] = "请输入密码";

// The tabs in order, with the path each one loads and the name of its screenshot.
struct Tab {
  const char* title;
  const char* path;
  const char* shot;
};
inline constexpr Tab kTabs[] = {{"首页", "/", "home"},
                                {"游戏", "/games/", "games"},
                                {"礼包", "/gift/", "gift"},
                                {"资讯", "/news/", "news"},
                                {"我的", "/my/", "my"}};

// The login's cookies; the visitor's may still be in the page's cookie store beside them.
inline bool hasLoginCookie(const std::string& cookie) {
  return cookie.find("qv_uid=") != std::string::npos && cookie.find("qv_token=") != std::string::npos;
}

inline bool hasVisitorCookie(const std::string& cookie) {
  return cookie.find("qv_visitor=") != std::string::npos && cookie.find("qv_uid=") == std::string::npos;
}

// The client in its desktop window against the local portal, in this process; a test's steps run inside the
// GTK main loop once the window shows. Each test runs in a process of its own (a private X server and
// keyring, HOME in a temporary directory), as the client's singletons live as long as the process.
class ClientE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display (scripts/with-xvfb.sh)";
    if (!std::getenv("QV_KEYRING_READY")) GTEST_SKIP() << "needs scripts/with-keyring.sh";
    std::string pattern = (fs::temp_directory_path() / "qv-e2e-XXXXXX").string();
    scratch = mkdtemp(pattern.data());
    {
      auto accounts = portal::AccountStore::open(scratch / "portal");
      ASSERT_TRUE(accounts);
      ASSERT_TRUE(accounts.value()->addAccount({kName, kPassword, "", "account", "", ""}));
    }
    portal = std::make_unique<RecordingPortal>(scratch / "portal");
    ASSERT_TRUE(portal->server().start());
    std::ifstream in(fs::path(QV_RESOURCES_DIR) / "qv-config.json");
    auto config = nlohmann::json::parse(in);
    config["KHostQV"] = portal->server().apiAddress();
    config["KWebHostQV"] = portal->server().baseAddress();
    configFile = scratch / "qv-config.json";
    std::ofstream(configFile) << config.dump(2);
    ASSERT_TRUE(QVConst::load(configFile));
    ::setenv("QV_AUDIO_SINK", "fakesink", 1);
  }

  void TearDown() override {
    portal.reset();
    std::error_code ignored;
    if (!scratch.empty()) fs::remove_all(scratch, ignored);
  }

  // Kept in the build directory for a person to look at; emptied at the start of each run.
  static fs::path screenshots(const std::string& part = {}) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // A table's test is named "Test/case": one folder each.
    std::string name = test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    const auto dir = fs::path(QV_BINARY_DIR) / "screenshots" / "e2e" / (name + part);
    fs::remove_all(dir);
    return dir;
  }

  // Runs the client until the steps are done; returns its exit status.
  int runClient(const std::function<void(DesktopDriver&)>& steps) {
    DesktopDriver driver(screenshots(), [](const std::string& what) { ADD_FAILURE() << what; });
    bool started = false;
    platform::desktop::DesktopRunOptions run;
    run.windowShown = [&](platform::desktop::DesktopWindow& window) {
      driver.attach(window);
      if (started) return;
      started = true;
      // The steps wait in nested loops, which run the main queue's other work meanwhile.
      platform::DispatchQueue::main().async([&] {
        steps(driver);
        driver.quit();
      });
    };
    return app::runDesktopApplication(run);
  }

  // Requests for `path` the portal answered from index `from` of what it saw on.
  std::vector<Seen> seenFor(const std::string& path, size_t from = 0) {
    auto all = portal->seen();
    std::vector<Seen> out;
    for (size_t i = from; i < all.size(); ++i) {
      if (all[i].path == path && all[i].ac.empty()) out.push_back(all[i]);
    }
    return out;
  }

  // Waits for the launch's tab bar with its home page loaded.
  void waitForTabBar(DesktopDriver& driver) {
    ASSERT_TRUE(driver.waitFor("the tab bar and its home page", [&] {
      auto tabs = driver.tabBar();
      return tabs && tabs->tabBar()->items().size() == std::size(kTabs) && tabs->selectedIndex() == 0 &&
             driver.showsPage("/");
    }));
  }

  // Clicks the tab's item in the window's tab bar and waits for its page.
  void selectTab(DesktopDriver& driver, size_t index) {
    ASSERT_TRUE(driver.clickTab(index));
    ASSERT_TRUE(driver.waitFor(std::string("the page of ") + kTabs[index].title, [&] {
      auto tabs = driver.tabBar();
      return tabs && tabs->selectedIndex() == static_cast<int>(index) && driver.showsPage(kTabs[index].path);
    }));
  }

  // From the launch's tab bar: the "我的" page's login link; returns once the login screen shows.
  void openLoginScreen(DesktopDriver& driver) {
    waitForTabBar(driver);
    selectTab(driver, 4);
    driver.followLink("/?ac=login");
    ASSERT_TRUE(driver.waitFor("the login screen", [&] { return driver.field(kNameField) != nullptr; }));
  }

  // The login screen, name and password typed, the login button; returns once the new tab bar shows its
  // home page.
  void logIn(DesktopDriver& driver) {
    waitForTabBar(driver);
    const auto before = driver.tabBar();
    openLoginScreen(driver);
    driver.shot("login-screen");
    driver.click(driver.field(kNameField));
    driver.type(kName);
    driver.click(driver.field(kPasswordField));
    driver.type(kPassword);
    EXPECT_EQ(driver.field(kNameField)->text(), kName);
    EXPECT_EQ(driver.field(kPasswordField)->text(), kPassword);
    driver.shot("name-and-password-typed");
    const size_t seenBefore = portal->seen().size();
    driver.click(driver.button("登录"));
    ASSERT_TRUE(driver.waitFor("the logged-in tab bar", [&] {
      auto tabs = driver.tabBar();
      return tabs && tabs != before && driver.showsPage("/") && !seenFor("/", seenBefore).empty();
    }));
    driver.shot("logged-in-home");
  }

  fs::path scratch;
  fs::path configFile;
  std::unique_ptr<RecordingPortal> portal;
};
