/*
 * Gives the application tests a controlled process and lets them play the server. SetUp puts
 * scripted or in-memory objects behind the process-wide accessors, launch() starts the application
 * on them, and answerAll() then alternates between running the loop and answering the oldest open
 * request. decodeRequest() tells API requests from page loads, and both answerAll() and
 * sentActions() rely on it. It deciphers with the key from appTestSettings(), the same settings
 * that SetUp installs for the client.
 */
#include "AppTestSupport.h"

#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/media/AudioSession.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/URLTransport.h"
#include "platform/sdk/PaymentService.h"
#include "platform/sdk/SocialShareManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/WindowHud.h"
#include "platform/web/WebsiteDataStore.h"
#include "tests/support/TestDeploymentSettings.h"
#include "tools/portal/codec/ParamCodec.h"

QVDeploymentSettings appTestSettings() {
  QVDeploymentSettings s = testDeploymentSettings();
  // The incoming address schemes follow from these keys: "tencent" plus 1105001234 for QQ, and the
  // WeChat key as it stands.
  s.USHARE_QQ_APPKEY_QV = "1105001234";
  s.USHARE_WxAPPKEY_QV = "wx0123456789abcdef";
  s.USHARE_WxSecret_QV = "wechat-secret";
  s.USHARE_WxRedirectURL_QV = "http://portal.example.test/wx";
  return s;
}

std::string versionAnswer(bool isUpdate, const std::string& updateUrl, const std::string& updateConnect) {
  // nlohmann turns a braced list into an object when every element is a pair starting with a
  // string, and into an array otherwise; so cookies becomes an array of two objects.
  return nlohmann::json{
      {"status", "success"},
      {"message", ""},
      {"data",
       {{"cookies", {{{"name", "qv_apiType"}, {"value", "app"}}, {{"name", "qv_visitor"}, {"value", "v-1"}}}},
        {"agreement", "http://127.0.0.1:8780/agreement/"},
        {"isUpdate", isUpdate ? "yes" : "no"},
        {"updateUrl", updateUrl},
        {"baseInfo", {{"quickName", "qv"}, {"authentication", "no"}, {"updateConnect", updateConnect}}}}}}
      .dump();
}

std::string loginAnswer() {
  return nlohmann::json{{"status", "success"},
                        {"message", "登录成功"},
                        {"data", {{"cookies", {{{"name", "qv_uid"}, {"value", "7"}}}}}}}
      .dump();
}

std::optional<SentRequest> decodeRequest(const platform::URLRequest& request) {
  const std::string& url = request.url;
  const auto ac = url.find("?ac=");
  const auto params = url.find("&params=");
  if (ac == std::string::npos || params == std::string::npos) return std::nullopt;
  // The action starts after the 4 characters of "?ac=" and ends at the next "&", so
  // "?ac=login&params=..." gives "login". Everything after "&params=" is taken as ciphertext, so
  // it has to be the last parameter.
  const auto acEnd = url.find('&', ac + 4);
  SentRequest sent;
  sent.ac = url.substr(ac + 4, acEnd - ac - 4);
  const auto text = portal::codec::decode(url.substr(params + 8), appTestSettings().cipherKey);
  if (!text) return std::nullopt;
  // With exceptions turned off, text that is not JSON gives a discarded value, and the request
  // still counts as an API request.
  sent.fields = nlohmann::json::parse(*text, nullptr, false);
  return sent;
}

// Replaces process-wide objects, so a test that wants another device, bundle or store has to set
// it after this call.
void AppTest::SetUp() {
  loop.install();
  platform::ui::Application::shared().reset();
  platform::ui::WindowHud::shared().reset();
  settings = std::make_shared<platform::MemorySettingsStore>();
  platform::SettingsStore::setStandard(settings);
  secure = std::make_shared<platform::MemorySecureStore>();
  platform::SecureStore::setStandard(secure);
  QVConst::install(appTestSettings());
  transport = std::make_shared<platform::ScriptedURLTransport>();
  platform::URLTransport::setShared(transport);
  monitor = std::make_shared<platform::ScriptedNetworkMonitor>();
  platform::NetworkReachability::installSharedMonitor(monitor);
  dataStore = std::make_shared<platform::web::HeadlessWebsiteDataStore>();
  platform::web::WebsiteDataStore::setDefaultDataStore(dataStore);
  platform::sdk::SocialShareManager::defaultManager().reset();
  platform::sdk::PaymentService::defaultService().reset();
  platform::media::AudioSession::sharedInstance().reset();
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::standardPhone());
  platform::Bundle::setMain(platform::Bundle(platform::kBundleIdentifier, "2.3.4", QV_RESOURCES_DIR));
}

void AppTest::TearDown() {
  // Whatever the test left queued runs now, while the stores and the transport still exist.
  loop.drain();
  // The application lets go before the delegate is released; the second drain runs what that
  // queued while the transport is still shared.
  platform::ui::Application::shared().reset();
  delegate.reset();
  loop.drain();
  platform::URLTransport::setShared(nullptr);
}

std::shared_ptr<AppDelegate> AppTest::launch() {
  delegate = std::make_shared<AppDelegate>();
  platform::ui::Application::shared().setDelegate(delegate);
  platform::ui::Application::shared().finishLaunching();
  return delegate;
}

void AppTest::answerAll(const std::function<platform::ScriptedReply(const SentRequest&)>& reply) {
  // Each pass answers one request; the limit of 32 ends the loop even when every answer brings a
  // new request.
  for (int guard = 0; guard < 32; ++guard) {
    loop.drain();
    const auto requests = transport->requests();
    const size_t pending = transport->pendingCount();
    if (pending == 0) return;
    // With 5 requests sent and 2 pending the index is 3, the oldest unanswered one. The list is a
    // copy, so the reference holds while the reply makes the client send more.
    const auto& oldest = requests[requests.size() - pending];
    // The tab pages' own loads get an empty page.
    const auto sent = decodeRequest(oldest);
    transport->respond(sent ? reply(*sent) : platform::ScriptedReply::body("<html></html>"));
  }
  loop.drain();
}

std::vector<std::string> AppTest::sentActions() const {
  std::vector<std::string> actions;
  for (const auto& request : transport->requests()) {
    if (const auto sent = decodeRequest(request)) actions.push_back(sent->ac);
  }
  return actions;
}
