#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform::ui {

// A spinner or a text in a rounded box over one view; it covers the view and takes its touches while shown.
// Hiding takes it off the view (when removeFromSuperViewOnHide, the default); a delayed hide runs on the
// main queue.
class ProgressOverlay : public View {
 public:
  enum class Mode { Indeterminate, Text };
  enum class Animation { Fade, Zoom };

  ProgressOverlay();
  std::string className() const override { return "ProgressOverlay"; }

  // A new overlay over the host's bounds, on top of its subviews.
  static std::shared_ptr<ProgressOverlay> showOn(const std::shared_ptr<View>& host, bool animated);
  // The topmost overlay on the host, if any.
  static std::shared_ptr<ProgressOverlay> overlayFor(const View& host);
  // Hides the topmost overlay on the host; false when there was none.
  static bool hideOn(const View& host, bool animated);

  Mode mode() const { return mode_; }
  void setMode(Mode m) { setDisplayed(mode_, m); }
  Animation animationType() const { return animation_; }
  void setAnimationType(Animation a) { animation_ = a; }
  const std::string& labelText() const { return text_; }
  void setLabelText(std::string t) { setDisplayed(text_, std::move(t)); }
  const Font& labelFont() const { return font_; }
  void setLabelFont(Font f) { setDisplayed(font_, f); }
  const Color& labelColor() const { return labelColor_; }
  void setLabelColor(Color c) { setDisplayed(labelColor_, c); }
  const Color& contentColor() const { return contentColor_; }
  void setContentColor(Color c) { setDisplayed(contentColor_, c); }
  const std::optional<Color>& boxColor() const { return boxColor_; }
  void setBoxColor(std::optional<Color> c) { setDisplayed(boxColor_, std::move(c)); }
  double boxCornerRadius() const { return boxRadius_; }
  void setBoxCornerRadius(double r) { setDisplayed(boxRadius_, r); }
  bool boxClipsToBounds() const { return boxClips_; }
  void setBoxClipsToBounds(bool on) { boxClips_ = on; }
  double margin() const { return margin_; }
  void setMargin(double m) { setDisplayed(margin_, m); }
  bool removeFromSuperViewOnHide() const { return removeOnHide_; }
  void setRemoveFromSuperViewOnHide(bool on) { removeOnHide_ = on; }

  bool isShown() const { return shown_; }
  void hide(bool animated);
  void hideAfter(Duration delay, bool animated);

  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  Mode mode_ = Mode::Indeterminate;
  Animation animation_ = Animation::Fade;
  std::string text_;
  Font font_ = Font::boldSystemFont(16);
  Color labelColor_ = Color::black(0.7);
  Color contentColor_ = Color::black(0.7);
  std::optional<Color> boxColor_;
  double boxRadius_ = 5;
  bool boxClips_ = false;
  double margin_ = 20;
  bool removeOnHide_ = true;
  bool shown_ = false;
  Timer hideTimer_;
};

}  // namespace platform::ui
