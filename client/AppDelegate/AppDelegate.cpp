#include "client/AppDelegate/AppDelegate.h"

#include <cstdio>
#include <filesystem>

#include "client/AppDelegate/BackgroundPlayer.h"
#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Config/FoundationClass/Network/VNKHTTPSessionManager.h"
#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/sdk/PaymentService.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/URL.h"
#include "platform/web/WebsiteDataStore.h"

namespace {

constexpr char kApplicationVersionKey[] = "kApplicationVersionKey";

// The system's version as major and minor numbers ("9.0.1" gives 9 and 0).
std::pair<int, int> systemVersion() {
  const std::string text = platform::DeviceProfile::current().systemVersion;
  int major = 0;
  int minor = 0;
  std::sscanf(text.c_str(), "%d.%d", &major, &minor);
  return {major, minor};
}

// Systems after 9.0 have the web view's data store; earlier ones keep cookies in a folder.
bool hasWebsiteDataStore() {
  const auto [major, minor] = systemVersion();
  return major > 9 || (major == 9 && minor > 0);
}

void logPaymentResult(const nlohmann::json& result) {
  platform::debugLog("result = " + result.dump());
}

}  // namespace

bool AppDelegate::didFinishLaunching() {
  configUSharePlatforms();

  window_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::mainBounds());
  window_->setBackgroundColor(platform::ui::Color::white());

  setupKeyboard();
  autoLogin(true);
  window_->makeKeyAndVisible();

  VNKUserLoginModel::shareVNKUserLogin().setUsernamePre("");

  std::weak_ptr<AppDelegate> weakSelf = weak_from_this();
  VNKUserAPIManager::checkUpdateisAuto(
      true,
      [weakSelf](bool isUpdate, const std::string& updateConnect, const std::string& updateUrl) {
        if (!isUpdate) return;
        platform::DispatchQueue::main().async([weakSelf, updateConnect, updateUrl] {
          if (auto self = weakSelf.lock()) self->showUpdateAlert(updateConnect, updateUrl);
        });
      },
      [](const platform::Error&) {});

  VNKHTTPSessionManager::networkStatusWithBlock([](int status) {
    if (status == 1) {
      QVProgressHUD::showMsgWithoutView("无网络,请检查您的网络!");
    } else if (status == 0) {
      QVProgressHUD::showMsgWithoutView("未知网络,请检查您的网络!");
    }
  });

  auto& settings = platform::SettingsStore::standard();
  settings.setString(kApplicationVersionKey, platform::Bundle::main().shortVersionString());
  settings.synchronize();
  return true;
}

bool AppDelegate::isOpenableUpdateAddress(const std::string& address) {
  const auto url = platform::web::URL::fromString(address);
  if (!url) return false;
  using platform::web::equalsIgnoringCase;
  if (equalsIgnoringCase(url->scheme(), "itms-services")) return true;
  return (equalsIgnoringCase(url->scheme(), "http") || equalsIgnoringCase(url->scheme(), "https")) &&
         !url->host().empty();
}

void AppDelegate::showUpdateAlert(const std::string& updateConnect, const std::string& updateUrl) {
  using platform::ui::AlertAction;
  using platform::ui::AlertController;
  auto alert = std::make_shared<AlertController>("版本更新", updateConnect, AlertController::Style::Alert);
  // A server-supplied address reaches the system's opener only when it is one an update can come from;
  // otherwise the button only closes the alert.
  alert->addAction(AlertAction::make("升级", AlertAction::Style::Default, [updateUrl](AlertAction&) {
    if (isOpenableUpdateAddress(updateUrl)) platform::ui::Application::shared().openURL(updateUrl);
  }));
  alert->addAction(AlertAction::make("取消", AlertAction::Style::Cancel));
  if (!window_) return;
  if (auto root = window_->rootViewController()) root->presentViewController(alert, true);
}

bool AppDelegate::openURL(const std::string& url) {
  const bool result = platform::sdk::SocialShareManager::defaultManager().handleOpenURL(url);
  if (result) return true;
  const auto parsed = platform::web::URL::fromString(url);
  const std::string host = parsed ? parsed->host() : std::string();
  auto& payment = platform::sdk::PaymentService::defaultService();
  if (host == "safepay") {
    payment.processOrderResult(url, logPaymentResult);
  } else if (host == "platformapi") {
    payment.processAuthResult(url, logPaymentResult);
  }
  return result;
}

std::vector<std::string> AppDelegate::incomingSchemes() {
  std::vector<std::string> schemes{kVNKScheme, "vnk." + KWechatH5PayHostQV()};
  if (!USHARE_WxAPPKEY_QV().empty()) schemes.push_back(USHARE_WxAPPKEY_QV());
  if (!USHARE_QQ_APPKEY_QV().empty()) {
    schemes.push_back(platform::sdk::SocialShareManager::qqReturnScheme(USHARE_QQ_APPKEY_QV()));
  }
  return schemes;
}

void AppDelegate::didEnterBackground() {
  if (platform::DeviceProfile::current().systemMajorVersion() >= 13) {
    if (!player_) player_ = std::make_shared<BackgroundPlayer>();
    player_->startPlayer();
    return;
  }
  auto& application = platform::ui::Application::shared();
  auto task = std::make_shared<platform::ui::Application::BackgroundTaskId>();
  *task = application.beginBackgroundTask([task] {
    platform::debugLog("BackgroundTask time gone");
    platform::ui::Application::shared().endBackgroundTask(*task);
  });
}

void AppDelegate::willEnterForeground() {
  if (player_) player_->stopPlayer();
}

void AppDelegate::startBgTask() {
  auto& application = platform::ui::Application::shared();
  auto task = std::make_shared<platform::ui::Application::BackgroundTaskId>();
  *task = application.beginBackgroundTask([task] {
    auto& app = platform::ui::Application::shared();
    app.endBackgroundTask(*task);
    // "%f" of the largest double takes over 300 characters.
    char line[400];
    std::snprintf(line, sizeof line, "%f", app.backgroundTimeRemaining());
    platform::debugLog(line);
  });
}

void AppDelegate::willTerminate() {
  if (hasWebsiteDataStore()) {
    // The removal finishes on the main queue; the process ends when this returns, so wait for it (briefly),
    // or the data would outlive the session.
    auto removed = std::make_shared<bool>(false);
    platform::web::WebsiteDataStore::defaultDataStore()->removeDataOfTypes(
        platform::web::WebsiteDataStore::allWebsiteDataTypes(), platform::web::WebsiteDataStore::Date{},
        [removed] { *removed = true; });
    if (!platform::runMainQueueUntil([removed] { return *removed; }, kWebsiteDataRemovalWait)) {
      platform::debugLog("website data removal did not finish in time");
    }
  } else if (const auto library = platform::Bundle::main().applicationDataDirectory()) {
    std::error_code ignored;
    std::filesystem::remove_all(*library / "Cookies", ignored);
  }
  auto& settings = platform::SettingsStore::standard();
  settings.removeObjectForKey(kUserLoginCookie);
  settings.synchronize();
}
