#include "tools/desktop-driver/PaintedPage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>

namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 90;

using Surface = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
using Paint = std::function<void(cairo_t*)>;

// A picture of the page's size, transparent until `paint` draws into it.
Surface picture(const Paint& paint, int width = kWidth) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, kHeight), cairo_surface_destroy);
  cairo_t* cr = cairo_create(surface.get());
  paint(cr);
  cairo_destroy(cr);
  return surface;
}

void white(cairo_t* cr) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
}

// A line of "text" and a round list bullet, whose antialiased edge each way of painting blends its own way.
void text(cairo_t* cr, double bullet = 2.5, double y = 20) {
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  for (int x = 20; x < 100; x += 9) cairo_rectangle(cr, x, y, 5, 9);
  cairo_fill(cr);
  cairo_arc(cr, 10, y + 4.5, bullet, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A game's canvas at one frame of its animation: a square moving right 10 points a frame.
void canvas(cairo_t* cr, int frame) {
  cairo_set_source_rgb(cr, 0.11, 0.21, 0.34);
  cairo_rectangle(cr, 10, 45, 100, 40);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.95, 0.8, 0.1);
  cairo_rectangle(cr, 12 + 10 * frame, 55, 12, 12);
  cairo_fill(cr);
}

Surface page(int frame) {
  return picture([frame](cairo_t* cr) {
    white(cr);
    text(cr);
    canvas(cr, frame);
  });
}

void clearCanvas(cairo_t* cr) {
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 10, 45, 100, 40);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Four pixels of the text's line blended another way than WebKit's own picture of it, as text next to a
// moving picture is.
void fewStrays(cairo_t* cr) {
  cairo_set_source_rgb(cr, 0.6, 0.2, 0.9);
  cairo_rectangle(cr, 20, 20, 2, 2);
  cairo_fill(cr);
}

struct Case {
  const char* what;
  Paint widget;
  bool shows;
};

// Each case's widget at a first look, between pictures of the page at two frames of its game.
void expectEach(std::initializer_list<Case> cases, int frameBefore, int frameAfter) {
  const auto before = page(frameBefore);
  const auto after = page(frameAfter);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto widget = picture(c.widget);
    EXPECT_EQ(PaintedPage().shows(widget.get(), before.get(), after.get()), c.shows);
  }
}

// A document that stood still between WebKit's two pictures of it.
TEST(PaintedPage, ADocumentStandingStillShowsAsWebKitRendersItAndNotWhenNothingPartOrTheOneBeforeShows) {
  const std::initializer_list<Case> cases = {
      {"the document", [](cairo_t* cr) { white(cr), text(cr), canvas(cr, 1); }, true},
      {"its bullet's edge blended otherwise", [](cairo_t* cr) { white(cr), text(cr, 2.9), canvas(cr, 1); },
       true},
      {"its text a pixel lower", [](cairo_t* cr) { white(cr), text(cr, 2.5, 21), canvas(cr, 1); }, true},
      {"nothing painted yet", [](cairo_t*) {}, false},
      {"an empty page's white in the lower part only, nothing above",
       [](cairo_t* cr) {
         cairo_set_source_rgb(cr, 1, 1, 1);
         cairo_rectangle(cr, 0, 60, kWidth, kHeight - 60);
         cairo_fill(cr);
       },
       false},
      {"all but the canvas", [](cairo_t* cr) { white(cr), text(cr), canvas(cr, 1), clearCanvas(cr); }, false},
      {"the document before, its text a line higher",
       [](cairo_t* cr) { white(cr), text(cr, 2.5, 8), canvas(cr, 1); }, false},
      {"the page without its text", [](cairo_t* cr) { white(cr), canvas(cr, 1); }, false},
      {"the game a frame on", [](cairo_t* cr) { white(cr), text(cr), canvas(cr, 2); }, false},
      {"a few pixels of its text off", [](cairo_t* cr) { white(cr), text(cr), canvas(cr, 1), fewStrays(cr); },
       false},
  };
  expectEach(cases, 1, 1);
}

// A game running between the pictures: its widget shows a frame between them.
TEST(PaintedPage, ARunningGameShowsAtAnyFrameItPaintedAndTheRestOfThePageAsItStands) {
  const std::initializer_list<Case> cases = {
      {"a frame between", [](cairo_t* cr) { white(cr), text(cr), canvas(cr, 2); }, true},
      {"the canvas not painted", [](cairo_t* cr) { white(cr), text(cr), canvas(cr, 2), clearCanvas(cr); },
       false},
      {"the page without its text", [](cairo_t* cr) { white(cr), canvas(cr, 2); }, false},
      {"a few pixels of its text off", [](cairo_t* cr) { white(cr), text(cr), canvas(cr, 2), fewStrays(cr); },
       true},
  };
  expectEach(cases, 1, 3);
}

// A game that happened to stand still between one look's two pictures is seen moving across looks.
TEST(PaintedPage, ChangesSeenAtEarlierLooksCount) {
  PaintedPage watch;
  const auto first = page(1);
  const auto shownFirst = page(2);
  EXPECT_FALSE(watch.shows(shownFirst.get(), first.get(), first.get()));
  const auto second = page(5);
  const auto shownSecond = page(4);
  EXPECT_TRUE(watch.shows(shownSecond.get(), second.get(), second.get()));
}

TEST(PaintedPage, PicturesOfAnotherSizeOrNoneShowNothing) {
  const auto document = page(1);
  const auto wider = picture([](cairo_t* cr) { white(cr), text(cr), canvas(cr, 1); }, kWidth + 1);
  EXPECT_TRUE(PaintedPage().shows(document.get(), document.get(), document.get()));
  EXPECT_FALSE(PaintedPage().shows(wider.get(), document.get(), document.get()));
  EXPECT_FALSE(PaintedPage().shows(document.get(), wider.get(), document.get()));
  EXPECT_FALSE(PaintedPage().shows(document.get(), document.get(), nullptr));
  EXPECT_FALSE(PaintedPage().shows(nullptr, document.get(), document.get()));
}

}  // namespace
