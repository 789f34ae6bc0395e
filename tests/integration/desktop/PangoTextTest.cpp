/*
 * Compares the text sizes that layout works with against what Pango itself lays out for painting.
 * The fixture installs a GLib dispatch backend and the Pango measurer around each test; the tests
 * then go through ui::TextMetrics or a Button's layout and hold the result against known relations
 * or a width read from a Pango layout. GTK has to initialise first, so a display is needed.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include "platform/desktop/GlibDispatchBackend.h"
#include "platform/desktop/PangoText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

using namespace platform;

namespace {

// How wide the window paints `text` on one line, unwrapped.
double paintedWidth(const std::string& text, const ui::Font& font) {
  // The layout needs a cairo context, but nothing is drawn, so one pixel is enough.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  desktop::setLayoutText(layout, text, font);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // Pango counts 1024 units to a pixel, so a logical width of 20480 becomes 20.0.
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

class PangoTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display"; }
  PangoTextTest() {
    dispatch.install();
    ui::TextMetrics::setMeasurer(std::make_shared<desktop::PangoTextMeasurer>());
  }
  // The measurer is set for the whole process, so it is taken out again after each test.
  ~PangoTextTest() override { ui::TextMetrics::setMeasurer(nullptr); }

  desktop::GlibDispatchBackend dispatch;
};

}  // namespace

TEST_F(PangoTextTest, AButtonTitleIsGivenTheRoomItIsPaintedIn) {
  for (const std::string title : {"Login", "WWWWWWWW", "登录", "获取验证码", "忘记密码?"}) {
    auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom);
    button->setFrame(ui::Rect(0, 0, 300, 44));
    button->setTitle(title, ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::systemFont(16));
    button->layoutSubviews();
    EXPECT_GE(button->titleLabel()->frame().width(), paintedWidth(title, ui::Font::systemFont(16))) << title;
  }
}

TEST_F(PangoTextTest, BoldAndLargerTextMeasuresWider) {
  const auto regular = ui::TextMetrics::measure("登录 Login", ui::Font::systemFont(14));
  const auto bold = ui::TextMetrics::measure("登录 Login", ui::Font::boldSystemFont(14));
  const auto larger = ui::TextMetrics::measure("登录 Login", ui::Font::systemFont(28));
  EXPECT_GT(regular.width, 0);
  EXPECT_GT(bold.width, regular.width);
  // Twice the font size should nearly double the width; 1.5 leaves room for rounding and hinting.
  EXPECT_GT(larger.width, 1.5 * regular.width);
  EXPECT_GT(larger.height, regular.height);
  EXPECT_EQ(ui::TextMetrics::measure("", ui::Font::systemFont(14)).width, 0);
}
