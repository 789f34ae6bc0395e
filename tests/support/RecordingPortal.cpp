#include "tests/support/RecordingPortal.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/portal/pages/PortalPagesServer.h"

namespace {

portal::PortalOptions options(const std::filesystem::path& data) {
  portal::PortalOptions o;
  auto settings = portal::PortalSettings::load(std::filesystem::path(QV_RESOURCES_DIR) / "qv-config.json");
  if (settings) o.settings = settings.value();
  o.dataDirectory = data;
  o.log = [](std::string_view) {};
  return o;
}

}  // namespace

void RecordingPortal::writeClientSettings(const std::filesystem::path& file) {
  std::ifstream in(std::filesystem::path(QV_RESOURCES_DIR) / "qv-config.json");
  auto settings = nlohmann::json::parse(in);
  settings["KHostQV"] = server_.apiAddress();
  settings["KWebHostQV"] = server_.baseAddress();
  std::ofstream(file) << settings.dump(2);
}

RecordingPortal::RecordingPortal(const std::filesystem::path& data) : server_(options(data)) {
  portal::mountPortalPages(server_.routes(),
                           [this](const std::string& token) { return server_.sessionUserName(token); });
  server_.routes().set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    std::lock_guard lock(mutex_);
    const std::string ac = request.has_param("ac") ? request.get_param_value("ac") : "";
    seen_.push_back({request.path, ac, request.get_header_value("Cookie")});
    requested_.notify_all();
    if (ac != "version" && ac != "login") return;
    const auto answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object()) return;
    std::string header;
    for (const auto& c : answer["data"].value("cookies", nlohmann::json::array())) {
      header += c.value("name", "") + "=" + c.value("value", "") + ";";
    }
    (ac == "version" ? visitorCookies_ : loginCookies_).push_back(header);
  });
}

RecordingPortal::~RecordingPortal() {
  server_.stop();
}

std::vector<Seen> RecordingPortal::seen() {
  std::lock_guard lock(mutex_);
  return seen_;
}

bool RecordingPortal::waitForPath(const std::string& path, std::chrono::seconds limit) {
  return waitUntil(
      [&](const std::vector<Seen>& seen) {
        return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.path == path; });
      },
      limit);
}

bool RecordingPortal::waitUntil(const std::function<bool(const std::vector<Seen>&)>& done,
                                std::chrono::seconds limit) {
  std::unique_lock lock(mutex_);
  return requested_.wait_for(lock, limit, [&] { return done(seen_); });
}

std::vector<std::string> RecordingPortal::visitorCookies() {
  std::lock_guard lock(mutex_);
  return visitorCookies_;
}

std::vector<std::string> RecordingPortal::loginCookies() {
  std::lock_guard lock(mutex_);
  return loginCookies_;
}
