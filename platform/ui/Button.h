#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform::ui {

// A control with a title and an image per state, side by side and centred, moved by their edge insets.
// The title label and image view keep frames that follow every change, so code may read them at once.
class Button : public Control {
 public:
  enum class Type { Custom, System };

  explicit Button(Type type = Type::Custom);
  Button(Type type, Rect frame);
  std::string className() const override { return "Button"; }
  Type buttonType() const { return type_; }

  void setTitle(std::optional<std::string> title, ControlState state);
  std::optional<std::string> titleForState(ControlState state) const;
  void setTitleColor(std::optional<Color> color, ControlState state);
  std::optional<Color> titleColorForState(ControlState state) const;
  void setImage(ImagePtr image, ControlState state);
  ImagePtr imageForState(ControlState state) const;
  void setBackgroundImage(ImagePtr image, ControlState state);
  ImagePtr backgroundImageForState(ControlState state) const;
  void setAttributedTitle(std::optional<AttributedString> title, ControlState state);
  std::optional<AttributedString> attributedTitleForState(ControlState state) const;

  // What the button shows in its current state (a state without its own value shows the normal one's).
  std::string currentTitle() const;
  Color currentTitleColor() const;
  ImagePtr currentImage() const;
  std::optional<AttributedString> currentAttributedTitle() const;

  std::shared_ptr<Label> titleLabel();
  std::shared_ptr<ImageView> imageView();
  // The font of the title (the title label's).
  void setFont(Font font);

  EdgeInsets titleEdgeInsets() const { return titleInsets_; }
  void setTitleEdgeInsets(EdgeInsets e);
  EdgeInsets imageEdgeInsets() const { return imageInsets_; }
  void setImageEdgeInsets(EdgeInsets e);
  EdgeInsets contentEdgeInsets() const { return contentInsets_; }
  void setContentEdgeInsets(EdgeInsets e);

  void setFrame(Rect frame) override;
  void setEnabled(bool on) override;
  void setSelected(bool on) override;
  void layoutSubviews() override;
  Size sizeThatFits(Size available) const override;
  void describe(std::vector<std::pair<std::string, std::string>>& out) const override;

 private:
  template <typename T>
  static std::optional<T> lookup(const std::map<ControlState, T>& m, ControlState state);
  void ensureParts(bool title, bool image);
  void updateContent();

  Type type_;
  std::map<ControlState, std::string> titles_;
  std::map<ControlState, Color> titleColors_;
  std::map<ControlState, ImagePtr> images_;
  std::map<ControlState, ImagePtr> backgroundImages_;
  std::map<ControlState, AttributedString> attributedTitles_;
  EdgeInsets titleInsets_;
  EdgeInsets imageInsets_;
  EdgeInsets contentInsets_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ImageView> imageView_;
};

}  // namespace platform::ui
