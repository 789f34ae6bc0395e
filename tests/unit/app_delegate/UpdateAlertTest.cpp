/*
 * Follows the server's version answer to the update alert and from there to the system's URL
 * opener. launchWith serves the two version checks of a start in order, the second with the answer
 * under test; the tests then press the alert's buttons through the UI driver and read the recorded
 * addresses. Two tests call SetUp and TearDown inside their loops, so that one case's launch,
 * alert and opened address do not reach the next.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "platform/ui/Application.h"
#include "platform/ui/URLOpener.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Window.h"

using platform::ScriptedReply;

class UpdateAlertTest : public AppTest {
 protected:
  // The launch screen's check is answered first without an update, so the alert stands over the tab bar;
  // then the start-up's own check with `answer`.
  void launchWith(const std::string& answer) {
    launch();
    loop.drain();
    // Both checks have to be waiting before the first is answered, and the drain between the
    // answers lets the first take effect. A failed ASSERT leaves only this helper and not the
    // calling test, so callers check for the alert themselves.
    ASSERT_EQ(transport->pendingCount(), 2u);
    transport->respond(ScriptedReply::body(versionAnswer(false)));
    loop.drain();
    transport->respond(ScriptedReply::body(answer));
    loop.drain();
  }
  const std::vector<std::string>& opened() {
    // A cast to a reference throws std::bad_cast when another kind of opener is installed, so the
    // test fails there instead of reading through a null pointer.
    return dynamic_cast<platform::ui::RecordingURLOpener&>(platform::ui::Application::shared().urlOpener())
        .openedURLs();
  }
  platform::ui::UiDriver ui{loop};
};

TEST_F(UpdateAlertTest, AnUpdateShowsTheAlertAndUpgradeOpensTheAddress) {
  launchWith(versionAnswer(true, "https://portal.example.test/app", "修复了一些问题"));
  const auto alert = ui.alert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->alertTitle(), "版本更新");
  EXPECT_EQ(alert->message(), "修复了一些问题");
  std::vector<std::string> titles;
  for (const auto& action : alert->actions()) titles.push_back(action->title());
  EXPECT_EQ(titles.size(), 2u);
  // Searched for by title, so the order of the two buttons is not fixed by this test.
  EXPECT_NE(std::find(titles.begin(), titles.end(), "升级"), titles.end());
  EXPECT_NE(std::find(titles.begin(), titles.end(), "取消"), titles.end());
  EXPECT_TRUE(std::dynamic_pointer_cast<QVRootTabBarController>(alert->presentingViewController()));

  ASSERT_TRUE(ui.tapAlertAction("升级"));
  loop.drain();
  EXPECT_EQ(opened(), std::vector<std::string>{"https://portal.example.test/app"});
  EXPECT_EQ(ui.alert(), nullptr);
}

TEST_F(UpdateAlertTest, CancelOnlyClosesTheAlert) {
  launchWith(versionAnswer(true));
  // Held to show that cancelling leaves the very same root screen in place, not an equal new one.
  const auto root = delegate->window()->rootViewController();
  ASSERT_TRUE(ui.tapAlertAction("取消"));
  loop.drain();
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(ui.alert(), nullptr);
  EXPECT_EQ(delegate->window()->rootViewController(), root);
}

TEST_F(UpdateAlertTest, NoUpdateOrAnUpdateFlagInCapitalsShowsNothing) {
  for (const std::string flag : {"no", "YES", "Yes"}) {
    // gtest also calls SetUp before the body and TearDown after it, so both have to bear repeated
    // calls on one fixture object.
    SetUp();
    // Starts from an answer that would show the alert and changes just the flag, so nothing else
    // can explain its absence. "YES" and "Yes" pin down that the comparison is case-sensitive.
    auto answer = nlohmann::json::parse(versionAnswer(true));
    answer["data"]["isUpdate"] = flag;
    launchWith(answer.dump());
    EXPECT_EQ(ui.alert(), nullptr) << flag;
    TearDown();
  }
}

// The address comes from the server: only one an update can come from reaches the system's opener.
TEST_F(UpdateAlertTest, UpgradeOpensOnlyWebOrInstallAddresses) {
  struct Case {
    std::string address;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"https://portal.example.test/app", true},
      {"HTTP://portal.example.test/app", true},
      {"itms-services://?action=download-manifest&url=https://portal.example.test/m.plist", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"weixin://dl/business", false},
      {"http:///no-host", false},
      {"https://portal.example.test/a b", false},
      {"(null)", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SetUp();
    launchWith(versionAnswer(true, c.address));
    ASSERT_NE(ui.alert(), nullptr) << c.address;
    ASSERT_TRUE(ui.tapAlertAction("升级")) << c.address;
    loop.drain();
    // A refused address still gets its alert, and the button still closes it; just the opener
    // stays unused.
    EXPECT_EQ(opened().size(), c.opens ? 1u : 0u) << c.address;
    EXPECT_EQ(ui.alert(), nullptr) << c.address;
    TearDown();
  }
}
