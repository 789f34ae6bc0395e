#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::sdk {

// An Alipay web-cashier order, as the payment SDK recognises it in an address a page navigates to:
//
//   https://mclient.alipay.com/cashier/mobilepay.htm?...&out_trade_no=<order>[&return_url=<escaped address>]
//
// scheme "https", host "mclient.alipay.com" (any case, nothing before or after it), path exactly
// "/cashier/mobilepay.htm", and a non-empty "out_trade_no". "return_url", percent-decoded, is where the
// order's page wants the user to land afterwards (empty when absent or not decodable).
struct PaymentOrder {
  static constexpr const char* kCashierHost = "mclient.alipay.com";
  static constexpr const char* kCashierPath = "/cashier/mobilepay.htm";

  std::string orderId;
  std::string returnUrl;

  static std::optional<PaymentOrder> fromAddress(std::string_view address);
};

}  // namespace platform::sdk
