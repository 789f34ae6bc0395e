/*
 * Accepts an address only if its scheme, host and path fit the cashier page, then extracts the
 * percent-decoded order number and return address.
 */
#include "platform/sdk/PaymentOrder.h"

#include "platform/foundation/PercentEncoding.h"
#include "platform/web/URL.h"

namespace platform::sdk {

std::optional<PaymentOrder> PaymentOrder::fromAddress(std::string_view address) {
  const auto url = web::URL::fromString(address);
  if (!url || !web::equalsIgnoringCase(url->scheme(), "https") ||
      !web::equalsIgnoringCase(url->host(), kCashierHost) || url->path() != kCashierPath) {
    return std::nullopt;
  }
  const auto order = url->queryValue("out_trade_no");
  if (!order || order->empty()) return std::nullopt;
  // Decoding can fail even on a non-empty value, so the result is checked again before it becomes
  // the order number.
  const auto decodedOrder = percentDecode(*order);
  if (!decodedOrder || decodedOrder->empty()) return std::nullopt;
  PaymentOrder result{*decodedOrder, {}};
  if (const auto returnUrl = url->queryValue("return_url"))
    result.returnUrl = percentDecode(*returnUrl).value_or("");
  return result;
}

}  // namespace platform::sdk
