#pragma once

#include <memory>

#include "client/Class/Login/V/VNKUserHeaderView.h"
#include "client/Config/FoundationClass/QVRootViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TextField.h"

// A new password for a forgotten one, with an SMS code sent to the account's phone; the form comes from the
// screen's interface file. After the reset the screen goes back to the login screen. Main thread only; made
// with std::make_shared.
class VNKUserForgetPswViewController : public QVRootViewController, public platform::ui::TextFieldDelegate {
 public:
  std::string interfaceFileName() const override { return "VNKUserForgetPswViewController"; }
  void bindInterface(platform::ui::InterfaceBindings& bindings) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setupXIBControlsAttribute() override;
  bool textFieldShouldReturn(platform::ui::TextField& textField) override;

  void sendCodeBtnClick();
  void nextBtnClick();

  std::shared_ptr<VNKUserHeaderView> userHeaderV();
  std::shared_ptr<platform::ui::LayoutConstraint> topViewCons() const { return topViewCons_.lock(); }
  std::shared_ptr<platform::ui::TextField> phoneTFd() const { return phoneTFd_.lock(); }
  std::shared_ptr<platform::ui::TextField> codeTFd() const { return codeTFd_.lock(); }
  std::shared_ptr<platform::ui::TextField> passwordTextField() const { return passwordTextField_.lock(); }
  std::shared_ptr<platform::ui::TextField> affirmPasswordTextField() const {
    return affirmPasswordTextField_.lock();
  }
  std::shared_ptr<platform::ui::Button> codeBtn() const { return codeBtn_.lock(); }
  std::shared_ptr<platform::ui::Button> nextBtn() const { return nextBtn_.lock(); }

 private:
  std::shared_ptr<VNKUserHeaderView> userHeaderV_;
  std::weak_ptr<platform::ui::LayoutConstraint> topViewCons_;
  std::weak_ptr<platform::ui::TextField> phoneTFd_;
  std::weak_ptr<platform::ui::TextField> codeTFd_;
  std::weak_ptr<platform::ui::TextField> passwordTextField_;
  std::weak_ptr<platform::ui::TextField> affirmPasswordTextField_;
  std::weak_ptr<platform::ui::Button> codeBtn_;
  std::weak_ptr<platform::ui::Button> nextBtn_;
};
