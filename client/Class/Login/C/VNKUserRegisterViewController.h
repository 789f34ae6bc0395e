/*
 * Declares the registration screen with user name and password, which serves both the account type
 * and the quick type. The type decides which controls show, which title appears, whether a
 * confirmation is checked and whether an account is requested from the server.
 */
#pragma once

#include <memory>
#include <string>

#include "client/Class/Login/C/VNKUserAgreementViewController.h"
#include "client/Class/Login/V/VNKUserHeaderView.h"
#include "client/Config/FoundationClass/QVRootViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TextField.h"

// Registration with a user name and a password, logged in at once, with the form from the screen's
// interface file: type 0 is the account registration with a confirmation, type 1 the quick registration,
// whose account the server proposes when the view loads. Set the type before the view loads. Main thread
// only; made with std::make_shared.
class VNKUserRegisterViewController : public QVRootViewController, public platform::ui::TextFieldDelegate {
 public:
  // These two values are the ones the screen distinguishes. Another value, such as 2, would show
  // the ordinary title and the confirmation field, yet skip the confirmation check, which is tied
  // to type 0.
  static constexpr long kAccountType = 0;
  static constexpr long kQuickType = 1;

  std::string interfaceFileName() const override { return "VNKUserRegisterViewController"; }
  void bindInterface(platform::ui::InterfaceBindings& bindings) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Reads the type once to choose the controls; in the quick type it also starts the request for
  // the proposed account.
  void setupXIBControlsAttribute() override;
  bool textFieldShouldReturn(platform::ui::TextField& textField) override;

  void registerBtnClick();
  void returnLoginBtnClick();
  void phoneRegisterClick();
  void agreementBtnClick();

  long type() const { return type_; }
  // Only stores the value. A later change would alter the title at the next appearance and the
  // checks on registering, but not which controls are hidden.
  void setType(long type) { type_ = type; }

  std::shared_ptr<VNKUserHeaderView> userHeaderV();
  const VNKUserAgreementViewController::PopupPtr& loginPopupController() const {
    return loginPopupController_;
  }
  // Like the other outlet getters, returns null until the interface is bound and again once the
  // object is destroyed, so callers outside the setup should test the result.
  std::shared_ptr<platform::ui::LayoutConstraint> topViewCons() const { return topViewCons_.lock(); }
  std::shared_ptr<platform::ui::TextField> userNameTFd() const { return userNameTFd_.lock(); }
  std::shared_ptr<platform::ui::TextField> pswTFd() const { return pswTFd_.lock(); }
  std::shared_ptr<platform::ui::TextField> againPswTFd() const { return againPswTFd_.lock(); }
  std::shared_ptr<platform::ui::Button> registerBtn() const { return registerBtn_.lock(); }
  std::shared_ptr<platform::ui::Button> returnLoginBtn() const { return returnLoginBtn_.lock(); }
  std::shared_ptr<platform::ui::Button> agreementBtn() const { return agreementBtn_.lock(); }
  std::shared_ptr<platform::ui::Button> phoneRegisterBtn() const { return phoneRegisterBtn_.lock(); }
  std::shared_ptr<platform::ui::ImageView> marginImgView() const { return marginImgView_.lock(); }

 private:
  void setupTFdControlWithTFd(platform::ui::TextField& field, const std::string& leftImageName);
  // Returns at once; the fields are filled later, when the answer arrives, and stay untouched if
  // the screen has gone by then.
  void requestProposedAccount();

  // The outlets do not own their objects; the header below is created by the screen and owned by
  // it.
  std::weak_ptr<platform::ui::LayoutConstraint> topViewCons_;
  std::shared_ptr<VNKUserHeaderView> userHeaderV_;
  VNKUserAgreementViewController::PopupPtr loginPopupController_;
  std::weak_ptr<platform::ui::TextField> userNameTFd_;
  std::weak_ptr<platform::ui::TextField> pswTFd_;
  std::weak_ptr<platform::ui::TextField> againPswTFd_;
  std::weak_ptr<platform::ui::Button> registerBtn_;
  std::weak_ptr<platform::ui::Button> returnLoginBtn_;
  std::weak_ptr<platform::ui::Button> agreementBtn_;
  std::weak_ptr<platform::ui::Button> phoneRegisterBtn_;
  // A screen whose type is never set is an account registration.
  long type_ = kAccountType;
  std::weak_ptr<platform::ui::ImageView> marginImgView_;
};
