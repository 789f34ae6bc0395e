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
#include "tools/desktop-driver/Picture.h"

// Drives the client's desktop window from inside its GTK main loop, as a user would: finds views in the key
// window's tree, clicks with the X server's pointer (XTest) where they are painted, types into them through
// the window's key handler, runs scripts in pages and writes a numbered screenshot of each step, which it
// can read back to find things by their pixels. Every wait iterates the main context, bounded. What did not
// happen goes to `failed` (a test fails on it, the tour reports it); the calls that act say whether they
// did. Needs an X display with the XTest extension (Xvfb has it).
class DesktopDriver {
 public:
  using Failure = std::function<void(const std::string& what)>;

  DesktopDriver(std::filesystem::path screenshots, Failure failed);
  ~DesktopDriver();
  DesktopDriver(const DesktopDriver&) = delete;
  DesktopDriver& operator=(const DesktopDriver&) = delete;

  // The window shown now; the driver clicks, types and takes pictures in it.
  void attach(platform::desktop::DesktopWindow& window);
  // From now on every wait ends at once, unreported, and no picture is taken: the application is ending.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }

  // Lets the loop run until done() holds, for at most 30 seconds; a failure names `what` and shows the tree.
  bool waitFor(const std::string& what, const std::function<bool()>& done);
  // Writes the window as "NN-<step>.png"; with a loaded page, once the window shows the page's document.
  bool shot(const std::string& step, bool waitForPage = true);
  // The same, read back to look at its pixels; nothing (and a failure) when it could not be taken.
  std::optional<Picture> look(const std::string& step, bool waitForPage = true);
  // The window's size now, in points.
  platform::ui::Size windowSize() const;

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

  // A press and release of the pointer's first button at a point of the window, sent through the X server
  // as a person's would be, once the window shows the tree as it is; returns once the window has had the
  // release (whoever took it: the tree or a page), or fails.
  bool clickAt(platform::ui::Point point);
  // A click at the view's centre.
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
  struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

  bool fail(const std::string& what);
  // Lays the window out and paints the tree as it is now; returns once GTK has drawn a frame of it.
  bool showTree();
  // WebKit's own picture of the page's document as it stands, or nothing when none comes in time.
  Surface snapshot(GtkWidget* page);
  // What the page's widget draws now, at its size in the window.
  static Surface drawing(GtkWidget* page);

  static gboolean onRelease(GSignalInvocationHint*, guint, const GValue* values, gpointer self);

  std::filesystem::path screenshots_;
  Failure failed_;
  platform::desktop::DesktopWindow* window_ = nullptr;
  int step_ = 0;
  std::filesystem::path lastShot_;
  bool stopped_ = false;
  // Button releases the window's widgets have had, counted by an emission hook.
  guint releaseSignal_ = 0;
  gulong releaseHook_ = 0;
  uint64_t releases_ = 0;
};
