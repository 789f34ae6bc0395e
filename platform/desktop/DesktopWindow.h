#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop/ViewRenderer.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Window.h"

namespace platform::desktop {

// A GTK window of the device profile's screen size showing a platform window's view tree: the pages as
// WebKit widgets at their web views' frames, stacked in the tree's painting order, and the tree painted in
// the layers between them. It paints on demand: a change in the tree or the HUD asks for one frame, which
// lays out, moves the pages and paints again only the layers the change lies in; a window that shows the
// same asks for no frames. Clicks go into the tree as taps, keys into the text field being edited (return
// ends, Tab moves to the next field). Main thread only.
class DesktopWindow {
 public:
  DesktopWindow(std::shared_ptr<ui::Window> window, const DeviceProfile& profile);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  void show();
  GtkWidget* widget() const { return window_; }
  const std::shared_ptr<ui::Window>& window() const { return root_; }

  // Lays out, places the pages and paints the changed layers now, without waiting for the next frame.
  void update();
  // What the window did since it was made: the frames it handled and the layers it painted.
  struct Counts {
    uint64_t frames = 0;
    uint64_t layersPainted = 0;
  };
  Counts counts() const { return Counts{frames_, layersPainted_}; }
  // Whether a frame is asked for and not yet handled.
  bool isFrameRequested() const { return tick_ != 0; }
  // Paints what the window shows, pages included, into a PNG file, once GTK has caught up with the tree.
  Status screenshot(const std::filesystem::path& file);

  // What a click at `point` (window coordinates) and a key do, as the GTK handlers call them.
  void click(ui::Point point);
  bool key(guint keyval, const std::string& text);

 private:
  struct Placed {
    std::weak_ptr<ui::View> view;
    GtkWidget* widget;
  };

  using Pages = std::vector<std::shared_ptr<ui::View>>;

  void requestFrame();
  // Walks the tree in painting order, as the renderer does: collects the shown pages, and marks the layers
  // that views changed since the last frame lie in.
  void collectChanges(const std::shared_ptr<ui::View>& view, bool shown, Pages& pages);
  void markDirty(size_t from, size_t to);
  void placeWebViews(const Pages& shown);
  // The layer that paints the n-th layer of the tree and holds the n-th page; made on first need.
  GtkWidget* layer(size_t index);
  void limitClicks(size_t index, const std::optional<ui::Rect>& page);
  void repaintChangedLayers();
  void focusNextField();

  static gboolean onTick(GtkWidget*, GdkFrameClock*, gpointer self);
  static gboolean onDraw(GtkWidget* layer, cairo_t* cr, gpointer self);
  static gboolean onRelease(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean onMap(GtkWidget* widget, GdkEvent*, gpointer);

  std::shared_ptr<ui::Window> root_;
  GtkWidget* window_;
  GtkWidget* overlay_;
  // Layers paint in their draw handlers and hold their page as a child, so each is drawn before its page and
  // after the page below it. They have no windows of their own: GTK draws windowless children in order.
  // The first is the overlay's main child; unused ones paint nothing and take no clicks.
  std::vector<GtkWidget*> layers_;
  // The frame asked for, while it is not handled yet.
  guint tick_ = 0;
  uint64_t frames_ = 0;
  // Frames are asked for until this many were handled (a screenshot waits for GTK to catch up).
  uint64_t framesWanted_ = 0;
  uint64_t layersPainted_ = 0;
  // While the tree is laid out for a frame, whose painting follows in the same frame.
  bool layingOut_ = false;
  // The layers to paint at the next frame; the HUD goes with the top one.
  std::vector<bool> dirty_;
  bool hudChanged_ = true;
  // The pages shown at the last frame, by identity: another list moves the layers' bounds.
  std::vector<const ui::View*> shownPages_;
  NotificationCenter::Observation hudObservation_;
  ViewRenderer renderer_;
  std::vector<Placed> placed_;
  // Where each layer's page lies, in window coordinates, as last placed.
  std::vector<std::optional<ui::Rect>> pages_;
  struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  };
  // What each layer showed at its last change.
  std::vector<std::unique_ptr<cairo_surface_t, SurfaceRelease>> pictures_;
  std::unique_ptr<cairo_surface_t, SurfaceRelease> spare_;
  struct RegionRelease {
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
  };
  // The click shape each layer's window was last given.
  struct ClickShape {
    GdkWindow* window = nullptr;
    std::unique_ptr<cairo_region_t, RegionRelease> region;
  };
  std::vector<ClickShape> clicks_;
};

}  // namespace platform::desktop
