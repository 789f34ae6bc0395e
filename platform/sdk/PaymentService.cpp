/*
 * Remembers, per decoded order number, the page waiting for a payment and hands it the result when
 * the payment application returns. Interception stores the entry before it queues the opening of
 * that application, so a result finds its entry in place. Taking a result removes the entry, so a
 * repeated result for the same order goes to the standby callback. The mutex guards the map alone;
 * callbacks run later on the global queue, without it.
 */
#include "platform/sdk/PaymentService.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/sdk/PaymentOrder.h"
#include "platform/ui/Application.h"
#include "platform/web/URL.h"

namespace platform::sdk {
namespace {

// A missing parameter and an undecodable one give the same text, so callers cannot tell them
// apart.
std::string decodedQueryValue(const web::URL& url, const char* name) {
  const auto raw = url.queryValue(name);
  if (!raw) return {};
  return percentDecode(*raw).value_or("");
}

// The closure owns both the callback and the result, since it runs after the caller has returned.
// With no callback the result is dropped.
void callOnBackgroundThread(PaymentService::Callback callback, nlohmann::json result) {
  DispatchQueue::global().async([callback = std::move(callback), result = std::move(result)] {
    if (callback) callback(result);
  });
}

}  // namespace

PaymentService& PaymentService::defaultService() {
  static PaymentService service;
  return service;
}

bool PaymentService::interceptOrderAddress(const std::string& address, const std::string& fromScheme,
                                           Callback callback) {
  const auto order = PaymentOrder::fromAddress(address);
  if (!order) return false;
  {
    std::lock_guard lock(mutex_);
    // A second interception of the same order replaces the first: only the newest page waits for it.
    waiting_.insert_or_assign(order->orderId, Waiting{order->returnUrl, std::move(callback)});
  }
  // Without escaping, an order number containing "&" would end its parameter early and spill into
  // the next.
  const std::string appAddress = "alipay://pay?order=" + percentEscapeAll(order->orderId) +
                                 "&fromAppUrlScheme=" + percentEscapeAll(fromScheme);
  DispatchQueue::main().async([appAddress] { ui::Application::shared().openURL(appAddress); });
  return true;
}

void PaymentService::processOrderResult(const std::string& address, Callback standbyCallback) {
  const auto url = web::URL::fromString(address);
  // An address with another host is ignored entirely: not even the standby callback runs.
  if (!url || !web::equalsIgnoringCase(url->host(), "safepay")) return;
  const std::string orderId = decodedQueryValue(*url, "order");
  const std::string resultCode = decodedQueryValue(*url, "resultCode");
  std::optional<Waiting> waiting;
  {
    std::lock_guard lock(mutex_);
    if (const auto it = waiting_.find(orderId); it != waiting_.end()) {
      waiting = std::move(it->second);
      waiting_.erase(it);
    }
  }
  if (!waiting) {
    callOnBackgroundThread(std::move(standbyCallback), {{"resultStatus", resultCode}});
    return;
  }
  callOnBackgroundThread(
      std::move(waiting->callback),
      {{"isProcessUrlPay", "1"}, {"returnUrl", waiting->returnUrl}, {"resultCode", resultCode}});
}

void PaymentService::processAuthResult(const std::string& address, Callback standbyCallback) {
  const auto url = web::URL::fromString(address);
  if (!url || !web::equalsIgnoringCase(url->host(), "platformapi")) return;
  callOnBackgroundThread(std::move(standbyCallback),
                         {{"resultStatus", decodedQueryValue(*url, "resultCode")}});
}

// Builds the form that processOrderResult() parses; both values are escaped here because they are
// decoded there.
std::string PaymentService::orderResultAddress(const std::string& fromScheme, const std::string& orderId,
                                               const std::string& resultCode) {
  return fromScheme + "://safepay/?order=" + percentEscapeAll(orderId) +
         "&resultCode=" + percentEscapeAll(resultCode);
}

size_t PaymentService::waitingOrderCount() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

// Waiting callbacks are dropped without being called; a result that comes later for one of their
// orders goes to the standby callback.
void PaymentService::reset() {
  std::lock_guard lock(mutex_);
  waiting_.clear();
}

}  // namespace platform::sdk
