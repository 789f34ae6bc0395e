/*
 * Builds an alert as a dimmed full-screen root with a centred white box, and runs the action the
 * user picks. loadView takes texts, order and enabled states as they are when it runs; afterwards
 * each layout pass refreshes only the title colours. A tap travels from the button to tapAction,
 * which starts the dismissal and then calls the handler. Buttons reach the controller and their
 * actions through weak pointers, so the view does not keep the alert alive.
 */
#include "platform/ui/AlertController.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform::ui {

namespace {

constexpr Color kSystemTint = Color::rgb(0, 122, 255);
constexpr Color kDestructive = Color::rgb(255, 59, 48);
constexpr double kBoxWidth = 270;
constexpr double kButtonHeight = 44;

// One hook is shared by all alerts and is empty until setLayoutHook fills it. The function-local
// static is built on first use, whatever the order of static initialisation.
AlertController::LayoutHook& layoutHook() {
  static AlertController::LayoutHook hook;
  return hook;
}

}  // namespace

void AssociatedValues::setAssociatedValue(const std::string& key, std::any value) {
  // An empty value removes the key, so a stored value is never empty and a null result from
  // associatedValue means the key is absent.
  if (value.has_value()) {
    values_[key] = std::move(value);
  } else {
    values_.erase(key);
  }
}

const std::any* AssociatedValues::associatedValue(const std::string& key) const {
  auto it = values_.find(key);
  // The pointer leads into the map itself: it lasts until the key is erased or the object dies,
  // and shows a later value set under the same key.
  return it == values_.end() ? nullptr : &it->second;
}

AlertAction::AlertAction(std::string title, Style style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

Color AlertAction::effectiveTitleColor() const {
  if (titleColor_) return *titleColor_;
  return style_ == Style::Destructive ? kDestructive : kSystemTint;
}

AlertController::AlertController(std::optional<std::string> title, std::optional<std::string> message,
                                 Style style)
    : title_(std::move(title)), message_(std::move(message)), style_(style) {
  setModalPresentationStyle(PresentationStyle::OverFullScreen);
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
  if (action) actions_.push_back(std::move(action));
}

// Works on a copy, so actions_ keeps the order of adding. Delete, Cancel becomes Cancel, Delete;
// A, Cancel, B becomes A, B, Cancel. Only the first cancel action moves, and a lone one goes back
// in its place.
std::vector<std::shared_ptr<AlertAction>> AlertController::actions() const {
  auto out = actions_;
  auto cancel = std::find_if(out.begin(), out.end(),
                             [](const auto& a) { return a->style() == AlertAction::Style::Cancel; });
  if (cancel != out.end()) {
    // Copied out first because the erase invalidates the iterator.
    auto action = *cancel;
    out.erase(cancel);
    if (out.size() == 1) {
      out.insert(out.begin(), action);
    } else {
      out.push_back(action);
    }
  }
  return out;
}

void AlertController::tapAction(const std::shared_ptr<AlertAction>& action) {
  if (!action || !action->isEnabled()) return;
  // An action that was not added to this alert is ignored.
  if (std::find(actions_.begin(), actions_.end(), action) == actions_.end()) return;
  // Dismissing may drop the last outside references to the alert and the action, so both are held
  // here until the handler has returned.
  auto keep = sharedAs<AlertController>();
  auto act = action;
  dismissViewController(true);
  if (act->handler_) act->handler_(*act);
}

void AlertController::setLayoutHook(LayoutHook hook) {
  layoutHook() = std::move(hook);
}

void AlertController::loadView() {
  const Rect screen = Screen::mainBounds();
  auto root = std::make_shared<View>(screen);
  root->setBackgroundColor(Color::black(0.4));
  auto box = std::make_shared<View>();
  box->setBackgroundColor(Color::white());
  box->setCornerRadius(13);
  box->setClipsToBounds(true);
  box->setIdentifier("alert.box");
  root->addSubview(box);

  double y = 20;
  // Adds a label only when there is text, and moves y past it only then. From y = 20, a title 22
  // high puts the message at 46. Styled text wins over plain.
  auto addLabel = [&](const std::optional<std::string>& text, const std::optional<AttributedString>& styled,
                      Font font, const std::string& id) {
    if (!text && !styled) return;
    auto label = std::make_shared<Label>();
    label->setIdentifier(id);
    label->setFont(font);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    if (styled) {
      label->setAttributedText(*styled);
    } else {
      label->setText(*text);
    }
    // The practically unlimited height lets the text wrap to as many lines as it needs within 238,
    // the box width less 16 on each side.
    const Size s = label->sizeThatFits(Size{kBoxWidth - 32, 1e9});
    label->setFrame(Rect(16, y, kBoxWidth - 32, s.height));
    y += s.height + 4;
    box->addSubview(label);
  };
  addLabel(title_, attributedTitle_, Font::boldSystemFont(17), "alert.title");
  addLabel(message_, attributedMessage_, Font::systemFont(13), "alert.message");
  y += 16;

  const auto ordered = actions();
  // Exactly two actions share one row, each 135 wide; any other number is stacked at full width.
  const bool row = ordered.size() == 2;
  // A strong pointer in the button's callback would form a cycle, as the controller owns the view
  // that holds the button.
  std::weak_ptr<AlertController> weak = sharedAs<AlertController>();
  for (size_t i = 0; i < ordered.size(); ++i) {
    auto action = ordered[i];
    auto button = std::make_shared<Button>(Button::Type::System);
    button->setTitle(action->title(), ControlState::Normal);
    button->setTitleColor(action->effectiveTitleColor(), ControlState::Normal);
    button->setEnabled(action->isEnabled());
    const double w = row ? kBoxWidth / 2 : kBoxWidth;
    const double x = row ? w * i : 0;
    const double by = row ? y : y + kButtonHeight * i;
    button->setFrame(Rect(x, by, w, kButtonHeight));
    std::weak_ptr<AlertAction> weakAction = action;
    button->addAction(ControlEvent::TouchUpInside, [weak, weakAction](Control&) {
      auto self = weak.lock();
      auto a = weakAction.lock();
      if (self && a) self->tapAction(a);
    });
    box->addSubview(button);
    buttons_.emplace_back(button, action);
  }
  // The box is placed last because its height depends on the labels. With y at 100, two actions
  // give 144 and three give 232.
  const double height = y + (ordered.empty() ? 0 : (row ? kButtonHeight : kButtonHeight * ordered.size()));
  box->setFrame(Rect((screen.width() - kBoxWidth) / 2, (screen.height() - height) / 2, kBoxWidth, height));
  setView(root);
}

void AlertController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // The hook runs before the colours are applied, so a title colour it sets on an action shows in
  // the same pass.
  if (auto& hook = layoutHook()) hook(*this);
  for (auto& [b, a] : buttons_) {
    auto button = b.lock();
    auto action = a.lock();
    if (button && action) button->setTitleColor(action->effectiveTitleColor(), ControlState::Normal);
  }
}

}  // namespace platform::ui
