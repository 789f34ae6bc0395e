/*
 * Runs the user name registration in its two variants, chosen by type_. bindInterface fills the
 * outlets and actions, then setupXIBControlsAttribute styles the controls and, for the quick type,
 * hides what it does not need and requests a proposed account. Registering checks the form, sends
 * the request and, on success, logs in. Answers from the server are handled on the main queue
 * through weak pointers, so they are dropped when the screen has gone.
 */
#include "client/Class/Login/C/VNKUserRegisterViewController.h"

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/C/VNKAccountForm.h"
#include "client/Class/Login/C/VNKAccountSteps.h"
#include "client/Class/Login/V/VNKAccountStyle.h"
#include "client/Class/Login/V/VNKInterfaceFormStyle.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"

using platform::ui::TextField;

namespace {

// An answer without the entry gives its text form "(null)": the field then stays empty rather than offer
// that as a name or, worse, as a password that passes the length check.
std::string proposedText(const std::string& text) {
  return NSStringExtension::isEmpty(text) ? std::string() : text;
}

}  // namespace

void VNKUserRegisterViewController::bindInterface(platform::ui::InterfaceBindings& bindings) {
  bindings.constraintOutlet("topViewCons", topViewCons_);
  bindings.outlet("userNameTFd", userNameTFd_);
  bindings.outlet("pswTFd", pswTFd_);
  bindings.outlet("againPswTFd", againPswTFd_);
  bindings.outlet("registerBtn", registerBtn_);
  bindings.outlet("returnLoginBtn", returnLoginBtn_);
  bindings.outlet("agreementBtn", agreementBtn_);
  bindings.outlet("phoneRegisterBtn", phoneRegisterBtn_);
  bindings.outlet("marginImgView", marginImgView_);
  // The strong `screen` lives only as long as this local helper; what the bindings keep is the
  // result of weakAction. `bindings` is captured by reference, so the helper must not be used
  // after this call.
  const auto bind = [&bindings, screen = sharedAs<VNKUserRegisterViewController>()](
                        const char* name, void (VNKUserRegisterViewController::*action)()) {
    bindings.action(name,
                    [run = VNKAccountSteps::weakAction(screen, action)](platform::ui::Control&) { run(); });
  };
  bind("registerBtnClick:", &VNKUserRegisterViewController::registerBtnClick);
  bind("returnLoginBtnClick:", &VNKUserRegisterViewController::returnLoginBtnClick);
  bind("phoneRegisterClick:", &VNKUserRegisterViewController::phoneRegisterClick);
  bind("agreementBtnClick:", &VNKUserRegisterViewController::agreementBtnClick);
}

void VNKUserRegisterViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  view()->addSubview(userHeaderV());
}

std::shared_ptr<VNKUserHeaderView> VNKUserRegisterViewController::userHeaderV() {
  if (!userHeaderV_)
    userHeaderV_ = VNKUserHeaderView::initWithFrame(VNKUserHeaderView::frameBelowNavigationBar());
  return userHeaderV_;
}

void VNKUserRegisterViewController::setupTFdControlWithTFd(TextField& field,
                                                           const std::string& leftImageName) {
  VNKAccountStyle::styleField(field, leftImageName, sharedAs<VNKUserRegisterViewController>());
}

void VNKUserRegisterViewController::setupXIBControlsAttribute() {
  // Without the file the outlets are empty, and everything below dereferences them, so nothing is
  // styled and no account is requested.
  if (interfaceLoadError()) {
    platform::debugLog("the registration screen's interface file did not load: " +
                       interfaceLoadError()->description);
    return;
  }
  VNKInterfaceFormStyle::placeFormBelowHeader(*topViewCons());
  setupTFdControlWithTFd(*userNameTFd(), "ic_register_account");
  setupTFdControlWithTFd(*pswTFd(), "ic_password");
  setupTFdControlWithTFd(*againPswTFd(), "ic_password");
  pswTFd()->setSecureTextEntry(true);
  againPswTFd()->setSecureTextEntry(true);
  VNKInterfaceFormStyle::styleMainButton(*registerBtn());
  VNKInterfaceFormStyle::styleLinkButton(*returnLoginBtn());
  VNKInterfaceFormStyle::styleLinkButton(*phoneRegisterBtn());
  VNKInterfaceFormStyle::styleAgreementButton(*agreementBtn());
  // Comes after the common styling because it overrides part of it: the password was made secure
  // above and is made readable again here.
  if (type_ == kQuickType) {
    againPswTFd()->setHidden(true);
    marginImgView()->setHidden(true);
    phoneRegisterBtn()->setHidden(true);
    // The proposed password has to be readable.
    pswTFd()->setSecureTextEntry(false);
    // Last, so that the fields are ready when the proposal arrives.
    requestProposedAccount();
  }
}

// Fills in the name and password that the server proposes; the user can still edit them before
// registering.
void VNKUserRegisterViewController::requestProposedAccount() {
  std::weak_ptr<VNKUserRegisterViewController> weak = sharedAs<VNKUserRegisterViewController>();
  VNKUserAPIManager::getQucikRegisterAccountCompletionHandlerSuccess(
      [weak](const std::string& name, const std::string& password) {
        // The fields may be touched only on the main thread. The two texts are captured by value,
        // because the references need not outlive the callback while the queued block runs later.
        platform::DispatchQueue::main().async([weak, name, password] {
          auto self = weak.lock();
          if (!self) return;
          // The outlets are weak, so each is tested before use. A name given as "(null)" leaves
          // the field empty, while "user1" is shown as it is.
          if (auto field = self->userNameTFd()) field->setText(proposedText(name));
          if (auto field = self->pswTFd()) field->setText(proposedText(password));
        });
      },
      {});
}

void VNKUserRegisterViewController::viewWillAppear(bool animated) {
  QVRootViewController::viewWillAppear(animated);
  setTitle("普通注册");
  // Only type 1 replaces the ordinary title; the title is set anew at each appearance.
  if (type_ == kQuickType) setTitle("快捷注册");
  // The button is tested because this also runs when the interface file did not load and the
  // outlet is empty.
  if (auto button = agreementBtn()) VNKInterfaceFormStyle::hideAgreementOnShortScreen(*button);
}

bool VNKUserRegisterViewController::textFieldShouldReturn(TextField& textField) {
  VNKAccountSteps::returnKey(textField, {{userNameTFd().get(), pswTFd()}, {pswTFd().get(), againPswTFd()}},
                             *view());
  return true;
}

void VNKUserRegisterViewController::registerBtnClick() {
  auto name = userNameTFd();
  auto password = pswTFd();
  VNKAccountForm form;
  form.required(name).password(password);
  // The quick type hides the confirmation field, so requiring a match there would stop every quick
  // registration.
  if (type_ == kAccountType) form.confirmation(againPswTFd(), password);
  if (!form.pass()) return;
  std::weak_ptr<VNKUserRegisterViewController> weak = sharedAs<VNKUserRegisterViewController>();
  VNKUserAPIManager::fetchUserRegisherWithName(name->text(), password->text(), "", "", "",
                                               [weak] {
                                                 // The login waits for the registration to succeed
                                                 // and then moves to the main queue, since it reads
                                                 // the text fields. If the screen has been closed by
                                                 // then, no login follows.
                                                 platform::DispatchQueue::main().async([weak] {
                                                   auto self = weak.lock();
                                                   if (!self) return;
                                                   VNKAccountSteps::login(self->userNameTFd()->text(),
                                                                          self->pswTFd()->text());
                                                 });
                                               },
                                               {});
}

void VNKUserRegisterViewController::returnLoginBtnClick() {
  // Returns to the root screen, past any others in between.
  if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

void VNKUserRegisterViewController::phoneRegisterClick() {
  // Goes back a single screen instead of opening one, so it leads to whichever screen pushed this
  // one.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void VNKUserRegisterViewController::agreementBtnClick() {
  VNKUserAgreementViewController::popUserAgreementKeptBy(
      sharedAs<VNKUserRegisterViewController>(), &VNKUserRegisterViewController::loginPopupController_);
}
