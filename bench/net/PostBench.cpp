// The API post against the local portal, next to a minimal asynchronous libcurl client and a raw libcurl
// POST of the same bytes, in interleaved rounds. See --help.
#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Config/FoundationClass/Network/VNKHTTPSessionManager.h"
#include "client/Config/QVConst.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLTransport.h"
#include "tools/portal/server/PortalServer.h"

namespace {

constexpr const char* kUsage = R"(usage: post_bench [--rounds N] [--posts N]

Starts the local portal on 127.0.0.1 at a free port and posts "ac=version" with a login body to it, in
--rounds rounds (default 15) of --posts posts (default 300) of each of these, the order turned every round:

client   VNKHTTPSessionManager::POSTWithHeaderURL through the client's URL session: common fields, JSON,
         cipher, request, answer read as JSON; the caller waits for the success block
session  the request bytes of one client post through the client's URL session alone: its share
async    a minimal asynchronous libcurl client with the threading the post must have (it returns at once,
         the completion runs on a thread that is not the caller's): the same bytes handed to one worker
         thread, which runs a reused easy handle and then the completion; the caller waits for it
raw      curl_easy_perform of the same bytes on a reused handle, on the caller's thread

All four send the same headers (no "Expect: 100-continue", compressed answers accepted, no proxy). Prints
the median microseconds a post of each; the medians of the rounds' client/async, client/raw, session/async
and async/raw ratios; and two parts of the client's cost: its caller's thread (from the call of the post to
its return, median over every post) and the post's own work with an answer handed back at once, no network
(median of the rounds). The client writes two debug lines a post to stderr: run it with 2>/dev/null.
)";

// Both keys go to the portal's options and to the client's settings, so the two ends work with the
// same values.
constexpr const char* kCipherKey = "Qx7";
constexpr const char* kSignKey = "fedcba9876543210fedcba9876543210";

using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// Sorts its own copy, which leaves the caller's values in round order; the ratios in main depend
// on that. The list must not be empty. An even count takes the mean of the middle two: 1, 3, 5, 9
// gives 4.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Answers every task at once, on the caller's thread, with a fixed body: what is left is the post's own work.
class InlineTransport final : public platform::URLTransport {
 public:
  explicit InlineTransport(std::string answer) : answer_(std::move(answer)) {}
  class Task final : public platform::URLSessionDataTask {
   public:
    // The task keeps a reference to the transport's answer, not a copy, so the transport has to
    // outlive its tasks.
    Task(platform::URLRequest request, platform::DataTaskCompletion completion, const std::string& answer)
        : URLSessionDataTask(1, std::move(request), std::move(completion)), answer_(answer) {}
    // The completion runs inside resume(), before it returns. When finish() yields no completion,
    // nothing is called.
    void resume() override {
      if (auto done = finish())
        done(answer_, platform::HTTPURLResponse{originalRequest().url, 200, {}}, std::nullopt);
    }
    // There is nothing to stop, since a resumed task has its answer by the time resume() returns.
    void cancel() override {}

   private:
    const std::string& answer_;
  };
  std::shared_ptr<platform::URLSessionDataTask> dataTaskWithRequest(
      platform::URLRequest request, platform::DataTaskCompletion completion) override {
    return std::make_shared<Task>(std::move(request), std::move(completion), answer_);
  }

 private:
  std::string answer_;
};

// Starts the server and points the client's global settings at it. It must be constructed before
// the first post and outlive the last one.
struct Portal {
  Portal() {
    // The process id keeps two benchmarks running at once out of each other's data, and the
    // removal clears what an earlier process with the same id left.
    const auto dir = std::filesystem::temp_directory_path() / ("qv-post-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    portal::PortalOptions options;
    // Port 0 lets the system pick a free port, so the real address is known only after start() and
    // is read from apiAddress() below.
    options.settings = {kCipherKey, kSignKey, "http://127.0.0.1:0/api.php"};
    options.dataDirectory = dir;
    options.log = [](std::string_view) {};
    server = std::make_unique<portal::PortalServer>(std::move(options));
    if (!server->start()) {
      std::fprintf(stderr, "post_bench: the local portal did not start\n");
      std::exit(1);
    }
    QVDeploymentSettings settings;
    settings.KHostQV = server->apiAddress();
    settings.cipherKey = kCipherKey;
    settings.kVNKSignKey = kSignKey;
    QVConst::install(settings);
    auto& configuration = VNKConfigurationModel::shareConfiguration();
    configuration.setGameInfo(
        {{"gameId", "1"}, {"channelId", "1"}, {"versionCode", "190"}, {"gameVersion", "1.0.0"}});
    configuration.setMobileInfo({{"model", "x86_64"},
                                 {"manufacturer", "Linux"},
                                 {"osversion", "6.1"},
                                 {"androidid", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
                                 {"ip", "error"},
                                 {"imei", ""},
                                 {"imsi", ""},
                                 {"mac", ""}});
    dataDirectory = dir;
  }
  ~Portal() {
    // The server stops before its data directory is deleted, so it is not still running on files
    // that vanish.
    server->stop();
    std::filesystem::remove_all(dataDirectory);
  }
  std::unique_ptr<portal::PortalServer> server;
  std::filesystem::path dataDirectory;
};

nlohmann::json loginFields() {
  // The JSON library turns a brace list into an object when each element is a pair starting with a
  // string, so this is userInfo holding three named fields.
  return {{"userInfo", {{"userName", "bench-user"}, {"password", "bench-password"}, {"regType", "account"}}}};
}

// Waits on the caller's thread for an answer given on another.
class Completion {
 public:
  // Notifies with the lock held: the waiter cannot return from wait(), and perhaps destroy this
  // object, until the signal is through with it.
  void signal(bool ok) {
    std::lock_guard lock(mutex_);
    done_ = true;
    ok_ = ok;
    wake_.notify_one();
  }
  // The flag covers an answer that arrives before the wait begins. Clearing it makes the object
  // ready for the next post, so just one post may be outstanding at a time.
  bool wait() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return done_; });
    done_ = false;
    return ok_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool ok_ = false;
};

// One client post; the caller's thread time goes to `callerMicros`.
bool clientPost(Completion& completion, std::vector<double>* callerMicros) {
  nlohmann::json body = loginFields();
  // The clock starts after the body is built, so building the login fields is not part of the
  // caller's time.
  const auto start = Clock::now();
  VNKHTTPSessionManager::POSTWithHeaderURL(
      "ac=version", body, [&](const nlohmann::json& answer) { completion.signal(answer.is_object()); },
      [&](const platform::Error&) { completion.signal(false); });
  // Taken before the wait, so this holds the call alone and not the wait for the answer. The
  // warm-up passes null and records nothing.
  if (callerMicros) callerMicros->push_back(micros(Clock::now() - start));
  return completion.wait();
}

// libcurl may deliver a body in several pieces, hence the append. Returning any other number than
// the bytes offered would make it abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// A reused easy handle posting the given bytes, with the options of the client's session that change what
// goes on the wire (no "Expect: 100-continue", compressed answers accepted, no proxy).
class EasyPost {
 public:
  // A header name with a colon and no value tells libcurl to leave that header out.
  EasyPost() : easy_(curl_easy_init()), headers_(curl_slist_append(nullptr, "Expect:")) {
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    // Keeps libcurl from using signals for its timeouts, which matters because one of these
    // handles runs on a worker thread.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
    // A transfer that hangs turns into a failed post after 15 seconds instead of blocking the
    // benchmark.
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, 15000L);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &received_);
  }
  ~EasyPost() {
    // The handle goes first because it still refers to the header list, which libcurl does not
    // copy.
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
  }
  // libcurl holds the address of received_, and the destructor frees the handle and list, so a
  // copy would write to the wrong object and free both twice.
  EasyPost(const EasyPost&) = delete;
  EasyPost& operator=(const EasyPost&) = delete;

  // The answer's body, or nothing on a transport error.
  std::optional<std::string> post(const platform::URLRequest& request) {
    // The handle is reused, so the previous answer has to be emptied or the new one would be
    // appended to it.
    received_.clear();
    curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
    // An explicit size lets the body hold zero bytes. libcurl reads the body from the request's
    // own memory, so the request must live until the perform call returns.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.httpBody.size()));
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request.httpBody.data());
    // An HTTP error status is still a completed transfer here: a 500 answer returns its body, and
    // a broken connection returns nothing.
    if (curl_easy_perform(easy_) != CURLE_OK) return std::nullopt;
    return received_;
  }

 private:
  CURL* easy_;
  curl_slist* headers_;
  std::string received_;
};

// A thread running queued jobs in order.
class JobThread {
 public:
  JobThread() : thread_([this] { run(); }) {}
  // Jobs already queued are still run before the join returns.
  ~JobThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      // Checking the queue as well as the flag means a job posted before the thread first waits is
      // not missed.
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // An empty queue after the wait can only mean stopping.
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      // The job runs unlocked, so post() does not block its caller for the length of a transfer.
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  // Declared last so that the mutex, queue and flag exist before the thread starts to use them.
  std::thread thread_;
};

// The minimal asynchronous client: post() returns at once; one worker thread, not the caller's, performs
// the transfer on its reused handle and runs the completion.
class MinimalAsyncClient {
 public:
  void post(platform::URLRequest request, std::function<void(std::optional<std::string>)> done) {
    // The request moves into the job, so the caller's copy may go as soon as post() returns. The
    // handle is used on the worker alone, since libcurl allows one thread at a time on it.
    worker_.post([this, request = std::move(request), done = std::move(done)] { done(easy_.post(request)); });
  }

 private:
  EasyPost easy_;
  // Declared after easy_ and so destroyed before it: the thread is joined while the handle it
  // posts with still exists.
  JobThread worker_;
};

// The request of one client post, for the bytes the other two send, and its answer.
std::pair<platform::URLRequest, std::string> sampleExchange() {
  Completion completion;
  std::string answer;
  nlohmann::json body = loginFields();
  // The task is kept because the finished request, with its final address and body, is read from
  // it once the answer is in.
  auto task = VNKHTTPSessionManager::POSTWithHeaderURL(
      "ac=version", body,
      [&](const nlohmann::json& a) {
        // Stored before the signal, so the waiting thread finds it complete.
        answer = a.dump();
        completion.signal(true);
      },
      [&](const platform::Error&) { completion.signal(false); });
  if (!completion.wait()) {
    std::fprintf(stderr, "post_bench: the sample post failed\n");
    std::exit(1);
  }
  return {task->originalRequest(), answer};
}

struct Variant {
  const char* name;
  std::function<bool()> post;
  // One average per measured round. Index r means the same round in all variants, which lets
  // ratio() pair them.
  std::vector<double> roundMicros;
};

int parseCount(const char* text, const char* option) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // "300" passes, while "300x" leaves text over and "0" is too small. A number too big for long
  // comes back as its limit and fails the upper bound.
  if (!end || *end != '\0' || value < 1 || value > 100000) {
    std::fprintf(stderr, "post_bench: %s wants a number from 1 to 100000\n", option);
    std::exit(2);
  }
  return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 15;
  int posts = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if ((arg == "--rounds" || arg == "--posts") && i + 1 < argc) {
      (arg == "--rounds" ? rounds : posts) = parseCount(argv[i + 1], argv[i]);
      ++i;
      continue;
    }
    std::fputs(kUsage, stderr);
    return 2;
  }

  // Runs before the handles and the worker thread are made, as libcurl's global setup belongs
  // ahead of its use by several threads.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  Portal portal;
  auto session = std::make_shared<platform::URLSession>();
  // Installed before the sample post, so the client variant and the session variant share one
  // session and its connections.
  platform::URLTransport::setShared(session);
  const auto [request, answer] = sampleExchange();

  Completion completion;
  std::vector<double> callerMicros;
  bool measuring = false;
  MinimalAsyncClient async;
  EasyPost raw;
  // The ratios at the end address the variants by position: 0 client, 1 session, 2 async, 3 raw.
  std::vector<Variant> variants;
  variants.push_back(
      {"client", [&] { return clientPost(completion, measuring ? &callerMicros : nullptr); }, {}});
  variants.push_back({"session",
                      [&, request = request] {
                        auto task = session->dataTaskWithRequest(
                            request,
                            [&](std::string, std::optional<platform::HTTPURLResponse>,
                                std::optional<platform::Error> error) { completion.signal(!error); });
                        task->resume();
                        return completion.wait();
                      },
                      {}});
  // post() takes its request by value, so the copy made for each call is part of this variant's
  // time.
  variants.push_back({"async",
                      [&, request = request] {
                        async.post(request,
                                   [&](std::optional<std::string> a) { completion.signal(a.has_value()); });
                        return completion.wait();
                      },
                      {}});
  variants.push_back({"raw", [&, request = request] { return raw.post(request).has_value(); }, {}});

  auto inline_ = std::make_shared<InlineTransport>(answer);
  std::vector<double> ownMicros;
  // Replaces the shared transport for one batch and puts the session back afterwards; without
  // that, the next round's client posts would get the fixed answer and never reach the portal.
  const auto ownCost = [&] {
    platform::URLTransport::setShared(inline_);
    const auto start = Clock::now();
    for (int p = 0; p < posts; ++p) {
      nlohmann::json body = loginFields();
      VNKHTTPSessionManager::POSTWithHeaderURL(
          "ac=version", body, [](const nlohmann::json&) {}, nullptr);
    }
    ownMicros.push_back(micros(Clock::now() - start) / posts);
    platform::URLTransport::setShared(session);
  };

  for (int round = -1; round < rounds; ++round) {
    measuring = round >= 0;  // round -1 warms the connections and the portal up
    for (size_t v = 0; v < variants.size(); ++v) {
      // Each round starts one variant further on: round 0 begins with client, round 1 with
      // session, round 4 with client again. The max keeps the warm-up's -1 from becoming a huge
      // unsigned index.
      auto& variant = variants[(v + static_cast<size_t>(std::max(round, 0))) % variants.size()];
      const auto start = Clock::now();
      for (int p = 0; p < posts; ++p) {
        // One failed post ends the benchmark, because its time would distort the averages.
        if (!variant.post()) {
          std::fprintf(stderr, "post_bench: a %s post failed\n", variant.name);
          return 1;
        }
      }
      if (measuring) variant.roundMicros.push_back(micros(Clock::now() - start) / posts);
    }
    // Runs after all four batches, outside their timers.
    if (measuring) ownCost();
  }

  std::printf("request: %zu bytes of address, the same as its body; answer: %zu bytes\n", request.url.size(),
              answer.size());
  std::printf("%-8s %12s %12s %12s\n", "", "median us", "min us", "max us");
  for (const auto& v : variants) {
    const auto [lo, hi] = std::minmax_element(v.roundMicros.begin(), v.roundMicros.end());
    std::printf("%-8s %12.1f %12.1f %12.1f\n", v.name, median(v.roundMicros), *lo, *hi);
  }
  // Divides within a round before taking the median, so a slowdown that hits a whole round largely
  // cancels out. Client 200, 330, 210 against async 100, 150, 100 gives 2.0, 2.2, 2.1 and so 2.1.
  const auto ratio = [&](size_t a, size_t b) {
    std::vector<double> ratios;
    for (int r = 0; r < rounds; ++r)
      ratios.push_back(variants[a].roundMicros[r] / variants[b].roundMicros[r]);
    return median(ratios);
  };
  std::printf("client/async %.3fx   client/raw %.3fx   session/async %.3fx   async/raw %.3fx\n", ratio(0, 2),
              ratio(0, 3), ratio(1, 2), ratio(2, 3));
  std::printf("(medians of the ratios of %d rounds of %d posts each)\n", rounds, posts);
  // The first figure is a median over single posts, 15 x 300 = 4500 values by default; the second
  // is a median over round averages.
  std::printf("client, caller's thread: %.1f us a post; own work, no network: %.1f us a post\n",
              median(callerMicros), median(ownMicros));
  platform::URLTransport::setShared(nullptr);
  return 0;
}
