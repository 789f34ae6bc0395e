// The API post's own cost (common fields, JSON, cipher, request building, answer parsing) next to a raw
// libcurl POST of the same bytes to the same local portal. Run with --benchmark_counters_tabular=true; the
// ratio of BM_PostOwnCost to BM_RawCurlPost is the client's overhead per loopback round trip.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Config/FoundationClass/Network/VNKHTTPSessionManager.h"
#include "client/Config/QVConst.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLTransport.h"
#include "tools/portal/server/PortalServer.h"

namespace {

constexpr const char* kCipherKey = "Qx7";
constexpr const char* kSignKey = "fedcba9876543210fedcba9876543210";

// Answers every task at once, on the caller's thread, with a fixed body: what is left is the post's own work.
class InlineTransport final : public platform::URLTransport {
 public:
  explicit InlineTransport(std::string answer) : answer_(std::move(answer)) {}
  class Task final : public platform::URLSessionDataTask {
   public:
    Task(platform::URLRequest request, platform::DataTaskCompletion completion, const std::string& answer)
        : URLSessionDataTask(1, std::move(request), std::move(completion)), answer_(answer) {}
    void resume() override {
      if (auto done = finish())
        done(answer_, platform::HTTPURLResponse{originalRequest().url, 200, {}}, std::nullopt);
    }
    void cancel() override {}

   private:
    const std::string& answer_;
  };
  std::shared_ptr<platform::URLSessionDataTask> dataTaskWithRequest(
      platform::URLRequest request, platform::DataTaskCompletion completion) override {
    last_ = request;
    return std::make_shared<Task>(std::move(request), std::move(completion), answer_);
  }
  const platform::URLRequest& last() const { return last_; }

 private:
  std::string answer_;
  platform::URLRequest last_;
};

struct Portal {
  Portal() {
    const auto dir = std::filesystem::path(QV_BINARY_DIR) / "bench-tmp" / "portal";
    std::filesystem::remove_all(dir);
    portal::PortalOptions options;
    options.settings = {kCipherKey, kSignKey, "http://127.0.0.1:0/api.php"};
    options.dataDirectory = dir;
    options.log = [](std::string_view) {};
    server = std::make_unique<portal::PortalServer>(std::move(options));
    if (!server->start()) std::abort();
    QVDeploymentSettings settings;
    settings.KHostQV = server->apiAddress();
    settings.cipherKey = kCipherKey;
    settings.kVNKSignKey = kSignKey;
    QVConst::install(settings);
    VNKConfigurationModel::shareConfiguration().setGameInfo(
        {{"gameId", "1"}, {"channelId", "1"}, {"versionCode", "190"}, {"gameVersion", "1.0.0"}});
    VNKConfigurationModel::shareConfiguration().setMobileInfo(
        {{"model", "x86_64"},
         {"manufacturer", "Linux"},
         {"osversion", "6.1"},
         {"androidid", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
         {"ip", "error"},
         {"imei", ""},
         {"imsi", ""},
         {"mac", ""}});
  }
  std::unique_ptr<portal::PortalServer> server;
};

Portal& portalServer() {
  static Portal portal;
  return portal;
}

nlohmann::json loginFields() {
  return {{"userInfo", {{"userName", "bench-user"}, {"password", "bench-password"}, {"regType", "account"}}}};
}

// One real post, for the bytes the raw POST sends and the answer the inline transport gives back.
std::pair<platform::URLRequest, std::string> sampleExchange() {
  portalServer();
  auto session = std::make_shared<platform::URLSession>();
  platform::URLTransport::setShared(session);
  std::mutex mutex;
  std::condition_variable done;
  std::optional<std::string> answer;
  nlohmann::json body = loginFields();
  auto task = VNKHTTPSessionManager::POSTWithHeaderURL(
      "ac=version", body,
      [&](const nlohmann::json& a) {
        std::lock_guard lock(mutex);
        answer = a.dump();
        done.notify_all();
      },
      [&](const platform::Error&) {
        std::lock_guard lock(mutex);
        answer = "";
        done.notify_all();
      });
  std::unique_lock lock(mutex);
  done.wait(lock, [&] { return answer.has_value(); });
  platform::URLTransport::setShared(nullptr);
  return {task->originalRequest(), *answer};
}

void BM_PostOwnCost(benchmark::State& state) {
  const auto [request, answer] = sampleExchange();
  auto transport = std::make_shared<InlineTransport>(answer);
  platform::URLTransport::setShared(transport);
  int64_t answers = 0;
  for (auto _ : state) {
    nlohmann::json body = loginFields();
    VNKHTTPSessionManager::POSTWithHeaderURL(
        "ac=version", body, [&](const nlohmann::json& a) { answers += a.is_object(); }, nullptr);
  }
  platform::URLTransport::setShared(nullptr);
  if (answers != state.iterations()) state.SkipWithError("an answer was not read");
  state.counters["request_bytes"] = static_cast<double>(request.httpBody.size());
}

size_t collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

void BM_RawCurlPost(benchmark::State& state) {
  const auto [request, answer] = sampleExchange();
  CURL* easy = curl_easy_init();
  std::string received;
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.httpBody.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.httpBody.size()));
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_PROXY, "");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
  for (auto _ : state) {
    received.clear();
    if (curl_easy_perform(easy) != CURLE_OK || received.empty()) {
      state.SkipWithError("the raw POST failed");
      break;
    }
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(easy);
  state.counters["request_bytes"] = static_cast<double>(request.httpBody.size());
}

// The whole road through the client's own session, for comparison with the raw POST.
void BM_ClientPostRoundTrip(benchmark::State& state) {
  portalServer();
  auto session = std::make_shared<platform::URLSession>();
  platform::URLTransport::setShared(session);
  std::mutex mutex;
  std::condition_variable done;
  for (auto _ : state) {
    bool finished = false;
    bool ok = false;
    nlohmann::json body = loginFields();
    VNKHTTPSessionManager::POSTWithHeaderURL(
        "ac=version", body,
        [&](const nlohmann::json&) {
          std::lock_guard lock(mutex);
          finished = ok = true;
          done.notify_all();
        },
        [&](const platform::Error&) {
          std::lock_guard lock(mutex);
          finished = true;
          done.notify_all();
        });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return finished; });
    if (!ok) {
      state.SkipWithError("the post failed");
      break;
    }
  }
  platform::URLTransport::setShared(nullptr);
}

}  // namespace

BENCHMARK(BM_PostOwnCost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawCurlPost)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClientPostRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
