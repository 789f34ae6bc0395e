/*
 * Checks where an address handed to the running application ends up. The fixture launches the
 * application and passes addresses to its delegate's openURL(), whose answer is true for the share
 * SDK's returns and false for payment returns and unclaimed addresses. Since a payment return also
 * answers false, the tests tell it from an ignored address by the order callback or by the "result
 * = " log line, after draining the loop.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "AppTestSupport.h"
#include "platform/foundation/Log.h"
#include "platform/sdk/PaymentService.h"
#include "platform/ui/Application.h"

using platform::sdk::PaymentService;

class IncomingAddressTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    launch();
    // The start-up requests are answered first, so that each test begins with the launch behind
    // it.
    answerAll([](const SentRequest&) { return platform::ScriptedReply::body(versionAnswer(false)); });
  }
  bool open(const std::string& address) {
    return platform::ui::Application::shared().delegate()->openURL(address);
  }
};

TEST_F(IncomingAddressTest, ReturnsFromWeChatAndQQAreTheShareSDKs) {
  platform::LogCapture log;
  EXPECT_TRUE(open("wx0123456789abcdef://oauth?code=1&state=s"));
  EXPECT_TRUE(open("tencent1105001234://qzapp/mqzone/0?generalpastboard=1"));
  loop.drain();
  EXPECT_FALSE(log.contains("result = "));
}

TEST_F(IncomingAddressTest, APaymentReturnGoesToThePaymentSDKAndAnswersNo) {
  const std::string cashier = "https://mclient.alipay.com/cashier/mobilepay.htm?out_trade_no=T42";
  std::atomic<int> delivered{0};
  // Registers order T42, named by out_trade_no, as waiting; the return address below names the
  // same order, which ends the wait.
  ASSERT_TRUE(PaymentService::defaultService().interceptOrderAddress(
      cashier, "kdAlipayScheme", [&](const nlohmann::json&) { ++delivered; }));
  EXPECT_FALSE(open(PaymentService::orderResultAddress("kdAlipayScheme", "T42", "9000")));
  loop.drain();
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(PaymentService::defaultService().waitingOrderCount(), 0u);
}

TEST_F(IncomingAddressTest, ResultsWithoutAWaitingOrderAreWrittenByTheStandbyCallback) {
  // The first names an order that was not registered, the second names none.
  for (const std::string address : {"kdAlipayScheme://safepay/?order=gone&resultCode=6001",
                                    "kdAlipayScheme://platformapi/?resultCode=9000"}) {
    platform::LogCapture log;
    EXPECT_FALSE(open(address));
    loop.drain();
    EXPECT_TRUE(log.contains("result = ")) << address;
  }
}

TEST_F(IncomingAddressTest, AnAddressNobodyClaimsIsIgnored) {
  platform::LogCapture log;
  // The first has the payment scheme, but its host is neither safepay nor platformapi.
  for (const std::string address :
       {"kdAlipayScheme://elsewhere/?resultCode=9000", "https://example.test/x", "not an address"}) {
    EXPECT_FALSE(open(address)) << address;
  }
  loop.drain();
  EXPECT_FALSE(log.contains("result = "));
}

TEST_F(IncomingAddressTest, EveryIncomingSchemeIsOneTheClientTakesAddressesBy) {
  const auto schemes = AppDelegate::incomingSchemes();
  // The order matters, since the lines below pick schemes by index: 0 for payment, 2 for WeChat, 3
  // for QQ.
  EXPECT_EQ(schemes, (std::vector<std::string>{"kdAlipayScheme", "vnk." + KWechatH5PayHostQV(),
                                               "wx0123456789abcdef", "tencent1105001234"}));
  // The share SDK's returns are taken by the share SDK, the payment return reaches the payment SDK.
  EXPECT_TRUE(open(schemes[2] + "://oauth?code=1"));
  EXPECT_TRUE(open(schemes[3] + "://qzapp/mqzone/0"));
  platform::LogCapture log;
  EXPECT_FALSE(open(schemes[0] + "://platformapi/?resultCode=9000"));
  loop.drain();
  EXPECT_TRUE(log.contains("result = "));
}

TEST_F(IncomingAddressTest, ASharePlatformWithoutAKeyHasNoIncomingScheme) {
  // A changed copy, installed for this test; AppTest::SetUp puts the full settings back for the
  // next one.
  auto settings = QVConst::current();
  settings.USHARE_WxAPPKEY_QV.clear();
  settings.USHARE_QQ_APPKEY_QV.clear();
  QVConst::install(settings);
  EXPECT_EQ(AppDelegate::incomingSchemes(),
            (std::vector<std::string>{"kdAlipayScheme", "vnk." + settings.KWechatH5PayHostQV}));
}
