#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/Class/Login/V/VNKUserHeaderView.h"
#include "client/Config/FoundationClass/QVRootViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/sdk/ShareTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TextField.h"

// The login screen: user name and password from its interface file, the header, and the row of other
// logins (quick registration, QQ, WeChat) that the login configuration enables. Every login that succeeds
// here, and the back item, end in a new tab bar. Main thread only; made with initWithURL.
class VNKUserLoginViewController : public QVRootViewController, public platform::ui::TextFieldDelegate {
 public:
  // The width of one button of the row of other logins.
  static constexpr double kOtherLoginItemWidth = 65;

  // Records `url` as the address that asked for the login; `fromWebView` gives the screen its back item.
  static std::shared_ptr<VNKUserLoginViewController> initWithURL(const std::string& url, bool fromWebView);
  VNKUserLoginViewController() = default;
  ~VNKUserLoginViewController() override;

  std::string interfaceFileName() const override { return "VNKUserLoginViewController"; }
  void bindInterface(platform::ui::InterfaceBindings& bindings) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setupXIBControlsAttribute() override;
  bool textFieldShouldReturn(platform::ui::TextField& textField) override;

  void loginBtnClick();
  void registerBtnClick();
  void forgetBtnClick();
  void quickRegisterBtnClick();
  void qqLoginBtnClick();
  void weChatLoginBtnClick();
  void backWebViewClick();
  void onApplicationWillEnterForegroundNotification();

  bool isFromWebView() const { return isFromWebView_; }
  std::shared_ptr<VNKUserHeaderView> userHeaderV();
  std::shared_ptr<platform::ui::Button> quickRegisterBtn();
  std::shared_ptr<platform::ui::Button> qqLoginBtn();
  std::shared_ptr<platform::ui::Button> weChatLoginBtn();
  const std::vector<std::shared_ptr<platform::ui::Button>>& otherLoginArr() const { return otherLoginArr_; }
  // The container of the row of other logins, once it is built.
  std::shared_ptr<platform::ui::View> otherLoginRow() const { return otherLoginRow_; }

  // Outlets of the interface file.
  std::shared_ptr<platform::ui::LayoutConstraint> topViewCons() const { return topViewCons_.lock(); }
  std::shared_ptr<platform::ui::TextField> userNameTFd() const { return userNameTFd_.lock(); }
  std::shared_ptr<platform::ui::TextField> pswTFd() const { return pswTFd_.lock(); }
  std::shared_ptr<platform::ui::Button> loginBtn() const { return loginBtn_.lock(); }
  std::shared_ptr<platform::ui::Button> registerBtn() const { return registerBtn_.lock(); }

 private:
  void isAutoLogin();
  void configUI();
  void setupAutoMarginViewsWithCount(size_t count, double itemWidth);
  void setupSDKLoginBtnControlWithBtn(platform::ui::Button& button, const std::string& imageName,
                                      const std::string& title);
  void setupTFdControlWithTFd(platform::ui::TextField& textField, const std::string& leftImageName);
  std::shared_ptr<platform::ui::Button> makeOtherLoginButton(void (VNKUserLoginViewController::*action)());
  // The QQ and WeChat sign-in: the SDK's profile, then the login by that identity.
  void signInWithPlatform(platform::sdk::SharePlatformType platformType, const std::string& op,
                          bool encodeAvatar);
  void push(std::shared_ptr<platform::ui::ViewController> screen);

  std::shared_ptr<VNKUserHeaderView> userHeaderV_;
  // Ends with the screen, which stops observing then.
  platform::NotificationCenter::Observation foregroundObservation_;
  bool isFromWebView_ = false;
  bool configured_ = false;
  std::shared_ptr<platform::ui::Button> quickRegisterBtn_;
  std::shared_ptr<platform::ui::Button> qqLoginBtn_;
  std::shared_ptr<platform::ui::Button> weChatLoginBtn_;
  std::vector<std::shared_ptr<platform::ui::Button>> otherLoginArr_;
  std::shared_ptr<platform::ui::View> otherLoginRow_;
  std::weak_ptr<platform::ui::LayoutConstraint> topViewCons_;
  std::weak_ptr<platform::ui::TextField> userNameTFd_;
  std::weak_ptr<platform::ui::TextField> pswTFd_;
  std::weak_ptr<platform::ui::Button> loginBtn_;
  std::weak_ptr<platform::ui::Button> registerBtn_;
};
