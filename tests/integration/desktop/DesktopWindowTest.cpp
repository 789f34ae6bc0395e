/*
 * These tests run the desktop window against a real GTK display and judge it by the pixels of its
 * screenshots, by taps counted in callbacks and by what GTK reports of its widgets. The fixture
 * builds a small view tree (a blue screen, a green button, two text fields) and a local HTTP
 * server that serves a plain red page, so a colour tells which part was painted at a point. A test
 * first arranges views, then makes and shows a DesktopWindow over the shared root, and finally
 * clicks, types or takes screenshots. Page loading and painting happen on the main loop, so the
 * tests wait with runUntil before they read such results.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/desktop/DesktopWebBackend.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/GlibDispatchBackend.h"
#include "platform/sdk/WindowSocialShareDriver.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowHud.h"
#include "platform/web/RequestHelpers.h"
#include "platform/web/WebView.h"

using namespace std::chrono_literals;
using namespace platform;
using platform::desktop::DesktopWebBackend;
using platform::desktop::DesktopWebsiteDataStore;
using platform::desktop::DesktopWindow;
using platform::desktop::GlibDispatchBackend;

namespace {

// The colour of one pixel of a PNG file, as 0xRRGGBB.
uint32_t pixelAt(const std::filesystem::path& file, int x, int y) {
  // The file must already hold a readable PNG, as the callers make sure by checking the screenshot
  // first; cairo gives no pixel data for a file it can't read.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  cairo_surface_flush(surface);
  const auto* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Rows are stride bytes apart, which may be more than width * 4, and each pixel is a
  // native-endian 32-bit word with alpha in the top byte. Pixel (5, 2) with a stride of 1500 is at
  // byte 2 * 1500 + 5 * 4 = 3020. The mask on return drops the alpha.
  const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
  cairo_surface_destroy(surface);
  return argb & 0xFFFFFF;
}

// Searches depth first and tests a view before its children, so the first match in subview order
// wins when identifiers repeat. The result is null when nothing matches; the starting view itself
// must not be null.
std::shared_ptr<ui::View> findView(const std::shared_ptr<ui::View>& from, const std::string& identifier) {
  if (from->identifier() == identifier) return from;
  for (const auto& child : from->subviews()) {
    if (auto found = findView(child, identifier)) return found;
  }
  return nullptr;
}

// A press and release of the first button where the pointer is moved to, given to the window GDK finds
// there (its input shapes decide), as the X server's events would be.
void pointerClick(GtkWidget* toplevel, int x, int y) {
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  int rootX = 0;
  int rootY = 0;
  // Tests give points relative to the window, while warping needs screen coordinates, so the
  // window's origin is added.
  gdk_window_get_origin(gtk_widget_get_window(toplevel), &rootX, &rootY);
  gdk_device_warp(pointer, gdk_screen_get_default(), rootX + x, rootY + y);
  // The warp is only a request to the X server; without the sync the lookup below could still see
  // the old pointer position.
  gdk_display_sync(gdk_display_get_default());
  double windowX = 0;
  double windowY = 0;
  // The target may be a child window, such as a page's or one lying over it, so the event carries
  // coordinates relative to that window and not to the toplevel.
  GdkWindow* target = gdk_device_get_window_at_position_double(pointer, &windowX, &windowY);
  // A failed assertion leaves this helper but not the calling test, which goes on to its own
  // checks.
  ASSERT_NE(target, nullptr);
  for (const GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* event = gdk_event_new(type);
    // gdk_event_free drops a reference to the event's window, so the event needs one of its own;
    // otherwise the target would lose a reference with each event.
    event->button.window = GDK_WINDOW(g_object_ref(target));
    event->button.x = windowX;
    event->button.y = windowY;
    event->button.x_root = rootX + x;
    event->button.y_root = rootY + y;
    event->button.button = 1;
    event->button.time = GDK_CURRENT_TIME;
    gdk_event_set_device(event, pointer);
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
}

// Counts how often a field asks whether Return is accepted, which shows that the key reached the
// field's delegate.
class Returns : public ui::TextFieldDelegate {
 public:
  bool textFieldShouldReturn(ui::TextField&) override {
    ++returns;
    return true;
  }
  int returns = 0;
};

class DesktopWindowTest : public ::testing::Test {
 protected:
  // gtk_init_check reports a missing display as a failure, where gtk_init would end the process.
  static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display"; }

  DesktopWindowTest() {
    // The dispatch and web backends go in before any view or page is made, because the pages
    // created later get their engines from the installed web backend.
    dispatch.install();
    backend.install();
    // The HUD is shared by the whole process, so a toast left showing by one test would otherwise
    // lie over the button in the next.
    ui::WindowHud::shared().reset();
    server.Get("/red", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("<html><body style='margin:0;background:#ff0000'></body></html>", "text/html");
    });
    // Closing each connection after one response keeps server workers from waiting on idle
    // connections when the destructor stops and joins.
    server.set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so the port the system picked is known here and
    // url() can use it without any locking.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // A server that never comes up ends this wait after 10 seconds instead of hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();

    root = std::make_shared<ui::Window>(ui::Rect(0, 0, 375, 667));
    // One screen filling the window, as a root view controller's view does.
    screen = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    screen->setBackgroundColor(ui::Color::rgb(0, 0, 255));
    root->addSubview(screen);
    // The button covers x 20 to 120 and y 40 to 84. The tests rely on these numbers: (70, 60) is
    // near its middle, and (25, 45) lies in a corner clear of the title.
    button = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    button->setFrame(ui::Rect(20, 40, 100, 44));
    button->setBackgroundColor(ui::Color::rgb(0, 255, 0));
    button->setTitle("登录", ui::ControlState::Normal);
    button->addAction(ui::ControlEvent::TouchUpInside, [this](ui::Control&) { ++taps; });
    screen->addSubview(button);
    // The name field covers y 100 to 140 and the password field y 150 to 190, so a click at (100,
    // 120) starts editing the name.
    name = std::make_shared<ui::TextField>(ui::Rect(20, 100, 300, 40));
    password = std::make_shared<ui::TextField>(ui::Rect(20, 150, 300, 40));
    password->setSecureTextEntry(true);
    password->setDelegate(returns);
    screen->addSubview(name);
    screen->addSubview(password);
  }
  ~DesktopWindowTest() override {
    // The server must stop first, since the thread is inside its listening call, and the thread
    // must be joined before its member is destroyed, because destroying a joinable std::thread
    // ends the process.
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // Runs the main loop until the condition holds or 30 seconds have passed. The condition is
  // evaluated repeatedly, so it may itself do work such as taking a new screenshot.
  bool runUntil(const std::function<bool()>& done) { return platform::runMainQueueUntil(done, 30s); }
  // A page of red at (0, 300), 375 x 200, on the screen, once it has loaded.
  std::shared_ptr<web::WebView> loadRedPage() {
    auto page = web::WebView::make(ui::Rect(0, 300, 375, 200), web::WebViewConfiguration{});
    screen->addSubview(page);
    page->loadRequest(web::requestWithURL(url("/red")));
    // This is EXPECT and not ASSERT because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(runUntil([&] { return page->estimatedProgress() == 1.0; }));
    return page;
  }
  std::filesystem::path artefact(const std::string& name) const {
    // The pictures stay in the build directory after the run, so a failed colour check can be
    // looked at. Creating a directory that exists already is no error.
    const auto dir = std::filesystem::path(QV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return dir / name;
  }

  // Members are destroyed in reverse order, so the views go before the server, and both backends
  // outlive them all. Keep the backends first when adding members.
  GlibDispatchBackend dispatch;
  DesktopWebBackend backend{std::make_shared<DesktopWebsiteDataStore>()};
  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::shared_ptr<ui::Window> root;
  std::shared_ptr<ui::View> screen;
  std::shared_ptr<ui::Button> button;
  std::shared_ptr<ui::TextField> name;
  std::shared_ptr<ui::TextField> password;
  std::shared_ptr<Returns> returns = std::make_shared<Returns>();
  int taps = 0;
};

TEST_F(DesktopWindowTest, TheWindowHasThePhonesSizeAndPaintsTheTreeAndThePage) {
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  const auto page = loadRedPage();
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(window.widget()), &width, &height);
  EXPECT_EQ(width, 375);
  EXPECT_EQ(height, 667);
  // The engine is the one behind the page made last, here the red page. Its GTK widget is what
  // gets placed in the window.
  auto* engine = backend.lastEngine().get();
  // GTK gives the widget its allocation while the main loop runs, so its position and width are
  // read only after the height has become the page's 200.
  ASSERT_TRUE(runUntil([&] { return gtk_widget_get_allocated_height(engine->widget()) == 200; }));
  GtkAllocation allocation;
  gtk_widget_get_allocation(engine->widget(), &allocation);
  EXPECT_EQ(allocation.y, 300);
  EXPECT_EQ(allocation.width, 375);

  // The page paints itself a moment after its load has finished.
  const auto file = artefact("window-tree-and-page.png");
  // Each turn of the wait takes a new screenshot, until the page's red shows at (100, 400).
  ASSERT_TRUE(runUntil([&] { return window.screenshot(file).ok() && pixelAt(file, 100, 400) == 0xFF0000; }));
  EXPECT_EQ(pixelAt(file, 5, 5), 0x0000FFu);
  EXPECT_EQ(pixelAt(file, 25, 45), 0x00FF00u);

  // A sheet shown after the page lies over it, and takes the clicks there.
  auto sheet = std::make_shared<ui::View>(ui::Rect(0, 400, 375, 100));
  sheet->setBackgroundColor(ui::Color::rgb(255, 255, 0));
  int sheetTaps = 0;
  auto tap = std::make_shared<ui::Button>(ui::Button::Type::Custom);
  tap->setFrame(ui::Rect(0, 0, 375, 100));
  tap->addAction(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++sheetTaps; });
  sheet->addSubview(tap);
  screen->addSubview(sheet);
  const auto covered = artefact("window-sheet-over-page.png");
  ASSERT_TRUE(window.screenshot(covered).ok());
  // The sheet spans y 400 to 500 and the page y 300 to 500, so y 450 shows the sheet's yellow
  // while y 350 still shows the page's red.
  EXPECT_EQ(pixelAt(covered, 100, 450), 0xFFFF00u);
  EXPECT_EQ(pixelAt(covered, 100, 350), 0xFF0000u);
  window.click(ui::Point{100, 450});
  EXPECT_EQ(sheetTaps, 1);

  // Keys belong to the page while it has the focus, and to the tree again after a click on it.
  window.click(ui::Point{100, 120});
  ASSERT_TRUE(name->isEditing());
  gtk_widget_grab_focus(engine->widget());
  // A false result says that the window did not use the key for the tree. The text check below
  // confirms it: had the \"a\" reached the field, the text would be \"ab\".
  EXPECT_FALSE(window.key(GDK_KEY_a, "a"));
  window.click(ui::Point{100, 120});
  EXPECT_TRUE(window.key(GDK_KEY_b, "b"));
  EXPECT_EQ(name->text(), "b");

  page->setHidden(true);
  // update() carries the hidden state over to the GTK widget at once, so the check needs no wait
  // for a frame.
  window.update();
  EXPECT_FALSE(gtk_widget_get_visible(engine->widget()));
}

TEST_F(DesktopWindowTest, TheWindowShowsTheTreeTheMomentItIsMappedNeverAnUnpaintedSurface) {
  DesktopWindow window(root, DeviceProfile::standardPhone());
  // What the X server holds in the window when GTK hears it is mapped, before any frame of the clock.
  struct Seen {
    bool mapped = false;
    uint32_t screen = 0;
    uint32_t button = 0;
  } seen;
  // The handler is connected before show(), since the window could be mapped soon after.
  // Connecting it \"after\" makes it run behind the window's own handling of the event, so it sees
  // what that handling has put on the surface.
  g_signal_connect_after(
      window.widget(), "map-event", G_CALLBACK(+[](GtkWidget* widget, GdkEvent*, gpointer data) {
        // A C callback can't capture anything, so the results travel through the data pointer to
        // the local struct, which the wait below then polls.
        auto* s = static_cast<Seen*>(data);
        GdkPixbuf* shown = gdk_pixbuf_get_from_window(gtk_widget_get_window(widget), 0, 0, 375, 667);
        const auto pixel = [&](int x, int y) {
          // A pixbuf stores separate bytes in the order red, green, blue, with three or four of
          // them per pixel. The channel count and the row stride therefore give the address, and
          // the bytes are shifted together into 0xRRGGBB.
          const guchar* p = gdk_pixbuf_get_pixels(shown) + y * gdk_pixbuf_get_rowstride(shown) +
                            x * gdk_pixbuf_get_n_channels(shown);
          return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        };
        s->mapped = true;
        s->screen = pixel(5, 5);
        s->button = pixel(25, 45);
        // The pixbuf belongs to the caller, so it is released once both pixels have been read.
        g_object_unref(shown);
        // FALSE lets the event go on to other handlers.
        return FALSE;
      }),
      &seen);
  window.show();
  ASSERT_TRUE(runUntil([&] { return seen.mapped; }));
  EXPECT_EQ(seen.screen, 0x0000FFu);
  EXPECT_EQ(seen.button, 0x00FF00u);
}

TEST_F(DesktopWindowTest, ClicksTapTheTreeAndKeysTypeIntoTheFieldBeingEdited) {
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  window.click(ui::Point{70, 60});
  EXPECT_EQ(taps, 1);
  // This point lies on the bare screen, where a click must leave the count alone.
  window.click(ui::Point{300, 600});
  EXPECT_EQ(taps, 1);
  // The same tap goes in as GDK events this time, so it also covers the window's own event
  // handlers and input shapes, which window.click() need not pass through.
  pointerClick(window.widget(), 70, 60);
  EXPECT_EQ(taps, 2);

  // No field is being edited yet, so the key finds no taker in the tree.
  EXPECT_FALSE(window.key(GDK_KEY_a, "a"));
  window.click(ui::Point{100, 120});
  ASSERT_TRUE(name->isEditing());
  // The last character takes three bytes in UTF-8. Its key value is made from the code point, and
  // the backspace below must remove it whole, leaving \"ab\".
  for (const char* c : {"a", "b", "中"})
    EXPECT_TRUE(window.key(gdk_unicode_to_keyval(g_utf8_get_char(c)), c));
  EXPECT_TRUE(window.key(GDK_KEY_BackSpace, ""));
  EXPECT_EQ(name->text(), "ab");
  // Tab moves the editing from the name to the password and adds no character to either; the exact
  // texts checked around it would show one.
  EXPECT_TRUE(window.key(GDK_KEY_Tab, "\t"));
  ASSERT_TRUE(password->isEditing());
  EXPECT_TRUE(window.key(GDK_KEY_x, "x"));
  EXPECT_TRUE(window.key(GDK_KEY_y, "y"));
  EXPECT_EQ(password->text(), "xy");
  // A secure field keeps the typed text but displays something else in its place.
  EXPECT_NE(password->displayedText(), "xy");
  EXPECT_TRUE(window.key(GDK_KEY_Return, "\r"));
  EXPECT_EQ(returns->returns, 1);
  EXPECT_TRUE(window.screenshot(artefact("window-fields.png")).ok());
}

TEST_F(DesktopWindowTest, AMaskingSpinnerTakesTheClicksAndAToastIsPaintedOnTop) {
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  ui::WindowHud::shared().showSpinner("加载中", true);
  // This point taps the button in the other tests. With the masking spinner up, the count must
  // stay at 0.
  window.click(ui::Point{70, 60});
  EXPECT_EQ(taps, 0);
  ui::WindowHud::shared().hideSpinner();
  ui::WindowHud::shared().showToast("已复制");
  const auto file = artefact("window-toast.png");
  ASSERT_TRUE(window.screenshot(file).ok());
  // The toast's dark box stands 20 points below the top of the window, over the blue screen.
  EXPECT_EQ(pixelAt(file, 25, 18), 0x0000FFu);
  EXPECT_NE(pixelAt(file, 25, 22), 0x0000FFu);
  // A click on the toast is the toast's, not the button's under it.
  window.click(ui::Point{70, 45});
  EXPECT_EQ(taps, 0);
  EXPECT_TRUE(ui::WindowHud::shared().visibleToasts().empty());
  window.click(ui::Point{70, 80});
  EXPECT_EQ(taps, 1);
}

TEST_F(DesktopWindowTest, TheSpinnerIsPaintedInItsAppearanceOverAClearMask) {
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  auto& hud = ui::WindowHud::shared();
  // The box's corner, inside its rounding and away from the indicator and the text.
  const int boxX = (375 - 100) / 2 + 12;
  const int boxY = (667 - 100) / 2 + 12;
  // An empty look means that no appearance is set, so the round shows the default one with its
  // white box.
  struct Case {
    const char* name;
    std::optional<ui::SpinnerAppearance> look;
    uint32_t box;
  };
  ui::SpinnerAppearance custom;
  custom.style = ui::SpinnerAppearance::Style::Custom;
  custom.backgroundColor = ui::Color::black();
  custom.foregroundColor = ui::Color::white();
  custom.animation = ui::SpinnerAppearance::Animation::ActivityIndicator;
  for (const auto& c : {Case{"default", std::nullopt, 0xFFFFFF}, Case{"custom", custom, 0x000000}}) {
    SCOPED_TRACE(c.name);
    // Resetting before each round takes away the spinner and the look of the round before, so the
    // cases don't depend on their order.
    hud.reset();
    if (c.look) hud.setSpinnerAppearance(*c.look);
    hud.showSpinner("加载中...", true);
    const auto file = artefact(std::string("window-spinner-") + c.name + ".png");
    ASSERT_TRUE(window.screenshot(file).ok());
    // Nothing dims the screen around the box.
    EXPECT_EQ(pixelAt(file, 5, 300), 0x0000FFu);
    EXPECT_EQ(pixelAt(file, boxX, boxY), c.box);
    // The mask is invisible but still takes the click meant for the button.
    window.click(ui::Point{70, 60});
    EXPECT_EQ(taps, 0);
  }
  hud.reset();
}

TEST_F(DesktopWindowTest, TheSharePanelIsPaintedOverThePageAndTakesTheClicks) {
  auto page = web::WebView::make(ui::Rect(0, 200, 375, 467), web::WebViewConfiguration{});
  screen->addSubview(page);
  // The screen leaves the window first because it comes back as the view of the root view
  // controller; it must not hang in the tree twice.
  screen->removeFromSuperview();
  auto controller = std::make_shared<ui::ViewController>();
  controller->setView(screen);
  root->setRootViewController(controller);
  root->makeKeyAndVisible();
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  page->loadRequest(web::requestWithURL(url("/red")));
  ASSERT_TRUE(runUntil([&] { return page->estimatedProgress() == 1.0; }));

  sdk::WindowSocialShareDriver driver;
  // Collecting the answers in a list, and not just keeping the last one, also shows that the
  // callback ran exactly once.
  std::vector<std::optional<sdk::SharePlatformType>> answers;
  driver.presentSharePanel({{1, 2, 4}, "请选择分享平台", "取消分享"},
                           [&](std::optional<sdk::SharePlatformType> picked) { answers.push_back(picked); });
  const auto file = artefact("window-share-panel.png");
  // The dim lies over the screen and the page, the sheet at the bottom over the page.
  ASSERT_TRUE(runUntil([&] { return window.screenshot(file).ok() && pixelAt(file, 100, 300) == 0x990000; }));
  EXPECT_EQ(pixelAt(file, 5, 5), 0x000099u);
  EXPECT_EQ(pixelAt(file, 3, 660), 0xFFFFFFu);

  auto qq = findView(root, "share.platform.4");
  ASSERT_TRUE(qq);
  // The button sits deep inside the panel, so its bounds are converted to window coordinates
  // before its centre can be clicked.
  const ui::Rect at = qq->convertRectToView(qq->bounds(), root.get());
  window.click(ui::Point{at.x() + at.width() / 2, at.y() + at.height() / 2});
  EXPECT_EQ(answers, (std::vector<std::optional<sdk::SharePlatformType>>{4}));
  // Picking a platform also takes the panel out of the tree.
  EXPECT_FALSE(findView(root, "share.panel"));
  // The application object is shared by the process, so its state is put back before another test
  // builds its own window.
  ui::Application::shared().reset();
}

}  // namespace

TEST_F(DesktopWindowTest, AnAttributedLabelIsPaintedInTheColoursOfItsRuns) {
  // U+2588 is a block that fills its cell, so a horizontal line through the text crosses solid
  // colour and not the gaps of ordinary letters.
  ui::AttributedString text("\u2588\u2588\u2588\u2588", ui::Color::black());
  // The range covers the first two of the four blocks; the others keep the black given to the
  // constructor.
  text.addColor(ui::Color::rgb(255, 0, 0), 0, 2);
  auto label = std::make_shared<ui::Label>(ui::Rect(20, 250, 300, 60));
  label->setFont(ui::Font::systemFont(40));
  label->setAttributedText(text);
  screen->addSubview(label);
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  const auto file = artefact("window-attributed-label.png");
  ASSERT_TRUE(window.screenshot(file).ok());
  // Along a line through the glyphs: red first, then black, and nothing red after the black began.
  int lastRed = -1;
  int firstBlack = -1;
  // The line at y 280 runs through the middle of the label, across its full width from 20 to 320.
  // Pixels blended at a glyph's edge match neither exact colour and are passed over, as is the
  // blue around the text.
  for (int x = 20; x < 320; ++x) {
    const uint32_t pixel = pixelAt(file, x, 280);
    if (pixel == 0xFF0000) lastRed = x;
    if (pixel == 0x000000 && firstBlack < 0) firstBlack = x;
  }
  // Both colours must have been found; with lastRed still at -1 the comparison below would pass
  // without any red.
  ASSERT_GE(lastRed, 0);
  ASSERT_GE(firstBlack, 0);
  EXPECT_LT(lastRed, firstBlack);
}

TEST_F(DesktopWindowTest, AScreenOverAPageHoldsAPageOfItsOwnAndWhatLiesOverThat) {
  // A tab's page, and over it a full-screen game screen with its own page and a sheet over that.
  auto tabPage = web::WebView::make(ui::Rect(0, 0, 375, 600), web::WebViewConfiguration{});
  screen->addSubview(tabPage);
  auto game = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
  game->setBackgroundColor(ui::Color::black());
  auto gamePage = web::WebView::make(ui::Rect(0, 100, 375, 400), web::WebViewConfiguration{});
  game->addSubview(gamePage);
  auto sheet = std::make_shared<ui::Button>(ui::Button::Type::Custom);
  sheet->setFrame(ui::Rect(0, 450, 375, 50));
  sheet->setBackgroundColor(ui::Color::rgb(255, 255, 0));
  int sheetTaps = 0;
  sheet->addAction(ui::ControlEvent::TouchUpInside, [&](ui::Control&) { ++sheetTaps; });
  game->addSubview(sheet);
  screen->addSubview(game);
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  tabPage->loadRequest(web::requestWithURL(url("/red")));
  gamePage->loadRequest(web::requestWithURL(url("/red")));
  // Both pages are the same red, so position tells them apart: the game's page covers y 100 to
  // 500, and y 50 would show red only from the tab's page.
  ASSERT_TRUE(
      runUntil([&] { return tabPage->estimatedProgress() == 1.0 && gamePage->estimatedProgress() == 1.0; }));

  const auto file = artefact("window-screen-over-page.png");
  ASSERT_TRUE(runUntil([&] { return window.screenshot(file).ok() && pixelAt(file, 100, 200) == 0xFF0000; }));
  // The game screen covers the tab's page; the sheet lies over the game's page and takes its clicks.
  EXPECT_EQ(pixelAt(file, 100, 50), 0x000000u);
  // The sheet spans y 450 to 500, within the game's page, so yellow at y 475 means that it was
  // painted over that page.
  EXPECT_EQ(pixelAt(file, 100, 475), 0xFFFF00u);
  window.click(ui::Point{100, 475});
  EXPECT_EQ(sheetTaps, 1);
  // So does a click of the pointer, from the window GDK finds under it.
  pointerClick(window.widget(), 100, 475);
  EXPECT_EQ(sheetTaps, 2);

  // With the game screen gone, the tab's page shows again.
  game->removeFromSuperview();
  const auto after = artefact("window-screen-gone.png");
  // At y 50 the black game screen has given way to the red of the tab's page, which needed no new
  // load.
  ASSERT_TRUE(runUntil([&] { return window.screenshot(after).ok() && pixelAt(after, 100, 50) == 0xFF0000; }));
}

// A popup's box clips its page; a page made with the screen's frame inside it shows only within the box, and
// the window keeps the phone's size while it shows and after it goes.
TEST_F(DesktopWindowTest, APageReachingPastItsClippingBoxShowsWithinItAndTheWindowKeepsItsSize) {
  auto box = std::make_shared<ui::View>(ui::Rect(20, 121, 335, 424));
  box->setClipsToBounds(true);
  box->setBackgroundColor(ui::Color::rgb(250, 250, 250));
  // The page starts at 121 + 44 = 165 in the window and would end at 165 + 667 = 832. The box ends
  // at 121 + 424 = 545, so 545 - 165 = 380 of its height remain, and 335 of its 375 width.
  auto page = web::WebView::make(ui::Rect(0, 44, 375, 667), web::WebViewConfiguration{});
  box->addSubview(page);
  screen->addSubview(box);
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  page->loadRequest(web::requestWithURL(url("/red")));
  ASSERT_TRUE(runUntil([&] { return page->estimatedProgress() == 1.0; }));
  auto* widget = backend.lastEngine()->widget();
  // The engine's widget itself gets the clipped size, so GTK is not asked for room beyond the
  // window.
  ASSERT_TRUE(runUntil([&] { return gtk_widget_get_allocated_height(widget) == 380; }));
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  EXPECT_EQ(allocation.x, 20);
  EXPECT_EQ(allocation.y, 165);
  EXPECT_EQ(allocation.width, 335);
  const auto size = [&] {
    int width = 0;
    int height = 0;
    gtk_window_get_size(GTK_WINDOW(window.widget()), &width, &height);
    return std::pair{width, height};
  };
  const auto file = artefact("window-page-in-its-box.png");
  ASSERT_TRUE(runUntil([&] { return window.screenshot(file).ok() && pixelAt(file, 100, 300) == 0xFF0000; }));
  EXPECT_EQ(size(), (std::pair{375, 667}));
  // x 10 is left of the box, which starts at 20. y 600 is below its end at 545 but within the
  // page's unclipped frame, so red there would mean that the clipping failed.
  EXPECT_EQ(pixelAt(file, 10, 300), 0x0000FFu);
  EXPECT_EQ(pixelAt(file, 100, 600), 0x0000FFu);

  box->removeFromSuperview();
  // The wait ends once the box and its page are gone and the screen's blue shows at the point that
  // was red.
  ASSERT_TRUE(runUntil([&] { return window.screenshot(file).ok() && pixelAt(file, 100, 300) == 0x0000FF; }));
  EXPECT_EQ(size(), (std::pair{375, 667}));
}

TEST_F(DesktopWindowTest, ATipIsPaintedAsItsBoxWithItsTextOverTheScreen) {
  auto tip = ui::ProgressOverlay::showOn(screen, false);
  tip->setMode(ui::ProgressOverlay::Mode::Text);
  tip->setBoxColor(ui::Color::black());
  tip->setLabelColor(ui::Color::white());
  tip->setLabelFont(ui::Font::systemFont(16));
  tip->setLabelText("分享成功!");
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  const auto file = artefact("window-tip.png");
  ASSERT_TRUE(window.screenshot(file).ok());
  // Across the middle of the screen: the blue screen, the black box holding white text, the screen again.
  cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
  cairo_surface_flush(picture);
  const auto* data = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  int box = 0;
  int text = 0;
  // These 21 rows lie around the middle of the window, 667 / 2 = 333, and stay clear of the button
  // and the text fields.
  for (int y = 323; y <= 343; ++y) {
    for (int x = 0; x < 375; ++x) {
      const uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
      box += pixel == 0x000000;
      text += pixel == 0xFFFFFF;
    }
  }
  cairo_surface_destroy(picture);
  // 1200 black pixels over 21 rows mean a box about 57 pixels wide or more, besides its text. The
  // limit for white is low because most of a glyph's edge pixels are blended and don't count.
  EXPECT_GT(box, 20 * 60);
  EXPECT_GT(text, 10);
  EXPECT_EQ(pixelAt(file, 5, 333), 0x0000FFu);
  EXPECT_EQ(pixelAt(file, 370, 333), 0x0000FFu);
}

// Runs what the main context has ready now, without waiting for anything (bounded).
void runPendingEvents() {
  // The iteration returns FALSE when nothing was ready, which ends the loop. The bound ends it too
  // if some source keeps being ready.
  for (int i = 0; i < 10000 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

TEST_F(DesktopWindowTest, AStillWindowAsksForNoFramesAndAChangePaintsOnlyTheLayerItLiesIn) {
  DesktopWindow window(root, DeviceProfile::standardPhone());
  window.show();
  const auto page = loadRedPage();
  // Layer 0 holds the screen and its button, the page lies over it, and layer 1 the sheet over the page.
  auto sheet = std::make_shared<ui::View>(ui::Rect(0, 450, 375, 50));
  sheet->setBackgroundColor(ui::Color::rgb(255, 255, 0));
  screen->addSubview(sheet);
  const auto file = artefact("window-still.png");
  ASSERT_TRUE(runUntil([&] { return window.screenshot(file).ok() && pixelAt(file, 100, 400) == 0xFF0000; }));
  // Showing, loading and taking screenshots may leave a frame asked for, so the window must come
  // to rest before anything is counted.
  ASSERT_TRUE(runUntil([&] { return !window.isFrameRequested(); }));

  // Counts the draws of the page's own widget, which the window's frame counter doesn't tell
  // about.
  int draws = 0;
  g_signal_connect(backend.lastEngine()->widget(), "draw",
                   G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer count) {
                     ++*static_cast<int*>(count);
                     return FALSE;
                   }),
                   &draws);
  // This is a copy of the counters, so it keeps the old values while the window goes on counting.
  const auto still = window.counts();
  runPendingEvents();
  EXPECT_FALSE(window.isFrameRequested());
  EXPECT_EQ(window.counts().frames, still.frames);
  EXPECT_EQ(draws, 0);

  // Each case makes one change and names a point with the colour it must show there afterwards.
  // The changes add up, since none of them is undone.
  struct Case {
    const char* what;
    std::function<void()> change;
    int x, y;
    uint32_t shows;
  };
  // The toast's expected colour is the blue screen under black at 80%: 255 * 0.2 = 51 = 0x33. Its
  // point, x 300, is to the right of the button, so the button's new colour plays no part.
  const Case cases[] = {
      {"the button's colour, under the page",
       [&] { button->setBackgroundColor(ui::Color::rgb(255, 0, 255)); }, 25, 45, 0xFF00FF},
      {"the sheet's colour, over the page", [&] { sheet->setBackgroundColor(ui::Color::rgb(0, 255, 255)); },
       100, 475, 0x00FFFF},
      {"a toast, with the top layer", [] { ui::WindowHud::shared().showToast("已复制"); }, 300, 45, 0x000033},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = window.counts();
    c.change();
    EXPECT_TRUE(window.isFrameRequested());
    ASSERT_TRUE(runUntil([&] { return !window.isFrameRequested(); }));
    // One change must cost exactly one frame and, in the next check, one painted layer. Repainting
    // the other layer as well would raise the second count by two.
    EXPECT_EQ(window.counts().frames, before.frames + 1);
    EXPECT_EQ(window.counts().layersPainted, before.layersPainted + 1);
    ASSERT_TRUE(window.screenshot(file).ok());
    EXPECT_EQ(pixelAt(file, c.x, c.y), c.shows);
    // The screenshot may ask for a frame of its own; waiting here keeps it out of the next case's
    // counts.
    ASSERT_TRUE(runUntil([&] { return !window.isFrameRequested(); }));
  }
}
