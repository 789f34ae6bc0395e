/*
 * Logs the user in by form, by stored login or through QQ and WeChat, and leads to the
 * registration and password screens. On loading, a stored login is tried first; otherwise the
 * server's configuration decides which buttons appear, and the row of other logins is built from
 * it once. Stored settings link one launch to the next: the login flag opens the automatic path
 * and the user id selects its social form. Successful automatic and social logins end by resetting
 * the root tab bar, which replaces this screen instead of popping it.
 */
#include "client/Class/Login/C/VNKUserLoginViewController.h"

#include <algorithm>

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/C/VNKAccountForm.h"
#include "client/Class/Login/C/VNKAccountSteps.h"
#include "client/Class/Login/C/VNKRegisterViewController.h"
#include "client/Class/Login/C/VNKUserForgetPswViewController.h"
#include "client/Class/Login/C/VNKUserPhoneRegisterViewController.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Class/Login/V/VNKAccountStyle.h"
#include "client/Class/Login/V/VNKInterfaceFormStyle.h"
#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "client/Config/QVConst.h"
#include "client/Config/QVSecureSettings.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "client/Expand/Category/UIBarButtonItem+Extension.h"
#include "client/Expand/Category/UIButton+Extension.h"
#include "client/Expand/Category/UITextField+Extension.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameLayout.h"
#include "platform/ui/NavigationController.h"

using platform::ui::Button;
using platform::ui::ControlState;
using platform::ui::TextField;

namespace {

constexpr double kOtherLoginItemHeight = 80;
constexpr double kOtherLoginSpacing = 10;
constexpr double kOtherLoginBottomMargin = 20;

}  // namespace

// The address goes into the shared login model, not into the screen, so a later call replaces it
// for every reader of the model. Only the web view flag belongs to this screen.
std::shared_ptr<VNKUserLoginViewController> VNKUserLoginViewController::initWithURL(const std::string& url,
                                                                                    bool fromWebView) {
  auto screen = std::make_shared<VNKUserLoginViewController>();
  VNKUserLoginModel::shareVNKUserLogin().setUrl(url);
  screen->isFromWebView_ = fromWebView;
  return screen;
}

VNKUserLoginViewController::~VNKUserLoginViewController() = default;

void VNKUserLoginViewController::bindInterface(platform::ui::InterfaceBindings& bindings) {
  bindings.constraintOutlet("topViewCons", topViewCons_);
  bindings.outlet("userNameTFd", userNameTFd_);
  bindings.outlet("pswTFd", pswTFd_);
  bindings.outlet("loginBtn", loginBtn_);
  bindings.outlet("registerBtn", registerBtn_);
  const auto screen = sharedAs<VNKUserLoginViewController>();
  // The names must match the actions in the interface file. A new button needs one more row here
  // and a handler that takes no arguments.
  const std::pair<const char*, void (VNKUserLoginViewController::*)()> actions[] = {
      {"loginBtnClick:", &VNKUserLoginViewController::loginBtnClick},
      {"registerBtnClick:", &VNKUserLoginViewController::registerBtnClick},
      {"forgetBtnClick:", &VNKUserLoginViewController::forgetBtnClick},
  };
  for (const auto& [name, action] : actions) {
    bindings.action(name,
                    [run = VNKAccountSteps::weakAction(screen, action)](platform::ui::Control&) { run(); });
  }
}

void VNKUserLoginViewController::viewDidLoad() {
  QVRootViewController::viewDidLoad();
  // Back from a QQ or WeChat sign-in left in the other app: the spinner of that sign-in goes.
  std::weak_ptr<VNKUserLoginViewController> weak = sharedAs<VNKUserLoginViewController>();
  // The returned observation is kept in a member, and the handler holds the screen weakly, so the
  // notification center does not prolong the screen's life.
  foregroundObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
      platform::ui::kApplicationWillEnterForegroundNotification, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->onApplicationWillEnterForegroundNotification();
      });
  view()->addSubview(userHeaderV());
  // Without its form (an interface file that did not load) the screen offers nothing to log in with.
  if (interfaceLoadError()) return;
  // Runs last because it may build the button row at once, which uses the register button from the
  // interface file and adds views to this screen.
  isAutoLogin();
}

void VNKUserLoginViewController::setupXIBControlsAttribute() {
  if (interfaceLoadError()) {
    platform::debugLog("the login screen's interface file did not load: " +
                       interfaceLoadError()->description);
    return;
  }
  auto& settings = platform::SettingsStore::standard();
  // The bar and the header above the form.
  VNKInterfaceFormStyle::placeFormBelowHeader(*topViewCons());
  setupTFdControlWithTFd(*userNameTFd(), "ic_phone");
  setupTFdControlWithTFd(*pswTFd(), "ic_password");
  VNKInterfaceFormStyle::styleMainButton(*loginBtn());
  VNKInterfaceFormStyle::styleLinkButton(*registerBtn());
  // The last stored name and password fill the form; a value that is not stored leaves its field
  // untouched.
  if (auto name = settings.stringForKey(kUserName)) userNameTFd()->setText(*name);
  if (auto password = QVSecureSettings::stringForKey(kUserPsw)) pswTFd()->setText(*password);
  pswTFd()->setSecureTextEntry(true);
}

void VNKUserLoginViewController::viewWillAppear(bool animated) {
  QVRootViewController::viewWillAppear(animated);
  setTitle("登录");
  // Set at each appearance. Opened from a web view, the screen gets an arrow that resets the tab
  // bar, with a negative space before it to move it towards the edge. Otherwise an empty view
  // takes the place of the back item.
  if (isFromWebView_) {
    std::weak_ptr<VNKUserLoginViewController> weak = sharedAs<VNKUserLoginViewController>();
    auto back = UIBarButtonItemExtension::zj_itemWithimage_selImage(
        platform::ui::Image::named("ic_arrow_left"), platform::ui::Image::named("ic_arrow_left"), [weak] {
          if (auto self = weak.lock()) self->backWebViewClick();
        });
    navigationItem().setLeftBarButtonItems({platform::ui::BarButtonItem::fixedSpace(-10), back});
  } else {
    navigationItem().setLeftBarButtonItems(
        {platform::ui::BarButtonItem::withCustomView(std::make_shared<platform::ui::View>())});
  }
}

// Chooses between two paths. With the login flag set, it uses the stored login and returns.
// Without it, the server's configuration is needed to show the buttons, taken from the model if
// already there and fetched otherwise.
void VNKUserLoginViewController::isAutoLogin() {
  auto& settings = platform::SettingsStore::standard();
  if (settings.boolForKey(kUserLoginStatus)) {
    const auto name = settings.stringForKey(kUserName);
    const auto password = QVSecureSettings::stringForKey(kUserPsw);
    // Captures nothing from the screen, so the reset works even if the screen is gone when the
    // answer arrives.
    const auto reset = [] { QVRootTabBarController::resetRootTabBar(); };
    // A stored user id means a social login and wins even when a name and password are stored too.
    // Missing values other than the id are sent as empty strings.
    if (settings.hasValue(kUserUID)) {
      VNKUserAPIManager::ushareLoginAutoLogin(
          false, settings.stringForKey(kUshareOP).value_or(""), name.value_or(""),
          settings.stringForKey(kUserUID).value_or(""), settings.stringForKey(kUserLogo).value_or(""),
          QVSecureSettings::stringForKey(kUshareToken).value_or(""), reset, {});
    } else if (password && name) {
      VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, *name, *password, reset, {});
    } else {
      // The flag alone cannot log anyone in. Clearing it makes the next check take the
      // configuration path instead of ending here again.
      settings.setBool(kUserLoginStatus, false);
      settings.synchronize();
    }
    return;
  }
  if (VNKUserLoginModel::shareVNKUserLogin().isConfig()) {
    configUI();
    return;
  }
  std::weak_ptr<VNKUserLoginViewController> weak = sharedAs<VNKUserLoginViewController>();
  // The model may be filled after the user has left, so the screen is locked only on the main
  // queue, just before its views change.
  VNKUserAPIManager::fetchConfigCompletionHandlerSuccess(
      [weak] {
        platform::DispatchQueue::main().async([weak] {
          if (auto self = weak.lock()) self->configUI();
        });
      },
      {});
}

void VNKUserLoginViewController::configUI() {
  // A second run would append the same buttons to the array again and add another row to the view.
  if (configured_) return;
  configured_ = true;
  const auto& model = VNKUserLoginModel::shareVNKUserLogin();
  // Hidden only when both kinds of registration are off. With phone off and account on it stays
  // visible and opens the account form.
  registerBtn()->setHidden(!(model.phone() || model.account()));
  // The order here is the order from left to right. With quick registration off and the other two
  // on, QQ takes the first place and WeChat the second, without a gap.
  const std::pair<std::shared_ptr<Button>, bool> choices[] = {
      {quickRegisterBtn(), model.oneRegister()},
      {qqLoginBtn(), model.qq()},
      {weChatLoginBtn(), model.weixin()},
  };
  for (const auto& [button, enabled] : choices) {
    button->setHidden(!enabled);
    if (enabled) otherLoginArr_.push_back(button);
  }
  setupAutoMarginViewsWithCount(otherLoginArr_.size(), kOtherLoginItemWidth);
}

// The count must not exceed the number of buttons collected in the array, which is indexed without
// a check; the caller passes the array's own size.
void VNKUserLoginViewController::setupAutoMarginViewsWithCount(size_t count, double itemWidth) {
  otherLoginRow_ = std::make_shared<platform::ui::View>();
  otherLoginRow_->setBackgroundColor(platform::ui::Color::clear());
  view()->addSubview(otherLoginRow_);
  for (size_t i = 0; i < count; ++i) {
    const auto& button = otherLoginArr_[i];
    // Each button starts one item width plus the spacing after the one before. With items 60 wide,
    // three buttons start at 0, 70 and 140.
    button->setFrame(platform::ui::Rect((itemWidth + kOtherLoginSpacing) * static_cast<double>(i), 0,
                                        itemWidth, kOtherLoginItemHeight));
    otherLoginRow_->addSubview(button);
  }
  // With no button the row would come out 10 points narrower than nothing; it is simply empty.
  const double n = static_cast<double>(count);
  // There is one gap fewer than there are buttons: three items of 60 give 180 + 20 = 200. For no
  // buttons the sum is -10, which the lower bound turns into 0.
  const double width = std::max(0.0, n * itemWidth + kOtherLoginSpacing * (n - 1));
  // The buttons have fixed frames inside the row, so centering a row of exactly their total width
  // centers them as a group.
  otherLoginRow_->makeConstraints([width](platform::ui::ConstraintMaker& make) {
    make.centerX().equalToSuperview();
    make.width().equalTo(width);
    make.height().equalTo(kOtherLoginItemHeight);
    make.bottom().equalToSuperview().offset(-kOtherLoginBottomMargin);
  });
  // All three buttons are dressed, shown or not; those that are not enabled were left out of the
  // row and stay without a parent view.
  setupSDKLoginBtnControlWithBtn(*quickRegisterBtn(), "sw", "快捷");
  setupSDKLoginBtnControlWithBtn(*qqLoginBtn(), "qq", "QQ");
  setupSDKLoginBtnControlWithBtn(*weChatLoginBtn(), "wechat", "微信");
}

void VNKUserLoginViewController::setupSDKLoginBtnControlWithBtn(Button& button, const std::string& imageName,
                                                                const std::string& title) {
  button.setImage(platform::ui::Image::named(imageName), ControlState::Normal);
  button.setTitleColor(platform::ui::Color::black(), ControlState::Normal);
  button.setTitle(title, ControlState::Normal);
  button.setFont(platform::ui::Font::systemFont(12));
  // Comes after the image, title and font, the content that it arranges.
  UIButtonExtension::zj_VerticalImageAndTitleWithSpacing(button, 5);
}

void VNKUserLoginViewController::setupTFdControlWithTFd(TextField& textField,
                                                        const std::string& leftImageName) {
  VNKAccountStyle::styleField(textField, leftImageName, sharedAs<VNKUserLoginViewController>());
}

std::shared_ptr<Button> VNKUserLoginViewController::makeOtherLoginButton(
    void (VNKUserLoginViewController::*action)()) {
  return VNKAccountStyle::makeButton(
      VNKAccountSteps::weakAction(sharedAs<VNKUserLoginViewController>(), action));
}

std::shared_ptr<Button> VNKUserLoginViewController::quickRegisterBtn() {
  // Made on first use and then kept, so the button placed in the row is the same one that is
  // styled afterwards.
  if (!quickRegisterBtn_)
    quickRegisterBtn_ = makeOtherLoginButton(&VNKUserLoginViewController::quickRegisterBtnClick);
  return quickRegisterBtn_;
}

std::shared_ptr<Button> VNKUserLoginViewController::qqLoginBtn() {
  if (!qqLoginBtn_) qqLoginBtn_ = makeOtherLoginButton(&VNKUserLoginViewController::qqLoginBtnClick);
  return qqLoginBtn_;
}

std::shared_ptr<Button> VNKUserLoginViewController::weChatLoginBtn() {
  if (!weChatLoginBtn_)
    weChatLoginBtn_ = makeOtherLoginButton(&VNKUserLoginViewController::weChatLoginBtnClick);
  return weChatLoginBtn_;
}

std::shared_ptr<VNKUserHeaderView> VNKUserLoginViewController::userHeaderV() {
  if (!userHeaderV_)
    userHeaderV_ = VNKUserHeaderView::initWithFrame(VNKUserHeaderView::frameBelowNavigationBar());
  return userHeaderV_;
}

void VNKUserLoginViewController::loginBtnClick() {
  auto name = userNameTFd();
  auto password = pswTFd();
  // Nothing is sent until both fields pass; the texts are read only after that.
  if (!VNKAccountForm().required(name).password(password).pass()) return;
  view()->endEditing(true);
  VNKAccountSteps::login(name->text(), password->text());
}

void VNKUserLoginViewController::backWebViewClick() {
  QVRootTabBarController::resetRootTabBar();
}

bool VNKUserLoginViewController::textFieldShouldReturn(TextField& textField) {
  // Only the name field has a successor; the password field is the last one.
  VNKAccountSteps::returnKey(textField, {{userNameTFd().get(), pswTFd()}}, *view());
  return true;
}

void VNKUserLoginViewController::qqLoginBtnClick() {
  // A QQ avatar address goes percent-encoded, a WeChat one as it is.
  signInWithPlatform(platform::sdk::share_platform::kQQ, "QQ", true);
}

void VNKUserLoginViewController::weChatLoginBtnClick() {
  // The first value picks the app that the share library asks, the second names the same service
  // to the login server. The two have to be changed together.
  signInWithPlatform(platform::sdk::share_platform::kWechatSession, "weixin", false);
}

void VNKUserLoginViewController::onApplicationWillEnterForegroundNotification() {
  QVProgressHUD::hideHUD();
}

// Runs in two stages: the share library supplies the profile, then the server logs in with it. The
// callbacks capture values and not the screen, so a login under way completes even if the screen
// has gone.
void VNKUserLoginViewController::signInWithPlatform(platform::sdk::SharePlatformType platformType,
                                                    const std::string& op, bool encodeAvatar) {
  QVProgressHUD::showProgressCircleHUD();
  platform::sdk::SocialShareManager::defaultManager().requestUserProfile(
      platformType, sharedAs<platform::ui::ViewController>(),
      [op, encodeAvatar](const platform::Result<platform::sdk::UserProfile>& result) {
        // Comes before the result is checked, so that a failed or cancelled sign-in also removes
        // the spinner.
        QVProgressHUD::hideHUD();
        if (!result) return;
        const auto& profile = result.value();
        const std::string icon =
            encodeAvatar ? NSStringExtension::URLEncodedString(profile.iconURL) : profile.iconURL;
        const std::string unionId = profile.unionId;
        // The arguments stand in the same order as in the automatic login: service, name, union
        // id, avatar, token. That call later reads the id from the setting written below.
        VNKUserAPIManager::ushareLoginAutoLogin(
            false, op, profile.name, unionId, icon, profile.accessToken,
            [unionId, token = profile.accessToken] {
              platform::DispatchQueue::main().async([unionId, token] {
                auto& settings = platform::SettingsStore::standard();
                // The next launch logs in with the union id and the stored token: only this login's own.
                if (QVSecureSettings::stringForKey(kUshareToken) == token) {
                  // Storing the id is what makes the next automatic login take the social branch.
                  // If the stored token is a different one, the id is left alone, but the tab bar
                  // is still reset.
                  settings.setString(kUserUID, unionId);
                  settings.synchronize();
                }
                QVRootTabBarController::resetRootTabBar();
              });
            },
            [](const platform::Error&) { QVProgressHUD::hideHUD(); });
      });
}

void VNKUserLoginViewController::push(std::shared_ptr<platform::ui::ViewController> screen) {
  // Outside a navigation controller there is nowhere to push, and the new screen is simply
  // released.
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(screen), true);
}

void VNKUserLoginViewController::registerBtnClick() {
  // Phone registration wins when both kinds are on. The other branch serves the account kind,
  // since the button is hidden when neither is on.
  if (VNKUserLoginModel::shareVNKUserLogin().phone()) {
    push(std::make_shared<VNKUserPhoneRegisterViewController>());
  } else {
    push(VNKRegisterViewController::initWithType(VNKRegisterViewController::kAccountType));
  }
}

void VNKUserLoginViewController::quickRegisterBtnClick() {
  // Uses the same screen class as account registration; only the type differs.
  push(VNKRegisterViewController::initWithType(VNKRegisterViewController::kQuickType));
}

void VNKUserLoginViewController::forgetBtnClick() {
  push(std::make_shared<VNKUserForgetPswViewController>());
}
