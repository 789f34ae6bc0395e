/*
 * Checks which cookies the client sends to the portal and that no other host gets them. The login
 * model holds two sets, login and configuration cookies, and the login marker in the settings
 * store decides which one is used. The tests follow the set along both ways out, the request
 * header and the script that sets document.cookie. Both depend on the portal host taken from the
 * installed deployment settings.
 */
#include <gtest/gtest.h>

#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Class/My/C/QVPortalCookies.h"
#include "platform/foundation/MemorySettingsStore.h"
#include "platform/web/RequestHelpers.h"
#include "tests/support/TestDeploymentSettings.h"

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

class PortalCookiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QVConst::install(testDeploymentSettings());
    platform::SettingsStore::setStandard(settings);
    // The sets differ in name and value, so a result shows which of them was used.
    VNKUserLoginModel::shareVNKUserLogin().setCookies({VNKLoginCookies("qv_auth", "login-1")});
    VNKUserLoginModel::shareVNKUserLogin().setConfigCookies({VNKLoginCookies("qv_apiType", "app")});
  }
  // Made anew with the fixture for each test, so a test starts without a login marker.
  std::shared_ptr<platform::MemorySettingsStore> settings = std::make_shared<platform::MemorySettingsStore>();
};

TEST_F(PortalCookiesTest, HeaderGoesOnlyToThePortalsHost) {
  // The host alone decides: another port or a user name before it still matches. A longer host
  // that begins with the portal's does not, nor does an address that has it only in the query.
  const struct {
    const char* url;
    bool carries;
  } cases[] = {
      {"http://127.0.0.1:8780/my/", true},
      {"http://127.0.0.1:9999/other-port/", true},
      {"http://user@127.0.0.1:8780/", true},
      {"http://127.0.0.1.evil.test/", false},
      {"http://evil.test/?h=127.0.0.1", false},
      {"https://cashier.example.test/", false},
      {"not an address", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto request = platform::web::requestWithURL(c.url);
    // The lower-case field shows two things: on the portal it is replaced whatever its case, not
    // doubled, and elsewhere the request keeps the header it had.
    request.setValueForHTTPHeaderField("cookie", "stale=1;");
    QVPortalCookies::addCookieHeader(request);
    const Headers expected =
        c.carries ? Headers{{"Cookie", "qv_apiType=app;"}} : Headers{{"cookie", "stale=1;"}};
    EXPECT_EQ(request.headers, expected);
  }
}

TEST_F(PortalCookiesTest, LoginCookiesOnlyWhileTheLoginMarkerIsStored) {
  auto visitor = platform::web::requestWithURL("http://127.0.0.1:8780/");
  QVPortalCookies::addCookieHeader(visitor);
  EXPECT_EQ(platform::web::valueForHTTPHeaderField(visitor, "Cookie"), "qv_apiType=app;");
  EXPECT_EQ(QVPortalCookies::documentCookieScript().source, "document.cookie='qv_apiType=app';");

  // From here on the login set takes the place of the configuration set; the two are not merged.
  settings->setString(kUserLoginCookie, "1");
  auto login = platform::web::requestWithURL("http://127.0.0.1:8780/");
  QVPortalCookies::addCookieHeader(login);
  EXPECT_EQ(platform::web::valueForHTTPHeaderField(login, "Cookie"), "qv_auth=login-1;");
  const auto script = QVPortalCookies::documentCookieScript();
  EXPECT_EQ(script.source, "document.cookie='qv_auth=login-1';");
  // Frames inside a portal page need the cookie too, and it has to be there before the page's own
  // scripts run.
  EXPECT_FALSE(script.forMainFrameOnly);
  EXPECT_EQ(script.injectionTime, platform::web::UserScriptInjectionTime::AtDocumentStart);
}

TEST_F(PortalCookiesTest, ScriptRunsOnlyInFramesOfThePortal) {
  // The frame's host counts, not its place: a portal sub-frame gets the script, while a main frame
  // without a host does not.
  const auto script = QVPortalCookies::documentCookieScript();
  EXPECT_TRUE(script.appliesTo(platform::web::FrameInfo{true, "http://127.0.0.1:8780/", "127.0.0.1"}));
  EXPECT_TRUE(script.appliesTo(platform::web::FrameInfo{false, "http://127.0.0.1:8780/f", "127.0.0.1"}));
  EXPECT_FALSE(script.appliesTo(platform::web::FrameInfo{false, "http://ads.test/", "ads.test"}));
  EXPECT_FALSE(script.appliesTo(platform::web::FrameInfo{true, "about:blank", ""}));
}

TEST_F(PortalCookiesTest, WithoutAPortalHostNothingCarriesCookies) {
  // No host can be read from this address. The about:blank frame has none either, so a bare
  // comparison would call the two equal; a missing portal host must match nothing.
  QVConst::install(testDeploymentSettings("portal"));
  EXPECT_EQ(QVPortalCookies::portalHost(), "");
  EXPECT_FALSE(
      QVPortalCookies::documentCookieScript().appliesTo(platform::web::FrameInfo{true, "about:blank", ""}));
  auto request = platform::web::requestWithURL("http://127.0.0.1:8780/");
  QVPortalCookies::addCookieHeader(request);
  EXPECT_TRUE(request.headers.empty());
}

TEST_F(PortalCookiesTest, CopiedHeadersLoseTheCookieOffThePortal) {
  const Headers from = {{"COOKIE", "qv_auth=login-1;"}, {"Referer", "http://127.0.0.1:8780/"}};
  auto source = platform::web::requestWithURL("http://127.0.0.1:8780/");
  source.headers = from;
  auto away = platform::web::requestWithURL("https://cashier.example.test/x");
  away.setValueForHTTPHeaderField("X-Old", "1");
  QVPortalCookies::replaceHeaders(away, source);
  // The target's headers are replaced, not added to, so X-Old is gone. The cookie is dropped
  // although its name is written in capitals.
  EXPECT_EQ(away.headers, (Headers{{"Referer", "http://127.0.0.1:8780/"}}));
  auto home = platform::web::requestWithURL("http://127.0.0.1:8780/my/");
  QVPortalCookies::replaceHeaders(home, source);
  // On the portal the list arrives unchanged, in order and in the case of its names.
  EXPECT_EQ(home.headers, from);
}

}  // namespace
