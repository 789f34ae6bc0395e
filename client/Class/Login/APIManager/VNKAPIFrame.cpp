#include "client/Class/Login/APIManager/VNKAPIFrame.h"

#include <atomic>
#include <cctype>
#include <memory>

#include "client/Class/Login/M/VNKLoginCookies.h"
#include "client/Config/FoundationClass/Network/VNKHTTPSessionManager.h"
#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"
#include "client/Expand/Category/QVTextForm.h"
#include "platform/foundation/Log.h"

using nlohmann::json;

namespace vnk_api {
namespace {

// The integer value of "status": a number without its fraction, a text by its leading digits, else 0
// (also for a number out of the integer range).
long long numericStatus(const json& answer) {
  if (!answer.is_object()) return 0;
  const auto status = answer.find("status");
  if (status == answer.end()) return 0;
  if (status->is_number_integer()) return status->get<long long>();
  if (status->is_number_float()) {
    // A number beyond the integer range (1e300) has no integer value.
    const double number = status->get<double>();
    return number >= -0x1p63 && number < 0x1p63 ? static_cast<long long>(number) : 0;
  }
  if (!status->is_string()) return 0;
  const std::string& text = status->get_ref<const std::string&>();
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 1'000'000'000'000LL;
       ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

// The answer's "message" as the toast shows it: a text unchanged, nothing when there is none.
std::string messageOf(const json& answer) {
  if (!answer.is_object()) return {};
  const auto message = answer.find("message");
  if (message == answer.end()) return {};
  return qv_textForm(*message);
}

}  // namespace

bool statusIsSuccess(const json& answer) {
  if (!answer.is_object()) return false;
  const auto status = answer.find("status");
  return status != answer.end() && status->is_string() && status->get_ref<const std::string&>() == "success";
}

bool numericStatusIsOne(const json& answer) {
  return numericStatus(answer) == 1;
}

const json& dataOf(const json& answer) {
  static const json kNone;
  if (!answer.is_object()) return kNone;
  const auto data = answer.find("data");
  return data == answer.end() ? kNone : *data;
}

const json& memberOf(const json& object, const char* key) {
  static const json kNone;
  if (!object.is_object()) return kNone;
  const auto found = object.find(key);
  return found == object.end() ? kNone : *found;
}

VNKUserLoginModel::Cookies cookiesOf(const json& data) {
  VNKUserLoginModel::Cookies cookies;
  const json& list = memberOf(data, "cookies");
  if (!list.is_array()) return cookies;
  for (const auto& entry : list) {
    if (cookies.size() == kMaxCookiesPerAnswer) break;
    auto cookie = VNKLoginCookies::initWithDic(entry);
    if (cookie.name().size() + cookie.value().size() <= kMaxCookieLength)
      cookies.push_back(std::move(cookie));
  }
  if (cookies.size() < list.size()) {
    platform::debugLog("api: " + std::to_string(list.size() - cookies.size()) + " of " +
                       std::to_string(list.size()) + " cookies of the answer dropped (at most " +
                       std::to_string(kMaxCookiesPerAnswer) + ", each at most " +
                       std::to_string(kMaxCookieLength) + " bytes)");
  }
  return cookies;
}

void run(Frame frame) {
  auto shared = std::make_shared<Frame>(std::move(frame));
  // The post promises one outcome; this makes sure the caller hears of at most one whatever happens.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  if (shared->spinner) QVProgressHUD::showProgressCircleHUD();
  json body = std::move(shared->body);
  VNKHTTPSessionManager::POSTWithHeaderURL(
      shared->action, body,
      [shared, answered](const json& answer) {
        if (answered->exchange(true)) return;
        if (shared->spinner) QVProgressHUD::hideHUD();
        if (shared->passed(answer)) {
          shared->succeed(answer);
          return;
        }
        QVProgressHUD::showMsgWithoutView(messageOf(answer));
        if (shared->refusalEffects) shared->refusalEffects();
        if (shared->fail) {
          shared->fail(platform::Error::make(kVNKUserAPIErrorDomain, kVNKRefusedError, messageOf(answer)));
        }
      },
      [shared, answered](const platform::Error& error) {
        if (answered->exchange(true)) return;
        if (shared->failureFirst) shared->failureFirst();
        if (shared->spinner) QVProgressHUD::hideHUD();
        if (shared->failureToast) QVProgressHUD::showMsgWithoutView(kConnectionTimeoutToast);
        if (shared->failureEffects) shared->failureEffects();
        if (shared->fail) shared->fail(error);
      });
}

void call(const VNKSuccessBlock& success) {
  if (success) success();
}

Frame simpleAction(std::string action, json body, VNKSuccessBlock success, VNKFailBlock fail) {
  Frame frame;
  frame.action = std::move(action);
  frame.body = std::move(body);
  frame.passed = statusIsSuccess;
  frame.succeed = [success = std::move(success)](const json&) { call(success); };
  frame.fail = std::move(fail);
  return frame;
}

}  // namespace vnk_api
