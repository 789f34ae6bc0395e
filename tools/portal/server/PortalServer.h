#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/foundation/Error.h"
#include "tools/portal/server/ApiHandler.h"
#include "tools/portal/server/PortalSettings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace portal {

// How the next API request is answered, for tests of the client's failure handling.
enum class NextReply {
  Normal,
  Refuse,             // a refusal with a "message"
  Empty,              // HTTP 200 with an empty body
  NotJson,            // HTTP 200 with a body that is not JSON
  JsonWithStatus500,  // the action's own answer, with HTTP status 500
  Close,              // the connection is closed without an answer
};

struct PortalOptions {
  PortalSettings settings;
  std::filesystem::path dataDirectory;
  std::string host = "127.0.0.1";
  int port = 0;  // 0: a free port
  VersionInfo version;
  ApiHandler::Log log;  // the server's log (SMS codes go there); stderr when empty
};

// The local portal: "/api.php" on 127.0.0.1, served on threads of its own. More routes (the pages) are
// added on routes() before start().
class PortalServer {
 public:
  explicit PortalServer(PortalOptions options);
  ~PortalServer();
  PortalServer(const PortalServer&) = delete;
  PortalServer& operator=(const PortalServer&) = delete;

  httplib::Server& routes();
  // Opens the accounts, binds the port and starts serving; returns once requests are taken.
  platform::Status start();
  void stop();
  // Blocks until the server stops.
  void wait();

  int port() const { return port_; }
  std::string baseAddress() const;
  std::string apiAddress() const;

  // The account name behind a login cookie's session token, once started (for the pages).
  std::optional<std::string> sessionUserName(const std::string& token) const;

  void setNextReply(NextReply reply);
  // The action and deciphered fields of the last API request that could be read.
  std::optional<std::pair<std::string, nlohmann::json>> lastRequest() const;
  int apiRequestCount() const;

 private:
  void serveApi(const httplib::Request& request, httplib::Response& response);
  NextReply takeNextReply();

  PortalOptions options_;
  std::unique_ptr<httplib::Server> http_;
  std::unique_ptr<AccountStore> accounts_;
  std::unique_ptr<ApiHandler> api_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  NextReply next_ = NextReply::Normal;
  std::optional<std::pair<std::string, nlohmann::json>> last_;
  int apiRequests_ = 0;
};

}  // namespace portal
