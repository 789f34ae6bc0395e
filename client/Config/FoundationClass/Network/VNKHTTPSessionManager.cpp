/*
 * Sends the client's requests along two separate routes. The POST without a cache block adds
 * common fields to the caller's JSON, enciphers it, sends it through URLTransport and checks the
 * answer before passing it on. The GETs and the POST with a cache block hand their parameters to
 * HTTPRequestManager unenciphered, and cancelAllRequest acts on that manager alone. The class
 * holds no state; host, configuration and reachability are read from shared sources at each call.
 */
#include "client/Config/FoundationClass/Network/VNKHTTPSessionManager.h"

#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Config/FoundationClass/ProgressHUD/QVProgressHUD.h"
#include "client/Config/QVConst.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "client/Expand/Category/QVTextForm.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/net/HTTPRequestManager.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/URLTransport.h"

namespace {

nlohmann::json dictionary(const VNKConfigurationModel::Info& info) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : info) object[key] = value;
  return object;
}

// Both cases carry the same domain and code; only the description tells an empty answer from a
// malformed one.
platform::Error jsonReadingError(const std::string& data) {
  return platform::Error::make(kJSONReadingErrorDomain, kJSONReadingErrorCode,
                               data.empty()
                                   ? "The data couldn't be read because it is missing."
                                   : "The data couldn't be read because it isn't in the correct format.");
}

}  // namespace

std::shared_ptr<platform::URLSessionDataTask> VNKHTTPSessionManager::POSTWithHeaderURL(
    const std::string& headerURL, nlohmann::json& body, Success success, Failure failure) {
  // Anything but an object is replaced and its content lost, because adding a named field to an
  // array or a text would throw. The fields below overwrite entries of the same name that the
  // caller had set.
  if (!body.is_object()) body = nlohmann::json::object();
  body["time"] = NSStringExtension::currentDate();
  body["ip"] = NSStringExtension::qv_getIPAddress();
  body["osType"] = "ios";
  body["apiType"] = "app";
  const auto& configuration = VNKConfigurationModel::shareConfiguration();
  // An empty map is left out altogether, so the server sees no "gameInfo" key rather than an empty
  // object; "mobileInfo" is handled the same way.
  if (auto gameInfo = configuration.gameInfo(); !gameInfo.empty()) body["gameInfo"] = dictionary(gameInfo);
  if (auto mobileInfo = configuration.mobileInfo(); !mobileInfo.empty())
    body["mobileInfo"] = dictionary(mobileInfo);

  // Pretty-printed; a byte sequence that is not UTF-8 is replaced rather than refused.
  const std::string json = body.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string params = NSStringExtension::qv_encryption(json, std::string("ENCODE"), 0);
  // Neither part is escaped: the enciphered text holds only letters, digits, "+" and "/".
  std::string address;
  // The fixed pieces, "?" and "&osType=ios&params=", take 1 + 19 = 20 characters, so the 32 spare
  // ones cover them and the appends need no second allocation.
  address.reserve(KHostQV().size() + headerURL.size() + params.size() + 32);
  address.append(KHostQV()).append("?").append(headerURL).append("&osType=ios&params=").append(params);

  platform::URLRequest request;
  request.httpMethod = "POST";
  // The body must be copied before the next line moves the text into the URL; in the other order
  // it would get a moved-from string.
  request.httpBody = address;
  request.url = std::move(address);
  request.timeoutInterval = kTimeout;
  request.maximumResponseLength = kMaximumAnswerLength;
  request.cachePolicy = platform::URLRequestCachePolicy::UseProtocolCachePolicy;

  auto task = platform::URLTransport::shared()->dataTaskWithRequest(
      std::move(request),
      [success = std::move(success), failure = std::move(failure)](
          std::string data, std::optional<platform::HTTPURLResponse>, std::optional<platform::Error> error) {
        // A transport failure is reported to the failure block alone; no toast is shown for it
        // here.
        if (error) {
          if (failure) failure(*error);
          return;
        }
        if (!success) return;
        // The HTTP status is not looked at: what the server says is in the answer's "status". An answer
        // nested deeper than any real one is not read, like one that is not JSON.
        const auto answer = platform::parseBoundedJson(data);
        // Only an object or an array counts as an answer. A bare 5, "ok" or null is valid JSON but
        // takes the same path as unreadable text, as does an empty answer.
        if (!answer.is_discarded() && answer.is_structured()) {
          success(answer);
          return;
        }
        // The spinner is taken down and the toast shown even when the caller gave no failure
        // block.
        QVProgressHUD::hideHUD();
        QVProgressHUD::showMsgWithoutView(kEmptyAnswerToast);
        if (failure) failure(jsonReadingError(data));
      });
  // The task is started here, so the caller gets one already under way and needs it only to follow
  // or cancel the request.
  task->resume();
  return task;
}

void VNKHTTPSessionManager::networkStatusWithBlock(std::function<void(int status)> block) {
  platform::NetworkReachability::shared().setStatusChangeHandler(std::move(block));
}

bool VNKHTTPSessionManager::isNetwork() {
  return platform::NetworkReachability::shared().isReachable();
}

void VNKHTTPSessionManager::cancelAllRequest() {
  platform::HTTPRequestManager::shared().cancelAllRequests();
}

std::shared_ptr<platform::URLSessionDataTask> VNKHTTPSessionManager::GETWithParameters(
    nlohmann::json& parameters, Success success, Failure failure) {
  // Written into the caller's own object, so the entry is still there after the call. A null value
  // becomes an object; an array or a text makes operator[] throw. The overload with a cache block
  // doesn't add this entry.
  parameters["h5_ios_version"] = "1.7";
  return platform::HTTPRequestManager::shared().GET(KHostQV(), parameters, nullptr, std::move(success),
                                                    std::move(failure));
}

std::shared_ptr<platform::URLSessionDataTask> VNKHTTPSessionManager::GETWithParameters(
    nlohmann::json& parameters, ResponseCache responseCache, Success success, Failure failure) {
  return platform::HTTPRequestManager::shared().GET(KHostQV(), parameters, std::move(responseCache),
                                                    std::move(success), std::move(failure));
}

std::shared_ptr<platform::URLSessionDataTask> VNKHTTPSessionManager::POSTWithHeaderURL(
    const std::string& headerURL, nlohmann::json& parameters, ResponseCache responseCache, Success success,
    Failure failure) {
  // Only the header part goes into the address. The common fields of the other POST, such as
  // "time" and "osType", are not added here.
  return platform::HTTPRequestManager::shared().POST(KHostQV() + "?" + headerURL, parameters,
                                                     std::move(responseCache), std::move(success),
                                                     std::move(failure));
}

std::string VNKHTTPSessionManager::sendURLLogWithRequestType(int type, const nlohmann::json& parameters,
                                                             const std::string& /*headerStr: not used*/) {
  if (type != 0 && type != 1) return {};
  std::string pairs;
  if (parameters.is_object()) {
    for (const auto& [key, value] : parameters.items()) pairs += key + "=" + qv_textForm(value) + "&";
  }
  // Each pair ends in "&", and the last character is dropped below: pairs a=1 and b=2 give
  // "a=1&b=2" for type 1. For type 0 without parameters the dropped character is the "?", which
  // leaves the bare host address.
  std::string text = type == 0 ? KHostQV() + "?" + pairs : pairs;
  // Without parameters there is no trailing "&" to drop for type 1: nothing is left.
  if (!text.empty()) text.pop_back();
  return platform::percentEscapeLegacy(text);
}
