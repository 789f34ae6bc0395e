/*
 * Declares the phone registration screen, whose views are created on demand by public getters and
 * whose click methods are the targets of its buttons. The scroll view is the root of the form, and
 * the remaining views become its children when it is first requested.
 */
#pragma once

#include <memory>
#include <string>

#include "client/Class/Login/C/VNKUserAgreementViewController.h"
#include "client/Class/Login/V/VNKUserHeaderView.h"
#include "client/Config/FoundationClass/QVRootViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

// Registration with a phone number, an SMS code and a password (and the identity fields when the server asks
// for them), logged in at once with the phone number. The form is built in code in a scroll view. Main
// thread only; made with std::make_shared.
class VNKUserPhoneRegisterViewController : public QVRootViewController,
                                           public platform::ui::TextFieldDelegate {
 public:
  void viewDidLoad() override;
  // Fits the scroll view's content size again after each layout pass.
  void viewDidLayoutSubviews() override;
  bool textFieldShouldReturn(platform::ui::TextField& textField) override;

  void codeBtnClick();
  void registerBtnClick();
  void loginBtnClick();
  void phoneRegisterBtnClick();
  void agreementBtnClick();

  // The first call also builds the form and so creates the views in it; later calls return the
  // same scroll view.
  std::shared_ptr<platform::ui::ScrollView> contentScrollerView();
  std::shared_ptr<VNKUserHeaderView> userHeaderView();
  // Returns a reference to the screen's own field, so it follows later changes and must not
  // outlive the screen.
  const VNKUserAgreementViewController::PopupPtr& loginPopupController() const {
    return loginPopupController_;
  }
  std::shared_ptr<platform::ui::TextField> userNameTextField();
  std::shared_ptr<platform::ui::TextField> codeTextField();
  std::shared_ptr<platform::ui::TextField> passwordTextField();
  std::shared_ptr<platform::ui::TextField> affirmPasswordTextField();
  // The two identity getters return a field even when the server asks for no identity; it is then
  // simply not part of the form.
  std::shared_ptr<platform::ui::TextField> IDNameTextField();
  std::shared_ptr<platform::ui::TextField> IDCardTextField();
  std::shared_ptr<platform::ui::Button> codeBtn();
  std::shared_ptr<platform::ui::Button> registerBtn();
  std::shared_ptr<platform::ui::Button> loginBtn();
  std::shared_ptr<platform::ui::Button> phoneRegisterBtn();
  std::shared_ptr<platform::ui::Button> agreementBtn();

 private:
  std::shared_ptr<platform::ui::TextField> setupTextField(const std::string& leftImageName,
                                                          const std::string& placeholder);
  // Wraps a click method for a button that this screen owns, without the button keeping the screen
  // alive.
  std::function<void()> weakAction(void (VNKUserPhoneRegisterViewController::*action)());
  // Expects contentScrollerView_ to be set and is meant to run once, from contentScrollerView().
  void buildForm();

  // This and the other view pointers stay null until their getter is called, so code in the class
  // goes through the getters; buildForm's use of this one is the exception.
  std::shared_ptr<platform::ui::ScrollView> contentScrollerView_;
  std::shared_ptr<VNKUserHeaderView> userHeaderView_;
  VNKUserAgreementViewController::PopupPtr loginPopupController_;
  std::shared_ptr<platform::ui::TextField> userNameTextField_;
  std::shared_ptr<platform::ui::TextField> codeTextField_;
  std::shared_ptr<platform::ui::TextField> passwordTextField_;
  std::shared_ptr<platform::ui::TextField> affirmPasswordTextField_;
  std::shared_ptr<platform::ui::TextField> IDNameTextField_;
  std::shared_ptr<platform::ui::TextField> IDCardTextField_;
  std::shared_ptr<platform::ui::Button> codeBtn_;
  std::shared_ptr<platform::ui::Button> registerBtn_;
  std::shared_ptr<platform::ui::Button> loginBtn_;
  std::shared_ptr<platform::ui::Button> phoneRegisterBtn_;
  std::shared_ptr<platform::ui::Button> agreementBtn_;
};
