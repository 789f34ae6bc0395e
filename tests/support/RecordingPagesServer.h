#pragma once

#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The local portal's pages on 127.0.0.1, remembering the path and "Cookie" header of every request it
// answers.
class RecordingPagesServer {
 public:
  RecordingPagesServer();
  ~RecordingPagesServer();
  RecordingPagesServer(const RecordingPagesServer&) = delete;
  RecordingPagesServer& operator=(const RecordingPagesServer&) = delete;

  std::string base() const;
  std::string url(const std::string& path) const { return base() + path; }
  // Path and "Cookie" header of each request, oldest first.
  std::vector<std::pair<std::string, std::string>> requests();
  std::vector<std::string> cookiesSeen();

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> seen_;
};
