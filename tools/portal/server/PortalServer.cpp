#include "tools/portal/server/PortalServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/PercentEncoding.h"
#include "tools/portal/codec/ParamCodec.h"
#include "tools/portal/server/ConnectionDrop.h"

namespace portal {
namespace {

// Splits "a=1&b=2" without turning "+" into a space: the client's enciphered parameters hold "+" as it is.
std::map<std::string, std::string> parseQuery(std::string_view query) {
  std::map<std::string, std::string> pairs;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const auto eq = pair.find('=');
    const std::string_view key = pair.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    auto decodedKey = platform::percentDecode(key);
    auto decodedValue = platform::percentDecode(value);
    pairs.emplace(decodedKey ? *decodedKey : std::string(key),
                  decodedValue ? *decodedValue : std::string(value));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return pairs;
}

std::string_view queryOf(std::string_view address) {
  const auto question = address.find('?');
  if (question == std::string_view::npos) return {};
  address.remove_prefix(question + 1);
  return address.substr(0, address.find('#'));
}

// Why the address cannot be listened on, found by trying it as the server does: the HTTP server keeps the
// reason to itself. Empty when the trial succeeds (the port came free in between) or cannot be made.
std::string listenProblem(const std::string& host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) return {};
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::strerror(errno);
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  std::string problem;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) {
    problem = std::strerror(errno);
  }
  ::close(fd);
  return problem;
}

}  // namespace

PortalServer::PortalServer(PortalOptions options)
    : options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
  if (!options_.log) {
    options_.log = [](std::string_view line) {
      std::fprintf(stderr, "qv-portal: %.*s\n", static_cast<int>(line.size()), line.data());
    };
  }
  auto api = [this](const httplib::Request& request, httplib::Response& response) {
    serveApi(request, response);
  };
  // Answers go out at once: the status line and the body are written separately, and without this the
  // body would wait for the client's delayed acknowledgement. Accepted sockets inherit the option.
  http_->set_socket_options([](int socket) {
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  });
  http_->Get("/api.php", api);
  http_->Post("/api.php", api);
}

PortalServer::~PortalServer() {
  stop();
}

httplib::Server& PortalServer::routes() {
  return *http_;
}

platform::Status PortalServer::start() {
  auto accounts = AccountStore::open(options_.dataDirectory);
  if (!accounts) return accounts.error();
  accounts_ = std::move(accounts).value();
  // A client that goes away mid-answer must not end the process.
  std::signal(SIGPIPE, SIG_IGN);
  port_ = options_.port == 0 ? http_->bind_to_any_port(options_.host)
                             : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
  if (port_ <= 0) {
    const std::string problem = listenProblem(options_.host, options_.port);
    return platform::Error::make("PortalServer", 1,
                                 "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
                                     (problem.empty() ? "" : ": " + problem));
  }
  api_ = std::make_unique<ApiHandler>(options_.settings, *accounts_, baseAddress(), options_.version,
                                      options_.log);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  thread_ = std::thread([this, ended] {
    http_->listen_after_bind();
    *ended = true;
  });
  // The socket already takes connections; stop() needs the accept loop to be running.
  while (!http_->is_running() && !*ended) std::this_thread::yield();
  options_.log("listening on " + baseAddress());
  return platform::okStatus();
}

std::optional<std::string> PortalServer::sessionUserName(const std::string& token) const {
  if (!accounts_) return std::nullopt;
  return accounts_->sessionUserName(token);
}

void PortalServer::stop() {
  if (!thread_.joinable()) return;
  http_->stop();
  thread_.join();
}

void PortalServer::wait() {
  if (thread_.joinable()) thread_.join();
}

std::string PortalServer::baseAddress() const {
  return "http://" + options_.host + ":" + std::to_string(port_);
}

std::string PortalServer::apiAddress() const {
  return baseAddress() + "/api.php";
}

void PortalServer::setNextReply(NextReply reply) {
  std::lock_guard lock(mutex_);
  next_ = reply;
}

NextReply PortalServer::takeNextReply() {
  std::lock_guard lock(mutex_);
  return std::exchange(next_, NextReply::Normal);
}

std::optional<std::pair<std::string, nlohmann::json>> PortalServer::lastRequest() const {
  std::lock_guard lock(mutex_);
  return last_;
}

int PortalServer::apiRequestCount() const {
  std::lock_guard lock(mutex_);
  return apiRequests_;
}

void PortalServer::serveApi(const httplib::Request& request, httplib::Response& response) {
  // The client puts everything into the query and sends the same address text as the body; either will do.
  auto fields = parseQuery(queryOf(request.target));
  if (!fields.contains("ac") || !fields.contains("params")) {
    const std::string_view body = request.body;
    auto fromBody = parseQuery(body.find('?') != std::string_view::npos ? queryOf(body) : body);
    fields.merge(fromBody);
  }
  const std::string ac = fields.contains("ac") ? fields["ac"] : std::string();
  const std::string params = fields.contains("params") ? fields["params"] : std::string();
  const NextReply reply = takeNextReply();
  {
    std::lock_guard lock(mutex_);
    ++apiRequests_;
  }
  switch (reply) {
    case NextReply::Close:
      dropConnection(request.local_port, request.remote_port);
      return;
    case NextReply::Empty:
      response.set_content("", "text/html");
      return;
    case NextReply::NotJson:
      response.set_content("<html><body>Service Unavailable</body></html>", "text/html");
      return;
    case NextReply::Refuse:
      response.set_content(refusal("服务器拒绝了请求").dump(), "application/json");
      return;
    case NextReply::Normal:
    case NextReply::JsonWithStatus500:
      break;
  }
  const nlohmann::json answer = api_->answer(ac, params);
  if (auto plain = portal::codec::decode(params, options_.settings.cipherKey)) {
    auto parsed = platform::parseBoundedJson(*plain);
    if (!parsed.is_discarded()) {
      std::lock_guard lock(mutex_);
      last_ = std::make_pair(ac, std::move(parsed));
    }
  }
  if (reply == NextReply::JsonWithStatus500) response.status = 500;
  response.set_content(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                       "application/json; charset=utf-8");
}

}  // namespace portal
