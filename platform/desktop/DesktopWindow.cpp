#include "platform/desktop/DesktopWindow.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/desktop/DesktopWebEngine.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHud.h"
#include "platform/web/WebView.h"

namespace platform::desktop {
namespace {

void collectFields(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::TextField>>& out) {
  if (view->isHidden()) return;
  if (auto field = std::dynamic_pointer_cast<ui::TextField>(view)) {
    if (field->isEnabled()) out.push_back(field);
  }
  for (const auto& child : view->subviews()) collectFields(child, out);
}

// The part of a page the window shows: inside the window and inside every ancestor that clips. A page
// reaching past the window would make GTK grow the window to hold it.
ui::Rect shownPart(const ui::View& page, ui::Rect window) {
  const auto clip = [](ui::Rect a, ui::Rect b) {
    const double x = std::max(a.minX(), b.minX());
    const double y = std::max(a.minY(), b.minY());
    return ui::Rect(x, y, std::max(0.0, std::min(a.maxX(), b.maxX()) - x),
                    std::max(0.0, std::min(a.maxY(), b.maxY()) - y));
  };
  ui::Rect shown = clip(page.convertRectToView(page.bounds(), nullptr), window);
  for (auto up = page.superview(); up; up = up->superview()) {
    if (up->clipsToBounds()) shown = clip(shown, up->convertRectToView(up->bounds(), nullptr));
  }
  return shown;
}

}  // namespace

DesktopWindow::DesktopWindow(std::shared_ptr<ui::Window> window, const DeviceProfile& profile)
    : root_(std::move(window)), window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), overlay_(gtk_overlay_new()) {
  const int width = static_cast<int>(std::lround(profile.screenWidth));
  const int height = static_cast<int>(std::lround(profile.screenHeight));
  gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
  gtk_container_add(GTK_CONTAINER(window_), overlay_);
  // Clicks on the painted layers reach the window's windows, the overlay's among them.
  gtk_widget_add_events(window_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  gtk_widget_add_events(overlay_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  gtk_widget_set_size_request(layer(0), width, height);
  g_signal_connect(window_, "button-release-event", G_CALLBACK(onRelease), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(onKey), this);
  g_signal_connect(window_, "map-event", G_CALLBACK(onMap), this);
  root_->setDisplayObserver([this] { requestFrame(); });
  hudObservation_ = NotificationCenter::defaultCenter().addObserver(ui::kWindowHudDidChangeNotification,
                                                                    [this](const Notification&) {
                                                                      hudChanged_ = true;
                                                                      requestFrame();
                                                                    });
  root_->setFrame(ui::Rect(0, 0, profile.screenWidth, profile.screenHeight));
  requestFrame();
}

DesktopWindow::~DesktopWindow() {
  root_->setDisplayObserver(nullptr);
  if (tick_) gtk_widget_remove_tick_callback(window_, tick_);
  g_signal_handlers_disconnect_by_data(window_, this);
  for (GtkWidget* layer : layers_) g_signal_handlers_disconnect_by_data(layer, this);
  // The pages belong to their engines: they leave the window, they are not destroyed with it.
  for (const auto& placed : placed_) {
    if (placed.view.expired()) continue;
    if (GtkWidget* parent = gtk_widget_get_parent(placed.widget))
      gtk_container_remove(GTK_CONTAINER(parent), placed.widget);
  }
  gtk_widget_destroy(window_);
}

GtkWidget* DesktopWindow::layer(size_t index) {
  while (layers_.size() <= index) {
    GtkWidget* layer = gtk_fixed_new();
    gtk_widget_set_can_focus(layer, TRUE);
    g_signal_connect(layer, "draw", G_CALLBACK(onDraw), this);
    if (layers_.empty()) {
      gtk_container_add(GTK_CONTAINER(overlay_), layer);
    } else {
      gtk_overlay_add_overlay(GTK_OVERLAY(overlay_), layer);
    }
    gtk_widget_show(layer);
    layers_.push_back(layer);
  }
  return layers_[index];
}

void DesktopWindow::limitClicks(size_t index, const std::optional<ui::Rect>& page) {
  // A layer over the first lies in a window of its own, which takes clicks only where the layer painted
  // something or holds its page.
  GdkWindow* window = gtk_widget_get_window(layers_[index]);
  if (!window || window == gtk_widget_get_window(overlay_) || window == gtk_widget_get_window(window_))
    return;
  auto rects = renderer_.paintedAreas(static_cast<int>(index));
  if (page) rects.push_back(*page);
  cairo_region_t* region = cairo_region_create();
  for (const auto& area : rects) {
    const cairo_rectangle_int_t r{static_cast<int>(area.x()), static_cast<int>(area.y()),
                                  static_cast<int>(std::ceil(area.width())),
                                  static_cast<int>(std::ceil(area.height()))};
    cairo_region_union_rectangle(region, &r);
  }
  // Only a change goes to GDK: this runs at every frame.
  clicks_.resize(layers_.size());
  auto& applied = clicks_[index];
  if (applied.window == window && applied.region && cairo_region_equal(applied.region.get(), region)) {
    cairo_region_destroy(region);
    return;
  }
  gdk_window_input_shape_combine_region(window, region, 0, 0);
  applied.window = window;
  applied.region.reset(region);
}

void DesktopWindow::show() {
  update();
  gtk_widget_realize(window_);
  // GTK leaves the X window without a background, so until its first frame is drawn a compositor shows it
  // black. The server fills it with the tree's background colour instead, the moment it is mapped.
  const ui::Color color = root_->backgroundColor().value_or(ui::Color::white());
  const GdkRGBA background{color.red, color.green, color.blue, 1};
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gdk_window_set_background_rgba(gtk_widget_get_window(window_), &background);
  G_GNUC_END_IGNORE_DEPRECATIONS
  gtk_widget_show_all(window_);
}

gboolean DesktopWindow::onMap(GtkWidget* widget, GdkEvent*, gpointer) {
  // The first frame is drawn at once, with what the tree shows now (the launch screen at start-up): the
  // frame clock would draw only after the work queued on the main loop, such as building the tab bar.
  GdkWindow* window = gtk_widget_get_window(widget);
  cairo_region_t* region = gdk_window_get_visible_region(window);
  GdkDrawingContext* context = gdk_window_begin_draw_frame(window, region);
  gtk_widget_draw(widget, gdk_drawing_context_get_cairo_context(context));
  gdk_window_end_draw_frame(window, context);
  cairo_region_destroy(region);
  return FALSE;
}

void DesktopWindow::requestFrame() {
  if (tick_ || layingOut_) return;
  tick_ = gtk_widget_add_tick_callback(window_, onTick, this, nullptr);
}

void DesktopWindow::update() {
  // What the layout changes is painted below, in this frame.
  layingOut_ = true;
  root_->layoutIfNeeded();
  layingOut_ = false;
  Pages shown;
  collectChanges(root_, true, shown);
  placeWebViews(shown);
  std::vector<const ui::View*> identities;
  for (const auto& page : shown) identities.push_back(page.get());
  if (identities != shownPages_) {
    // Other pages, or pages in another order: every layer's part of the tree moved.
    markDirty(0, std::max(identities.size(), shownPages_.size()));
    shownPages_ = std::move(identities);
  }
  if (std::exchange(hudChanged_, false)) markDirty(shown.size(), shown.size());
  repaintChangedLayers();
  for (size_t i = 1; i < layers_.size(); ++i) limitClicks(i, i < pages_.size() ? pages_[i] : std::nullopt);
}

void DesktopWindow::markDirty(size_t from, size_t to) {
  if (dirty_.size() <= to) dirty_.resize(to + 1, true);
  for (size_t i = from; i <= to; ++i) dirty_[i] = true;
}

void DesktopWindow::collectChanges(const std::shared_ptr<ui::View>& view, bool shown, Pages& pages) {
  const bool visible = shown && !view->isHidden() && view->alpha() > 0;
  const size_t first = pages.size();
  const bool page = std::dynamic_pointer_cast<web::WebView>(view) != nullptr;
  if (visible && page) pages.push_back(view);
  // Nothing of a page's subtree is painted; its marks are cleared all the same.
  for (const auto& child : view->subviews()) collectChanges(child, visible && !page, pages);
  if (!view->needsDisplay()) return;
  view->didDisplay();
  // A page is a widget that moves by itself; a view that was or is shown spans the layers from the one it
  // starts in to the one its last descendant lies in.
  if (shown && !page) markDirty(first, pages.size());
}

void DesktopWindow::repaintChangedLayers() {
  // Only the layers a change lies in are painted off screen, and shown only when the picture changed: a
  // redraw of the window also redraws its pages, which costs WebKit far more than painting the tree.
  const int scale = gtk_widget_get_scale_factor(window_);
  const ui::Size size = root_->frame().size;
  const int width = static_cast<int>(std::lround(size.width)) * scale;
  const int height = static_cast<int>(std::lround(size.height)) * scale;
  pictures_.resize(layers_.size());
  if (dirty_.size() < layers_.size()) dirty_.resize(layers_.size(), true);
  const auto fits = [&](cairo_surface_t* surface) {
    return surface && cairo_image_surface_get_width(surface) == width &&
           cairo_image_surface_get_height(surface) == height;
  };
  for (size_t i = 0; i < layers_.size(); ++i) {
    const bool dirty = dirty_[i];
    dirty_[i] = false;
    if (!dirty && fits(pictures_[i].get())) continue;
    ++layersPainted_;
    // One spare picture is painted into and kept only when it differs, so no frame allocates.
    if (!fits(spare_.get())) {
      spare_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
      cairo_surface_set_device_scale(spare_.get(), scale, scale);
    }
    cairo_t* cr = cairo_create(spare_.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    renderer_.render(cr, *root_, static_cast<int>(i));
    cairo_destroy(cr);
    cairo_surface_flush(spare_.get());
    cairo_surface_t* shown = pictures_[i].get();
    if (fits(shown) &&
        std::memcmp(cairo_image_surface_get_data(shown), cairo_image_surface_get_data(spare_.get()),
                    static_cast<size_t>(cairo_image_surface_get_stride(shown)) * height) == 0) {
      continue;
    }
    std::swap(pictures_[i], spare_);
    gtk_widget_queue_draw(layers_[i]);
  }
}

void DesktopWindow::placeWebViews(const Pages& shown) {
  // Views that went away took their widgets with their engines.
  std::erase_if(placed_, [](const Placed& placed) { return placed.view.expired(); });
  std::vector<GtkWidget*> visible;
  std::vector<std::optional<ui::Rect>> pages(shown.size() + 1);
  for (size_t index = 0; index < shown.size(); ++index) {
    const auto& view = shown[index];
    auto* engine = dynamic_cast<DesktopWebEngine*>(&static_cast<web::WebView&>(*view).engine());
    if (!engine) continue;
    GtkWidget* widget = engine->widget();
    GtkWidget* holder = layer(index);
    const ui::Rect frame = shownPart(*view, root_->bounds());
    pages[index] = frame;
    if (frame.isEmpty()) continue;
    const int x = static_cast<int>(std::lround(frame.x()));
    const int y = static_cast<int>(std::lround(frame.y()));
    const int w = static_cast<int>(std::lround(frame.width()));
    const int h = static_cast<int>(std::lround(frame.height()));
    // Only real changes, as every one asks GTK for a new layout.
    int oldW = 0;
    int oldH = 0;
    gtk_widget_get_size_request(widget, &oldW, &oldH);
    if (oldW != w || oldH != h) gtk_widget_set_size_request(widget, w, h);
    GtkWidget* parent = gtk_widget_get_parent(widget);
    if (parent == holder) {
      int oldX = 0;
      int oldY = 0;
      gtk_container_child_get(GTK_CONTAINER(holder), widget, "x", &oldX, "y", &oldY, nullptr);
      if (oldX != x || oldY != y) gtk_fixed_move(GTK_FIXED(holder), widget, x, y);
    } else if (parent) {
      // Moved in the stack (a page under it went): kept alive across the move.
      g_object_ref(widget);
      gtk_container_remove(GTK_CONTAINER(parent), widget);
      gtk_fixed_put(GTK_FIXED(holder), widget, x, y);
      g_object_unref(widget);
    } else {
      gtk_fixed_put(GTK_FIXED(holder), widget, x, y);
      placed_.push_back(Placed{view, widget});
    }
    if (!gtk_widget_get_visible(widget)) gtk_widget_show(widget);
    visible.push_back(widget);
  }
  layer(shown.size());
  for (const auto& placed : placed_) {
    if (std::find(visible.begin(), visible.end(), placed.widget) == visible.end() &&
        gtk_widget_get_visible(placed.widget)) {
      gtk_widget_hide(placed.widget);
    }
  }
  pages_ = std::move(pages);
}

Status DesktopWindow::screenshot(const std::filesystem::path& file) {
  update();
  // Two frames later GTK has laid out and painted what the tree holds now.
  const uint64_t until = frames_ + 2;
  framesWanted_ = until;
  requestFrame();
  if (!runMainQueueUntil([&] { return frames_ >= until; }, std::chrono::seconds(2))) {
    return Error::make("DesktopWindow", 3, "the window shows no frames");
  }
  const int width = gtk_widget_get_allocated_width(overlay_);
  const int height = gtk_widget_get_allocated_height(overlay_);
  if (width <= 0 || height <= 0) return Error::make("DesktopWindow", 1, "the window is not shown");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  gtk_widget_draw(overlay_, cr);
  cairo_destroy(cr);
  const auto written = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (written != CAIRO_STATUS_SUCCESS)
    return Error::make("DesktopWindow", 2, "the picture could not be written");
  return okStatus();
}

void DesktopWindow::click(ui::Point point) {
  // Keys go to the tree again, not to a page clicked before.
  gtk_widget_grab_focus(layers_.front());
  // A toast lies over everything and takes the click itself.
  if (const auto toast = renderer_.toastAt(point)) {
    ui::WindowHud::shared().touchToast(*toast);
  } else {
    ui::TouchDispatcher::tapAt(root_, point);
  }
  update();
}

bool DesktopWindow::key(guint keyval, const std::string& text) {
  // A page that has the focus types into its own fields.
  if (GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window_)); focus && WEBKIT_IS_WEB_VIEW(focus))
    return false;
  auto field = std::dynamic_pointer_cast<ui::TextField>(ui::Responder::currentFirstResponder());
  if (!field) return false;
  switch (keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      field->pressReturn();
      break;
    case GDK_KEY_BackSpace:
      field->deleteBackward();
      break;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
      focusNextField();
      break;
    default:
      if (text.empty() || static_cast<unsigned char>(text[0]) < 0x20) return false;
      field->insertText(text);
  }
  update();
  return true;
}

void DesktopWindow::focusNextField() {
  std::vector<std::shared_ptr<ui::TextField>> fields;
  collectFields(root_, fields);
  if (fields.empty()) return;
  const auto current = ui::Responder::currentFirstResponder();
  auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f == current; });
  const auto next = it == fields.end() || std::next(it) == fields.end() ? fields.front() : *std::next(it);
  next->becomeFirstResponder();
}

gboolean DesktopWindow::onTick(GtkWidget*, GdkFrameClock*, gpointer self) {
  auto* window = static_cast<DesktopWindow*>(self);
  // One frame was asked for; a change while it is handled asks for the next.
  window->tick_ = 0;
  ++window->frames_;
  window->update();
  if (window->frames_ < window->framesWanted_) window->requestFrame();
  return G_SOURCE_REMOVE;
}

gboolean DesktopWindow::onDraw(GtkWidget* layer, cairo_t* cr, gpointer self) {
  auto* window = static_cast<DesktopWindow*>(self);
  const auto it = std::find(window->layers_.begin(), window->layers_.end(), layer);
  const auto index = static_cast<size_t>(it - window->layers_.begin());
  if (index < window->pictures_.size() && window->pictures_[index]) {
    cairo_set_source_surface(cr, window->pictures_[index].get(), 0, 0);
    cairo_paint(cr);
  }
  // The layer's page is drawn after, over it.
  return FALSE;
}

gboolean DesktopWindow::onRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* window = static_cast<DesktopWindow*>(self);
  if (event->button != 1) return FALSE;
  // Only clicks on the painted layers, whose windows all lie at the window's origin; a page handles its own.
  gpointer owner = nullptr;
  gdk_window_get_user_data(event->window, &owner);
  if (owner != window->window_ && owner != window->overlay_ && owner != window->layers_.front()) return FALSE;
  window->click(ui::Point{event->x, event->y});
  return TRUE;
}

gboolean DesktopWindow::onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
  const gunichar c = gdk_keyval_to_unicode(event->keyval);
  std::string text;
  if (c != 0) {
    char buffer[8] = {};
    text.assign(buffer, g_unichar_to_utf8(c, buffer));
  }
  return static_cast<DesktopWindow*>(self)->key(event->keyval, text);
}

}  // namespace platform::desktop
