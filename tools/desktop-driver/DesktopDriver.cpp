/*
 * Operates the running desktop application as a person would: it finds views in the key window,
 * clicks with the pointer, types keys, runs scripts in the page and writes numbered screenshots.
 * Waiting is done by running the main queue until a condition holds or the time limit passes, so
 * the application goes on working meanwhile. A window has to be attached before clicks, keys and
 * screenshots. Problems go to the failure callback through fail(), and once the driver is stopped,
 * waits end early and nothing more is reported.
 */
#include "tools/desktop-driver/DesktopDriver.h"

#include <gdk/gdk.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>

#include "platform/desktop/DesktopWebEngine.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Window.h"
#include "platform/web/URL.h"
#include "tools/desktop-driver/PaintedPage.h"
#include "tools/desktop-driver/XTestPointer.h"

namespace ui = platform::ui;
using platform::web::WebView;

namespace {

constexpr auto kLimit = std::chrono::seconds(30);
// Each attempt waits for two frames of the window and two pictures of the page.
constexpr int kPaintAttempts = 300;

void walk(const std::shared_ptr<ui::View>& view,
          const std::function<void(const std::shared_ptr<ui::View>&)>& visit) {
  visit(view);
  // Goes over a copy of the list, so a visit may change the subviews. A parent comes before its
  // children and siblings keep their order, which is why callers that take the last match get the
  // one furthest along in the tree.
  for (const auto& sub : std::vector(view->subviews())) walk(sub, visit);
}

template <typename T>
std::vector<std::shared_ptr<T>> shown(const std::function<bool(const T&)>& match) {
  std::vector<std::shared_ptr<T>> out;
  auto window = ui::Application::shared().keyWindow();
  if (!window) return out;
  walk(window, [&](const std::shared_ptr<ui::View>& v) {
    auto typed = std::dynamic_pointer_cast<T>(v);
    // Hidden views are left out, so a lookup finds only what is visible in the key window's tree.
    if (typed && typed->isVisibleInTree() && match(*typed)) out.push_back(typed);
  });
  return out;
}

}  // namespace

DesktopDriver::DesktopDriver(std::filesystem::path screenshots, Failure failed)
    : screenshots_(std::move(screenshots)), failed_(std::move(failed)) {
  std::error_code error;
  std::filesystem::create_directories(screenshots_, error);
  if (error) fail("no folder for the screenshots at " + screenshots_.string() + ": " + error.message());
}

DesktopDriver::~DesktopDriver() {
  // The hook was given a bare pointer to this driver, so it must be gone before the driver is.
  if (releaseHook_) g_signal_remove_emission_hook(releaseSignal_, releaseHook_);
}

void DesktopDriver::attach(platform::desktop::DesktopWindow& window) {
  window_ = &window;
  // The hook is installed once and reads window_ at each release, so attaching another window
  // needs no second hook.
  if (releaseHook_) return;
  // GTK is up once there is a window: its widget class, and so the signal, exists now.
  releaseSignal_ = g_signal_lookup("button-release-event", GTK_TYPE_WIDGET);
  releaseHook_ = g_signal_add_emission_hook(releaseSignal_, 0, onRelease, this, nullptr);
}

gboolean DesktopDriver::onRelease(GSignalInvocationHint*, guint, const GValue* values, gpointer self) {
  auto* driver = static_cast<DesktopDriver*>(self);
  auto* widget = GTK_WIDGET(g_value_get_object(&values[0]));
  // One release can be counted several times, because GTK passes the event up through the parent
  // widgets. Callers therefore check only that the number has grown. Returning TRUE keeps the hook
  // installed.
  if (driver->window_ && gtk_widget_get_toplevel(widget) == driver->window_->widget()) ++driver->releases_;
  return TRUE;
}

// Gives false in every case, so that a caller can report and return in one statement.
bool DesktopDriver::fail(const std::string& what) {
  if (!stopped_ && failed_) failed_(what);
  return false;
}

bool DesktopDriver::waitFor(const std::string& what, const std::function<bool()>& done) {
  if (stopped_) return false;
  // A stop ends the wait as well, so the flag is checked again afterwards: a stopped wait is not a
  // success, even if the condition holds.
  if (platform::runMainQueueUntil([&] { return stopped_ || done(); }, kLimit) && !stopped_) return true;
  fail("waited in vain for " + what + "\n" + dump());
  shot("failed");
  return false;
}

bool DesktopDriver::shot(const std::string& step, bool waitForPage) {
  if (!window_ || stopped_) return false;
  char name[16];
  // The number keeps the files in the order they were taken: the first shot of a step "home" is
  // 01-home.png. The name is made once, so later attempts overwrite the same file.
  std::snprintf(name, sizeof name, "%02d-", ++step_);
  const auto file = screenshots_ / (name + step + ".png");
  // A page paints a while after its load has finished, at first perhaps in part: a loaded page is taken once
  // its widget shows what WebKit renders of its document.
  const auto web = page();
  // With no page, or one still loading, the window is taken once as it stands.
  const bool loaded = waitForPage && web && web->estimatedProgress() >= 1.0;
  auto* engine = web ? dynamic_cast<platform::desktop::DesktopWebEngine*>(&web->engine()) : nullptr;
  if (loaded && !engine) return fail(step + ": the page is not one of the window's");
  PaintedPage painted;
  for (int attempt = 0; attempt < kPaintAttempts && !stopped_; ++attempt) {
    // The document is rendered before and after the screenshot, so a page that changes in between
    // can be compared with both states.
    const Surface before = loaded ? snapshot(engine->widget()) : nullptr;
    const auto written = window_->screenshot(file);
    if (!written.ok()) return fail(step + ": " + written.error().description);
    lastShot_ = file;
    if (!loaded) return true;
    // Drawn in the same turn of the loop as the screenshot, so the picture is the one written.
    const auto shown = drawing(engine->widget());
    const Surface after = snapshot(engine->widget());
    if (painted.shows(shown.get(), before.get(), after.get())) return true;
  }
  // A stop also ends the loop and arrives here; fail() then reports nothing and just gives false.
  return fail("the page does not show its document in " + file.string());
}

std::optional<Picture> DesktopDriver::look(const std::string& step, bool waitForPage) {
  if (!shot(step, waitForPage)) return std::nullopt;
  auto picture = Picture::load(lastShot_);
  if (!picture) fail("the screenshot " + lastShot_.string() + " does not read back");
  return picture;
}

DesktopDriver::Surface DesktopDriver::drawing(GtkWidget* page) {
  // The surface frees itself when its owner goes, while the drawing context has to be destroyed by
  // hand. The size is kept from going below zero.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                             std::max(0, gtk_widget_get_allocated_width(page)),
                                             std::max(0, gtk_widget_get_allocated_height(page))));
  cairo_t* cr = cairo_create(surface.get());
  gtk_widget_draw(page, cr);
  cairo_destroy(cr);
  return surface;
}

DesktopDriver::Surface DesktopDriver::snapshot(GtkWidget* page) {
  // Shared: the picture may come after the wait has given up.
  struct Answer {
    Surface surface;
    bool done = false;
  };
  auto answer = std::make_shared<Answer>();
  webkit_web_view_get_snapshot(
      WEBKIT_WEB_VIEW(page), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        // Takes over the heap copy of the shared pointer made for this callback, so it is freed
        // even when the picture comes late.
        std::unique_ptr<std::shared_ptr<Answer>> answer(static_cast<std::shared_ptr<Answer>*>(data));
        (*answer)->surface.reset(
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr));
        (*answer)->done = true;
      },
      new std::shared_ptr<Answer>(answer));
  platform::runMainQueueUntil([&] { return stopped_ || answer->done; }, kLimit);
  // Null if the wait was stopped, ran out of time or WebKit gave no picture; the caller passes
  // that on to the comparison.
  return std::move(answer->surface);
}

// Expects an attached window, which clickAt checks first.
bool DesktopDriver::showTree() {
  window_->update();
  GdkFrameClock* clock = gtk_widget_get_frame_clock(window_->widget());
  if (!clock) return fail("the window is not shown");
  uint64_t painted = 0;
  // Connected before the frame is asked for, so that it cannot be missed. The handler writes to a
  // local variable and so has to be disconnected before the return, after a failed wait too.
  const gulong handler = g_signal_connect(
      clock, "after-paint",
      G_CALLBACK(+[](GdkFrameClock*, gpointer count) { ++*static_cast<uint64_t*>(count); }), &painted);
  gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
  const bool shown = waitFor("a frame of the window", [&] { return painted > 0; });
  g_signal_handler_disconnect(clock, handler);
  return shown;
}

ui::Size DesktopDriver::windowSize() const {
  if (!window_) return {};
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(window_->widget()), &width, &height);
  return ui::Size{static_cast<double>(width), static_cast<double>(height)};
}

std::shared_ptr<ui::TabBarController> DesktopDriver::tabBar() const {
  auto window = ui::Application::shared().keyWindow();
  return window ? std::dynamic_pointer_cast<ui::TabBarController>(window->rootViewController()) : nullptr;
}

std::shared_ptr<ui::Button> DesktopDriver::button(const std::string& title) const {
  auto found = shown<ui::Button>([&](const ui::Button& b) { return b.currentTitle() == title; });
  // With several buttons of the same title, the last in tree order is taken.
  return found.empty() ? nullptr : found.back();
}

std::shared_ptr<ui::View> DesktopDriver::view(const std::string& identifier) const {
  auto found = shown<ui::View>([&](const ui::View& v) { return v.identifier() == identifier; });
  return found.empty() ? nullptr : found.back();
}

std::shared_ptr<ui::TextField> DesktopDriver::field(const std::string& placeholder) const {
  auto found = shown<ui::TextField>([&](const ui::TextField& f) { return f.placeholder() == placeholder; });
  return found.empty() ? nullptr : found.back();
}

std::shared_ptr<ui::ProgressOverlay> DesktopDriver::tip(const std::string& text) const {
  auto found = shown<ui::ProgressOverlay>(
      [&](const ui::ProgressOverlay& o) { return o.isShown() && o.labelText() == text; });
  return found.empty() ? nullptr : found.back();
}

std::shared_ptr<ui::AlertController> DesktopDriver::alert(const std::string& title) const {
  auto window = ui::Application::shared().keyWindow();
  if (!window || !window->rootViewController()) return nullptr;
  std::shared_ptr<ui::AlertController> found;
  for (auto vc = window->rootViewController()->presentedViewController(); vc;
       vc = vc->presentedViewController()) {
    // Keeps the alert furthest along the chain of presented controllers. Only that one is compared
    // with the title, so an alert with another one presented above it is not found.
    if (auto a = std::dynamic_pointer_cast<ui::AlertController>(vc)) found = a;
  }
  if (!found || found->alertTitle() != title || !found->viewIfLoaded() || !found->viewIfLoaded()->window())
    return nullptr;
  return found;
}

std::shared_ptr<ui::Button> DesktopDriver::alertButton(const ui::AlertController& alert,
                                                       const std::string& title) const {
  std::shared_ptr<ui::Button> found;
  if (auto view = alert.viewIfLoaded()) {
    walk(view, [&](const std::shared_ptr<ui::View>& v) {
      auto b = std::dynamic_pointer_cast<ui::Button>(v);
      // Looks only inside the alert's own view and, unlike button(), does not ask whether the
      // button is visible.
      if (b && b->currentTitle() == title) found = b;
    });
  }
  return found;
}

std::shared_ptr<WebView> DesktopDriver::page() const {
  auto found = shown<WebView>([](const WebView&) { return true; });
  return found.empty() ? nullptr : found.back();
}

bool DesktopDriver::showsPage(const std::string& path) const {
  auto web = page();
  // An unfinished load never counts as shown. Only the path is compared, so the host does not
  // matter here.
  if (!web || web->estimatedProgress() < 1.0 || !web->url()) return false;
  const auto url = platform::web::URL::fromString(*web->url());
  return url && url->path() == path;
}

bool DesktopDriver::clickAt(ui::Point point) {
  if (!window_) return fail("no window to click in");
  if (stopped_) return false;
  // A person clicks on what the window shows: the tree as it is now, painted, its layers taking clicks where
  // they paint.
  if (!showTree()) return false;
  int originX = 0;
  int originY = 0;
  gdk_window_get_origin(gtk_widget_get_window(window_->widget()), &originX, &originY);
  // Read after the window has been painted and before the click, so that releases counted earlier
  // do not end the wait.
  const uint64_t before = releases_;
  char where[64];
  std::snprintf(where, sizeof where, "(%g, %g)", point.x, point.y);
  // Window coordinates become screen coordinates by adding the window's origin: with an origin of
  // (100, 50), the point (187.5, 20) is clicked at (288, 70).
  if (const auto error = XTestPointer::click(originX + static_cast<int>(std::lround(point.x)),
                                             originY + static_cast<int>(std::lround(point.y)))) {
    return fail(std::string("no click at ") + where + ": " + *error);
  }
  return waitFor(std::string("the click at ") + where + " to reach the window",
                 [&] { return releases_ > before; });
}

bool DesktopDriver::click(const std::shared_ptr<ui::View>& view) {
  if (!view) return fail("nothing to click\n" + dump());
  // A null target converts to the window's coordinates, which clickAt expects. The click goes to
  // the middle of the view.
  const ui::Rect frame = view->convertRectToView(view->bounds(), nullptr);
  return clickAt(ui::Point{frame.midX(), frame.midY()});
}

bool DesktopDriver::clickTab(size_t index) {
  const auto controller = tabBar();
  const auto bar = controller ? controller->tabBar() : nullptr;
  if (!bar || index >= bar->items().size()) return fail("no tab " + std::to_string(index) + "\n" + dump());
  const ui::Rect frame = bar->convertRectToView(bar->bounds(), nullptr);
  // The tabs share the width equally: with five tabs on a bar 375 wide starting at 0, each takes
  // 75 and the middle of tab 1 is at 112.5.
  const double width = frame.width() / static_cast<double>(bar->items().size());
  return clickAt(ui::Point{frame.x() + width * (static_cast<double>(index) + 0.5), frame.midY()});
}

bool DesktopDriver::type(const std::string& text) {
  if (!window_) return fail("no window to type in");
  for (char c : text) {
    // Sends one key per byte, so each character of the text has to be a single byte.
    if (!window_->key(gdk_unicode_to_keyval(static_cast<unsigned char>(c)), std::string(1, c)))
      return fail(std::string("the window took no key ") + c);
  }
  return true;
}

std::optional<nlohmann::json> DesktopDriver::evaluate(const std::string& script) {
  auto web = page();
  if (!web) {
    fail("no page for " + script + "\n" + dump());
    return std::nullopt;
  }
  // Shared: an answer may come after the wait has given up.
  auto answer = std::make_shared<std::optional<platform::Result<nlohmann::json>>>();
  web->evaluateJavaScript(script,
                          [answer](platform::Result<nlohmann::json> result) { *answer = std::move(result); });
  // The outer optional stays empty until the callback runs, so an answer of JSON null still counts
  // as an answer. Giving nullopt means no page, no answer or a script error, each of them already
  // reported.
  if (!waitFor("the answer of " + script, [&] { return answer->has_value(); })) return std::nullopt;
  const auto& result = **answer;
  if (!result.ok()) {
    fail(script + ": " + result.error().description);
    return std::nullopt;
  }
  return result.value();
}

std::string DesktopDriver::documentCookie() {
  const auto cookie = evaluate("document.cookie");
  // An empty string can mean that the page has no cookies as well as that the script failed.
  return cookie && cookie->is_string() ? cookie->get<std::string>() : std::string();
}

bool DesktopDriver::clickElement(const std::string& selector) {
  // The selector is placed between single quotes, so attribute values inside it need double
  // quotes.
  const auto clicked = evaluate("(function () { var e = document.querySelector('" + selector +
                                "'); if (!e) return false; e.click(); return true; })()");
  // An empty result never equals true, so a failed evaluation also ends in the report below.
  if (clicked == nlohmann::json(true)) return true;
  return fail("nothing to click at " + selector);
}

std::string DesktopDriver::dump() const {
  auto window = ui::Application::shared().keyWindow();
  return window ? ui::UiDriver::dump(*window) : "no key window";
}

// Asks the process to end through its SIGTERM handling. If the signal is caught, the call returns
// and the caller goes on.
void DesktopDriver::quit() {
  ::kill(::getpid(), SIGTERM);
}
