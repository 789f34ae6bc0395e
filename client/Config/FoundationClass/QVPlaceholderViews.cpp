/*
 * Builds the parts of a placeholder on demand and lays them out over a host view. The picture,
 * button and label live as long as this object, while the view holding them is dropped by remove,
 * so each show after a remove starts with an empty container.
 */
#include "client/Config/FoundationClass/QVPlaceholderViews.h"

#include "platform/ui/FrameLayout.h"
#include "platform/ui/Screen.h"

using namespace platform::ui;

QVPlaceholderViews::QVPlaceholderViews(std::function<Rect()> frameRule, std::string labelText)
    : frameRule_(std::move(frameRule)), labelText_(std::move(labelText)) {}

// The frame rule is asked only when a view is created. A later change of the host's size is picked
// up after remove, not by another show.
std::shared_ptr<View> QVPlaceholderViews::noContentView() {
  if (!noContentView_) {
    noContentView_ = std::make_shared<View>(frameRule_());
    noContentView_->setBackgroundColor(Color::white());
  }
  return noContentView_;
}

std::shared_ptr<ImageView> QVPlaceholderViews::warmImgV() {
  if (!warmImgV_) warmImgV_ = std::make_shared<ImageView>(Image::named("no_data"));
  return warmImgV_;
}

// Only the call that creates the button uses onAgain; later calls return the same button with its
// first action.
std::shared_ptr<Button> QVPlaceholderViews::againBtn(const std::function<void()>& onAgain) {
  if (!againBtn_) {
    againBtn_ = std::make_shared<Button>(Button::Type::Custom);
    againBtn_->setTitle("点击重新获取数据", ControlState::Normal);
    againBtn_->setTitleColor(Color::lightGray(), ControlState::Normal);
    againBtn_->titleLabel()->setTextAlignment(TextAlignment::Center);
    againBtn_->addAction(ControlEvent::TouchUpInside, [onAgain](Control&) {
      if (onAgain) onAgain();
    });
  }
  return againBtn_;
}

std::shared_ptr<Label> QVPlaceholderViews::warmLab() {
  if (!warmLab_) {
    warmLab_ = std::make_shared<Label>();
    warmLab_->setTextColor(Color::lightGray());
    warmLab_->setTextAlignment(TextAlignment::Center);
    warmLab_->setText(labelText_);
  }
  return warmLab_;
}

// Both parts are added to the box before the constraints are made, because these refer to the
// superview and to the sibling picture. The parts are reused, so the rules are remade rather than
// added to those of an earlier show.
void QVPlaceholderViews::show(const std::shared_ptr<View>& host, const std::shared_ptr<View>& below) {
  auto box = noContentView();
  host->addSubview(box);
  auto image = warmImgV();
  box->addSubview(image);
  box->addSubview(below);
  image->remakeConstraints([&](ConstraintMaker& make) {
    make.centerX().centerY().equalToSuperview();
    make.width().equalTo(133);
    make.height().equalTo(image, LayoutAttribute::Width);
  });
  // No horizontal rule: the left edge stays at the placeholder's left.
  below->remakeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(image, LayoutAttribute::Bottom).offset(10);
    make.width().equalTo(Screen::mainBounds().width());
    make.height().equalTo(30);
  });
}

void QVPlaceholderViews::remove() {
  if (!noContentView_) return;
  noContentView_->removeFromSuperview();
  noContentView_.reset();
}
