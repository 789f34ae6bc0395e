/*
 * Declares a screen whose form comes from an interface file while its header view is made in code.
 * That split sets the ownership: the form controls are weak pointers filled by bindInterface, and
 * the header is a strong one. The public getters lock the weak pointers, so a result may be null,
 * and otherwise keeps the control alive while the caller holds it. The screen is also a text field
 * delegate, which is how the return key reaches textFieldShouldReturn.
 */
#pragma once

#include <memory>
#include <string>

#include "client/Class/Login/C/VNKUserAgreementViewController.h"
#include "client/Class/Login/V/VNKUserHeaderView.h"
#include "client/Config/FoundationClass/QVRootViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TextField.h"

// Registration with a phone number, an SMS code and a password, logged in at once with the phone number,
// with the form from the screen's interface file. Main thread only; made with std::make_shared.
class VNKPhoneRegisterViewController : public QVRootViewController, public platform::ui::TextFieldDelegate {
 public:
  // Names the interface file whose outlets and actions bindInterface connects.
  std::string interfaceFileName() const override { return "VNKPhoneRegisterViewController"; }
  void bindInterface(platform::ui::InterfaceBindings& bindings) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setupXIBControlsAttribute() override;
  bool textFieldShouldReturn(platform::ui::TextField& textField) override;

  void codeClick();
  void registerBtnClick();
  void normalRegisterClick();
  void returnLoginBtnClick();
  void agreementBtnClick();

  // Makes the header on the first call and returns the same one afterwards, unlike the getters
  // below, which make nothing.
  std::shared_ptr<VNKUserHeaderView> userHeaderV();
  const VNKUserAgreementViewController::PopupPtr& loginPopupController() const {
    return loginPopupController_;
  }
  // Null before bindInterface has run, when the interface file did not load, and once the object
  // is gone.
  std::shared_ptr<platform::ui::LayoutConstraint> topViewCons() const { return topViewCons_.lock(); }
  std::shared_ptr<platform::ui::TextField> phoneTFd() const { return phoneTFd_.lock(); }
  std::shared_ptr<platform::ui::TextField> codeTFd() const { return codeTFd_.lock(); }
  std::shared_ptr<platform::ui::Button> codeBtn() const { return codeBtn_.lock(); }
  std::shared_ptr<platform::ui::TextField> pswTFd() const { return pswTFd_.lock(); }
  std::shared_ptr<platform::ui::TextField> againPswTFd() const { return againPswTFd_.lock(); }
  std::shared_ptr<platform::ui::Button> registerBtn() const { return registerBtn_.lock(); }
  std::shared_ptr<platform::ui::Button> normalBtn() const { return normalBtn_.lock(); }
  std::shared_ptr<platform::ui::Button> returnLoginBtn() const { return returnLoginBtn_.lock(); }
  std::shared_ptr<platform::ui::Button> agreementBtn() const { return agreementBtn_.lock(); }

 private:
  void setupTFdControlWithTFd(platform::ui::TextField& field, const std::string& leftImageName);

  // Weak, so the screen adds no ownership of its own to the loaded form.
  std::weak_ptr<platform::ui::LayoutConstraint> topViewCons_;
  std::shared_ptr<VNKUserHeaderView> userHeaderV_;
  VNKUserAgreementViewController::PopupPtr loginPopupController_;
  std::weak_ptr<platform::ui::TextField> phoneTFd_;
  std::weak_ptr<platform::ui::TextField> codeTFd_;
  std::weak_ptr<platform::ui::Button> codeBtn_;
  std::weak_ptr<platform::ui::TextField> pswTFd_;
  std::weak_ptr<platform::ui::TextField> againPswTFd_;
  std::weak_ptr<platform::ui::Button> registerBtn_;
  std::weak_ptr<platform::ui::Button> normalBtn_;
  std::weak_ptr<platform::ui::Button> returnLoginBtn_;
  std::weak_ptr<platform::ui::Button> agreementBtn_;
};
