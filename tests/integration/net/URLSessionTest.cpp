/*
 * Runs URLSession against servers on the loopback address and checks what each completion
 * receives: data, response, error, the thread it runs on and how often it is called. The fixture
 * owns an HTTP server and a session; start() resumes a task whose completion fills an Outcome, and
 * wait() turns the main loop until that Outcome's counter has moved. The counter is raised after
 * the guarded fields are written, so a test that has seen it move finds them complete. The last
 * tests add a TLS server with its own certificate and a table from curl results to URL loading
 * codes.
 */
#include "platform/net/URLSession.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "platform/foundation/EventLoop.h"
#include "platform/net/CurlErrors.h"
#include "platform/net/URLErrors.h"

using namespace std::chrono_literals;
using platform::EventLoop;
using platform::URLRequest;
using platform::URLSession;

namespace {

// A listening socket on 127.0.0.1 that never accepts: connections complete in the kernel and then hear
// nothing.
class SilentListener {
 public:
  SilentListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which asks the kernel for a free one; getsockname reads back the number it
    // chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd_, 16);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_;
  int port_;
};

// A port on 127.0.0.1 that nothing listens on.
int closedPort() {
  int port;
  {
    // The inner scope closes the listener before the port is returned, which turns a port that was
    // just free to bind into one that refuses connections.
    SilentListener listener;
    port = listener.port();
  }
  return port;
}

// An HTTP server on a free loopback port, served from a thread of its own. Handlers run outside
// the test's thread, so what /echo records is guarded by the mutex, and a test takes the same lock
// to read it.
class TestServer {
 public:
  TestServer() {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Answer", "42");
      res.set_content("hi", "text/plain");
    });
    server.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex);
        // The client's port identifies its connection: a request on a reused connection brings the
        // same number again and the set does not grow.
        ports.insert(req.remote_port);
        lastContentType = req.get_header_value("Content-Type");
        lastCustom = req.get_header_value("X-Custom");
        // Once set it stays set, so a single request with an Expect header among many is noticed.
        sawExpect = sawExpect || req.has_header("Expect");
      }
      res.status = 201;
      res.set_content(req.body, "application/octet-stream");
    });
    // A body that never ends, and one of exactly ?length= bytes.
    server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
        // With 64 KiB a call, sixteen chunks make exactly 1 MiB and the seventeenth goes past it.
        const std::string chunk(64 * 1024, '[');
        // A failed write returns false, which ends the provider; otherwise the endless body would
        // go on after the client has left.
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.get_param_value("length")), ' '), "application/json");
    });
    server.Get("/redirect",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // Binding happens before the thread starts, so the port is known and url() works as soon as
    // the constructor returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // stop() only takes effect once the accept loop runs.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }
  ~TestServer() {
    // stop() makes listen_after_bind return on the other thread; without it the join would wait
    // forever.
    server.stop();
    thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::set<int> ports;
  std::string lastContentType;
  std::string lastCustom;
  bool sawExpect = false;
};

// What one task's completion reported. The completion holds a reference to it, so it must live
// until the task has ended. A second completion would show as a count of 2.
struct Outcome {
  std::atomic<int> calls{0};
  std::mutex mutex;
  bool onCallbackThread = false;
  bool onMainThread = false;
  std::string data;
  std::optional<platform::HTTPURLResponse> response;
  std::optional<platform::Error> error;
};

}  // namespace

class URLSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { loop.install(); }

  // Creates and resumes a task whose completion fills `outcome`. Both `outcome` and `on` are
  // captured by reference and must outlive the completion.
  std::shared_ptr<platform::URLSessionDataTask> start(URLSession& on, URLRequest request, Outcome& outcome) {
    auto task = on.dataTaskWithRequest(std::move(request),
                                       [&outcome, &on](std::string data, auto response, auto error) {
                                         {
                                           std::lock_guard lock(outcome.mutex);
                                           outcome.onCallbackThread = on.isCallbackThread();
                                           outcome.onMainThread = platform::isMainThread();
                                           outcome.data = std::move(data);
                                           outcome.response = std::move(response);
                                           outcome.error = std::move(error);
                                         }
                                         // Raised after the lock is released and the fields are
                                         // filled, because wait() looks at the counter without
                                         // taking the lock.
                                         ++outcome.calls;
                                         // The counter changes on another thread; the empty block
                                         // gives the main loop a reason to turn and test its
                                         // condition again.
                                         platform::DispatchQueue::main().async([] {});
                                       });
    task->resume();
    return task;
  }

  // False when runUntil gives up before the completion ran, so callers assert on it before they
  // read the outcome.
  bool wait(Outcome& outcome) {
    return loop.runUntil([&] { return outcome.calls > 0; });
  }

  static URLRequest request(std::string url, std::string method = "GET", std::string body = {}) {
    URLRequest r;
    r.url = std::move(url);
    r.httpMethod = std::move(method);
    r.httpBody = std::move(body);
    return r;
  }

  // Transfers and timeouts take real time on another thread, so the loop follows the real clock.
  EventLoop loop{EventLoop::Clock::Real};
  // Before the session, so the session closes its connections first and the server stops at once.
  TestServer server;
  URLSession session;
};

TEST_F(URLSessionTest, DeliversStatusHeadersAndBodyOnceOnTheCallbackThread) {
  Outcome outcome;
  start(session, request(server.url("/hello")), outcome);
  ASSERT_TRUE(wait(outcome));
  std::lock_guard lock(outcome.mutex);
  EXPECT_FALSE(outcome.error);
  ASSERT_TRUE(outcome.response);
  EXPECT_EQ(outcome.response->statusCode, 200);
  // The server sent "X-Answer"; the lookup in lower case shows that header names are matched
  // without regard to case.
  EXPECT_EQ(outcome.response->valueForHTTPHeaderField("x-answer"), "42");
  EXPECT_EQ(outcome.data, "hi");
  EXPECT_TRUE(outcome.onCallbackThread);
  EXPECT_FALSE(outcome.onMainThread);
  EXPECT_EQ(outcome.calls, 1);
}

TEST_F(URLSessionTest, PostsTheBodyWithTheDefaultFormTypeAndHeadersWithoutWaitingToContinue) {
  Outcome outcome;
  // curl may announce a larger body with "Expect: 100-continue" and hold it back until the server
  // agrees, which must not happen here. The last four characters would change under form encoding,
  // so getting all 4004 bytes back shows that the body went out as given.
  auto r = request(server.url("/echo"), "POST", std::string(4000, 'x') + "+/=&");
  r.setValueForHTTPHeaderField("X-Custom", "yes");
  start(session, r, outcome);
  ASSERT_TRUE(wait(outcome));
  std::lock_guard lock(outcome.mutex);
  ASSERT_TRUE(outcome.response);
  EXPECT_EQ(outcome.response->statusCode, 201);
  EXPECT_EQ(outcome.data, r.httpBody);
  std::lock_guard serverLock(server.mutex);
  // The request set no content type, so this value comes from the session's side.
  EXPECT_EQ(server.lastContentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(server.lastCustom, "yes");
  EXPECT_FALSE(server.sawExpect);
}

TEST_F(URLSessionTest, ReusesTheConnectionForTheNextRequest) {
  for (int i = 0; i < 3; ++i) {
    Outcome outcome;
    start(session, request(server.url("/echo"), "POST", "n"), outcome);
    // Waiting inside the loop keeps the requests one after another. Overlapping ones could each
    // open a connection, and the server would then see more than one port.
    ASSERT_TRUE(wait(outcome));
  }
  std::lock_guard lock(server.mutex);
  EXPECT_EQ(server.ports.size(), 1u);
}

TEST_F(URLSessionTest, FollowsRedirectsAndReportsTheLastAnswer) {
  Outcome outcome;
  start(session, request(server.url("/redirect")), outcome);
  ASSERT_TRUE(wait(outcome));
  std::lock_guard lock(outcome.mutex);
  ASSERT_TRUE(outcome.response);
  EXPECT_EQ(outcome.response->statusCode, 200);
  // The response names the address that was finally reached, not the one asked for.
  EXPECT_EQ(outcome.response->url, server.url("/hello"));
  EXPECT_EQ(outcome.data, "hi");
}

TEST_F(URLSessionTest, AnAnswerLongerThanTheRequestTakesFailsTheRequest) {
  constexpr size_t kLimit = 1024 * 1024;
  struct Case {
    std::string path;
    // Without a value the length of the answer is not limited.
    std::optional<size_t> limit;
    bool fails;
  };
  // The unending body and the one of 1048577 bytes go past the limit and fail. Exactly 1048576
  // bytes still pass, so the limit itself is allowed, and 1048577 bytes pass when no limit is set.
  const Case cases[] = {
      {"/endless", kLimit, true},
      {"/sized?length=" + std::to_string(kLimit + 1), kLimit, true},
      {"/sized?length=" + std::to_string(kLimit), kLimit, false},
      {"/sized?length=" + std::to_string(kLimit + 1), std::nullopt, false},
  };
  for (const auto& c : cases) {
    Outcome outcome;
    auto r = request(server.url(c.path));
    r.maximumResponseLength = c.limit;
    start(session, r, outcome);
    ASSERT_TRUE(wait(outcome)) << c.path;
    std::lock_guard lock(outcome.mutex);
    EXPECT_EQ(outcome.calls, 1);
    if (c.fails) {
      ASSERT_TRUE(outcome.error) << c.path;
      EXPECT_EQ(outcome.error->code, platform::url_error::kDataLengthExceedsMaximum) << c.path;
      EXPECT_EQ(outcome.error->userInfo["NSErrorFailingURLStringKey"], server.url(c.path));
      // What arrived before the limit was hit is not handed over with the error.
      EXPECT_TRUE(outcome.data.empty());
    } else {
      EXPECT_FALSE(outcome.error) << c.path;
      // 1048576 bytes for the case with a limit, 1048577 for the one without.
      EXPECT_EQ(outcome.data.size(), kLimit + (c.limit ? 0 : 1)) << c.path;
    }
  }
}

TEST_F(URLSessionTest, TransportFailuresCarryTheURLLoadingCodes) {
  SilentListener silent;
  struct Case {
    std::string url;
    std::chrono::milliseconds timeout;
    int code;
  };
  // In order: a refused connection, a connection that is accepted by the kernel but never
  // answered, an address with a space in it, and a scheme that is not HTTP. Only the second has to
  // run into its timeout, so it alone gets a short one.
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(closedPort()) + "/api.php", 15s,
       platform::url_error::kCannotConnectToHost},
      {"http://127.0.0.1:" + std::to_string(silent.port()) + "/api.php", 200ms,
       platform::url_error::kTimedOut},
      {"http://127.0.0.1/a b", 15s, platform::url_error::kBadURL},
      {"file:///etc/passwd", 15s, platform::url_error::kBadURL},
  };
  for (const auto& c : cases) {
    Outcome outcome;
    auto r = request(c.url);
    r.timeoutInterval = c.timeout;
    start(session, r, outcome);
    ASSERT_TRUE(wait(outcome)) << c.url;
    std::lock_guard lock(outcome.mutex);
    ASSERT_TRUE(outcome.error) << c.url;
    EXPECT_EQ(outcome.error->code, c.code) << c.url;
    EXPECT_EQ(outcome.error->domain, platform::url_error::kDomain);
    // None of these cases gets as far as a status line, so there is no response to report.
    EXPECT_FALSE(outcome.response);
    EXPECT_TRUE(outcome.onCallbackThread);
  }
}

TEST_F(URLSessionTest, CancelEndsARunningTaskOnceWithTheCancelledError) {
  SilentListener silent;
  Outcome outcome;
  auto task = start(session, request("http://127.0.0.1:" + std::to_string(silent.port()) + "/"), outcome);
  task->cancel();
  // Cancelling again must not produce a second completion; the count is checked once the callback
  // thread has moved past both calls.
  task->cancel();
  ASSERT_TRUE(wait(outcome));
  // Anything queued behind the cancel on the callback thread has run by the time this returns.
  Outcome after;
  // A malformed address fails without any server, which makes it a simple marker to queue behind
  // the cancel.
  start(session, request("http://127.0.0.1/a b"), after);
  ASSERT_TRUE(wait(after));
  EXPECT_EQ(outcome.calls, 1);
  std::lock_guard lock(outcome.mutex);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code, platform::url_error::kCancelled);
}

TEST_F(URLSessionTest, DestroyingTheSessionCancelsWhatIsStillRunning) {
  SilentListener silent;
  Outcome running;
  Outcome suspended;
  {
    // The end of this scope destroys the session. The counts are read straight afterwards with no
    // wait, so the destructor may return only when both completions have run.
    URLSession local;
    start(local, request("http://127.0.0.1:" + std::to_string(silent.port()) + "/"), running);
    // This task is never resumed and its handle is not kept, yet the session still owes it a
    // completion with the cancelled error.
    local.dataTaskWithRequest(request("http://127.0.0.1/"), [&](auto, auto, auto error) {
      std::lock_guard lock(suspended.mutex);
      suspended.error = error;
      ++suspended.calls;
    });
  }
  EXPECT_EQ(running.calls, 1);
  EXPECT_EQ(suspended.calls, 1);
  EXPECT_EQ(running.error->code, platform::url_error::kCancelled);
  EXPECT_EQ(suspended.error->code, platform::url_error::kCancelled);
}

TEST_F(URLSessionTest, AnInvalidatedSessionCancelsWhatRunsAndWhatComesAfter) {
  SilentListener silent;
  Outcome running;
  start(session, request("http://127.0.0.1:" + std::to_string(silent.port()) + "/"), running);
  // Called between two starts: the first task is already running, the second is started on a
  // session that is no longer valid. Both end as cancelled, although the server would have
  // answered the second.
  session.invalidateAndCancel();
  Outcome later;
  start(session, request(server.url("/hello")), later);
  ASSERT_TRUE(wait(running));
  ASSERT_TRUE(wait(later));
  EXPECT_EQ(running.calls, 1);
  EXPECT_EQ(later.calls, 1);
  EXPECT_EQ(running.error->code, platform::url_error::kCancelled);
  EXPECT_EQ(later.error->code, platform::url_error::kCancelled);
}

// Completions run on the session's own thread, between its rounds of I/O; one that starts a task or
// cancels one must neither block that thread nor leave the other completion waiting.
TEST_F(URLSessionTest, ACompletionMayStartAndCancelTasksOfItsSession) {
  SilentListener silent;
  Outcome hanging;
  auto stuck = start(session, request("http://127.0.0.1:" + std::to_string(silent.port()) + "/"), hanging);
  Outcome started;
  Outcome first;
  // Built by hand rather than with start(), because the completion itself has to start one task
  // and cancel another.
  auto task = session.dataTaskWithRequest(request(server.url("/hello")), [&](std::string, auto, auto error) {
    {
      std::lock_guard lock(first.mutex);
      first.error = error;
      first.onCallbackThread = session.isCallbackThread();
    }
    // Both calls are made on the callback thread, outside the lock on `first`. If either waited
    // for a completion, it would wait for the very thread it is running on.
    start(session, request(server.url("/hello")), started);
    stuck->cancel();
    // Counted after the two calls, so a count of 1 also says that both of them returned.
    ++first.calls;
  });
  task->resume();
  ASSERT_TRUE(loop.runUntil([&] { return first.calls > 0 && started.calls > 0 && hanging.calls > 0; }));
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(started.calls, 1);
  EXPECT_EQ(hanging.calls, 1);
  EXPECT_TRUE(first.onCallbackThread);
  EXPECT_FALSE(first.error);
  std::lock_guard lock(started.mutex);
  EXPECT_TRUE(started.onCallbackThread);
  EXPECT_EQ(started.data, "hi");
  std::lock_guard hangingLock(hanging.mutex);
  ASSERT_TRUE(hanging.error);
  EXPECT_EQ(hanging.error->code, platform::url_error::kCancelled);
}

TEST_F(URLSessionTest, ManyTasksAtOnceEachCompleteExactlyOnce) {
  constexpr int kTasks = 24;
  // The completions keep references to the outcomes, so each one is allocated on its own and stays
  // in place while the vector grows.
  std::vector<std::unique_ptr<Outcome>> outcomes;
  for (int i = 0; i < kTasks; ++i) {
    outcomes.push_back(std::make_unique<Outcome>());
    start(session, request(server.url("/echo"), "POST", std::to_string(i)), *outcomes.back());
  }
  ASSERT_TRUE(loop.runUntil([&] {
    return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o->calls > 0; });
  }));
  for (int i = 0; i < kTasks; ++i) {
    EXPECT_EQ(outcomes[i]->calls, 1);
    std::lock_guard lock(outcomes[i]->mutex);
    // Each body is the task's own index, so an answer delivered to the wrong task would show up
    // here.
    EXPECT_EQ(outcomes[i]->data, std::to_string(i));
  }
}

TEST_F(URLSessionTest, IgnoresTheEnvironmentsProxyUnlessConfigured) {
  // Nothing listens on the proxy's port, so a request sent through it fails, while a direct one
  // gets its answer.
  const int deadProxy = closedPort();
  const std::string proxy = "http://127.0.0.1:" + std::to_string(deadProxy);
  setenv("http_proxy", proxy.c_str(), 1);
  setenv("HTTP_PROXY", proxy.c_str(), 1);
  Outcome direct;
  start(session, request(server.url("/hello")), direct);
  ASSERT_TRUE(wait(direct));
  // The same dead proxy is now given in the configuration; the failure to connect is the sign that
  // it was used.
  URLSession proxied(platform::URLSessionConfiguration{proxy, 6, std::nullopt});
  Outcome viaProxy;
  start(proxied, request(server.url("/hello")), viaProxy);
  ASSERT_TRUE(wait(viaProxy));
  // The variables belong to the whole process and are removed before the outcomes are checked,
  // since a failing ASSERT_TRUE leaves the test at once.
  unsetenv("http_proxy");
  unsetenv("HTTP_PROXY");
  EXPECT_FALSE(direct.error);
  ASSERT_TRUE(viaProxy.error);
  EXPECT_EQ(viaProxy.error->code, platform::url_error::kCannotConnectToHost);
}

namespace {

// A self-signed certificate for 127.0.0.1, made for the test.
struct SelfSigned {
  // Builds the key and certificate in memory, signs the certificate with its own key and writes it
  // to a PEM file that a session can be told to trust. The private key is not written out.
  SelfSigned() {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago until an hour from now, so a start time equal to the current second
    // cannot make it not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name, which together with signing by its own key makes the
    // certificate self-signed.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // A client that connects to an IP address looks for it among the subject alternative names.
    // CA:TRUE marks the certificate as one that may issue others, here itself.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      X509_add_ext(cert, extension, -1);
      // X509_add_ext stores a copy, so the extension made here still has to be freed.
      X509_EXTENSION_free(extension);
    }
    // The signature covers all the fields above, so nothing in the certificate may change after
    // this.
    X509_sign(cert, key, EVP_sha256());
    // Named after the running test, so tests with different names do not overwrite each other's
    // file.
    file = std::filesystem::path(QV_BINARY_DIR) / "test-tmp" /
           (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".pem");
    std::filesystem::create_directories(file.parent_path());
    FILE* out = std::fopen(file.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
    std::filesystem::remove(file);
  }
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  std::filesystem::path file;
};

}  // namespace

TEST_F(URLSessionTest, VerifiesTheServersCertificate) {
  SelfSigned identity;
  // `identity` is declared before the server and so is destroyed after it.
  httplib::SSLServer tls(identity.cert, identity.key);
  tls.Get("/hello",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
  const int port = tls.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { tls.listen_after_bind(); });
  // As in TestServer, the accept loop must be running before stop() can have an effect.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!tls.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/hello";

  Outcome untrusted;
  // The fixture's session has not been given this certificate, so it must turn the server down.
  start(session, request(url), untrusted);
  ASSERT_TRUE(wait(untrusted));
  Outcome trusted;
  {
    // Same server and address, but this session gets the PEM file, which alone decides between
    // failure and success.
    URLSession trusting(platform::URLSessionConfiguration{std::nullopt, 6, identity.file.string()});
    start(trusting, request(url), trusted);
    ASSERT_TRUE(wait(trusted));
  }
  // The server is stopped and its thread joined before the checks below, because a failing
  // ASSERT_TRUE returns and destroying a thread that is still joinable ends the process.
  tls.stop();
  thread.join();
  ASSERT_TRUE(untrusted.error);
  EXPECT_EQ(untrusted.error->code, platform::url_error::kServerCertificateUntrusted);
  EXPECT_FALSE(trusted.error);
  EXPECT_EQ(trusted.data, "secure");
}

TEST(CurlErrorsTest, EachTransferFailureMapsToItsURLLoadingCode) {
  struct Case {
    CURLcode curl;
    // Tells apart failures that curl reports under one code: a refused connection and an
    // unreachable network are both CURLE_COULDNT_CONNECT.
    long osErrno;
    int code;
  };
  const Case cases[] = {
      {CURLE_OPERATION_TIMEDOUT, 0, platform::url_error::kTimedOut},
      {CURLE_COULDNT_CONNECT, ECONNREFUSED, platform::url_error::kCannotConnectToHost},
      {CURLE_COULDNT_CONNECT, ENETUNREACH, platform::url_error::kNotConnectedToInternet},
      {CURLE_COULDNT_CONNECT, ENETDOWN, platform::url_error::kNotConnectedToInternet},
      {CURLE_COULDNT_RESOLVE_HOST, 0, platform::url_error::kCannotFindHost},
      {CURLE_URL_MALFORMAT, 0, platform::url_error::kBadURL},
      {CURLE_UNSUPPORTED_PROTOCOL, 0, platform::url_error::kUnsupportedURL},
      {CURLE_GOT_NOTHING, 0, platform::url_error::kNetworkConnectionLost},
      {CURLE_RECV_ERROR, ECONNRESET, platform::url_error::kNetworkConnectionLost},
      {CURLE_PEER_FAILED_VERIFICATION, 0, platform::url_error::kServerCertificateUntrusted},
      {CURLE_SSL_CONNECT_ERROR, 0, platform::url_error::kSecureConnectionFailed},
      {CURLE_TOO_MANY_REDIRECTS, 0, platform::url_error::kHTTPTooManyRedirects},
      {CURLE_OUT_OF_MEMORY, 0, platform::url_error::kUnknown},
  };
  // The curl code is printed on a mismatch, which points to the row that failed.
  for (const auto& c : cases) EXPECT_EQ(platform::urlErrorCodeForCurl(c.curl, c.osErrno), c.code) << c.curl;
}
