#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace platform::sdk {

// The Alipay payment SDK as the client uses it.
//
// interceptOrderAddress() takes over an address of a web-cashier order (PaymentOrder.h): it answers at once,
// then opens the Alipay application's address
//
//   alipay://pay?order=<escaped order>&fromAppUrlScheme=<escaped scheme>
//
// through the application's URL opener. The Alipay application returns to the client with
//
//   <scheme>://safepay/?order=<escaped order>&resultCode=<code>
//
// (an authorisation with <scheme>://platformapi/?resultCode=<code>), which the application hands to
// processOrderResult() or processAuthResult(). The order's callback then runs, on a background thread, with
// the texts "isProcessUrlPay" ("1"), "returnUrl" and "resultCode". A result that matches no waiting order
// (the process was restarted in between) goes to the standby callback as {"resultStatus": code}.
class PaymentService {
 public:
  using Callback = std::function<void(const nlohmann::json& result)>;

  static PaymentService& defaultService();

  bool interceptOrderAddress(const std::string& address, const std::string& fromScheme, Callback callback);
  void processOrderResult(const std::string& address, Callback standbyCallback);
  void processAuthResult(const std::string& address, Callback standbyCallback);

  // The address the Alipay application returns with after paying (tests play the Alipay application).
  static std::string orderResultAddress(const std::string& fromScheme, const std::string& orderId,
                                        const std::string& resultCode);

  size_t waitingOrderCount() const;
  // Back to the state of a new process (tests).
  void reset();

 private:
  PaymentService() = default;
  struct Waiting {
    std::string returnUrl;
    Callback callback;
  };

  mutable std::mutex mutex_;
  std::map<std::string, Waiting> waiting_;
};

}  // namespace platform::sdk
