#include "app/HeadlessRunStatus.h"

#include <mutex>
#include <optional>

#include "client/Config/QVConst.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/SettingsStore.h"

namespace app {

// For each kind of request: nothing while none has ended, else the empty text when the latest did what it
// should, or what went wrong with it.
struct HeadlessRunStatus::Outcomes {
  std::mutex mutex;
  std::optional<std::string> version;
  std::optional<std::string> home;

  void note(const std::string& url, const std::string& data,
            const std::optional<platform::HTTPURLResponse>& response,
            const std::optional<platform::Error>& error) {
    const bool isVersion = url.starts_with(KHostQV() + "?ac=version&");
    const bool isHome = url == KWebHostQV() || url == KWebHostQV() + "/";
    if (!isVersion && !isHome) return;
    std::string problem;
    if (error) {
      problem = error->description;
    } else if (isVersion) {
      // Read as the API post reads it: an answer nested past the bound is no answer.
      if (!platform::parseBoundedJson(data).is_object()) problem = "the answer is not a JSON object";
    } else if (!response || response->statusCode < 200 || response->statusCode > 299) {
      problem = "HTTP status " + std::to_string(response ? response->statusCode : 0);
    }
    std::lock_guard lock(mutex);
    (isVersion ? version : home) = problem;
  }
};

namespace {

std::string describe(const char* what, const std::optional<std::string>& problem, const char* done) {
  if (!problem) return std::string(what) + " not " + done + " (nothing came back)";
  if (problem->empty()) return std::string(what) + " " + done;
  return std::string(what) + " not " + done + " (" + *problem + ")";
}

}  // namespace

HeadlessRunStatus::HeadlessRunStatus(std::shared_ptr<platform::URLTransport> transport)
    : transport_(std::move(transport)), outcomes_(std::make_shared<Outcomes>()) {}

std::shared_ptr<platform::URLSessionDataTask> HeadlessRunStatus::dataTaskWithRequest(
    platform::URLRequest request, platform::DataTaskCompletion completion) {
  return transport_->dataTaskWithRequest(
      request, [outcomes = outcomes_, url = request.url, completion = std::move(completion)](
                   std::string data, std::optional<platform::HTTPURLResponse> response,
                   std::optional<platform::Error> error) {
        outcomes->note(url, data, response, error);
        completion(std::move(data), std::move(response), std::move(error));
      });
}

std::string HeadlessRunStatus::line() const {
  const auto& settings = platform::SettingsStore::standard();
  const std::string login = settings.boolForKey(kUserLoginStatus)
                                ? "logged in as " + settings.stringForKey(kUserName).value_or("?")
                                : "not logged in";
  std::lock_guard lock(outcomes_->mutex);
  return describe("version check", outcomes_->version, "answered") + "; " + login + "; " +
         describe("home page", outcomes_->home, "loaded");
}

}  // namespace app
