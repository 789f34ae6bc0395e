/*
 * Shows one navigation item at a time through subviews of the bar. The owning controller calls
 * show, which registers the bar as the item's observer and calls reload; later changes to the item
 * arrive at reload too. reload replaces the item's views, updates the title and back control, and
 * lays out at once. Layout places items inward from both edges and gives the title what is left
 * around the centre.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

namespace platform::ui {

namespace {
constexpr Font kDefaultTitleFont = Font::boldSystemFont(17);
constexpr Font kBackFont = Font::systemFont(30);
constexpr double kBackX = 8;
}  // namespace

NavigationBar::NavigationBar() : NavigationBar(Rect{}) {}

NavigationBar::NavigationBar(Rect frame)
    : View(frame),
      titleLabel_(std::make_shared<Label>()),
      backControl_(std::make_shared<Button>(Button::Type::Custom)) {
  titleLabel_->setTextAlignment(TextAlignment::Center);
  titleLabel_->setFont(kDefaultTitleFont);
  titleLabel_->setUserInteractionEnabled(false);
  backControl_->setTitle("‹", ControlState::Normal);
  backControl_->setFont(kBackFont);
  backControl_->setTitleColor(Color::black(), ControlState::Normal);
  backControl_->setHidden(true);
  // back_ is read at the moment of the tap, so this one action serves whatever callback the latest
  // show stored.
  backControl_->addAction(ControlEvent::TouchUpInside, [this](Control&) {
    // A copy: going back may show another item, which replaces it.
    if (auto back = back_) back();
  });
}

NavigationBar::~NavigationBar() {
  // The item can outlive the bar, and its observer captures a raw this.
  if (top_) top_->removeObserver(this);
}

bool NavigationBar::showsBackControl() const {
  // Without an item the callback alone decides; with one, any left item or hidesBackButton
  // suppresses the control.
  return back_ && (!top_ || (top_->leftBarButtonItems().empty() && !top_->hidesBackButton()));
}

void NavigationBar::setTitleColor(std::optional<Color> c) {
  titleColor_ = std::move(c);
  titleLabel_->setTextColor(titleColor_.value_or(Color::black()));
  backControl_->setTitleColor(titleColor_.value_or(Color::black()), ControlState::Normal);
}

void NavigationBar::setTitleFont(std::optional<Font> f) {
  titleFont_ = std::move(f);
  titleLabel_->setFont(titleFont_.value_or(kDefaultTitleFont));
  // A new font changes the title's measured width, which layout uses; a new colour does not.
  setNeedsLayout();
}

void NavigationBar::show(std::shared_ptr<const NavigationItem> item, std::function<void()> back) {
  if (top_ && top_ != item) top_->removeObserver(this);
  top_ = std::move(item);
  back_ = std::move(back);
  if (top_) {
    // The item tells this bar of each change until the bar shows another item or goes.
    top_->setObserver(this, [this] { reload(); });
  }
  reload();
}

void NavigationBar::reload() {
  for (const auto& view : itemViews_) {
    // A view that has since moved to another parent is no longer the bar's to remove.
    if (view->superview().get() == this) view->removeFromSuperview();
  }
  itemViews_.clear();
  // The constructor only creates these two. The first reload adds them, and later ones put them
  // back if they were taken out.
  if (titleLabel_->superview().get() != this) addSubview(titleLabel_);
  if (backControl_->superview().get() != this) addSubview(backControl_);
  if (top_) {
    auto collect = [&](const std::shared_ptr<View>& view) {
      if (!view) return;
      itemViews_.push_back(view);
      addSubview(view);
    };
    collect(top_->titleView());
    for (const auto* items : {&top_->leftBarButtonItems(), &top_->rightBarButtonItems()}) {
      for (const auto& barItem : *items) {
        if (barItem) collect(barItem->view());
      }
    }
  }
  titleLabel_->setText(top_ ? top_->title() : std::string());
  // The label keeps the title text but gives up the centre when the item has its own title view.
  titleLabel_->setHidden(!top_ || top_->titleView());
  backControl_->setHidden(!showsBackControl());
  // Laid out at once: code may tap or read the items before the next layout pass.
  layoutSubviews();
}

// edge is the next free x and is updated for the caller. From the left at 16, a view 30 wide is
// placed at 16 and edge becomes 54; from the right at 304 it is placed at 274 and edge becomes
// 266.
void NavigationBar::placeItems(const std::vector<BarButtonItemPtr>& items, bool fromRight, double& edge) {
  const double height = bounds().height();
  for (const auto& item : items) {
    if (!item) continue;
    if (item->kind() == BarButtonItem::Kind::FixedSpace) {
      // The space adds no kItemSpacing of its own: a width of 10 leaves 18 between its neighbours.
      edge += fromRight ? -item->width() : item->width();
      continue;
    }
    const auto view = item->view();
    if (!view) continue;
    const Size size = view->frame().size;
    const double x = fromRight ? edge - size.width : edge;
    view->setFrame(Rect(x, (height - size.height) / 2, size.width, size.height));
    edge = fromRight ? x - kItemSpacing : x + size.width + kItemSpacing;
  }
}

void NavigationBar::layoutSubviews() {
  const double width = bounds().width();
  const double height = bounds().height();
  backControl_->setFrame(Rect(kBackX, 0, BarButtonItem::kMinimumButtonSide, height));
  // With an item shown, a visible back control means there are no left items, so this edge then
  // only limits the title.
  double left = showsBackControl() ? backControl_->frame().maxX() + kItemSpacing : kMargin;
  double right = width - kMargin;
  if (top_) {
    placeItems(top_->leftBarButtonItems(), false, left);
    placeItems(top_->rightBarButtonItems(), true, right);
  }
  // The title is centred on the bar, as wide as it can be without reaching the items on either side.
  const double half = std::max(0.0, std::min(width / 2 - left, right - width / 2));
  // On a bar 320 wide with left 54 and right 304, half is min(106, 144) = 106, so the title may be
  // 212 wide. Items reaching past the centre make half 0.
  if (top_ && top_->titleView()) {
    const auto& view = top_->titleView();
    const Size size{std::min(view->frame().width(), 2 * half), std::min(view->frame().height(), height)};
    view->setFrame(Rect((width - size.width) / 2, (height - size.height) / 2, size.width, size.height));
  }
  const double titleWidth = std::min(titleLabel_->sizeThatFits(Size{width, height}).width, 2 * half);
  titleLabel_->setFrame(Rect((width - titleWidth) / 2, 0, titleWidth, height));
}

void NavigationBar::describe(std::vector<std::pair<std::string, std::string>>& out) const {
  if (top_) out.emplace_back("title", top_->title());
  if (showsBackControl()) out.emplace_back("back", "true");
}

}  // namespace platform::ui
