#include "tools/desktop-driver/DesktopDriver.h"

#include <cairo.h>
#include <gdk/gdk.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/Window.h"
#include "platform/web/URL.h"

namespace ui = platform::ui;
using platform::web::WebView;

namespace {

constexpr auto kLimit = std::chrono::seconds(30);
// Each attempt waits for two frames of the window.
constexpr int kPaintAttempts = 300;

// Whether the picture shows more than one colour inside `area`, as a painted page does.
bool showsContent(const std::filesystem::path& file, ui::Rect area) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return false;
  }
  cairo_surface_flush(surface);
  const auto* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int left = std::max(0, static_cast<int>(area.x()));
  const int top = std::max(0, static_cast<int>(area.y()));
  const int right = std::min(cairo_image_surface_get_width(surface), static_cast<int>(area.maxX()));
  const int bottom = std::min(cairo_image_surface_get_height(surface), static_cast<int>(area.maxY()));
  const auto pixel = [&](int x, int y) {
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  };
  bool varied = false;
  for (int y = top; !varied && y < bottom; ++y) {
    for (int x = left; !varied && x < right; ++x) varied = pixel(x, y) != pixel(left, top);
  }
  cairo_surface_destroy(surface);
  return varied;
}

void walk(const std::shared_ptr<ui::View>& view,
          const std::function<void(const std::shared_ptr<ui::View>&)>& visit) {
  visit(view);
  for (const auto& sub : std::vector(view->subviews())) walk(sub, visit);
}

template <typename T>
std::vector<std::shared_ptr<T>> shown(const std::function<bool(const T&)>& match) {
  std::vector<std::shared_ptr<T>> out;
  auto window = ui::Application::shared().keyWindow();
  if (!window) return out;
  walk(window, [&](const std::shared_ptr<ui::View>& v) {
    auto typed = std::dynamic_pointer_cast<T>(v);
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

bool DesktopDriver::fail(const std::string& what) {
  if (!stopped_ && failed_) failed_(what);
  return false;
}

bool DesktopDriver::waitFor(const std::string& what, const std::function<bool()>& done) {
  if (stopped_) return false;
  if (platform::runMainQueueUntil([&] { return stopped_ || done(); }, kLimit) && !stopped_) return true;
  fail("waited in vain for " + what + "\n" + dump());
  shot("failed");
  return false;
}

bool DesktopDriver::shot(const std::string& step, bool waitForPage) {
  if (!window_ || stopped_) return false;
  char name[16];
  std::snprintf(name, sizeof name, "%02d-", ++step_);
  const auto file = screenshots_ / (name + step + ".png");
  // A page paints a moment after its load has finished: a loaded page is taken once it shows something.
  const auto web = page();
  const bool loaded = waitForPage && web && web->estimatedProgress() >= 1.0;
  const ui::Rect area = web ? web->convertRectToView(web->bounds(), nullptr) : ui::Rect();
  for (int attempt = 0; attempt < kPaintAttempts && !stopped_; ++attempt) {
    const auto written = window_->screenshot(file);
    if (!written.ok()) return fail(step + ": " + written.error().description);
    if (!loaded || showsContent(file, area)) return true;
  }
  return fail("the page shows nothing in " + file.string());
}

std::shared_ptr<ui::TabBarController> DesktopDriver::tabBar() const {
  auto window = ui::Application::shared().keyWindow();
  return window ? std::dynamic_pointer_cast<ui::TabBarController>(window->rootViewController()) : nullptr;
}

std::shared_ptr<ui::Button> DesktopDriver::button(const std::string& title) const {
  auto found = shown<ui::Button>([&](const ui::Button& b) { return b.currentTitle() == title; });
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
  if (!web || web->estimatedProgress() < 1.0 || !web->url()) return false;
  const auto url = platform::web::URL::fromString(*web->url());
  return url && url->path() == path;
}

bool DesktopDriver::click(const std::shared_ptr<ui::View>& view) {
  if (!view) return fail("nothing to click\n" + dump());
  if (!window_) return fail("no window to click in");
  const ui::Rect frame = view->convertRectToView(view->bounds(), nullptr);
  window_->click(ui::Point{frame.midX(), frame.midY()});
  return true;
}

bool DesktopDriver::clickTab(size_t index) {
  const auto controller = tabBar();
  const auto bar = controller ? controller->tabBar() : nullptr;
  if (!bar || index >= bar->items().size()) return fail("no tab " + std::to_string(index) + "\n" + dump());
  if (!window_) return fail("no window to click in");
  const ui::Rect frame = bar->convertRectToView(bar->bounds(), nullptr);
  const double width = frame.width() / static_cast<double>(bar->items().size());
  window_->click(ui::Point{frame.x() + width * (static_cast<double>(index) + 0.5), frame.midY()});
  return true;
}

bool DesktopDriver::type(const std::string& text) {
  if (!window_) return fail("no window to type in");
  for (char c : text) {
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
  return cookie && cookie->is_string() ? cookie->get<std::string>() : std::string();
}

bool DesktopDriver::clickElement(const std::string& selector) {
  const auto clicked = evaluate("(function () { var e = document.querySelector('" + selector +
                                "'); if (!e) return false; e.click(); return true; })()");
  if (clicked == nlohmann::json(true)) return true;
  return fail("nothing to click at " + selector);
}

std::string DesktopDriver::dump() const {
  auto window = ui::Application::shared().keyWindow();
  return window ? ui::UiDriver::dump(*window) : "no key window";
}

void DesktopDriver::quit() {
  ::kill(::getpid(), SIGTERM);
}
