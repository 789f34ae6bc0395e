/*
 * Resets a forgotten password in two steps: a code is requested for the phone number, then the
 * phone, code and new password are sent together. The controls come from the interface file and
 * are held weakly, so the setup stops early when that file did not load. Checks, the return key
 * and the code request go through helpers shared with other account screens. A successful reset
 * pops the screen.
 */
#include "client/Class/Login/C/VNKUserForgetPswViewController.h"

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/C/VNKAccountForm.h"
#include "client/Class/Login/C/VNKAccountSteps.h"
#include "client/Class/Login/V/VNKInterfaceFormStyle.h"
#include "client/Expand/Category/UITextField+Extension.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"

using platform::ui::TextField;

// Ties the names used in the interface file to members and handlers; a renamed outlet or action
// has to change in both places. It needs the screen to be owned by a shared pointer already, since
// the handlers capture it weakly.
void VNKUserForgetPswViewController::bindInterface(platform::ui::InterfaceBindings& bindings) {
  bindings.constraintOutlet("topViewCons", topViewCons_);
  bindings.outlet("phoneTFd", phoneTFd_);
  bindings.outlet("codeTFd", codeTFd_);
  bindings.outlet("passwordTextField", passwordTextField_);
  bindings.outlet("affirmPasswordTextField", affirmPasswordTextField_);
  bindings.outlet("codeBtn", codeBtn_);
  bindings.outlet("nextBtn", nextBtn_);
  std::weak_ptr<VNKUserForgetPswViewController> weak = sharedAs<VNKUserForgetPswViewController>();
  bindings.action("sendCodeBtnClick:", [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->sendCodeBtnClick();
  });
  bindings.action("nextBtnClick:", [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->nextBtnClick();
  });
  // The two password fields: the return key moves on from the new password to its confirmation.
  bindings.delegate("owner", weak);
}

void VNKUserForgetPswViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->addSubview(userHeaderV());
}

std::shared_ptr<VNKUserHeaderView> VNKUserForgetPswViewController::userHeaderV() {
  if (!userHeaderV_)
    userHeaderV_ = VNKUserHeaderView::initWithFrame(VNKUserHeaderView::frameBelowNavigationBar());
  return userHeaderV_;
}

void VNKUserForgetPswViewController::setupXIBControlsAttribute() {
  // After a failed load the outlets are empty, and the lines below dereference them.
  if (interfaceLoadError()) {
    platform::debugLog("the forgot-password screen's interface file did not load: " +
                       interfaceLoadError()->description);
    return;
  }
  VNKInterfaceFormStyle::placeFormBelowHeader(*topViewCons());
  UITextFieldExtension::zj_SetLeftViewWithImageName(*phoneTFd(), "ic_phone");
  for (const auto& field : {codeTFd(), passwordTextField(), affirmPasswordTextField()}) {
    UITextFieldExtension::zj_SetLeftViewWithImageName(*field, "ic_password");
  }
  // Only the phone and code fields get their delegate in code; the password fields get theirs
  // through the "owner" binding. The return key chain needs all of them connected.
  std::weak_ptr<VNKUserForgetPswViewController> weak = sharedAs<VNKUserForgetPswViewController>();
  phoneTFd()->setDelegate(weak);
  codeTFd()->setDelegate(weak);
  for (const auto& button : {codeBtn(), nextBtn()}) VNKInterfaceFormStyle::styleMainButton(*button);
  passwordTextField()->setSecureTextEntry(true);
  affirmPasswordTextField()->setSecureTextEntry(true);
}

void VNKUserForgetPswViewController::viewWillAppear(bool animated) {
  QVRootViewController::viewWillAppear(animated);
  setTitle("忘记密码");
}

bool VNKUserForgetPswViewController::textFieldShouldReturn(TextField& textField) {
  // Each pair is a field and the one that follows it: phone, code, new password, confirmation. The
  // confirmation ends the chain and so has no pair of its own.
  VNKAccountSteps::returnKey(textField,
                             {{phoneTFd().get(), codeTFd()},
                              {codeTFd().get(), passwordTextField()},
                              {passwordTextField().get(), affirmPasswordTextField()}},
                             *view());
  return true;
}

void VNKUserForgetPswViewController::sendCodeBtnClick() {
  VNKAccountSteps::sendCode(phoneTFd(), *view(), &VNKUserAPIManager::fetchUserForgetPswCodeWithPhone,
                            VNKAccountSteps::buttonOf(sharedAs<VNKUserForgetPswViewController>(),
                                                      &VNKUserForgetPswViewController::codeBtn));
}

void VNKUserForgetPswViewController::nextBtnClick() {
  auto phone = phoneTFd();
  auto code = codeTFd();
  auto password = passwordTextField();
  // The confirmation is checked against the same password field whose text is sent below. If a
  // check fails, no request goes out and the input stays as it is.
  if (!VNKAccountForm()
           .required(phone)
           .required(code)
           .password(password)
           .confirmation(affirmPasswordTextField(), password)
           .pass()) {
    return;
  }
  view()->endEditing(true);
  std::weak_ptr<VNKUserForgetPswViewController> weak = sharedAs<VNKUserForgetPswViewController>();
  VNKUserAPIManager::resetPswWihtNewPsw(
      password->text(), phone->text(), code->text(),
      [weak] {
        // Navigation belongs on the main queue. The weak pointer is locked there, so a user who
        // has already left the screen causes no further pop; a screen outside a navigation
        // controller is skipped the same way.
        platform::DispatchQueue::main().async([weak] {
          auto self = weak.lock();
          if (auto navigation = self ? self->navigationController() : nullptr)
            navigation->popViewController(true);
        });
      },
      {});
}
