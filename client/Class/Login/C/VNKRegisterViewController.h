#pragma once

#include <memory>
#include <string>

#include "client/Class/Login/C/VNKUserAgreementViewController.h"
#include "client/Class/Login/V/VNKUserHeaderView.h"
#include "client/Config/FoundationClass/QVRootViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

// Registration with a user name and a password, logged in at once: type 0 is the account registration (with
// a confirmation, and the identity fields when the server asks for them), type 1 the quick registration
// with a proposed account. The form is built in code in a scroll view. Main thread only; made with
// initWithType.
class VNKRegisterViewController : public QVRootViewController, public platform::ui::TextFieldDelegate {
 public:
  static constexpr long kAccountType = 0;
  static constexpr long kQuickType = 1;

  static std::shared_ptr<VNKRegisterViewController> initWithType(long type);
  VNKRegisterViewController() = default;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  bool textFieldShouldReturn(platform::ui::TextField& textField) override;

  void registerBtnClick();
  void loginBtnClick();
  void phoneRegisterBtnClick();
  void agreementBtnClick();

  long type() const { return type_; }
  std::shared_ptr<platform::ui::ScrollView> contentScrollerView();
  std::shared_ptr<VNKUserHeaderView> userHeaderView();
  const VNKUserAgreementViewController::PopupPtr& loginPopupController() const {
    return loginPopupController_;
  }
  std::shared_ptr<platform::ui::TextField> userNameTextField();
  std::shared_ptr<platform::ui::TextField> passwordTextField();
  std::shared_ptr<platform::ui::TextField> affirmPasswordTextField();
  std::shared_ptr<platform::ui::TextField> IDNameTextField();
  std::shared_ptr<platform::ui::TextField> IDCardTextField();
  std::shared_ptr<platform::ui::Button> registerBtn();
  std::shared_ptr<platform::ui::Button> loginBtn();
  std::shared_ptr<platform::ui::Button> phoneRegisterBtn();
  std::shared_ptr<platform::ui::Button> agreementBtn();

 private:
  void login();
  std::shared_ptr<platform::ui::TextField> setupTextField(const std::string& leftImageName,
                                                          const std::string& placeholder);
  std::function<void()> weakAction(void (VNKRegisterViewController::*action)());
  void buildForm();

  long type_ = kAccountType;
  std::shared_ptr<platform::ui::ScrollView> contentScrollerView_;
  std::shared_ptr<VNKUserHeaderView> userHeaderView_;
  VNKUserAgreementViewController::PopupPtr loginPopupController_;
  std::shared_ptr<platform::ui::TextField> userNameTextField_;
  std::shared_ptr<platform::ui::TextField> passwordTextField_;
  std::shared_ptr<platform::ui::TextField> affirmPasswordTextField_;
  std::shared_ptr<platform::ui::TextField> IDNameTextField_;
  std::shared_ptr<platform::ui::TextField> IDCardTextField_;
  std::shared_ptr<platform::ui::Button> registerBtn_;
  std::shared_ptr<platform::ui::Button> loginBtn_;
  std::shared_ptr<platform::ui::Button> phoneRegisterBtn_;
  std::shared_ptr<platform::ui::Button> agreementBtn_;
  // What the last registration that passed the checks sent; the login after it uses them.
  std::string userName_;
  std::string password_;
};
