#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

// The placeholder parts the base screens share: the "no_data" picture with a label or an "again" button
// below it, in a view over the screen's content. Each part is made on first access and kept; the view that
// holds them is dropped when taken down, and the next access makes a new one.
class QVPlaceholderViews {
 public:
  // `frameRule` gives the frame of a new placeholder view; the label starts with `labelText`.
  QVPlaceholderViews(std::function<platform::ui::Rect()> frameRule, std::string labelText);

  std::shared_ptr<platform::ui::View> noContentView();
  std::shared_ptr<platform::ui::ImageView> warmImgV();
  // `onAgain` is the button's action, given when the button is made.
  std::shared_ptr<platform::ui::Button> againBtn(const std::function<void()>& onAgain);
  std::shared_ptr<platform::ui::Label> warmLab();
  bool hasNoContentView() const { return noContentView_ != nullptr; }

  // Puts the placeholder view on `host` with the picture and `below` (the label or the button) in it.
  void show(const std::shared_ptr<platform::ui::View>& host,
            const std::shared_ptr<platform::ui::View>& below);
  void remove();

 private:
  std::function<platform::ui::Rect()> frameRule_;
  std::string labelText_;
  std::shared_ptr<platform::ui::View> noContentView_;
  std::shared_ptr<platform::ui::ImageView> warmImgV_;
  std::shared_ptr<platform::ui::Button> againBtn_;
  std::shared_ptr<platform::ui::Label> warmLab_;
};
