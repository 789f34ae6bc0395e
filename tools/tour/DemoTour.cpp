/*
 * Clicks through the client in four steps, each a function that returns true once the expected
 * page has appeared and its screenshots are taken. run() hands them to step(), which skips the
 * rest after a stop or a failure, so a step can rely on the screen the previous one left. The
 * outcome stays in done_ and failedStep_, from which failed() and summary() answer.
 */
#include "tools/tour/DemoTour.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// The tabs in order, with the path each one loads and the name of its screenshot.
struct Tab {
  const char* path;
  const char* shot;
};
constexpr Tab kTabs[] = {
    {"/", "home"}, {"/games/", "games"}, {"/gift/", "gift"}, {"/news/", "news"}, {"/my/", "my"}};
// This and kMyTab are positions in kTabs and have to follow its order.
constexpr size_t kGamesTab = 1;
constexpr size_t kMyTab = 4;
constexpr char kGame[] = "/games/play/star/";
constexpr char kNameField[] = "请输入用户名/手机号";
// Has to equal the number of step() calls in run(), since summary() takes a smaller done_ for a
// tour that was stopped.
constexpr size_t kSteps = 4;

}  // namespace

void DemoTour::run(std::optional<platform::Duration> endAfter) {
  step("tab bar", &DemoTour::tabBar);
  step("tabs", &DemoTour::tabs);
  step("game", &DemoTour::game);
  step("login screen", &DemoTour::login);
  if (driver_.stopped()) return;
  if (failed()) {
    driver_.quit();
    return;
  }
  if (endAfter) {
    // run() returns before the delay is over, so the timer is kept in a member. Its callback uses
    // the driver, which must still exist when it fires.
    end_ = platform::DispatchQueue::main().after(*endAfter, [&driver = driver_] { driver.quit(); });
  } else {
    std::printf("qv-tour: %s; the client runs on until Ctrl-C\n", summary().c_str());
    std::fflush(stdout);
  }
}

std::string DemoTour::summary() const {
  const std::string tally = std::to_string(done_) + " of " + std::to_string(kSteps) + " steps";
  if (failedStep_) return "the " + *failedStep_ + " step failed after " + tally;
  if (done_ < kSteps) return "stopped after " + tally;
  return tally + " done";
}

void DemoTour::step(const std::string& name, const std::function<bool(DemoTour&)>& body) {
  if (driver_.stopped() || failed()) return;
  if (body(*this)) {
    ++done_;
  } else if (!driver_.stopped()) {
    // A body also returns false when the driver was stopped during a wait. That is no failure:
    // failedStep_ stays empty and summary() says "stopped after 1 of 4 steps", for instance.
    failedStep_ = name;
    std::fprintf(stderr, "qv-tour: the %s step failed; the tour ends\n", name.c_str());
  }
}

bool DemoTour::tabBar() {
  return driver_.waitFor("the tab bar and its home page", [&] {
    auto tabs = driver_.tabBar();
    return tabs && tabs->tabBar()->items().size() == std::size(kTabs) && driver_.showsPage("/");
  }) && driver_.shot("tab-bar");
}

bool DemoTour::selectTab(size_t index) {
  return driver_.clickTab(index) && driver_.waitFor(std::string("the page of tab ") + kTabs[index].shot, [&] {
    auto tabs = driver_.tabBar();
    // Both are required: the selected index shows that the click took effect, the path that the
    // tab's own page is there.
    return tabs && tabs->selectedIndex() == static_cast<int>(index) && driver_.showsPage(kTabs[index].path);
  });
}

bool DemoTour::tabs() {
  // Starts at 1 because tabBar() has already pictured the home page.
  for (size_t i = 1; i < std::size(kTabs); ++i) {
    if (!selectTab(i) || !driver_.shot(std::string("tab-") + kTabs[i].shot)) return false;
  }
  return selectTab(0);
}

bool DemoTour::waitForScript(const std::string& what, const std::string& script) {
  // Asked again each time the last answer has come; the answers may outlive the wait.
  struct Asking {
    // Set between a question and its answer, so that one script at a time is outstanding however
    // often the condition is asked.
    bool pending = false;
    bool yes = false;
  };
  auto asking = std::make_shared<Asking>();
  return driver_.waitFor(what, [&] {
    if (asking->yes) return true;
    const auto page = driver_.page();
    if (!asking->pending && page) {
      asking->pending = true;
      page->evaluateJavaScript(script, [asking](platform::Result<nlohmann::json> answer) {
        asking->pending = false;
        // An error or another value than JSON true, such as 1, counts as no, and the script is
        // asked again.
        asking->yes = answer.ok() && answer.value() == nlohmann::json(true);
      });
    }
    return false;
  });
}

bool DemoTour::game() {
  // The game plays by itself until someone moves its tray: its first catch shows it running.
  if (!selectTab(kGamesTab) || !driver_.followLink(kGame) ||
      !driver_.waitFor("the game", [&] { return driver_.showsPage(kGame); }) ||
      !waitForScript("the game's first catch", "Number(document.getElementById('game').dataset.score) > 0")) {
    return false;
  }
  // Back to the portal also when the game did not paint, so that the next step starts from the tab bar.
  const bool painted = driver_.shot("game");
  const bool back =
      driver_.clickElement("button[onclick=\"backToPortal()\"]") && driver_.waitFor("the tab bar again", [&] {
        return driver_.tabBar() && driver_.showsPage(kTabs[kGamesTab].path);
      });
  return painted && back;
}

bool DemoTour::login() {
  return selectTab(kMyTab) && driver_.followLink("/?ac=login") &&
         driver_.waitFor("the login screen", [&] { return driver_.field(kNameField) != nullptr; }) &&
         driver_.shot("login");
}
