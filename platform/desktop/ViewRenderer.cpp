/*
 * Walks a view tree depth first and paints the part that belongs to one layer, counting web views
 * on the way to know which layer it is in. Each view paints its background, then its content, then
 * its children, inside a saved cairo state. The same walk records the rectangles that take
 * touches, and the top layer adds the spinner and the toasts. Those records answer paintedAreas
 * and toastAt until the next render replaces them. Decoded images stay cached by path for the life
 * of the renderer.
 */
#include "platform/desktop/ViewRenderer.h"

#include <gdk/gdk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/desktop/PangoText.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WindowHud.h"
#include "platform/web/WebView.h"

namespace platform::desktop {
namespace {

void setColor(cairo_t* cr, const ui::Color& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

// Only adds the outline to the current path; the caller fills, strokes or clips it. The radius is
// held to half the shorter side so that the corners cannot overlap: 30 on a 100 by 20 box becomes
// 10.
void roundedRect(cairo_t* cr, ui::Rect r, double radius) {
  radius = std::min(radius, std::min(r.width(), r.height()) / 2);
  if (radius <= 0) {
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    return;
  }
  // Drops the current point, or cairo would draw a line from it to the first arc. The arcs run
  // clockwise from the top right corner, and cairo joins them with the straight edges.
  cairo_new_sub_path(cr);
  cairo_arc(cr, r.x() + r.width() - radius, r.y() + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, r.x() + r.width() - radius, r.y() + r.height() - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, r.x() + radius, r.y() + r.height() - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, r.x() + radius, r.y() + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

PangoAlignment pangoAlignment(ui::TextAlignment alignment) {
  switch (alignment) {
    case ui::TextAlignment::Center:
      return PANGO_ALIGN_CENTER;
    case ui::TextAlignment::Right:
      return PANGO_ALIGN_RIGHT;
    default:
      return PANGO_ALIGN_LEFT;
  }
}

// Clamped first, because converting a double outside the range of guint16 is undefined. 1.0 gives
// 65535 and 0.5 gives 32767.
guint16 channel(double value) {
  return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535);
}

// The colour and font runs of an attributed text as Pango attributes over its bytes.
PangoAttrList* attributes(const ui::AttributedString& text) {
  PangoAttrList* list = pango_attr_list_new();
  for (const auto& run : text.runs()) {
    // Runs count UTF-16 units while Pango counts UTF-8 bytes. After a leading "é", one unit but
    // two bytes, a run at location 1 starts at byte 2. The offsets fit only a layout that holds
    // this same string.
    const auto start = static_cast<guint>(utf8OffsetOfUtf16Index(text.string(), run.location));
    const auto end = static_cast<guint>(utf8OffsetOfUtf16Index(text.string(), run.location + run.length));
    // The range is set before the insert, as the list is ordered by start index. The list then
    // owns the attribute.
    auto add = [&](PangoAttribute* attribute) {
      attribute->start_index = start;
      attribute->end_index = end;
      pango_attr_list_insert(list, attribute);
    };
    if (run.color) {
      add(pango_attr_foreground_new(channel(run.color->red), channel(run.color->green),
                                    channel(run.color->blue)));
      add(pango_attr_foreground_alpha_new(channel(run.color->alpha)));
    }
    if (run.font) {
      add(pango_attr_size_new_absolute(static_cast<int>(run.font->pointSize * PANGO_SCALE)));
      add(pango_attr_weight_new(run.font->bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
    }
  }
  return list;
}

// Text in `box`, vertically centred, wrapped when `lines` is not 1; the runs of `attributed`, when given,
// colour and size its parts.
void paintText(cairo_t* cr, const std::string& text, const ui::Font& font, const ui::Color& color,
               ui::Rect box, ui::TextAlignment alignment, int lines,
               const ui::AttributedString* attributed = nullptr) {
  // The width check also keeps a negative width from Pango, which reads -1 as no width limit.
  if (text.empty() || box.width() <= 0) return;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  setLayoutText(layout, text, font);
  if (attributed) {
    PangoAttrList* list = attributes(*attributed);
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
  }
  pango_layout_set_width(layout, static_cast<int>(box.width() * PANGO_SCALE));
  pango_layout_set_alignment(layout, pangoAlignment(alignment));
  // `lines` only chooses between two modes: 1 cuts the text with an ellipsis at the box's width,
  // any other value wraps it.
  pango_layout_set_ellipsize(layout, lines == 1 ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
  if (lines != 1) pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  // Colours the glyphs that have no foreground attribute of their own; an attributed run's colour
  // wins over it.
  setColor(cr, color);
  // Text taller than the box starts at its top edge instead of above it. Text 18 high in a box of
  // 36 starts 9 lower.
  cairo_move_to(cr, box.x(), box.y() + std::max(0.0, (box.height() - height) / 2));
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

}  // namespace

ViewRenderer::~ViewRenderer() {
  // The map owns the surfaces; a null entry stands for an image that could not be loaded.
  for (auto& [path, picture] : pictures_) {
    if (picture) cairo_surface_destroy(picture);
  }
}

// Replaces the areas of this layer alone, so the other layers keep those of their own last render.
void ViewRenderer::render(cairo_t* cr, ui::View& root, int layer) {
  auto& areas = areas_[layer];
  areas.clear();
  Pass pass{layer, 0, &areas};
  renderView(cr, root, pass, ui::Point{0, 0});
  // The count equals the layer only when no further web view follows, which makes this the top
  // layer. With two web views, layer 2 ends at 2 and gets the spinner and toasts, while layer 1
  // ends at 2 and does not. With none, layer 0 is the top one.
  if (layer == pass.webViewsSeen) {
    toasts_.clear();
    paintHud(cr, root.frame().size, areas);
  }
}

// A layer that was never rendered gives the shared empty list. The reference shows new contents
// after the next render of that layer.
const std::vector<ui::Rect>& ViewRenderer::paintedAreas(int layer) const {
  static const std::vector<ui::Rect> none;
  const auto it = areas_.find(layer);
  return it == areas_.end() ? none : it->second;
}

// `origin` is where the parent's coordinate origin lies in the root, scroll offset included. It is
// carried beside the cairo matrix because the recorded areas need root coordinates. The early
// returns come before cairo_save, which keeps saves and restores paired. A hidden or fully
// transparent view is skipped with its subtree, so web views in it are not counted.
void ViewRenderer::renderView(cairo_t* cr, ui::View& view, Pass& pass, ui::Point origin) {
  if (view.isHidden() || view.alpha() <= 0) return;
  if (dynamic_cast<web::WebView*>(&view)) {
    // The page is a widget of its own; nothing of the web view's subtree is painted.
    ++pass.webViewsSeen;
    return;
  }
  // Past this layer: nothing later in painting order belongs to it.
  if (pass.webViewsSeen > pass.layer) return;
  // Taken before the children are walked, so a view that holds a web view paints itself in the
  // layer below it. In a later layer the view paints nothing, but its translation, clip and alpha
  // still apply to children that belong there.
  const bool paints = pass.webViewsSeen == pass.layer;
  const ui::Rect frame = view.frame();
  cairo_save(cr);
  cairo_translate(cr, frame.x(), frame.y());
  const ui::Rect local(0, 0, frame.width(), frame.height());
  if (view.clipsToBounds()) {
    roundedRect(cr, local, view.cornerRadius());
    cairo_clip(cr);
  }
  // A group fades the view and its children as one picture; fading each by itself would let
  // overlapping parts show through one another.
  const bool group = view.alpha() < 1;
  if (group) cairo_push_group(cr);
  if (paints) {
    // An overlay takes the touches over all of its host, painted or not; a control takes its own, whatever
    // lies under it.
    const bool opaqueToTouches = (view.backgroundColor() && view.backgroundColor()->alpha > 0) ||
                                 dynamic_cast<ui::ProgressOverlay*>(&view) ||
                                 (dynamic_cast<ui::Control*>(&view) && view.isUserInteractionEnabled());
    // Layer 0 records no view areas. Later layers list the views that should take input ahead of
    // the web view beneath.
    if (pass.layer > 0 && opaqueToTouches) {
      pass.areas->push_back(
          ui::Rect(origin.x + frame.x(), origin.y + frame.y(), frame.width(), frame.height()));
    }
    if (view.backgroundColor()) {
      setColor(cr, *view.backgroundColor());
      roundedRect(cr, local, view.cornerRadius());
      cairo_fill(cr);
    }
    paintContent(cr, view);
  }
  // Children are laid out in the bounds, which a scroll view moves by its offset.
  const ui::Point offset = view.bounds().origin;
  // A view at (10, 20) scrolled by (0, 50) hands its children the origin (10, -30), so a child at
  // y 60 is recorded at y 30. The matrix and `origin` must move by the same amounts.
  cairo_translate(cr, -offset.x, -offset.y);
  const auto children = view.subviews();
  for (const auto& child : children) {
    renderView(cr, *child, pass, ui::Point{origin.x + frame.x() - offset.x, origin.y + frame.y() - offset.y});
  }
  if (group) {
    // The group has to be popped before cairo_restore, since it was pushed inside this save.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, view.alpha());
  }
  cairo_restore(cr);
}

// The first matching type wins, so a class derived from an earlier one never reaches a later
// branch. A view of none of these types shows just its background and children.
void ViewRenderer::paintContent(cairo_t* cr, ui::View& view) {
  const ui::Rect local(0, 0, view.frame().width(), view.frame().height());
  if (auto* label = dynamic_cast<ui::Label*>(&view)) {
    const auto& attributed = label->attributedText();
    paintText(cr, attributed ? attributed->string() : label->text(), label->font(), label->textColor(), local,
              label->textAlignment(), label->numberOfLines(), attributed ? &*attributed : nullptr);
  } else if (auto* image = dynamic_cast<ui::ImageView*>(&view)) {
    // Every content mode except ScaleAspectFit stretches the image over the whole view.
    paintImage(cr, image->image(), local, image->contentMode() != ui::ContentMode::ScaleAspectFit);
  } else if (auto* button = dynamic_cast<ui::Button*>(&view)) {
    paintImage(cr, button->backgroundImageForState(ui::ControlState::Normal), local, true);
  } else if (auto* field = dynamic_cast<ui::TextField*>(&view)) {
    if (field->borderStyle() == ui::TextBorderStyle::RoundedRect ||
        field->borderStyle() == ui::TextBorderStyle::Line) {
      cairo_set_source_rgba(cr, 0.8, 0.8, 0.8, 1);
      cairo_set_line_width(cr, 1);
      // Inset by half a pixel so that the one-pixel line, centred on its path, covers whole pixels
      // inside the view.
      roundedRect(cr, ui::Rect(0.5, 0.5, local.width() - 1, local.height() - 1),
                  field->borderStyle() == ui::TextBorderStyle::RoundedRect ? 5 : 0);
      cairo_stroke(cr);
    }
    const ui::Rect box = field->textRect();
    // The displayed text is already masked for a secure field.
    const std::string shown = field->displayedText();
    if (!shown.empty()) {
      // The caret is a bar added to the end of the text while editing. An empty field being edited
      // shows the bar in place of the placeholder.
      paintText(cr, shown + (field->isEditing() ? "|" : ""), field->font(), field->textColor(), box,
                field->textAlignment(), 1);
    } else {
      paintText(cr, field->isEditing() ? "|" : field->placeholder(), field->font(),
                field->placeholderColor().value_or(ui::Color::lightGray()), box, field->textAlignment(), 1);
    }
  } else if (auto* overlay = dynamic_cast<ui::ProgressOverlay*>(&view)) {
    paintOverlay(cr, *overlay, local);
  } else if (auto* bar = dynamic_cast<ui::TabBar*>(&view)) {
    const auto& items = bar->items();
    if (items.empty()) return;
    // The items share the width equally: 320 over 4 items gives 80 each, with the 25-wide image
    // starting 27.5 into its slot. The return above keeps the division from an empty list.
    const double width = local.width() / static_cast<double>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const bool selected = static_cast<int>(i) == bar->selectedIndex();
      const auto& item = items[i];
      // A selected item without a selected image falls back to its normal one.
      const auto& image = selected && item->selectedImage() ? item->selectedImage() : item->image();
      paintImage(cr, image, ui::Rect(width * i + (width - 25) / 2, 5, 25, 25), false);
      paintText(
          cr, item->title(), ui::Font::systemFont(10),
          bar->titleColorForItem(i).value_or(selected ? ui::Color::rgb(0, 122, 255) : ui::Color::gray()),
          ui::Rect(width * i, 32, width, 14), ui::TextAlignment::Center, 1);
    }
  } else if (auto* navigation = dynamic_cast<ui::NavigationBar*>(&view)) {
    // Its title, back control and items are subviews, painted as any other view.
    if (navigation->barTintColor()) {
      // Painted over the background colour that renderView has already filled.
      setColor(cr, *navigation->barTintColor());
      cairo_rectangle(cr, 0, 0, local.width(), local.height());
      cairo_fill(cr);
    }
  }
}

void ViewRenderer::paintOverlay(cairo_t* cr, const ui::ProgressOverlay& overlay, ui::Rect local) {
  if (!overlay.isShown()) return;
  const double margin = overlay.margin();
  const bool spinner = overlay.mode() == ui::ProgressOverlay::Mode::Indeterminate;
  constexpr double kSpinner = 37;
  // The text wraps within the host, less the box's margins on both sides.
  const double widest = std::max(40.0, local.width() - 4 * margin);
  int textWidth = 0;
  int textHeight = 0;
  if (!overlay.labelText().empty()) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    setLayoutText(layout, overlay.labelText(), overlay.labelFont());
    pango_layout_set_width(layout, static_cast<int>(widest * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    g_object_unref(layout);
  }
  // The gap applies only when the spinner and a label are both there.
  const double gap = spinner && textHeight > 0 ? 8 : 0;
  const double contentWidth = std::max<double>(textWidth, spinner ? kSpinner : 0);
  const double contentHeight = textHeight + (spinner ? kSpinner : 0) + gap;
  // The content is centred and the margin added around it. Text of 100 by 18 under a spinner makes
  // content of 100 by 63 and a box of 140 by 103.
  const ui::Rect box((local.width() - contentWidth) / 2 - margin,
                     (local.height() - contentHeight) / 2 - margin, contentWidth + 2 * margin,
                     contentHeight + 2 * margin);
  setColor(cr, overlay.boxColor().value_or(ui::Color{0.9, 0.9, 0.9, 1}));
  roundedRect(cr, box, overlay.boxCornerRadius());
  cairo_fill(cr);
  double y = box.y() + margin;
  if (spinner) {
    setColor(cr, overlay.contentColor());
    cairo_set_line_width(cr, 3);
    // Three quarters of a circle. The radius of 15.5 plus half the line width reaches 17, inside
    // the 18.5 that the spinner's square allows.
    cairo_arc(cr, box.midX(), y + kSpinner / 2, kSpinner / 2 - 3, 0, 1.5 * M_PI);
    cairo_stroke(cr);
    y += kSpinner + gap;
  }
  if (textHeight > 0) {
    // Line count 0 selects wrapping, as in the measurement above, so a long label is not cut to
    // one line.
    paintText(cr, overlay.labelText(), overlay.labelFont(), overlay.labelColor(),
              ui::Rect(box.x() + margin, y, contentWidth, textHeight), ui::TextAlignment::Center, 0);
  }
}

void ViewRenderer::paintSpinner(cairo_t* cr, ui::Size size, std::vector<ui::Rect>& areas) {
  auto& hud = ui::WindowHud::shared();
  if (!hud.spinnerShown()) return;
  // The mask is clear: it takes every click and paints nothing.
  if (hud.spinnerMasksTouches()) areas.push_back(ui::Rect(0, 0, size.width, size.height));
  const auto& look = hud.spinnerAppearance();
  const ui::Rect box((size.width - 100) / 2, (size.height - 100) / 2, 100, 100);
  setColor(cr, look.boxColor());
  roundedRect(cr, box, 10);
  cairo_fill(cr);
  const ui::Color content = look.contentColor();
  const double cx = box.midX();
  const double cy = box.y() + 40;
  cairo_set_line_width(cr, 3);
  if (look.animation == ui::SpinnerAppearance::Animation::ActivityIndicator) {
    // Twelve spokes, the newest opaque and the others fading round the circle.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The alpha rises from 1/12 of the content colour's at the first spoke to all of it at the
    // last, each 30 degrees on. It does not depend on time, so every render gives the same
    // picture.
    for (int i = 0; i < 12; ++i) {
      const double angle = i * M_PI / 6;
      ui::Color spoke = content;
      spoke.alpha *= (i + 1) / 12.0;
      setColor(cr, spoke);
      cairo_move_to(cr, cx + 8 * std::cos(angle), cy + 8 * std::sin(angle));
      cairo_line_to(cr, cx + 15 * std::cos(angle), cy + 15 * std::sin(angle));
      cairo_stroke(cr);
    }
    // No cairo_save surrounds this, so the cap is put back for whatever is stroked next.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  } else {
    setColor(cr, content);
    cairo_arc(cr, cx, cy, 15, 0, 1.5 * M_PI);
    cairo_stroke(cr);
  }
  paintText(cr, hud.spinnerStatus(), ui::Font::systemFont(13), content,
            ui::Rect(box.x() + 4, box.y() + 64, box.width() - 8, 30), ui::TextAlignment::Center, 1);
}

// Runs after the tree's transforms are restored, so it works in root coordinates and paints over
// the views.
void ViewRenderer::paintHud(cairo_t* cr, ui::Size size, std::vector<ui::Rect>& areas) {
  auto& hud = ui::WindowHud::shared();
  paintSpinner(cr, size, areas);
  double y = ui::WindowHud::kToastTopOffset;
  for (const auto& toast : hud.visibleToasts()) {
    const ui::Rect box(20, y, size.width - 40, 36);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
    roundedRect(cr, box, 8);
    cairo_fill(cr);
    paintText(cr, toast.text, ui::Font::systemFont(14), ui::Color::white(),
              ui::Rect(box.x() + 8, box.y(), box.width() - 16, box.height()), ui::TextAlignment::Center, 1);
    areas.push_back(box);
    // Kept with its id so that toastAt can map a point back to the toast.
    toasts_.emplace_back(toast.id, box);
    // The box height of 36 plus a gap of 8.
    y += 44;
  }
}

std::optional<uint64_t> ViewRenderer::toastAt(ui::Point point) const {
  for (const auto& [id, box] : toasts_) {
    // The right and bottom edges are outside the box.
    if (point.x >= box.minX() && point.x < box.maxX() && point.y >= box.minY() && point.y < box.maxY())
      return id;
  }
  return std::nullopt;
}

void ViewRenderer::paintImage(cairo_t* cr, const ui::ImagePtr& image, ui::Rect into, bool fill) {
  if (!image || into.width() <= 0 || into.height() <= 0) return;
  cairo_surface_t* source = picture(*image);
  if (!source) return;
  const double w = cairo_image_surface_get_width(source);
  const double h = cairo_image_surface_get_height(source);
  double sx = into.width() / w;
  double sy = into.height() / h;
  // Without `fill` the smaller scale serves both axes, keeping the proportions. An image of 100 by
  // 50 in a 25 by 25 box is scaled by 0.25 to 25 by 12.5 and sits 6.25 from the top.
  if (!fill) sx = sy = std::min(sx, sy);
  cairo_save(cr);
  cairo_translate(cr, into.x() + (into.width() - w * sx) / 2, into.y() + (into.height() - h * sy) / 2);
  cairo_scale(cr, sx, sy);
  // Set after the translate and scale, because cairo fixes a source to the matrix in force when it
  // is set.
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The returned surface belongs to the cache and must not be destroyed by the caller. A file that
// changes on disk later keeps its first picture.
cairo_surface_t* ViewRenderer::picture(const ui::Image& image) {
  const std::string path = image.path().string();
  const auto it = pictures_.find(path);
  if (it != pictures_.end()) return it->second;
  // Decoded and converted once: the tree is painted many times a second.
  cairo_surface_t* converted = nullptr;
  if (GdkPixbuf* loaded = path.empty() ? nullptr : gdk_pixbuf_new_from_file(path.c_str(), nullptr)) {
    // Copies the pixels, so the pixbuf can be released at once. Scale 1 keeps the surface's size
    // equal to the image's pixel size, which paintImage relies on.
    converted = gdk_cairo_surface_create_from_pixbuf(loaded, 1, nullptr);
    g_object_unref(loaded);
  }
  // A failure is stored too, as null, so that a missing or unreadable file is not tried again at
  // each paint.
  pictures_.emplace(path, converted);
  return converted;
}

}  // namespace platform::desktop
