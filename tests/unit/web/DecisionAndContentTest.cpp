/*
 * Covers two contracts of the web layer. A decision handler must be called exactly once, and
 * DecisionProbe lets a test see what was decided or that nothing was. UserContentController owns
 * script message handlers by name and passes messages to them, and UserScript tells which frames
 * it applies to.
 */
#include <gtest/gtest.h>

#include "platform/web/DecisionHandler.h"
#include "platform/web/DecisionProbe.h"
#include "platform/web/UserContentController.h"

using namespace platform::web;

// A handler can be copied and passed on: deciding through one copy counts for the others, so the
// original reports a decision too.
TEST(DecisionHandlerTest, CopiesShareOneDecision) {
  DecisionProbe probe;
  auto handler = probe.handler();
  auto copy = handler;
  copy(NavigationActionPolicy::Cancel);
  EXPECT_TRUE(handler.hasDecided());
  EXPECT_EQ(probe.policy(), NavigationActionPolicy::Cancel);
  EXPECT_FALSE(probe.neverDecided());
}

TEST(DecisionHandlerTest, ASecondDecisionIsAProgrammingError) {
  // This style runs the death test in a freshly started process instead of continuing from a plain
  // fork, which matters if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  DecisionProbe probe;
  auto handler = probe.handler();
  handler(NavigationActionPolicy::Cancel);
  // In a debug build the second call must abort, which happens in a child process. In a release
  // build the statement runs in place and must be ignored. Either way the first decision stands,
  // as the next line checks.
  EXPECT_DEBUG_DEATH(handler(NavigationActionPolicy::Allow), "called twice");
  EXPECT_EQ(probe.policy(), NavigationActionPolicy::Cancel);
}

TEST(DecisionHandlerTest, AHandlerDroppedWithoutADecisionIsReported) {
  DecisionProbe probe;
  { auto handler = probe.handler(); }
  EXPECT_TRUE(probe.neverDecided());
  EXPECT_FALSE(probe.policy());
}

namespace {

class RecordingHandler : public ScriptMessageHandler {
 public:
  explicit RecordingHandler(std::function<void(UserContentController&)> onMessage = {})
      : onMessage_(std::move(onMessage)) {}
  void didReceiveScriptMessage(UserContentController& controller, const ScriptMessage& message) override {
    received.push_back(message.name);
    // The callback may remove this handler from the controller, so nothing here touches a member
    // after it.
    if (onMessage_) onMessage_(controller);
  }
  std::vector<std::string> received;

 private:
  std::function<void(UserContentController&)> onMessage_;
};

}  // namespace

// The controller is the owner once the test's pointer is gone. A name takes one handler: adding a
// second is refused and the first keeps receiving messages.
TEST(UserContentControllerTest, KeepsHandlersAliveUntilTheirNameIsRemoved) {
  UserContentController controller;
  std::weak_ptr<RecordingHandler> weak;
  {
    auto handler = std::make_shared<RecordingHandler>();
    weak = handler;
    EXPECT_TRUE(controller.addScriptMessageHandler(handler, "iosGameShareAction"));
    EXPECT_FALSE(
        controller.addScriptMessageHandler(std::make_shared<RecordingHandler>(), "iosGameShareAction"));
  }
  ASSERT_FALSE(weak.expired());
  EXPECT_TRUE(controller.deliverScriptMessage(ScriptMessage{"iosGameShareAction", {}, {}}));
  EXPECT_EQ(weak.lock()->received, std::vector<std::string>{"iosGameShareAction"});
  // A message for a name without a handler is reported as not delivered.
  EXPECT_FALSE(controller.deliverScriptMessage(ScriptMessage{"iosGameLoginAction", {}, {}}));
  controller.removeScriptMessageHandlerForName("iosGameShareAction");
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(controller.scriptMessageHandlerNames().empty());
}

// One handler stands under two names and removes both during its own call, which drops the
// controller's stored references. Delivery must therefore hold its own reference, or the running
// callback would be destroyed beneath itself. The handler is gone once the call returns.
TEST(UserContentControllerTest, AHandlerThatRemovesItselfLivesUntilItsCallReturns) {
  UserContentController controller;
  std::weak_ptr<RecordingHandler> weak;
  {
    auto handler = std::make_shared<RecordingHandler>([](UserContentController& c) {
      c.removeScriptMessageHandlerForName("iosGameBackAction");
      c.removeScriptMessageHandlerForName("iosGameShareAction");
    });
    weak = handler;
    controller.addScriptMessageHandler(handler, "iosGameBackAction");
    controller.addScriptMessageHandler(handler, "iosGameShareAction");
  }
  EXPECT_TRUE(controller.deliverScriptMessage(ScriptMessage{"iosGameBackAction", {}, {}}));
  EXPECT_TRUE(weak.expired());
}

TEST(UserScriptTest, FramesAndHostsItAppliesTo) {
  const UserScript everyFrame("s", UserScriptInjectionTime::AtDocumentStart, false);
  const UserScript mainOnly("s", UserScriptInjectionTime::AtDocumentStart, true);
  // The last argument limits the script to the listed hosts; without it, as in everyFrame, the
  // host does not matter.
  const UserScript portalOnly("s", UserScriptInjectionTime::AtDocumentStart, false, {"portal.example"});
  const FrameInfo mainPortal{true, "http://portal.example/", "portal.example"};
  const FrameInfo subPortal{false, "http://PORTAL.example/f", "PORTAL.example"};
  const FrameInfo subOther{false, "http://portal.example.evil/", "portal.example.evil"};
  const FrameInfo blank{false, "about:blank", ""};
  EXPECT_TRUE(everyFrame.appliesTo(subOther));
  EXPECT_TRUE(mainOnly.appliesTo(mainPortal));
  EXPECT_FALSE(mainOnly.appliesTo(subPortal));
  EXPECT_TRUE(portalOnly.appliesTo(mainPortal));
  // Hosts are compared without regard to letter case, and a subframe counts because this script is
  // not limited to the main frame.
  EXPECT_TRUE(portalOnly.appliesTo(subPortal));
  EXPECT_FALSE(portalOnly.appliesTo(subOther));
  // about:blank has an empty host, which matches no listed one, so a script limited to hosts stays
  // out of blank frames.
  EXPECT_FALSE(portalOnly.appliesTo(blank));
}
