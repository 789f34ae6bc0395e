#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/desktop/DesktopWindow.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/web/WebView.h"

// Drives the client's desktop window from inside its GTK main loop, as a user would: finds views in the key
// window's tree, clicks them and types into them through the window's own input handlers, runs scripts in
// pages and writes a numbered screenshot of each step. Every wait iterates the main context, bounded. What
// did not happen goes to `failed` (a test fails on it, the tour reports it); the calls that act say whether
// they did.
class DesktopDriver {
 public:
  using Failure = std::function<void(const std::string& what)>;

  DesktopDriver(std::filesystem::path screenshots, Failure failed);

  // The window shown now; the driver clicks, types and takes pictures in it.
  void attach(platform::desktop::DesktopWindow& window) { window_ = &window; }
  // From now on every wait ends at once, unreported, and no picture is taken: the application is ending.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

  // Lets the loop run until done() holds, for at most 30 seconds; a failure names `what` and shows the tree.
  bool waitFor(const std::string& what, const std::function<bool()>& done);
  // Writes the window as "NN-<step>.png"; with a loaded page, once the page shows something.
  bool shot(const std::string& step, bool waitForPage = true);

  // The key window's root when it is a tab bar controller.
  std::shared_ptr<platform::ui::TabBarController> tabBar() const;
  // Shown views only: a button by title, a view by identifier, a text field by placeholder.
  std::shared_ptr<platform::ui::Button> button(const std::string& title) const;
  std::shared_ptr<platform::ui::View> view(const std::string& identifier) const;
  std::shared_ptr<platform::ui::TextField> field(const std::string& placeholder) const;
  // A tip: an overlay with that text.
  std::shared_ptr<platform::ui::ProgressOverlay> tip(const std::string& text) const;
  // The alert on top, by its title.
  std::shared_ptr<platform::ui::AlertController> alert(const std::string& title) const;
  // The alert's action button with that title.
  std::shared_ptr<platform::ui::Button> alertButton(const platform::ui::AlertController& alert,
                                                    const std::string& title) const;
  // The frontmost shown web view, if any.
  std::shared_ptr<platform::web::WebView> page() const;
  // Whether the frontmost page has finished loading an address whose path is `path`.
  bool showsPage(const std::string& path) const;

  // A click at the view's centre, through the window.
  bool click(const std::shared_ptr<platform::ui::View>& view);
  // A click at the centre of the tab bar's item `index` (the items share the bar's width equally).
  bool clickTab(size_t index);
  // Keys into the field being edited, through the window.
  bool type(const std::string& text);

  // The script's value in the frontmost page; nothing (and a failure) when it fails or does not answer.
  std::optional<nlohmann::json> evaluate(const std::string& script);
  std::string documentCookie();
  // Clicks the frontmost page's first element that the CSS selector (without single quotes) matches, as
  // the page's own script sees a click.
  bool clickElement(const std::string& selector);
  bool followLink(const std::string& href) { return clickElement("a[href=\"" + href + "\"]"); }

  std::string dump() const;
  // Ends the main loop through the application's termination, as SIGTERM does.
  void quit();

 private:
  bool fail(const std::string& what);

  std::filesystem::path screenshots_;
  Failure failed_;
  platform::desktop::DesktopWindow* window_ = nullptr;
  int step_ = 0;
  bool stopped_ = false;
};
