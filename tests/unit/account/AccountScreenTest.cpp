#include "AccountScreenTest.h"

#include "client/Class/Login/C/VNKUserLoginViewController.h"
#include "client/Config/FoundationClass/QVRootNavigationController.h"
#include "client/Config/FoundationClass/QVRootTabBarController.h"
#include "platform/foundation/Error.h"
#include "tests/support/FreshUi.h"
#include "tests/support/TestDeploymentSettings.h"
#include "tools/portal/codec/ParamCodec.h"

namespace {

// The value of `key` in the query of `url`, as it stands.
std::string queryValue(const std::string& url, const std::string& key) {
  const auto query = url.find('?');
  if (query == std::string::npos) return {};
  size_t at = query + 1;
  while (at < url.size()) {
    const size_t end = std::min(url.find('&', at), url.size());
    const std::string pair = url.substr(at, end - at);
    if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
    at = end + 1;
  }
  return {};
}

// Back to the login state of a new process.
void resetLoginModel(VNKUserLoginModel& model) {
  model.setIsOpenIDAuthentication(false);
  model.setCookies({});
  model.setConfigCookies({});
  model.setIsLogin(false);
  model.setUrl("");
  model.setUsernamePre("");
  model.setAgreement("");
  model.setIsConfig(false);
  model.setPhone(false);
  model.setOneRegister(false);
  model.setWeixin(false);
  model.setQq(false);
  model.setAccount(false);
}

}  // namespace

void AccountScreenTest::SetUp() {
  startFreshUi(loop);
  settings = std::make_shared<platform::MemorySettingsStore>();
  platform::SettingsStore::setStandard(settings);
  secure = std::make_shared<platform::MemorySecureStore>();
  platform::SecureStore::setStandard(secure);
  QVConst::install(testDeploymentSettings());
  api = std::make_shared<platform::ScriptedURLTransport>();
  platform::URLTransport::setShared(api);
  pages = std::make_shared<platform::ScriptedURLTransport>();
  pages->setResponder([](const platform::URLRequest&) {
    return platform::ScriptedReply::body("<html><body>page</body></html>");
  });
  web = std::make_unique<platform::web::HeadlessWebBackend>(pages);
  web->install();
  auto& sdk = platform::sdk::SocialShareManager::defaultManager();
  sdk.reset();
  sdk.setAppKey("0123456789abcdef01234567");
  share = std::make_shared<platform::sdk::HeadlessSocialShareDriver>();
  sdk.setDriver(share);
  resetLoginModel(model);
  delegate = std::make_shared<WindowDelegate>();
  delegate->window_ = std::make_shared<platform::ui::Window>();
  platform::ui::Application::shared().setDelegate(delegate);
  delegate->window_->makeKeyAndVisible();
}

void AccountScreenTest::TearDown() {
  if (auto r = platform::ui::Responder::currentFirstResponder()) r->resignFirstResponder();
  while (api->pendingCount() > 0)
    api->respond(platform::ScriptedReply::failure(platform::url_error::kCancelled));
  delegate->window_->setRootViewController(nullptr);
  platform::ui::Application::shared().reset();
  loop.drain();
  platform::sdk::SocialShareManager::defaultManager().reset();
  web.reset();
  platform::URLTransport::setShared(nullptr);
  platform::ui::WindowHud::shared().reset();
  resetLoginModel(model);
}

void AccountScreenTest::show(const std::shared_ptr<platform::ui::ViewController>& screen) {
  window()->setRootViewController(QVRootNavigationController::make(screen));
  loop.drain();
}

void AccountScreenTest::expectCodeCountdown(const std::shared_ptr<platform::ui::Button>& codeButton) {
  EXPECT_EQ(codeButton->currentTitle(), "倒计时(59)");
  // While it counts, the button takes no touches.
  EXPECT_FALSE(driver.tap(codeButton));
  driver.advance(std::chrono::seconds(58));
  EXPECT_EQ(codeButton->currentTitle(), "倒计时(01)");
  driver.advance(std::chrono::seconds(1));
  EXPECT_EQ(codeButton->currentTitle(), "发送验证码");
}

void AccountScreenTest::pushOverLogin(const std::shared_ptr<platform::ui::ViewController>& screen,
                                      bool overOpener) {
  login = std::make_shared<platform::ui::ViewController>();
  show(login);
  opener = nullptr;
  if (overOpener) {
    opener = std::make_shared<platform::ui::ViewController>();
    navigation()->pushViewController(opener, false);
  }
  navigation()->pushViewController(screen, false);
  loop.drain();
}

void AccountScreenTest::pushOntoLoginScreen(const std::shared_ptr<platform::ui::ViewController>& screen) {
  model.setIsConfig(true);
  // An earlier registration's login would make the login screen log in again by itself.
  settings->setBool(kUserLoginStatus, false);
  show(VNKUserLoginViewController::initWithURL("", false));
  navigation()->pushViewController(screen, false);
  loop.drain();
  screen->view()->layoutIfNeeded();
}

std::shared_ptr<platform::ui::NavigationController> AccountScreenTest::navigation() const {
  return std::dynamic_pointer_cast<platform::ui::NavigationController>(window()->rootViewController());
}

bool AccountScreenTest::onNewTabBar() const {
  return std::dynamic_pointer_cast<QVRootTabBarController>(window()->rootViewController()) != nullptr;
}

std::vector<AccountScreenTest::ApiRequest> AccountScreenTest::apiRequests() const {
  std::vector<ApiRequest> out;
  for (const auto& request : api->requests()) {
    ApiRequest r;
    r.ac = queryValue(request.url, "ac");
    const auto params = queryValue(request.url, "params");
    if (auto text = portal::codec::decode(params, testDeploymentSettings().cipherKey)) {
      r.fields = nlohmann::json::parse(*text, nullptr, false);
    }
    out.push_back(std::move(r));
  }
  return out;
}

void AccountScreenTest::answer(const nlohmann::json& reply) {
  ASSERT_TRUE(api->respond(platform::ScriptedReply::body(reply.dump())));
  loop.drain();
}

void AccountScreenTest::answerSuccess(nlohmann::json data) {
  answer({{"status", "success"}, {"message", "ok"}, {"data", std::move(data)}});
}

void AccountScreenTest::answerRefusal(const std::string& message) {
  answer({{"status", "fail"}, {"message", message}, {"data", nlohmann::json::object()}});
}

void AccountScreenTest::answerNetworkFailure() {
  ASSERT_TRUE(api->respond(platform::ScriptedReply::failure(platform::url_error::kNotConnectedToInternet)));
  loop.drain();
}
