/*
 * Turns a page's share message into a web page object and passes it through two steps of the share
 * SDK: the panel, where the user picks a platform, and the share itself. The caller's completion
 * travels through both callbacks and runs only after a successful share; a failure ends in a toast
 * and a log line. The class keeps no state of its own, but the SDK manager it sets up is shared.
 */
#include "client/Class/Share/QVUMShareHelper.h"

#include "client/Config/FoundationClass/ProgressHUD/ProgressOverlay+QVExtension.h"
#include "platform/foundation/Log.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

// A field the page left out, or sent as something other than text, is shared as empty text.
std::string textField(const nlohmann::json& parameters, const char* name) {
  if (!parameters.is_object()) return {};
  const auto it = parameters.find(name);
  // The type is checked first because get<std::string>() throws on other values: {"title": 5}
  // gives an empty title.
  return it != parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void QVUMShareHelper::shareWithParameters(const nlohmann::json& parameters, Completion completion) {
  using namespace platform::sdk::share_platform;
  auto& manager = platform::sdk::SocialShareManager::defaultManager();
  // Set on each call, since the manager is shared and the panel should not depend on an earlier
  // list.
  manager.setPanelPlatforms({kWechatSession, kWechatTimeLine, kQQ});
  manager.showSharePanel(
      [parameters, completion = std::move(completion)](platform::sdk::SharePlatformType type) {
        shareWebPageToPlatformType(type, parameters, completion);
      });
}

void QVUMShareHelper::shareWebPageToPlatformType(long platformType, const nlohmann::json& parameters,
                                                 Completion completion) {
  platform::sdk::ShareWebPage page{textField(parameters, "title"), textField(parameters, "desc"),
                                   textField(parameters, "icon"), textField(parameters, "url")};
  std::shared_ptr<platform::ui::ViewController> presenting;
  // Without a key window `presenting` stays null and is passed on as such.
  if (auto window = platform::ui::Application::shared().keyWindow())
    presenting = window->rootViewController();
  platform::sdk::SocialShareManager::defaultManager().shareToPlatform(
      static_cast<platform::sdk::SharePlatformType>(platformType), page, presenting,
      [platformType,
       completion = std::move(completion)](const platform::Result<platform::sdk::ShareResponse>& result) {
        if (!result.ok()) {
          const auto& error = result.error();
          const auto message = error.userInfo.find("message");
          // The toast shows the SDK's "message" entry, or empty text when there is none; the full
          // description goes to the log only.
          QVExtension::qv_showTips(message != error.userInfo.end() ? message->second : std::string());
          platform::debugLog("************Share fail with error " + error.description + "*********");
          return;
        }
        platform::debugLog("response message is " + result.value().message);
        platform::debugLog("response originalResponse data is " + result.value().originalResponse);
        // The check matters because calling an empty std::function throws.
        if (completion) completion(platformType);
      });
}

std::string QVUMShareHelper::platformWord(long platform) {
  // 5 is not among the platforms set for the panel, so it applies to a share started with that
  // code directly.
  switch (platform) {
    case 1:
      return "message";
    case 2:
      return "timeLine";
    case 4:
      return "qq";
    case 5:
      return "qqZone";
    default:
      return "";
  }
}
