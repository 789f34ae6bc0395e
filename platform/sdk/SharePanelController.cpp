/*
 * Shows a bottom sheet of choices and turns a tap, a call or the controller's destruction into one
 * answer. The stored callback doubles as the state: it is set until the panel is answered, and
 * answer() empties it, which turns later picks, cancels and the destructor into no-ops. loadView()
 * stacks the sheet from top to bottom, and its buttons go through pick() and cancel() like any
 * other caller.
 */
#include "platform/sdk/SharePanelController.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/DeviceProfile.h"
#include "platform/sdk/SharePlatformApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform::sdk {
namespace {

constexpr double kTitleHeight = 48;
constexpr double kPlatformHeight = 88;
constexpr double kGap = 8;
constexpr double kCancelHeight = 50;
constexpr ui::Color kText = ui::Color::rgb(51, 51, 51);
constexpr ui::Color kGapColor = ui::Color::rgb(238, 238, 238);
constexpr ui::Color kPlatformColor = ui::Color::rgb(244, 244, 244);

// A code without a known application is shown as its number, so 3 gives a button titled "3".
std::string buttonTitle(SharePlatformType platform) {
  const auto app = SharePlatformApp::forPlatform(platform);
  return app ? app->panelTitle : std::to_string(platform);
}

std::shared_ptr<ui::Button> choiceButton(const std::string& text, ui::Rect frame, double fontSize) {
  auto button = std::make_shared<ui::Button>(ui::Button::Type::Custom, frame);
  button->setTitle(text, ui::ControlState::Normal);
  button->setTitleColor(kText, ui::ControlState::Normal);
  button->titleLabel()->setFont(ui::Font::systemFont(fontSize));
  return button;
}

}  // namespace

SharePanelController::SharePanelController(SharePanel panel, Picked picked)
    : panel_(std::move(panel)), picked_(std::move(picked)) {
  setModalPresentationStyle(PresentationStyle::OverFullScreen);
}

SharePanelController::~SharePanelController() {
  if (picked_) picked_(std::nullopt);
}

bool SharePanelController::pick(SharePlatformType platform) {
  const auto& offered = panel_.platforms;
  if (!picked_ || std::find(offered.begin(), offered.end(), platform) == offered.end()) return false;
  answer(platform);
  return true;
}

void SharePanelController::cancel() {
  if (picked_) answer(std::nullopt);
}

// Callers must have checked that picked_ is set, because calling an empty std::function throws.
void SharePanelController::answer(std::optional<SharePlatformType> platform) {
  // Dismissing may release the last other reference to this controller; this one keeps it alive
  // until the method ends.
  auto keep = sharedAs<SharePanelController>();
  // Emptied before the dismissal and the call, so anything they trigger finds the panel already
  // answered.
  auto picked = std::exchange(picked_, nullptr);
  dismissViewController(true);
  picked(platform);
}

void SharePanelController::loadView() {
  const ui::Rect screen = ui::Screen::mainBounds();
  const double width = screen.width();
  auto root = std::make_shared<ui::View>(screen);
  root->setBackgroundColor(ui::Color::black(0.4));
  auto sheet = std::make_shared<ui::View>();
  sheet->setIdentifier("share.panel");
  sheet->setBackgroundColor(ui::Color::white());
  root->addSubview(sheet);

  auto title = std::make_shared<ui::Label>(ui::Rect(16, 0, width - 32, kTitleHeight));
  title->setIdentifier("share.title");
  title->setText(panel_.title);
  title->setFont(ui::Font::systemFont(15));
  title->setTextColor(kText);
  title->setTextAlignment(ui::TextAlignment::Center);
  sheet->addSubview(title);

  // The controller owns the view, which owns the buttons and their actions. A strong capture would
  // close that cycle, and the destructor's cancelled answer would never come.
  std::weak_ptr<SharePanelController> weak = sharedAs<SharePanelController>();
  const auto& platforms = panel_.platforms;
  // The platforms share the width equally: four on a width of 375 get cells of 93.75, with buttons
  // 77.75 wide after 8 is left free on each side. With no platforms the division is skipped.
  const double cell = platforms.empty() ? width : width / static_cast<double>(platforms.size());
  for (size_t i = 0; i < platforms.size(); ++i) {
    const SharePlatformType platform = platforms[i];
    auto button = choiceButton(buttonTitle(platform),
                               ui::Rect(cell * i + 8, kTitleHeight, cell - 16, kPlatformHeight - 8), 14);
    button->setIdentifier("share.platform." + std::to_string(platform));
    button->setBackgroundColor(kPlatformColor);
    button->setCornerRadius(10);
    button->addAction(ui::ControlEvent::TouchUpInside, [weak, platform](ui::Control&) {
      if (auto self = weak.lock()) self->pick(platform);
    });
    sheet->addSubview(button);
  }

  // From here y is both the next free position and the height so far: 136 after the platforms, 144
  // after the gap, 194 after the cancel button, then the safe area is added.
  double y = kTitleHeight + kPlatformHeight;
  auto gap = std::make_shared<ui::View>(ui::Rect(0, y, width, kGap));
  gap->setBackgroundColor(kGapColor);
  sheet->addSubview(gap);
  y += kGap;
  auto cancel = choiceButton(panel_.cancelTitle, ui::Rect(0, y, width, kCancelHeight), 16);
  cancel->setIdentifier("share.cancel");
  cancel->addAction(ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->cancel();
  });
  sheet->addSubview(cancel);
  y += kCancelHeight + DeviceProfile::current().bottomSafeAreaInset;

  // The sheet is placed last because its height is known only now. With an inset of 34 it is 228
  // high, so on a screen 812 high it starts at 584.
  sheet->setFrame(ui::Rect(0, screen.height() - y, width, y));
  setView(root);
}

}  // namespace platform::sdk
