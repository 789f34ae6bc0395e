/*
 * Keeps titles, colours and images per control state and resolves them for the current state.
 * Setters other than the background image's end in updateContent, which makes the label and image
 * view when needed, refreshes what they show and recomputes their frames at once instead of
 * waiting for a layout pass. sizeThatFits works from the same resolved values but leaves the
 * subviews alone.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/TextMetrics.h"

namespace platform::ui {

namespace {
constexpr Color kSystemTint = Color::rgb(0, 122, 255);
}

Button::Button(Type type) : Button(type, Rect{}) {}

Button::Button(Type type, Rect frame) : Control(frame), type_(type) {}

template <typename T>
std::optional<T> Button::lookup(const std::map<ControlState, T>& m, ControlState state) {
  // An exact match wins, then the normal entry; nullopt means neither is set. With only a normal
  // title stored, a lookup for Disabled returns that title.
  if (auto it = m.find(state); it != m.end()) return it->second;
  if (auto it = m.find(ControlState::Normal); it != m.end()) return it->second;
  return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
  if (title) {
    titles_[state] = std::move(*title);
  } else {
    // Without its own entry the state shows the normal title again.
    titles_.erase(state);
  }
  updateContent();
}

std::optional<std::string> Button::titleForState(ControlState state) const {
  return lookup(titles_, state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
  if (color) {
    titleColors_[state] = *color;
  } else {
    titleColors_.erase(state);
  }
  updateContent();
}

std::optional<Color> Button::titleColorForState(ControlState state) const {
  return lookup(titleColors_, state);
}

void Button::setImage(ImagePtr image, ControlState state) {
  if (image) {
    images_[state] = std::move(image);
  } else {
    images_.erase(state);
  }
  updateContent();
}

ImagePtr Button::imageForState(ControlState state) const {
  return lookup(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(ImagePtr image, ControlState state) {
  if (image) {
    backgroundImages_[state] = std::move(image);
  } else {
    backgroundImages_.erase(state);
  }
  // A background has no part in placing the title and image, so a redraw is enough.
  setNeedsDisplay();
}

ImagePtr Button::backgroundImageForState(ControlState state) const {
  return lookup(backgroundImages_, state).value_or(nullptr);
}

void Button::setAttributedTitle(std::optional<AttributedString> title, ControlState state) {
  if (title) {
    attributedTitles_[state] = std::move(*title);
  } else {
    attributedTitles_.erase(state);
  }
  updateContent();
}

std::optional<AttributedString> Button::attributedTitleForState(ControlState state) const {
  return lookup(attributedTitles_, state);
}

std::string Button::currentTitle() const {
  // An attributed title wins even when it is inherited from the normal state and a plain title is
  // set for this exact state.
  if (auto a = currentAttributedTitle()) return a->string();
  return titleForState(state()).value_or("");
}

Color Button::currentTitleColor() const {
  // The defaults below are reached only when neither this state nor the normal one has a colour.
  if (auto c = titleColorForState(state())) return *c;
  if (type_ == Type::System) return isEnabled() ? kSystemTint : Color::gray();
  return Color::white();
}

ImagePtr Button::currentImage() const {
  return imageForState(state());
}

std::optional<AttributedString> Button::currentAttributedTitle() const {
  return attributedTitleForState(state());
}

// Makes only the parts asked for that do not exist yet. Parts are not removed again: erasing the
// last title leaves an empty label in place.
void Button::ensureParts(bool title, bool image) {
  if (title && !titleLabel_) {
    titleLabel_ = std::make_shared<Label>();
    // The phone's default: 15 points on a custom button, 18 on a system one.
    titleLabel_->setFont(Font::systemFont(type_ == Type::System ? 18 : 15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    // Touches on the title should go to the button, not to the label above it.
    titleLabel_->setUserInteractionEnabled(false);
    addSubview(titleLabel_);
  }
  if (image && !imageView_) {
    imageView_ = std::make_shared<ImageView>();
    imageView_->setUserInteractionEnabled(false);
    addSubview(imageView_);
  }
}

std::shared_ptr<Label> Button::titleLabel() {
  if (!titleLabel_) {
    // Asked for explicitly, because updateContent makes no label while there are no titles.
    ensureParts(true, false);
    updateContent();
  }
  return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() {
  if (!imageView_) {
    ensureParts(false, true);
    updateContent();
  }
  return imageView_;
}

void Button::setFont(Font font) {
  // Goes through titleLabel() so that a font set before any title has a label to be stored in.
  titleLabel()->setFont(font);
  updateContent();
}

void Button::setTitleEdgeInsets(EdgeInsets e) {
  titleInsets_ = e;
  updateContent();
}

void Button::setImageEdgeInsets(EdgeInsets e) {
  imageInsets_ = e;
  updateContent();
}

void Button::setContentEdgeInsets(EdgeInsets e) {
  contentInsets_ = e;
  updateContent();
}

void Button::setFrame(Rect frame) {
  // The base class goes first, because updateContent reads the new bounds.
  Control::setFrame(frame);
  updateContent();
}

void Button::setEnabled(bool on) {
  // The new flag must be stored first: updateContent picks title, image and colour by state().
  Control::setEnabled(on);
  updateContent();
}

void Button::setSelected(bool on) {
  Control::setSelected(on);
  updateContent();
}

void Button::layoutSubviews() {
  updateContent();
}

void Button::updateContent() {
  // Made on first need only: a button without a title has no title label in its tree.
  ensureParts(!titles_.empty() || !attributedTitles_.empty(), !images_.empty());
  const Rect content = bounds().inset(contentInsets_);
  Size imageSize;
  if (imageView_) {
    imageView_->setImage(currentImage());
    imageSize = imageView_->image() ? imageView_->image()->size() : Size{};
    // Each side is clamped on its own, so a 40 by 40 image in a 30 by 50 area gets a 30 by 40
    // frame. The inner max covers insets larger than the bounds, which would make the width
    // negative.
    imageSize.width = std::min(imageSize.width, std::max(0.0, content.width()));
    imageSize.height = std::min(imageSize.height, std::max(0.0, content.height()));
  }
  Size titleSize;
  if (titleLabel_) {
    if (auto a = currentAttributedTitle()) {
      titleLabel_->setAttributedText(*a);
    } else {
      titleLabel_->setText(currentTitle());
    }
    titleLabel_->setTextColor(currentTitleColor());
    // The image takes its width first and the title is measured against the rest: 100 points of
    // content with a 30 point image leave 70.
    titleSize =
        titleLabel_->sizeThatFits(Size{std::max(0.0, content.width() - imageSize.width), content.height()});
  }
  const double total = imageSize.width + titleSize.width;
  // Both parts are centred as one block without a gap. In content from 0 to 100, an image of 20
  // and a title of 40 make 60, so the image starts at 50 - 30 = 20 and the title at 40.
  const double left = content.midX() - total / 2;
  if (imageView_) {
    // Opposite insets move the part by half their difference and do not resize it: left 10 and
    // right 0 shift it 5 points right, while equal insets cancel out.
    imageView_->setFrame(
        Rect(left + (imageInsets_.left - imageInsets_.right) / 2,
             content.midY() - imageSize.height / 2 + (imageInsets_.top - imageInsets_.bottom) / 2,
             imageSize.width, imageSize.height));
  }
  if (titleLabel_) {
    titleLabel_->setFrame(
        Rect(left + imageSize.width + (titleInsets_.left - titleInsets_.right) / 2,
             content.midY() - titleSize.height / 2 + (titleInsets_.top - titleInsets_.bottom) / 2,
             titleSize.width, titleSize.height));
  }
}

// The available size is ignored and the natural size returned: widths add up, the larger height
// counts. A 20 by 20 image with a 50 by 18 title gives 70 by 20 before the content insets.
Size Button::sizeThatFits(Size) const {
  Size s;
  if (auto image = currentImage()) s = image->size();
  const std::string title = currentTitle();
  if (!title.empty()) {
    // Until a label exists, this must be the same default font that ensureParts gives a new one,
    // or the size would change once the label is made.
    const Font font = titleLabel_ ? titleLabel_->font() : Font::systemFont(type_ == Type::System ? 18 : 15);
    const Size t = TextMetrics::measure(title, font);
    s.width += t.width;
    s.height = std::max(s.height, t.height);
  }
  return Size{s.width + contentInsets_.left + contentInsets_.right,
              s.height + contentInsets_.top + contentInsets_.bottom};
}

void Button::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  Control::describe(out);
  out.emplace_back("title", currentTitle());
  if (auto image = currentImage()) out.emplace_back("image", image->name());
}

}  // namespace platform::ui
