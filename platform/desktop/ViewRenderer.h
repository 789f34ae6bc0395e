#pragma once

#include <cairo.h>

#include <map>
#include <optional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {
class ProgressOverlay;
}

namespace platform::desktop {

// Paints a view tree with cairo, view by view: backgrounds, labels, images, text fields (masked when
// secure), the tab bar, a navigation bar's tint (its items are its subviews), and the window's toast and
// spinner. Web views are real widgets placed by the window, so the tree is painted in layers between them:
// layer 0 is what lies under the first shown web view in painting order, layer n what lies between the n-th
// and the next one (a game screen over a tab's page, an alert or a popup over a game). Main thread only.
class ViewRenderer {
 public:
  ViewRenderer() = default;
  ~ViewRenderer();
  ViewRenderer(const ViewRenderer&) = delete;
  ViewRenderer& operator=(const ViewRenderer&) = delete;

  // One layer of the tree with `root` at the origin of `cr`. The window's toast and spinner go with the top
  // layer, the one above the last shown web view.
  void render(cairo_t* cr, ui::View& root, int layer);
  // The areas (root coordinates) that a layer above the first painted at its last render, for input.
  const std::vector<ui::Rect>& paintedAreas(int layer) const;
  // The toast painted at that point at the last render, if any.
  std::optional<uint64_t> toastAt(ui::Point point) const;

 private:
  struct Pass {
    int layer;
    int webViewsSeen = 0;
    std::vector<ui::Rect>* areas;
  };

  void renderView(cairo_t* cr, ui::View& view, Pass& pass, ui::Point origin);
  void paintContent(cairo_t* cr, ui::View& view);
  void paintOverlay(cairo_t* cr, const ui::ProgressOverlay& overlay, ui::Rect local);
  void paintHud(cairo_t* cr, ui::Size size, std::vector<ui::Rect>& areas);
  // The window spinner in the appearance the client set.
  void paintSpinner(cairo_t* cr, ui::Size size, std::vector<ui::Rect>& areas);
  void paintImage(cairo_t* cr, const ui::ImagePtr& image, ui::Rect into, bool fill);
  cairo_surface_t* picture(const ui::Image& image);

  std::map<std::string, cairo_surface_t*> pictures_;
  std::map<int, std::vector<ui::Rect>> areas_;
  std::vector<std::pair<uint64_t, ui::Rect>> toasts_;
};

}  // namespace platform::desktop
