#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

// The steps the account screens share, whatever builds their forms.
namespace VNKAccountSteps {

using CodeRequest = void (*)(std::string phone, VNKSuccessBlock success, VNKFailBlock fail);
// Finds the screen's send-code button when the code has gone out; null once the screen or the button is gone.
using ButtonLookup = std::function<std::shared_ptr<platform::ui::Button>()>;

// An action that runs `member` of `screen` while the screen lives; it holds the screen weakly, so a control
// that keeps the action does not keep its screen.
template <class Screen>
std::function<void()> weakAction(const std::shared_ptr<Screen>& screen, void (Screen::*member)()) {
  std::weak_ptr<Screen> weak = screen;
  return [weak, member] {
    if (auto self = weak.lock()) ((*self).*member)();
  };
}

// The lookup of `button` on `screen`, which it holds weakly.
template <class Screen, class Getter>
ButtonLookup buttonOf(const std::shared_ptr<Screen>& screen, Getter button) {
  std::weak_ptr<Screen> weak = screen;
  return [weak, button]() -> std::shared_ptr<platform::ui::Button> {
    auto self = weak.lock();
    return self ? ((*self).*button)() : nullptr;
  };
}

// A field of a return-key chain and the field the return key moves the focus to from it.
using FocusStep = std::pair<const platform::ui::TextField*, std::shared_ptr<platform::ui::TextField>>;

// The return key on `textField`: on a field of `chain` the focus moves on; on any other field the keyboard
// of `view` closes.
void returnKey(const platform::ui::TextField& textField, std::initializer_list<FocusStep> chain,
               platform::ui::View& view);

// Main thread only. With a phone number in `phone`, closes the keyboard of `view` and asks `request` for an
// SMS code; once it is sent, the button `codeButton` finds counts down 60 seconds on the main queue.
void sendCode(const std::shared_ptr<platform::ui::TextField>& phone, platform::ui::View& view,
              CodeRequest request, ButtonLookup codeButton);

// The login with the name and password given, as from the login button or right after a registration: never
// as an automatic login; once logged in the tab bar starts again. Any thread.
void login(const std::string& name, const std::string& password);

// Registers the phone number and logs in with the phone number and password that went with the registration.
void registerPhoneThenLogin(const std::string& phone, const std::string& password, const std::string& code,
                            const std::string& idName, const std::string& idCard);

}  // namespace VNKAccountSteps
