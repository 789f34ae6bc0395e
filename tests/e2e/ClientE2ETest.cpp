/*
 * Drives the client against the local portal and compares what its pages show with the requests
 * the portal recorded. Most tests hand their steps to runClient, which runs them inside the GTK
 * main loop and returns the exit status; a failed ASSERT leaves only the function it stands in, so
 * the status is still checked afterwards. The others start a built program as a child process and
 * judge it by its exit code, output and screenshots. Where earlier requests could be mistaken for
 * new ones, a test notes the length of the portal's list before it acts and looks only from that
 * index on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ClientE2E.h"
#include "platform/sdk/ShareTypes.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/support/ClientProcess.h"

namespace {

TEST_F(ClientE2E, ALaunchShowsFiveTabsWhosePagesLoadWithTheVisitorCookie) {
  const int status = runClient([&](DesktopDriver& driver) {
    waitForTabBar(driver);
    driver.shot("home");
    auto items = driver.tabBar()->tabBar()->items();
    ASSERT_EQ(items.size(), std::size(kTabs));
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->title(), kTabs[i].title);
    const auto cookie = driver.documentCookie();
    EXPECT_TRUE(hasVisitorCookie(cookie)) << cookie;
    // The visitor cookie of one of the portal's version answers (the start-up's and the launch screen's
    // race) is the one the page holds.
    const auto visitor = portal->visitorCookies();
    // Cuts the one pair out of the handed text: from "a=1; qv_visitor=x7; b=2" it takes
    // "qv_visitor=x7". With no semicolon after it, the length becomes huge and substr stops at the
    // end of the text.
    EXPECT_TRUE(std::any_of(visitor.begin(), visitor.end(), [&](const std::string& handed) {
      const auto at = handed.find("qv_visitor=");
      return at != std::string::npos &&
             cookie.find(handed.substr(at, handed.find(';', at) - at)) != std::string::npos;
    })) << cookie;
    // Starts at 1 because the launch has already loaded the home page, checked above.
    for (size_t i = 1; i < std::size(kTabs); ++i) {
      selectTab(driver, i);
      driver.shot(std::string("tab-") + kTabs[i].shot);
      const auto seen = seenFor(kTabs[i].path);
      ASSERT_FALSE(seen.empty()) << kTabs[i].path;
      EXPECT_TRUE(hasVisitorCookie(seen.back().cookie)) << kTabs[i].path << ": " << seen.back().cookie;
    }
    selectTab(driver, 0);
  });
  EXPECT_EQ(status, 0);
}

TEST_F(ClientE2E, TheLoginScreenOfAPageLogsInAndTheNewPagesCarryTheLoginCookie) {
  const int status = runClient([&](DesktopDriver& driver) {
    logIn(driver);
    const auto home = seenFor("/");
    ASSERT_FALSE(home.empty());
    // The launch's own request for "/" carried the visitor's cookie, so only the latest one tells;
    // logIn has already waited for a request made after the login button.
    EXPECT_TRUE(hasLoginCookie(home.back().cookie)) << home.back().cookie;
    const auto cookie = driver.documentCookie();
    EXPECT_TRUE(hasLoginCookie(cookie)) << cookie;
    // The way to the login screen led through the "我的" page as a visitor; counting from here
    // leaves that request out.
    const size_t seenBefore = portal->seen().size();
    selectTab(driver, 4);
    driver.shot("logged-in-my");
    const auto my = seenFor("/my/", seenBefore);
    ASSERT_FALSE(my.empty());
    EXPECT_TRUE(hasLoginCookie(my.back().cookie)) << my.back().cookie;
    EXPECT_TRUE(hasLoginCookie(driver.documentCookie()));
  });
  EXPECT_EQ(status, 0);
}

TEST_F(ClientE2E, TheLogoutLinkAsksAndLogsOutToPagesWithTheVisitorCookies) {
  const int status = runClient([&](DesktopDriver& driver) {
    logIn(driver);
    selectTab(driver, 4);
    // The tab bars before and after the logout both show "/", so the new one is known only by
    // being another object.
    const auto loggedIn = driver.tabBar();
    driver.followLink("/my/logout/");
    ASSERT_TRUE(driver.waitFor("the logout question", [&] { return driver.alert("退出") != nullptr; }));
    EXPECT_EQ(driver.alert("退出")->message(), "\n是否退出当前账号?");
    driver.shot("logout-question");
    // Taken before the confirming click, so that whatever request the logout causes lies behind
    // this index.
    const size_t seenBefore = portal->seen().size();
    driver.click(driver.alertButton(*driver.alert("退出"), "退出"));
    ASSERT_TRUE(driver.waitFor("the visitor's tab bar", [&] {
      auto tabs = driver.tabBar();
      return tabs && tabs != loggedIn && driver.showsPage("/") && !seenFor("/", seenBefore).empty();
    }));
    driver.shot("logged-out-home");
    // The visitor check also demands that qv_uid is absent, so a login cookie left behind fails
    // here.
    EXPECT_TRUE(hasVisitorCookie(seenFor("/", seenBefore).back().cookie))
        << seenFor("/", seenBefore).back().cookie;
    const auto cookie = driver.documentCookie();
    EXPECT_TRUE(hasVisitorCookie(cookie)) << cookie;
  });
  EXPECT_EQ(status, 0);
}

// The name=value pairs of a "Cookie" field or of the text of the cookies an answer handed, in order.
std::vector<std::string> cookiePairs(const std::string& text) {
  // "a=1; b=2" gives {"a=1", "b=2"}: only leading spaces are cut, and empty or blank pieces are
  // dropped. Order and duplicates stay, so comparing two results compares the order of the cookies
  // too.
  std::vector<std::string> pairs;
  std::stringstream pieces(text);
  for (std::string piece; std::getline(pieces, piece, ';');) {
    const auto start = piece.find_first_not_of(' ');
    if (start != std::string::npos) pairs.push_back(piece.substr(start));
  }
  return pairs;
}

// Splits the recorded page requests into visitor, logged in and visitor again, then compares each
// request's whole cookie list, so that a missing, extra or reordered cookie fails.
TEST_F(ClientE2E, EveryPageRequestCarriesExactlyTheCookiesTheClientHandedOver) {
  // Both are indexes into the portal's list. The logout's is noted during the steps, the login's
  // is looked up after the run; they live out here because the checks follow the run.
  size_t loginAt = 0;
  size_t logoutAt = 0;
  const int status = runClient([&](DesktopDriver& driver) {
    // Shows the tab's page and has its document requested once more: by the page itself where it loads
    // again when it comes back, else by a reload from the page.
    const auto loadTab = [&](size_t index) {
      const std::string path = kTabs[index].path;
      const size_t before = seenFor(path).size();
      selectTab(driver, index);
      // With one earlier request, a tab that loads again on its own has made it two by now and
      // needs no reload; if the count is still one, the reload makes the second.
      if (seenFor(path).size() == before) driver.evaluate("location.reload(); true");
      ASSERT_TRUE(driver.waitFor(std::string("a new request of ") + kTabs[index].title,
                                 [&] { return seenFor(path).size() > before && driver.showsPage(path); }));
    };
    const auto loadEveryTabTwice = [&] {
      // Two rounds over five tabs give at least ten page requests, the number the last check asks
      // of each phase.
      for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(kTabs); ++i) loadTab(i);
      }
    };
    waitForTabBar(driver);
    loadEveryTabTwice();
    driver.shot("visitor-my");
    // logIn first waits for the home tab to be selected, and the rounds end on the last tab.
    selectTab(driver, 0);
    logIn(driver);
    loadEveryTabTwice();
    driver.shot("logged-in-my");
    const auto loggedIn = driver.tabBar();
    driver.followLink("/my/logout/");
    ASSERT_TRUE(driver.waitFor("the logout question", [&] { return driver.alert("退出") != nullptr; }));
    // Read right before the click that confirms: requests up to here belong to the login, those
    // from here on to the visitor.
    logoutAt = portal->seen().size();
    driver.click(driver.alertButton(*driver.alert("退出"), "退出"));
    ASSERT_TRUE(driver.waitFor("the visitor's tab bar", [&] {
      auto tabs = driver.tabBar();
      return tabs && tabs != loggedIn && driver.showsPage("/");
    }));
    loadEveryTabTwice();
    driver.shot("logged-out-my");
  });
  ASSERT_EQ(status, 0);

  const auto seen = portal->seen();
  const auto login = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.ac == "login"; });
  ASSERT_NE(login, seen.end());
  loginAt = static_cast<size_t>(login - seen.begin());
  // With exactly one login there is one cookie set that the whole middle phase must match.
  ASSERT_EQ(portal->loginCookies().size(), 1u);
  const auto loginSet = cookiePairs(portal->loginCookies().front());
  std::vector<std::vector<std::string>> visitorSets;
  for (const auto& handed : portal->visitorCookies()) visitorSets.push_back(cookiePairs(handed));
  ASSERT_FALSE(visitorSets.empty());
  size_t pages[3] = {0, 0, 0};
  for (size_t i = 0; i < seen.size(); ++i) {
    const bool page = std::any_of(std::begin(kTabs), std::end(kTabs),
                                  [&](const Tab& tab) { return seen[i].path == tab.path; });
    // Counts only documents of the tabs: other paths, and requests that carry an `ac`, are left
    // out.
    if (!page || !seen[i].ac.empty()) continue;
    const auto sent = cookiePairs(seen[i].cookie);
    // With the login at 20 and the logout at 45, request 19 is phase 0, 20 to 44 are phase 1, and
    // 45 onward is phase 2.
    const size_t phase = i < loginAt ? 0 : i < logoutAt ? 1 : 2;
    ++pages[phase];
    if (phase == 1) {
      EXPECT_EQ(sent, loginSet) << "request " << i << " of " << seen[i].path << ": " << seen[i].cookie;
    } else {
      // The portal may have handed out several visitor sets. A request must equal one of them as a
      // whole; a mixture of two fails.
      EXPECT_NE(std::find(visitorSets.begin(), visitorSets.end(), sent), visitorSets.end())
          << "request " << i << " of " << seen[i].path << ": " << seen[i].cookie;
    }
  }
  // Keeps the loop above from passing merely because a phase had no requests to compare.
  for (size_t count : pages) EXPECT_GE(count, 2 * std::size(kTabs));
}

TEST_F(ClientE2E, TheStoredLoginLogsInSilentlyAtTheNextLaunch) {
  ASSERT_EQ(runClient([&](DesktopDriver& driver) { logIn(driver); }), 0);
  // The next launch is a new process of the built client, with the same settings file, keyring and web data
  // directory.
  const size_t seenBefore = portal->seen().size();
  // The suffix gives this launch a folder of its own; without it the pictures of the first run
  // would be emptied.
  const auto shots = screenshots("-next-launch");
  ClientProcess next({"--backend", "desktop", "--config", configFile.string()},
                     {{"QV_SCREENSHOT_DIR", shots.string()}, {"QV_AUDIO_SINK", "fakesink"}}, scratch);
  ASSERT_TRUE(next.started());
  // The result is only kept here and checked once the child has ended, so that a failure can print
  // the child's stderr.
  const bool homeWithLogin = portal->waitUntil(
      [&](const std::vector<Seen>& seen) {
        // Skips the first run's requests, which include a home page with the login cookie.
        return std::any_of(
            seen.begin() + static_cast<std::ptrdiff_t>(seenBefore), seen.end(),
            [](const Seen& s) { return s.path == "/" && s.ac.empty() && hasLoginCookie(s.cookie); });
      },
      std::chrono::seconds(30));
  // The client is expected to take SIGTERM as a request to quit: the checks below want exit code
  // 0, not death by the signal.
  next.signal(SIGTERM);
  const auto run = next.wait();
  ASSERT_FALSE(run.crashed) << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(homeWithLogin) << run.err;
  const auto seen = portal->seen();
  // No one types a password in this launch, so the single login request comes from the stored one;
  // a second would mean it logged in twice.
  EXPECT_EQ(std::count_if(seen.begin() + static_cast<std::ptrdiff_t>(seenBefore), seen.end(),
                          [](const Seen& s) { return s.ac == "login"; }),
            1);
  EXPECT_TRUE(fs::exists(shots / "screen-last.png"));
}

// A handler of "weixin://" addresses (and none of "mqq://") in this session's desktop files, so that the
// client offers a share and the panel's WeChat buttons hand it on.
void installWeixinHandler() {
  // Both variables must be set, since a path cannot be built from a null pointer. They also decide
  // whose desktop settings are written, so they have to point into the test's own session.
  const fs::path data = std::getenv("XDG_DATA_HOME");
  const fs::path config = std::getenv("XDG_CONFIG_HOME");
  fs::create_directories(data / "applications");
  fs::create_directories(config);
  // The command is `true`, which ignores the address it is given and succeeds, so a share is
  // handed over without any real program opening.
  std::ofstream(data / "applications" / "qv-e2e-weixin.desktop")
      << "[Desktop Entry]\nType=Application\nName=WeChat stand-in\nExec=true %u\n"
         "MimeType=x-scheme-handler/weixin;\nNoDisplay=true\n";
  // Names the desktop file written above as the default; the two file names must stay the same. An
  // existing list is overwritten.
  std::ofstream(config / "mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/weixin=qv-e2e-weixin.desktop\n";
}

// The identifier of a platform's button in the share panel: a fixed prefix and the platform's
// numeric value.
std::string platformButton(platform::sdk::SharePlatformType platform) {
  return "share.platform." + std::to_string(platform);
}

TEST_F(ClientE2E, APlayLinkOpensTheGameFullScreenWhoseBackAndShareMessagesReachTheClient) {
  // Installed before the client starts, so that the handler is there whenever the client first
  // looks for one.
  installWeixinHandler();
  const int status = runClient([&](DesktopDriver& driver) {
    using namespace platform::sdk::share_platform;
    waitForTabBar(driver);
    const auto openGame = [&] {
      driver.followLink("/games/play/star/");
      ASSERT_TRUE(driver.waitFor("the game", [&] { return driver.showsPage("/games/play/star/"); }));
      const auto window = platform::ui::Application::shared().keyWindow();
      // Converted to the window's coordinates, so that the page can be compared with the window's
      // bounds: origin 0,0 and the same size mean nothing else takes up room.
      const auto frame = driver.page()->convertRectToView(driver.page()->bounds(), nullptr);
      EXPECT_EQ(frame.origin.x, 0);
      EXPECT_EQ(frame.origin.y, 0);
      EXPECT_EQ(frame.size.width, window->bounds().width());
      EXPECT_EQ(frame.size.height, window->bounds().height());
      EXPECT_TRUE(platform::ui::Application::shared().isStatusBarHidden());
    };
    openGame();
    driver.shot("game");
    driver.clickElement("button[onclick=\"backToPortal()\"]");
    ASSERT_TRUE(driver.waitFor("the portal again", [&] { return driver.showsPage("/"); }));
    EXPECT_FALSE(platform::ui::Application::shared().isStatusBarHidden());
    driver.shot("back-to-portal");

    // Going back has left the game, and the share button is on the game's page.
    openGame();
    driver.shot("game-again");
    const auto openPanel = [&] {
      driver.clickElement("button[onclick=\"shareGame()\"]");
      ASSERT_TRUE(
          driver.waitFor("the share panel", [&] { return driver.view(platformButton(kQQ)) != nullptr; }));
    };
    openPanel();
    // Null both when the view is missing and when it is not a label; the assertion catches either.
    const auto title = std::dynamic_pointer_cast<platform::ui::Label>(driver.view("share.title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), platform::sdk::kSharePanelTitle);
    EXPECT_TRUE(driver.view(platformButton(kWechatSession)));
    EXPECT_TRUE(driver.view(platformButton(kWechatTimeLine)));
    EXPECT_TRUE(driver.view("share.cancel"));
    driver.shot("share-panel", false);
    // WeChat's handler takes the share: the game hears of it through its callback, and the client says so.
    driver.click(driver.view(platformButton(kWechatSession)));
    ASSERT_TRUE(driver.waitFor("the share's tip", [&] { return driver.tip("分享成功!") != nullptr; }));
    EXPECT_FALSE(driver.view("share.panel"));
    // The page's script writes this note, so the text shows that the result got back into the page
    // and not only to the client's own tip.
    EXPECT_EQ(driver.evaluate("document.getElementById('note').textContent"),
              nlohmann::json("shared: message"));
    driver.shot("shared", false);

    // Nothing handles QQ's addresses: the share fails with the panel's reason, and the game hears nothing.
    driver.evaluate("document.getElementById('note').textContent = ''; true");
    openPanel();
    driver.click(driver.view(platformButton(kQQ)));
    ASSERT_TRUE(driver.waitFor("the tip to install QQ", [&] { return driver.tip("请先安装QQ") != nullptr; }));
    // Looked at only after the tip shows, when the failed share has already been reported to the
    // user.
    EXPECT_EQ(driver.evaluate("document.getElementById('note').textContent"), nlohmann::json(""));
    driver.shot("share-without-qq", false);
  });
  EXPECT_EQ(status, 0);
}

// The client asks to refresh only when a load fails as offline (a refused connection, as from a stopped
// portal, shows nothing): a name under ".invalid" never resolves, which the window's pages report as offline.
TEST_F(ClientE2E, AnOfflineLoadShowsTheRefreshAlertWhoseRefreshLoadsTheAddressAgain) {
  const int status = runClient([&](DesktopDriver& driver) {
    waitForTabBar(driver);
    // Set from inside the page, so the failing load is an ordinary navigation of the tab's own web
    // view.
    driver.evaluate("location.href = 'http://qv-portal.invalid/'; true");
    ASSERT_TRUE(driver.waitFor("the offline alert", [&] { return driver.alert("温馨提示") != nullptr; }));
    const auto first = driver.alert("温馨提示");
    EXPECT_EQ(first->message(), "\n加载失败,请检查网络后刷新!");
    driver.shot("offline-alert", false);
    driver.click(driver.alertButton(*first, "刷新"));
    // The refresh loads the failed address again, which fails the same way.
    ASSERT_TRUE(driver.waitFor("the refresh's own failure", [&] {
      const auto again = driver.alert("温馨提示");
      // The second alert has the same title as the first, so only a different object proves that
      // the refresh loaded and failed again.
      return again && again != first;
    }));
    driver.shot("offline-again", false);
  });
  EXPECT_EQ(status, 0);
}

// Counts the .png files directly in the folder. If it cannot be opened, the error_code form gives
// an empty range and the count is 0.
size_t pictures(const fs::path& folder) {
  size_t count = 0;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored))
    count += entry.path().extension() == ".png";
  return count;
}

// The demo tour as scripts/run.sh starts it without a display: a step that did not happen is on its stderr,
// and its summary ends its standard output.
TEST_F(ClientE2E, TheTourClicksThroughTabsGameAndLoginScreenAndEndsAfterItsRunFor) {
  const auto shots = screenshots();
  ClientProcess tour(QV_TOUR_PATH, {"--config", configFile.string(), "--run-for", "1"},
                     {{"QV_SCREENSHOT_DIR", shots.string()}, {"QV_AUDIO_SINK", "fakesink"}}, scratch);
  ASSERT_TRUE(tour.started());
  const auto run = tour.wait();
  ASSERT_FALSE(run.crashed) << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The tour's complaints start with this prefix on stderr. Its summary has the same prefix but
  // goes to standard output, so it does not disturb this check.
  EXPECT_EQ(run.err.find("qv-tour:"), std::string::npos) << run.err;
  for (const char* shot : {"01-tab-bar.png", "06-game.png", "07-login.png", "screen-last.png"})
    EXPECT_TRUE(fs::exists(shots / shot)) << shot;
  EXPECT_FALSE(seenFor("/games/play/star/").empty());
  // The number in the summary must agree with the files on disk: with 9 pictures the output has to
  // end in "qv-tour: 4 of 4 steps done; 9 screenshots in", the folder and a line break. Other
  // output may come before it.
  EXPECT_TRUE(run.out.ends_with("qv-tour: 4 of 4 steps done; " + std::to_string(pictures(shots)) +
                                " screenshots in " + shots.string() + "\n"))
      << run.out;
}

// Nothing listens where the settings point: the tour says so before it opens a window, and fails.
TEST_F(ClientE2E, TheTourFailsAtOnceWhenThePortalCannotBeReached) {
  const auto shots = screenshots();
  std::ifstream in(configFile);
  auto config = nlohmann::json::parse(in);
  // The port is read while the portal still exists; once it is gone, this is an address that was
  // just in use and now has no listener.
  const std::string base = "http://127.0.0.1:" + std::to_string(portal->server().port());
  config["KHostQV"] = base + "/api.php";
  config["KWebHostQV"] = base;
  const auto unreachable = scratch / "unreachable.json";
  std::ofstream(unreachable) << config.dump(2);
  // Closes the port before the tour starts. TearDown resets the pointer again, which does nothing
  // when it is already null.
  portal.reset();

  ClientProcess tour(QV_TOUR_PATH, {"--config", unreachable.string()},
                     {{"QV_SCREENSHOT_DIR", shots.string()}, {"QV_AUDIO_SINK", "fakesink"}}, scratch);
  ASSERT_TRUE(tour.started());
  const auto run = tour.wait();
  ASSERT_FALSE(run.crashed) << run.err;
  EXPECT_EQ(run.exitCode, 1);
  // rfind with position 0 matches only at the very start, so this message must be the first thing
  // on stderr; the reason after the colon is left open.
  EXPECT_EQ(run.err.rfind("qv-tour: the portal at " + base + " cannot be reached: ", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find("waited in vain"), std::string::npos) << run.err;
  // No picture means the tour gave up before its first screenshot; a folder that was not even made
  // counts as 0 too.
  EXPECT_EQ(pictures(shots), 0u);
}

}  // namespace
