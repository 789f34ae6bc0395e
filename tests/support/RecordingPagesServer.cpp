#include "RecordingPagesServer.h"

#include <chrono>

#include "tools/portal/pages/PortalPagesServer.h"

RecordingPagesServer::RecordingPagesServer() {
  portal::mountPortalPages(server_);
  // Recorded before the page is answered, so the client never sees an answer the record lacks.
  server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
    std::lock_guard lock(mutex_);
    seen_.emplace_back(request.path, request.get_header_value("Cookie"));
    return httplib::Server::HandlerResponse::Unhandled;
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

RecordingPagesServer::~RecordingPagesServer() {
  server_.stop();
  thread_.join();
}

std::string RecordingPagesServer::base() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<std::pair<std::string, std::string>> RecordingPagesServer::requests() {
  std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<std::string> RecordingPagesServer::cookiesSeen() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> cookies;
  for (const auto& [path, cookie] : seen_) cookies.push_back(cookie);
  return cookies;
}
