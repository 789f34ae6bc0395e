#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "platform/foundation/EventLoop.h"
#include "platform/sdk/PaymentOrder.h"
#include "platform/sdk/PaymentService.h"
#include "platform/ui/Application.h"

using namespace platform::sdk;

TEST(PaymentOrderTest, RecognisesOnlyWebCashierOrders) {
  struct Case {
    const char* address;
    std::optional<std::string> order;
    std::string returnUrl;
  };
  const Case cases[] = {
      {"https://mclient.alipay.com/cashier/"
       "mobilepay.htm?out_trade_no=A1&return_url=http%3A%2F%2Fportal.example%2Fmy%2F",
       "A1", "http://portal.example/my/"},
      {"https://MCLIENT.alipay.com/cashier/mobilepay.htm?x=1&out_trade_no=B%202", "B 2", ""},
      {"https://mclient.alipay.com/cashier/mobilepay.htm?out_trade_no=C&return_url=%E4%B8", "C", ""},
      {"http://mclient.alipay.com/cashier/mobilepay.htm?out_trade_no=A1", std::nullopt, ""},
      {"https://mclient.alipay.com.evil/cashier/mobilepay.htm?out_trade_no=A1", std::nullopt, ""},
      {"https://evil.example/cashier/mobilepay.htm?out_trade_no=A1", std::nullopt, ""},
      {"https://mclient.alipay.com/cashier/other.htm?out_trade_no=A1", std::nullopt, ""},
      {"https://mclient.alipay.com/cashier/mobilepay.htm?out_trade_no=", std::nullopt, ""},
      {"https://mclient.alipay.com/cashier/mobilepay.htm", std::nullopt, ""},
      {"https://portal.example/?u=https://mclient.alipay.com/cashier/mobilepay.htm?out_trade_no=A1",
       std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const auto order = PaymentOrder::fromAddress(c.address);
    ASSERT_EQ(order.has_value(), c.order.has_value()) << c.address;
    if (order) {
      EXPECT_EQ(order->orderId, *c.order);
      EXPECT_EQ(order->returnUrl, c.returnUrl);
    }
  }
}

class PaymentServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    service.reset();
    platform::ui::Application::shared().reset();
  }
  void TearDown() override { service.reset(); }
  const std::vector<std::string>& opened() {
    return dynamic_cast<platform::ui::RecordingURLOpener&>(platform::ui::Application::shared().urlOpener())
        .openedURLs();
  }

  struct Heard {
    std::mutex mutex;
    std::vector<nlohmann::json> results;
    bool onMainThread = false;
  };
  PaymentService::Callback recorder(std::shared_ptr<Heard> heard) {
    return [heard](const nlohmann::json& result) {
      std::lock_guard lock(heard->mutex);
      heard->results.push_back(result);
      if (platform::isMainThread()) heard->onMainThread = true;
    };
  }

  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  PaymentService& service = PaymentService::defaultService();
  const std::string cashier =
      "https://mclient.alipay.com/cashier/"
      "mobilepay.htm?out_trade_no=T%2F1&return_url=http%3A%2F%2Fportal.example%2Fok";
};

TEST_F(PaymentServiceTest, TakesTheOrderOverOpensAlipayAndCallsBackOffTheMainThread) {
  auto heard = std::make_shared<Heard>();
  auto standby = std::make_shared<Heard>();
  EXPECT_TRUE(service.interceptOrderAddress(cashier, "kdAlipayScheme", recorder(heard)));
  EXPECT_TRUE(opened().empty());
  loop.drain();
  EXPECT_EQ(opened(), std::vector<std::string>{"alipay://pay?order=T%2F1&fromAppUrlScheme=kdAlipayScheme"});
  EXPECT_EQ(service.waitingOrderCount(), 1u);

  service.processOrderResult(PaymentService::orderResultAddress("kdAlipayScheme", "T/1", "9000"),
                             recorder(standby));
  loop.drain();
  ASSERT_EQ(heard->results.size(), 1u);
  EXPECT_EQ(heard->results[0], (nlohmann::json{{"isProcessUrlPay", "1"},
                                               {"returnUrl", "http://portal.example/ok"},
                                               {"resultCode", "9000"}}));
  EXPECT_FALSE(heard->onMainThread);
  EXPECT_TRUE(standby->results.empty());
  EXPECT_EQ(service.waitingOrderCount(), 0u);
}

TEST_F(PaymentServiceTest, DeclinesOtherAddressesWithoutOpeningAnything) {
  auto heard = std::make_shared<Heard>();
  EXPECT_FALSE(
      service.interceptOrderAddress("https://portal.example/pay", "kdAlipayScheme", recorder(heard)));
  loop.drain();
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(service.waitingOrderCount(), 0u);
}

TEST_F(PaymentServiceTest, ResultsForNoWaitingOrderAndAuthorisationsGoToTheStandbyCallback) {
  auto order = std::make_shared<Heard>();
  auto auth = std::make_shared<Heard>();
  auto elsewhere = std::make_shared<Heard>();
  service.processOrderResult("kdAlipayScheme://safepay/?order=gone&resultCode=6001", recorder(order));
  service.processAuthResult("kdAlipayScheme://platformapi/?resultCode=9000", recorder(auth));
  service.processOrderResult("kdAlipayScheme://elsewhere/?order=gone&resultCode=6001", recorder(elsewhere));
  loop.drain();
  EXPECT_EQ(order->results, std::vector<nlohmann::json>{(nlohmann::json{{"resultStatus", "6001"}})});
  EXPECT_EQ(auth->results, std::vector<nlohmann::json>{(nlohmann::json{{"resultStatus", "9000"}})});
  EXPECT_TRUE(elsewhere->results.empty());
  EXPECT_FALSE(order->onMainThread || auth->onMainThread);
}

TEST_F(PaymentServiceTest, ASecondInterceptionOfAnOrderReplacesTheFirstCallback) {
  auto first = std::make_shared<Heard>();
  auto second = std::make_shared<Heard>();
  service.interceptOrderAddress(cashier, "kdAlipayScheme", recorder(first));
  service.interceptOrderAddress(cashier, "kdAlipayScheme", recorder(second));
  service.processOrderResult(PaymentService::orderResultAddress("kdAlipayScheme", "T/1", "9000"), nullptr);
  loop.drain();
  EXPECT_TRUE(first->results.empty());
  EXPECT_EQ(second->results.size(), 1u);
}
