/*
 * Runs HTTP transfers and their completions on one I/O thread per session. Other threads don't
 * touch the transfers: they leave tasks, removals and completions in lists under the engine's
 * mutex and wake the thread, which takes the lists over at the start of a round. A task's
 * completion is claimed exactly once, by a cancel, a refused address or a finished transfer, and
 * whoever claims it passes it to deliver(). Tasks hold the engine weakly while the engine holds
 * unfinished tasks strongly, so dropping the session can end the engine.
 */
#include "platform/net/URLSession.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/net/CurlErrors.h"
#include "platform/net/URLErrors.h"

namespace platform {
namespace {

// Several sessions may be built at once on different threads; call_once lets one of them
// initialise libcurl while the others wait for it.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The characters an address may hold as it stands: letters, digits and RFC 3986's punctuation.
constexpr std::array<bool, 256> kAllowedInURL = [] {
  std::array<bool, 256> allowed{};
  for (int c = 0; c < 256; ++c)
    allowed[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  // "%" is let through here, but isValidHTTPURL() also checks the two digits after it.
  for (const char c : std::string_view("-._~:/?#[]@!$&'()*+,;=%"))
    allowed[static_cast<unsigned char>(c)] = true;
  return allowed;
}();

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

bool isValidHTTPURL(const std::string& url) {
  for (size_t i = 0; i < url.size(); ++i) {
    const char c = url[i];
    // Without the cast a byte above 127 could be a negative char and index before the table.
    if (!kAllowedInURL[static_cast<unsigned char>(c)]) return false;
    // The length test comes first, so the digits are never read past the end. In "a%4" the "%" is
    // at 1 and 1 + 2 >= 3, so it is refused; "a%41" has length 4 and goes on to the digit checks.
    if (c == '%' && (i + 2 >= url.size() || !isHexDigit(url[i + 1]) || !isHexDigit(url[i + 2]))) return false;
  }
  // Past the first "?" or "#" come only the query and the fragment, whose characters were checked above;
  // the scheme and the host are in what precedes them, so only that needs parsing (an API address carries
  // more than a kilobyte of query).
  const std::string head = url.substr(0, url.find_first_of("?#"));
  CURLU* parsed = curl_url();
  // With no flags set libcurl does not guess a scheme, so "example.com/x" fails here.
  bool ok = curl_url_set(parsed, CURLUPART_URL, head.c_str(), 0) == CURLUE_OK;
  // Null from the start, so that the curl_free() calls below are harmless when parsing failed or
  // stopped halfway.
  char* scheme = nullptr;
  char* host = nullptr;
  if (ok) {
    ok = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
         curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host[0] != '\0' &&
         (std::string_view(scheme) == "http" || std::string_view(scheme) == "https");
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  return ok;
}

namespace {

class CurlDataTask;

}  // namespace

// The mutex guards the fields from nextIdentifier to completions. The transfers and their easy
// handles belong to the I/O thread and are touched elsewhere only after it has been joined. While
// that thread runs, curl_multi_wakeup() is the one call other threads make on the multi handle.
struct URLSession::Engine : std::enable_shared_from_this<URLSession::Engine> {
  explicit Engine(URLSessionConfiguration configuration);
  ~Engine();

  std::shared_ptr<URLSessionDataTask> makeTask(URLRequest request, DataTaskCompletion completion);
  void start(std::shared_ptr<CurlDataTask> task);
  // Expects a completion that was already claimed from the task, as does deliver().
  void cancel(uint64_t identifier, DataTaskCompletion done, const std::string& url);
  void deliver(uint64_t identifier, DataTaskCompletion done, std::string data,
               std::optional<HTTPURLResponse> response, std::optional<Error> error);
  void cancelAll();

  struct Transfer;
  void ioLoop();
  void runCompletions();
  void addTransfer(const std::shared_ptr<CurlDataTask>& task);
  void removeTransfer(uint64_t identifier);
  // Delivers the outcome of a finished transfer; returns its task's identifier.
  uint64_t completeTransfer(CURL* easy, CURLcode code);

  const URLSessionConfiguration configuration;
  CURLM* multi = nullptr;

  std::mutex mutex;
  uint64_t nextIdentifier = 1;
  bool invalidated = false;
  bool stopping = false;
  // Every task not yet completed, held so that even a task never resumed gets its completion.
  std::unordered_map<uint64_t, std::shared_ptr<CurlDataTask>> live;
  // Hand-over lists, filled by any thread and swapped empty by the I/O thread once per round.
  std::vector<std::shared_ptr<CurlDataTask>> toStart;
  std::vector<uint64_t> toRemove;
  // Completions waiting for the session's thread, in the order they were delivered.
  std::deque<std::function<void()>> completions;

  // The I/O thread's own.
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> transfers;
  // The one thread of the session: it runs the transfers and, between them, the completions, so an answer
  // reaches its completion without a further hand-over to another thread.
  std::thread io;
  // A copy of its own, since joining the thread resets the id held by io.
  std::thread::id ioThread;
};

namespace {

class CurlDataTask final : public URLSessionDataTask {
 public:
  CurlDataTask(uint64_t identifier, URLRequest request, DataTaskCompletion completion,
               std::weak_ptr<URLSession::Engine> engine, bool valid)
      : URLSessionDataTask(identifier, std::move(request), std::move(completion)),
        engine_(std::move(engine)),
        valid_(valid) {}

  // A second resume, or one after a cancel, stops at markRunning(). An unusable address is
  // reported here rather than when the task is made, so the caller gets its error through the
  // completion like any other failure.
  void resume() override {
    if (!markRunning()) return;
    auto engine = engine_.lock();
    if (!engine) return;
    if (!valid_) {
      if (auto done = finish()) {
        engine->deliver(taskIdentifier(), std::move(done), {}, std::nullopt,
                        makeURLError(url_error::kBadURL, originalRequest().url));
      }
      return;
    }
    engine->start(std::static_pointer_cast<CurlDataTask>(shared_from_this()));
  }

  // Claims before telling the engine, so a transfer finishing at the same moment finds nothing
  // left to claim and its result is dropped.
  void cancel() override {
    auto done = finish();
    if (!done) return;
    if (auto engine = engine_.lock())
      engine->cancel(taskIdentifier(), std::move(done), originalRequest().url);
  }

  // An empty result means the task is already completed and the caller must not deliver anything.
  DataTaskCompletion claim() { return finish(); }

 private:
  // Weak, because the engine's live map holds the tasks: a strong pointer would form a cycle and
  // keep the engine and its thread running.
  std::weak_ptr<URLSession::Engine> engine_;
  const bool valid_;
};

// The answer body as it arrives, cut off at the request's limit.
struct ResponseBody {
  std::string data;
  std::optional<size_t> limit;
  bool exceeded = false;
};

// The stored size never exceeds the limit, so the subtraction cannot wrap around. With a limit of
// 10 and 8 bytes held, a chunk of 2 is taken and one of 3 is refused whole. The exceeded flag lets
// completeTransfer() tell this from other write errors.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<ResponseBody*>(user);
  if (body->limit && size * count > *body->limit - body->data.size()) {
    body->exceeded = true;
    return 0;  // ends the transfer with a write error
  }
  body->data.append(data, size * count);
  return size * count;
}

// Called by libcurl with one header line at a time, not null-terminated. "Content-Type: text/html"
// is split at the first colon into the name and "text/html"; a line without a colon, such as the
// blank one closing the headers, is ignored. It must return the full size, or libcurl aborts the
// transfer.
size_t writeHeader(char* data, size_t size, size_t count, void* user) {
  auto* response = static_cast<HTTPURLResponse*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new status line (a redirect or an interim answer): only the last answer's headers count.
    response->headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    response->headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  }
  return size * count;
}

}  // namespace

// What one easy handle needs while it runs. libcurl keeps raw pointers to the body, the response,
// the error buffer and this object itself, so a Transfer must stay at one address until its handle
// is gone. Holding the task keeps the request body alive, which libcurl does not copy.
struct URLSession::Engine::Transfer {
  std::shared_ptr<CurlDataTask> task;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  ResponseBody body;
  HTTPURLResponse response;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The handle must already be out of the multi handle. It goes before the header list, which it
  // still refers to.
  ~Transfer() {
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

URLSession::Engine::Engine(URLSessionConfiguration config) : configuration(std::move(config)) {
  initCurlOnce();
  multi = curl_multi_init();
  curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, configuration.maxConnectionsPerHost);
  // Started last, as the loop uses the multi handle at once. It captures a plain pointer: a shared
  // one would keep the engine from ever being destroyed, and the destructor joins the thread
  // anyway.
  io = std::thread([this] {
    pthread_setname_np(pthread_self(), "qv-url-session");
    ioLoop();
  });
  ioThread = io.get_id();
}

// The order matters: cancelAll() queues the cancelled completions, the stop flag makes the loop
// run them and leave, and only after the join may this thread take the transfers apart. The multi
// handle goes last, once no easy handle is attached to it.
URLSession::Engine::~Engine() {
  cancelAll();
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  curl_multi_wakeup(multi);
  io.join();
  for (auto& [identifier, transfer] : transfers) curl_multi_remove_handle(multi, transfer->easy);
  transfers.clear();
  curl_multi_cleanup(multi);
}

std::shared_ptr<URLSessionDataTask> URLSession::Engine::makeTask(URLRequest request,
                                                                 DataTaskCompletion completion) {
  // Checked before the request is moved into the task, and outside the lock because it parses the
  // address.
  const bool valid = isValidHTTPURL(request.url);
  std::shared_ptr<CurlDataTask> task;
  bool cancelled;
  {
    std::lock_guard lock(mutex);
    task = std::make_shared<CurlDataTask>(nextIdentifier++, std::move(request), std::move(completion),
                                          weak_from_this(), valid);
    cancelled = invalidated;
    // Decided under the same lock in which cancelAll() sets the flag, so a task is either in the
    // map for cancelAll() to find or refused here.
    if (!cancelled) live.emplace(task->taskIdentifier(), task);
  }
  // Completed at once without waiting for a resume. This happens outside the block above because
  // deliver() takes the mutex again.
  if (cancelled) {
    if (auto done = task->claim()) {
      deliver(task->taskIdentifier(), std::move(done), {}, std::nullopt,
              cancelledURLError(task->originalRequest().url));
    }
  }
  return task;
}

void URLSession::Engine::start(std::shared_ptr<CurlDataTask> task) {
  {
    std::lock_guard lock(mutex);
    toStart.push_back(std::move(task));
  }
  curl_multi_wakeup(multi);
}

// The caller hears of the cancel without waiting for the transfer to be taken down. The identifier
// is queued even if no transfer was started; removeTransfer() ignores one it does not know.
void URLSession::Engine::cancel(uint64_t identifier, DataTaskCompletion done, const std::string& url) {
  deliver(identifier, std::move(done), {}, std::nullopt, cancelledURLError(url));
  {
    std::lock_guard lock(mutex);
    toRemove.push_back(identifier);
  }
  curl_multi_wakeup(multi);
}

// Only queues the completion, so callers on any thread return without running user code. The task
// leaves the live map in the same step.
void URLSession::Engine::deliver(uint64_t identifier, DataTaskCompletion done, std::string data,
                                 std::optional<HTTPURLResponse> response, std::optional<Error> error) {
  {
    std::lock_guard lock(mutex);
    live.erase(identifier);
    completions.push_back([done = std::move(done), data = std::move(data), response = std::move(response),
                           error = std::move(error)]() mutable {
      done(std::move(data), std::move(response), std::move(error));
    });
  }
  // The session's own thread runs what it queued before it waits again.
  if (std::this_thread::get_id() != ioThread) curl_multi_wakeup(multi);
}

// Works on a copy of the live tasks, since cancel() leads to deliver(), which locks the mutex and
// erases from the map. Tasks that were completed in the meantime yield no completion and are
// skipped.
void URLSession::Engine::cancelAll() {
  std::vector<std::shared_ptr<CurlDataTask>> tasks;
  {
    std::lock_guard lock(mutex);
    invalidated = true;
    for (auto& [identifier, task] : live) tasks.push_back(task);
  }
  for (auto& task : tasks) {
    if (auto done = task->claim())
      cancel(task->taskIdentifier(), std::move(done), task->originalRequest().url);
  }
}

// One round takes over the queued work, adds and removes transfers, lets libcurl move data, runs
// completions and then waits.
void URLSession::Engine::ioLoop() {
  for (;;) {
    std::vector<std::shared_ptr<CurlDataTask>> starting;
    std::vector<uint64_t> removing;
    bool stop;
    {
      std::lock_guard lock(mutex);
      stop = stopping;
      starting.swap(toStart);
      removing.swap(toRemove);
    }
    if (stop) {
      // Completions queued while the engine winds down (the cancellations among them) still run.
      runCompletions();
      return;
    }
    for (auto& task : starting) {
      // A task cancelled before this round is not started at all. If the cancel comes just after
      // this check, its identifier arrives in toRemove and a later round removes the transfer.
      if (task->state() != URLSessionDataTask::State::Completed) addTransfer(task);
    }
    for (uint64_t identifier : removing) removeTransfer(identifier);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    // Collected rather than removed inside the loop, because removing a handle invalidates the
    // message libcurl returned for it.
    std::vector<uint64_t> finished;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg == CURLMSG_DONE)
        finished.push_back(completeTransfer(message->easy_handle, message->data.result));
    }
    // The answers reach their completions before the finished handles are taken apart.
    runCompletions();
    for (uint64_t identifier : finished) removeTransfer(identifier);
    // Waits for socket activity or a wakeup, at most 1000 ms. A wakeup sent before the wait begins
    // is not lost: it makes this call return immediately, so work queued since the swap above is
    // picked up without delay.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

void URLSession::Engine::runCompletions() {
  // A completion may deliver others (a cancel, a task of an invalidated session): run until none is left.
  for (;;) {
    std::deque<std::function<void()>> due;
    {
      std::lock_guard lock(mutex);
      if (completions.empty()) return;
      // Taken out so the completions run without the lock; they may make, resume or cancel tasks,
      // which need it.
      due.swap(completions);
    }
    for (auto& completion : due) {
      completion();
      // Frees whatever the completion captured before the next one runs.
      completion = nullptr;
    }
  }
}

// Translates a request into a configured easy handle and hands it to the multi handle. Runs on the
// I/O thread.
void URLSession::Engine::addTransfer(const std::shared_ptr<CurlDataTask>& task) {
  const URLRequest& request = task->originalRequest();
  auto transfer = std::make_unique<Transfer>();
  transfer->task = task;
  CURL* easy = transfer->easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps a redirect from leading to another protocol, such as a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followsRedirects ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
  // Keeps libcurl from using signals for timeouts, which would affect the whole multithreaded
  // process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // libcurl reads 0 as no limit of its own for the transfer, so zero and negative intervals become
  // 1 ms; 60000 stays as it is.
  const long timeout = static_cast<long>(std::max<int64_t>(1, request.timeoutInterval.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  // An empty proxy switches off the environment's proxy variables.
  curl_easy_setopt(easy, CURLOPT_PROXY, configuration.proxy ? configuration.proxy->c_str() : "");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (configuration.caBundlePath) curl_easy_setopt(easy, CURLOPT_CAINFO, configuration.caBundlePath->c_str());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);

  const std::string& method = request.httpMethod;
  // A body set on a GET or HEAD request is not sent.
  if (method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    // The body option below turns the request into a POST, and the custom name then replaces the
    // verb: a PUT with a body goes out as PUT. A DELETE without a body gets only the name.
    if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method == "POST" || !request.httpBody.empty()) {
      // The explicit size lets a body contain zero bytes, and an empty POST is sent with length 0.
      // The data pointer is not copied; it points into the request owned by the task.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.httpBody.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.httpBody.data());
    }
  }
  bool hasExpect = false;
  for (const auto& [name, value] : request.headers) {
    // libcurl takes "Name:" with nothing after it as an order to drop the header, and "Name;" as a
    // header with an empty value. So X-Test without a value becomes "X-Test;", and Accept with
    // "text/html" becomes "Accept: text/html".
    std::string line = name + (value.empty() ? ";" : ": " + value);
    transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    hasExpect =
        hasExpect || std::ranges::equal(name, std::string_view("Expect"), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
  }
  // Bodies go out at once, without waiting for an interim "100 Continue".
  if (!hasExpect) transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
  transfer->body.limit = request.maximumResponseLength;
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, writeHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->response);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  // completeTransfer() gets the Transfer back from the easy handle through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_multi_add_handle(multi, easy);
  // Moving the unique_ptr does not move the Transfer, so the addresses given to libcurl above stay
  // valid.
  transfers.emplace(task->taskIdentifier(), std::move(transfer));
}

// Detaches the handle before the Transfer's destructor cleans it up. Unknown identifiers are
// normal: a task cancelled before it started, or one whose transfer is already gone.
void URLSession::Engine::removeTransfer(uint64_t identifier) {
  auto found = transfers.find(identifier);
  if (found == transfers.end()) return;
  curl_multi_remove_handle(multi, found->second->easy);
  transfers.erase(found);
}

uint64_t URLSession::Engine::completeTransfer(CURL* easy, CURLcode code) {
  Transfer* transfer = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
  const uint64_t identifier = transfer->task->taskIdentifier();
  // Empty when the task was cancelled while the transfer was finishing; the outcome is then
  // dropped, but the identifier is still returned so that the handle gets removed.
  if (auto done = transfer->task->claim()) {
    // This means the exchange itself worked, whatever the status: a 404 arrives as a response, not
    // as an error.
    if (code == CURLE_OK) {
      long status = 0;
      char* effective = nullptr;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
      transfer->response.statusCode = static_cast<int>(status);
      // The address that finally answered, which differs from the requested one after a redirect.
      transfer->response.url = effective ? effective : transfer->task->originalRequest().url;
      deliver(identifier, std::move(done), std::move(transfer->body.data), std::move(transfer->response),
              std::nullopt);
    } else if (transfer->body.exceeded) {
      // libcurl reports a refused chunk as a plain write error, so the flag is looked at before
      // the general mapping. The part already received is not passed on.
      deliver(identifier, std::move(done), {}, std::nullopt,
              makeURLError(url_error::kDataLengthExceedsMaximum, transfer->task->originalRequest().url));
    } else {
      long osErrno = 0;
      curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
      deliver(identifier, std::move(done), {}, std::nullopt,
              makeURLError(urlErrorCodeForCurl(code, osErrno), transfer->task->originalRequest().url));
    }
  }
  return identifier;
}

URLSession::URLSession(URLSessionConfiguration configuration)
    : engine_(std::make_shared<Engine>(std::move(configuration))) {}

URLSession::~URLSession() = default;

std::shared_ptr<URLSessionDataTask> URLSession::dataTaskWithRequest(URLRequest request,
                                                                    DataTaskCompletion completion) {
  return engine_->makeTask(std::move(request), std::move(completion));
}

// The engine and its thread stay up, so the cancelled completions are still delivered and tasks
// made later can receive their error.
void URLSession::invalidateAndCancel() {
  engine_->cancelAll();
}

bool URLSession::isCallbackThread() const {
  return std::this_thread::get_id() == engine_->ioThread;
}

}  // namespace platform
