/*
 * Dresses text fields with left views, a placeholder colour and a bar that ends editing, and moves
 * the key window out of the keyboard's way. The styling functions act once on the field. The
 * keyboard part registers observers through observeKeyboard, which hold the field weakly and act
 * while it is first responder.
 */
#include "client/Expand/Category/UITextField+Extension.h"

#include <functional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace UITextFieldExtension {

using namespace platform::ui;

void zj_SetLeftViewWithImageName(TextField& field, const std::string& imageName) {
  auto left = std::make_shared<View>(Rect(0, 0, 35, 30));
  auto icon = std::make_shared<ImageView>();
  icon->setFrame(Rect(0, 0, 25, 25));
  icon->setImageNamed(imageName);
  left->addSubview(icon);
  field.setLeftView(left);
  field.setLeftViewMode(TextFieldViewMode::Always);
}

void setTextFieldInputAccessoryView(const std::shared_ptr<TextField>& field) {
  if (!field) return;
  auto toolbar = std::make_shared<View>(Rect(0, 0, Screen::mainBounds().width(), 40));
  auto done = std::make_shared<Button>(Button::Type::System, Rect(2, 5, 40, 35));
  done->setTitle("完成", ControlState::Normal);
  // Held weakly because the field leads to the toolbar, its button and this action; a strong
  // pointer would close a cycle and keep the field alive.
  std::weak_ptr<TextField> weak = field;
  done->addAction(ControlEvent::TouchUpInside, [weak](Control&) {
    if (auto f = weak.lock()) dismissKeyBoard(*f);
  });
  toolbar->addSubview(done);
  field->setKeyboardType(KeyboardType::DecimalPad);
  field->setAutocorrection(false);
  field->setAutocapitalization(false);
  field->setInputAccessoryView(toolbar);
}

void setupPlaceholderColor(TextField& field) {
  field.setPlaceholderColor(Color::white());
  // Uses the same left view slot as zj_SetLeftViewWithImageName, so whichever is called last
  // decides what is shown. The height is the field's at the time of the call.
  field.setLeftView(std::make_shared<View>(Rect(0, 0, 10, field.frame().height())));
  field.setLeftViewMode(TextFieldViewMode::Always);
  field.setClearButtonMode(TextFieldViewMode::WhileEditing);
}

namespace {

using KeyboardHandler = std::function<void(TextField& field, const KeyboardMove& move)>;

// Runs `handler` for every such notification while the field lives. The observation is kept by its own
// handler, never removed while the field is there, and lets itself go at the first notification after it.
void observeKeyboard(const char* name, const std::shared_ptr<TextField>& field, KeyboardHandler handler) {
  // Allocated empty first, since the handler must capture the place where its own observation will
  // be put once addObserver returns.
  auto observation = std::make_shared<platform::NotificationCenter::Observation>();
  std::weak_ptr<TextField> weak = field;
  *observation = platform::NotificationCenter::defaultCenter().addObserver(
      name, [weak, observation, handler = std::move(handler)](const platform::Notification& note) {
        auto field = weak.lock();
        if (!field) {
          observation->reset();
          return;
        }
        const auto move = KeyboardMove::fromNotification(note);
        // Several fields may be observed at the same time; this check lets only the one being
        // edited move the window. Notifications that yield no move are passed over.
        if (move && field->isFirstResponder()) handler(*field, *move);
      });
}

// The views here do not animate: the window takes the frame the keyboard's move would end at, at once.
void moveKeyWindow(Rect frame) {
  if (auto window = Application::shared().keyWindow()) window->setFrame(frame);
}

}  // namespace

// Registers two observations, one for each direction of the keyboard. A second call for the same
// field adds two more.
void zj_preventKeyboardCover(const std::shared_ptr<TextField>& field) {
  if (!field) return;
  observeKeyboard(kKeyboardWillShowNotification, field, [](TextField& editing, const KeyboardMove& move) {
    auto window = Application::shared().keyWindow();
    if (!window) return;
    const Rect screen = Screen::mainBounds();
    // Measured in the window's own coordinates, so a window that has already moved up gives the
    // same value.
    const double y = editing.convertPointToView(Point{}, window.get()).y;
    // With a screen of 800, a keyboard of 300 and a field 40 high at 500, the overlap is 300 + 500
    // + 40 - 800 + 5 = 45. At 440 it is -15 and the window stays where it is.
    const double overlap = move.endFrame.height() + y + editing.frame().height() - screen.height() + 5;
    // The offset starts from the screen's bounds and not from the window's current frame, so
    // repeated notifications do not add up.
    if (overlap > 0) moveKeyWindow(screen.offsetBy(0, -overlap));
  });
  observeKeyboard(kKeyboardWillHideNotification, field,
                  [](TextField&, const KeyboardMove&) { moveKeyWindow(Screen::mainBounds()); });
}

void dismissKeyBoard(TextField& field) {
  field.resignFirstResponder();
}

}  // namespace UITextFieldExtension
