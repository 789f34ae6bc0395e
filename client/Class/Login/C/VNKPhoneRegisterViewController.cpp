/*
 * Runs the phone registration form. bindInterface connects the controls of the interface file,
 * setupXIBControlsAttribute styles them, and taps then go through the shared VNKAccountSteps and
 * VNKAccountForm. The code button requests an SMS code for the phone number; the register button
 * checks the form, registers and logs in. The controls are held weakly and their getters can
 * return null, so the styling stops early when the interface file did not load.
 */
#include "client/Class/Login/C/VNKPhoneRegisterViewController.h"

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/C/VNKAccountForm.h"
#include "client/Class/Login/C/VNKAccountSteps.h"
#include "client/Class/Login/C/VNKRegisterViewController.h"
#include "client/Class/Login/V/VNKAccountStyle.h"
#include "client/Class/Login/V/VNKInterfaceFormStyle.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"

using platform::ui::TextField;

// The strings have to match the outlet and action names in the interface file.
void VNKPhoneRegisterViewController::bindInterface(platform::ui::InterfaceBindings& bindings) {
  bindings.constraintOutlet("topViewCons", topViewCons_);
  bindings.outlet("phoneTFd", phoneTFd_);
  bindings.outlet("codeTFd", codeTFd_);
  bindings.outlet("codeBtn", codeBtn_);
  bindings.outlet("pswTFd", pswTFd_);
  bindings.outlet("againPswTFd", againPswTFd_);
  bindings.outlet("registerBtn", registerBtn_);
  bindings.outlet("normalBtn", normalBtn_);
  bindings.outlet("returnLoginBtn", returnLoginBtn_);
  bindings.outlet("agreementBtn", agreementBtn_);
  // Wraps each action with weakAction, so the control that stores it does not keep the screen
  // alive. The strong pointer inside bind lasts only until bindInterface returns.
  const auto bind = [&bindings, screen = sharedAs<VNKPhoneRegisterViewController>()](
                        const char* name, void (VNKPhoneRegisterViewController::*action)()) {
    bindings.action(name,
                    [run = VNKAccountSteps::weakAction(screen, action)](platform::ui::Control&) { run(); });
  };
  bind("codeClick:", &VNKPhoneRegisterViewController::codeClick);
  bind("registerBtnClick:", &VNKPhoneRegisterViewController::registerBtnClick);
  bind("normalRegisterClick:", &VNKPhoneRegisterViewController::normalRegisterClick);
  bind("returnLoginBtnClick:", &VNKPhoneRegisterViewController::returnLoginBtnClick);
  bind("agreementBtnClick:", &VNKPhoneRegisterViewController::agreementBtnClick);
}

void VNKPhoneRegisterViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->addSubview(userHeaderV());
}

std::shared_ptr<VNKUserHeaderView> VNKPhoneRegisterViewController::userHeaderV() {
  if (!userHeaderV_)
    userHeaderV_ = VNKUserHeaderView::initWithFrame(VNKUserHeaderView::frameBelowNavigationBar());
  return userHeaderV_;
}

void VNKPhoneRegisterViewController::setupTFdControlWithTFd(TextField& field,
                                                            const std::string& leftImageName) {
  VNKAccountStyle::styleField(field, leftImageName, sharedAs<VNKPhoneRegisterViewController>());
}

void VNKPhoneRegisterViewController::setupXIBControlsAttribute() {
  // Without the interface file the getters below would give null, and each result is dereferenced,
  // so nothing may be styled.
  if (interfaceLoadError()) {
    platform::debugLog("the phone registration screen's interface file did not load: " +
                       interfaceLoadError()->description);
    return;
  }
  VNKInterfaceFormStyle::placeFormBelowHeader(*topViewCons());
  setupTFdControlWithTFd(*phoneTFd(), "ic_register_account");
  // The code field shares the icon of the password fields, but only those two hide their input;
  // the SMS code stays readable.
  for (const auto& field : {codeTFd(), pswTFd(), againPswTFd()})
    setupTFdControlWithTFd(*field, "ic_password");
  pswTFd()->setSecureTextEntry(true);
  againPswTFd()->setSecureTextEntry(true);
  VNKInterfaceFormStyle::styleMainButton(*registerBtn());
  VNKInterfaceFormStyle::styleMainButton(*codeBtn());
  VNKInterfaceFormStyle::styleLinkButton(*returnLoginBtn());
  VNKInterfaceFormStyle::styleLinkButton(*normalBtn());
  VNKInterfaceFormStyle::styleAgreementButton(*agreementBtn());
}

void VNKPhoneRegisterViewController::viewWillAppear(bool animated) {
  QVRootViewController::viewWillAppear(animated);
  setTitle("手机注册");
  // Tested because there is no button when the interface file failed to load.
  if (auto button = agreementBtn()) VNKInterfaceFormStyle::hideAgreementOnShortScreen(*button);
}

bool VNKPhoneRegisterViewController::textFieldShouldReturn(TextField& textField) {
  // Return moves from the phone number to the password, then to the confirmation, and closes the
  // keyboard there.
  if (&textField == phoneTFd().get()) {
    pswTFd()->becomeFirstResponder();
  } else if (&textField == pswTFd().get()) {
    againPswTFd()->becomeFirstResponder();
  } else if (&textField == againPswTFd().get()) {
    view()->endEditing(true);
  }
  return true;
}

void VNKPhoneRegisterViewController::codeClick() {
  // The button is passed as a lookup rather than a pointer: the answer may come after the screen
  // has gone, and the lookup then gives null.
  VNKAccountSteps::sendCode(phoneTFd(), *view(), &VNKUserAPIManager::fetchUserPhoneRegisterCodeWithPhone,
                            VNKAccountSteps::buttonOf(sharedAs<VNKPhoneRegisterViewController>(),
                                                      &VNKPhoneRegisterViewController::codeBtn));
}

void VNKPhoneRegisterViewController::registerBtnClick() {
  auto phone = phoneTFd();
  auto code = codeTFd();
  auto password = pswTFd();
  // Only the first failure counts. With an empty phone number and a three-character password, the
  // phone field takes the focus and no tip appears; with phone number and code filled in, "12345"
  // brings up the short-password tip.
  if (!VNKAccountForm()
           .required(phone)
           .required(code)
           .password(password)
           .confirmation(againPswTFd(), password)
           .pass()) {
    return;
  }
  // The two empty strings are idName and idCard, for which this form has no fields.
  VNKAccountSteps::registerPhoneThenLogin(phone->text(), password->text(), code->text(), "", "");
}

void VNKPhoneRegisterViewController::normalRegisterClick() {
  if (auto navigation = navigationController())
    navigation->pushViewController(
        VNKRegisterViewController::initWithType(VNKRegisterViewController::kAccountType), true);
}

void VNKPhoneRegisterViewController::returnLoginBtnClick() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void VNKPhoneRegisterViewController::agreementBtnClick() {
  VNKUserAgreementViewController::popUserAgreementKeptBy(
      sharedAs<VNKPhoneRegisterViewController>(), &VNKPhoneRegisterViewController::loginPopupController_);
}
