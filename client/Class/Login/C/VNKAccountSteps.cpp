/*
 * Carries out the shared account steps: checking input, calling VNKUserAPIManager and continuing
 * in its success blocks. The empty fail blocks mean that nothing further happens here after a
 * failure, as the API manager handles the toasts itself.
 */
#include "client/Class/Login/C/VNKAccountSteps.h"

#include "client/Class/Login/C/VNKAccountForm.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "client/Expand/Category/UIButton+Extension.h"
#include "platform/foundation/Dispatch.h"

namespace VNKAccountSteps {

namespace {
constexpr long kCodeCountdownSeconds = 60;
}

void returnKey(const platform::ui::TextField& textField, std::initializer_list<FocusStep> chain,
               platform::ui::View& view) {
  // Fields are matched by address, and the first matching step wins.
  for (const auto& [from, next] : chain) {
    if (&textField == from) {
      next->becomeFirstResponder();
      return;
    }
  }
  view.endEditing(true);
}

void sendCode(const std::shared_ptr<platform::ui::TextField>& phone, platform::ui::View& view,
              CodeRequest request, ButtonLookup codeButton) {
  if (!VNKAccountForm().required(phone).pass()) return;
  view.endEditing(true);
  request(phone->text(),
          [codeButton = std::move(codeButton)] {
            // The success block runs on the session's callback thread, so the button is looked up
            // and changed on the main queue.
            platform::DispatchQueue::main().async([codeButton] {
              if (auto button = codeButton())
                UIButtonExtension::startTime(button, kCodeCountdownSeconds, "发送验证码", "倒计时");
            });
          },
          {});
}

void login(const std::string& name, const std::string& password) {
  VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, name, password,
                                                 [] { QVRootTabBarController::resetRootTabBar(); }, {});
}

void registerPhoneThenLogin(const std::string& phone, const std::string& password, const std::string& code,
                            const std::string& idName, const std::string& idCard) {
  // The block keeps its own copies, so the login uses the registered phone number and password
  // even if the fields change meanwhile.
  VNKUserAPIManager::fetchUserPhoneRegisher(phone, password, code, idName, idCard,
                                            [phone, password] { login(phone, password); }, {});
}

}  // namespace VNKAccountSteps
