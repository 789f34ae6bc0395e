#include <gtest/gtest.h>

#include <regex>

#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Config/QVConst.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MemorySecureStore.h"
#include "platform/foundation/Xdg.h"
#include "tests/support/TestDeploymentSettings.h"

namespace ns = NSStringExtension;

namespace {

TEST(IsEmpty, OnlyMissingEmptyAndTheNullTextsAreEmpty) {
  EXPECT_TRUE(ns::isEmpty(std::nullopt));
  EXPECT_TRUE(ns::isEmpty(""));
  EXPECT_TRUE(ns::isEmpty("<null>"));
  EXPECT_TRUE(ns::isEmpty("(null)"));
  EXPECT_FALSE(ns::isEmpty(" "));
  EXPECT_FALSE(ns::isEmpty("null"));
  EXPECT_FALSE(ns::isEmpty("(null) "));
}

TEST(CurrentDate, WholeSecondsOnly) {
  EXPECT_EQ(ns::currentDate([] { return 1767171234.999; }), "1767171234");
  const std::string now = ns::currentDate();
  EXPECT_TRUE(std::regex_match(now, std::regex("[0-9]{10,}"))) << now;
}

TEST(DeviceInformation, ModelSystemVersionAndAddress) {
  EXPECT_FALSE(ns::qv_getPhoneModel().empty());
  auto profile = platform::DeviceProfile::standardPhone();
  profile.systemVersion = "12.4";
  platform::DeviceProfile::setCurrent(profile);
  EXPECT_EQ(ns::qv_getPhoneSystemVersion(), "12.4");
  EXPECT_EQ(ns::qv_getIPAddress(), "error");
}

TEST(GenUuid, CanonicalUpperCaseAndFresh) {
  const std::regex canonical("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  const auto a = ns::gen_uuid();
  const auto b = ns::gen_uuid();
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(std::regex_match(*a, canonical)) << *a;
  EXPECT_NE(*a, *b);
}

class DeviceId : public ::testing::Test {
 protected:
  void SetUp() override { platform::SecureStore::setStandard(store); }
  void TearDown() override { platform::SecureStore::setStandard(nullptr); }
  std::shared_ptr<platform::MemorySecureStore> store = std::make_shared<platform::MemorySecureStore>();
};

TEST_F(DeviceId, MadeOnceThenAlwaysTheSame) {
  const auto first = ns::qv_getUUID();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size(), 36u);
  EXPECT_EQ(store->read(platform::Bundle::main().identifier(), ns::kDeviceIdAccount).value(), first);
  EXPECT_EQ(ns::qv_getUUID(), first);
  // A new process finds the same item.
  platform::SecureStore::setStandard(store);
  EXPECT_EQ(ns::qv_getUUID(), first);
  EXPECT_EQ(store->itemCount(), 1u);
  EXPECT_EQ(std::string(ns::kDeviceIdAccount), "org.qvportal.client.deviceid");
}

TEST_F(DeviceId, AStoreThatCannotKeepItGivesNothingAndTheNextCallTriesAgain) {
  // The read succeeds; the store fails.
  class RefusingStore final : public platform::SecureStore {
   public:
    platform::Result<std::optional<std::string>> read(const std::string& s, const std::string& a) override {
      return inner.read(s, a);
    }
    platform::Status store(const std::string& s, const std::string& a, const std::string& v) override {
      if (refuse) return platform::Error::make(platform::kSecureStoreErrorDomain, 1, "locked");
      return inner.store(s, a, v);
    }
    platform::Status remove(const std::string& s, const std::string& a) override {
      return inner.remove(s, a);
    }
    bool refuse = true;
    platform::MemorySecureStore inner;
  };
  auto refusing = std::make_shared<RefusingStore>();
  platform::SecureStore::setStandard(refusing);
  EXPECT_EQ(ns::qv_getUUID(), std::nullopt);
  refusing->refuse = false;
  const auto later = ns::qv_getUUID();
  ASSERT_TRUE(later);
  EXPECT_EQ(ns::qv_getUUID(), later);
}

TEST_F(DeviceId, AnUnreadableStoreDoesNotReplaceTheIdentifier) {
  const auto first = ns::qv_getUUID();
  store->failNextOperations(1);
  EXPECT_EQ(ns::qv_getUUID(), std::nullopt);
  EXPECT_EQ(ns::qv_getUUID(), first);
}

class CookieStrings : public ::testing::Test {
 protected:
  void TearDown() override {
    model().setCookies({});
    model().setConfigCookies({});
  }
  static VNKUserLoginModel& model() { return VNKUserLoginModel::shareVNKUserLogin(); }
};

TEST_F(CookieStrings, EmptyListsGiveEmptyTexts) {
  EXPECT_EQ(ns::getUrlCookiesStr(), "");
  EXPECT_EQ(ns::getUrlCookiesStrWithoutLogin(), "");
  EXPECT_EQ(ns::getDocumentCookiesStr(), "");
  EXPECT_EQ(ns::getDocumentCookiesStrWithoutLogin(), "");
}

TEST_F(CookieStrings, LoginAndVisitorListsInOrder) {
  model().setCookies({VNKLoginCookies("a", "1"), VNKLoginCookies("b", "2")});
  model().setConfigCookies({VNKLoginCookies("qv_apiType", "app")});
  EXPECT_EQ(ns::getUrlCookiesStr(), "a=1;b=2;");
  EXPECT_EQ(ns::getDocumentCookiesStr(), "document.cookie='a=1';document.cookie='b=2';");
  EXPECT_EQ(ns::getUrlCookiesStrWithoutLogin(), "qv_apiType=app;");
  EXPECT_EQ(ns::getDocumentCookiesStrWithoutLogin(), "document.cookie='qv_apiType=app';");
}

TEST_F(CookieStrings, ScriptFormEscapesWhatWouldEndTheStatement) {
  model().setCookies({VNKLoginCookies("n'1", "it's a\\b"), VNKLoginCookies("c", "x\r\ny\u2028z\u2029w 中")});
  EXPECT_EQ(ns::getDocumentCookiesStr(),
            "document.cookie='n\\'1=it\\'s a\\\\b';document.cookie='c=x\\r\\ny\\u2028z\\u2029w 中';");
}

TEST_F(CookieStrings, HeaderFormLeavesOutCookiesThatWouldBreakTheLine) {
  model().setCookies({VNKLoginCookies("a", "it's\\"), VNKLoginCookies("bad", "x\r\nSet-Cookie: evil=1"),
                      VNKLoginCookies("b\n", "2"), VNKLoginCookies("c", "3")});
  EXPECT_EQ(ns::getUrlCookiesStr(), "a=it's\\;c=3;");
}

TEST(URLEncodedString, EscapesEverythingButUnreserved) {
  EXPECT_EQ(ns::URLEncodedString("http://q.qlogo.cn/g?b=1 a"), "http%3A%2F%2Fq.qlogo.cn%2Fg%3Fb%3D1%20a");
  EXPECT_EQ(ns::URLEncodedString("a-b_c.d~e"), "a-b_c.d~e");
  EXPECT_EQ(ns::URLEncodedString("头像"), "%E5%A4%B4%E5%83%8F");
}

TEST(FormChecks, WholeTextMatches) {
  EXPECT_TRUE(ns::checkPhone("13812345678"));
  EXPECT_TRUE(ns::checkPhone("14712345678"));
  EXPECT_TRUE(ns::checkPhone("15912345678"));
  EXPECT_FALSE(ns::checkPhone("15412345678"));
  EXPECT_FALSE(ns::checkPhone("1381234567"));
  EXPECT_FALSE(ns::checkPhone("138123456789"));
  EXPECT_FALSE(ns::checkPhone("12812345678"));
  EXPECT_FALSE(ns::checkEmail("a.b-c@example.co.uk"));
  EXPECT_TRUE(ns::checkEmail("ab_c@example.co"));
  EXPECT_FALSE(ns::checkEmail("abc@example"));
  EXPECT_TRUE(ns::checkIdCard("123456789012345"));
  EXPECT_TRUE(ns::checkIdCard("12345678901234567X"));
  EXPECT_FALSE(ns::checkIdCard("12345678901234567x"));
  EXPECT_FALSE(ns::checkIdCard("1234567890123456"));
}

TEST(HomeDirectoryFile, InsideTheApplicationsDocumentsOnly) {
  const auto documents = platform::xdgDataHome() / platform::kBundleIdentifier / "Documents";
  struct Case {
    const char* name;
    std::optional<std::string> path;
  };
  const std::vector<Case> cases = {
      {"a.txt", (documents / "a.txt").string()},
      {"sub/b.db", (documents / "sub/b.db").string()},
      {"", documents.string()},
      {"../a.txt", std::nullopt},
      {"sub/../../../other.client/x", std::nullopt},
      {"/etc/passwd", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ns::getHomeDirectoryFileWithFileName(c.name), c.path) << c.name;
}

TEST(HomeDirectoryFile, AnIdentifierThatIsNoPlainNameHasNoHome) {
  const auto resources = platform::Bundle::main().resourcesPath();
  for (const char* identifier : {"", "..", "org.qv/../../x"}) {
    platform::Bundle::setMain(platform::Bundle(identifier, "1.0", resources));
    EXPECT_EQ(ns::getHomeDirectoryFileWithFileName("a.txt"), std::nullopt) << identifier;
  }
  platform::Bundle::setMain(platform::Bundle(platform::kBundleIdentifier, "1.0", resources));
}

TEST(TimestampChangeTimeType, ThreePatternsAndTheStylesInTheLocaleAndZone) {
  // 2006-01-02 15:04:05 UTC; 23:04:05 in Shanghai.
  struct Case {
    const char* receiver;
    long type;
    const char* locale;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"1136214245", 0, "en_US", "01-02"},
      {"1136214245", 1, "en_US", "2006-01-02"},
      {"1136214245", 2, "en_US", "2006-01-02 23:04:05"},
      {"1136214245", 2, "zh_CN", "2006-01-02 23:04:05"},
      {"1136214245", 3, "zh_CN", "2006年1月2日 23:04"},
      {"1136214245", -1, "zh_CN", "2006年1月2日 23:04"},
      // The integer value of the text: leading blanks and a sign, digits up to the first other character.
      {" -60 s", 2, "en_US", "1970-01-01 07:59:00"},
      {"abc", 2, "en_US", "1970-01-01 08:00:00"},
      {"1136214245.9", 2, "en_US", "2006-01-02 23:04:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ns::timestampChangeTimeType(c.receiver, c.type, c.locale, "Asia/Shanghai"), c.expected)
        << c.receiver << " type " << c.type;
  }
}

TEST(TimestampChangeTimeType, TheDeviceFormWritesTheSameDigits) {
  const std::string text = ns::timestampChangeTimeType("1136214245", 1);
  EXPECT_TRUE(text == "2006-01-02" || text == "2006-01-03" || text == "2006-01-01") << text;
}

TEST(Imsi, CountryThenNetworkCodeOfTheProfilesProvider) {
  auto profile = platform::DeviceProfile::standardPhone();
  platform::DeviceProfile::setCurrent(profile);
  EXPECT_EQ(ns::qv_getIMSI(), "");
  const auto read =
      platform::DeviceProfile::fromJson(R"({"mobileCountryCode": "460", "mobileNetworkCode": "01"})");
  ASSERT_TRUE(read) << read.error().description;
  platform::DeviceProfile::setCurrent(read.value());
  EXPECT_EQ(ns::qv_getIMSI(), "46001");
  platform::DeviceProfile::setCurrent(platform::DeviceProfile::standardPhone());
}

TEST(ImgNameIsDomainName, PlainAddressesStayOthersGetTheApiBase) {
  QVDeploymentSettings settings = testDeploymentSettings();
  QVConst::install(settings);
  struct Case {
    const char* receiver;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"/upload/a.png", "http://127.0.0.1:8780/upload/a.png"},
      {"http://cdn.example.test/a.png", "http://cdn.example.test/a.png"},
      {"a.png?from=http://x", "a.png?from=http://x"},
      // Only "http://" counts as an address of its own.
      {"https://cdn.example.test/a.png", "http://127.0.0.1:8780https://cdn.example.test/a.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(ns::imgNameIsDomainName(c.receiver), c.expected) << c.receiver;
  settings.KHostQV = "a.php";
  QVConst::install(settings);
  EXPECT_EQ(ns::imgNameIsDomainName("/a.png"), "/a.png");
}

}  // namespace
