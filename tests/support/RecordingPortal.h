#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tools/portal/server/PortalServer.h"

// One request the portal answered: its path, its "ac" and its "Cookie" header.
struct Seen {
  std::string path;
  std::string ac;
  std::string cookie;
};

// The local portal (API and pages) on 127.0.0.1 with the bundled deployment settings and its accounts in
// `data`, recording every request it answers and the visitor cookies its version answers hand out.
class RecordingPortal {
 public:
  explicit RecordingPortal(const std::filesystem::path& data);
  ~RecordingPortal();
  RecordingPortal(const RecordingPortal&) = delete;
  RecordingPortal& operator=(const RecordingPortal&) = delete;

  portal::PortalServer& server() { return server_; }
  // Writes the bundled deployment settings with this started portal's API and pages addresses to `file`.
  void writeClientSettings(const std::filesystem::path& file);
  std::vector<Seen> seen();
  // Blocks until a request for `path` was answered; false when none came within `limit`.
  bool waitForPath(const std::string& path, std::chrono::seconds limit);
  // Blocks until what the portal saw satisfies `done`; false when it did not within `limit`.
  bool waitUntil(const std::function<bool(const std::vector<Seen>&)>& done, std::chrono::seconds limit);
  // Each version answer's cookies as one "name=value;" text.
  std::vector<std::string> visitorCookies();
  // Each login answer's cookies, the same way.
  std::vector<std::string> loginCookies();

 private:
  portal::PortalServer server_;
  std::mutex mutex_;
  std::condition_variable requested_;
  std::vector<Seen> seen_;
  std::vector<std::string> visitorCookies_;
  std::vector<std::string> loginCookies_;
};
