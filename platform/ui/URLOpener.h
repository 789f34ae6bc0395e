#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace platform::ui {

// Hands addresses to other applications (a browser, a payment or chat app).
class URLOpener {
 public:
  virtual ~URLOpener() = default;
  virtual bool canOpenURL(const std::string& url) const = 0;
  // completion(true) when an application took the address.
  virtual void openURL(const std::string& url, std::function<void(bool)> completion) = 0;
};

// Headless: records every address and opens those whose scheme was declared installed.
class RecordingURLOpener final : public URLOpener {
 public:
  void addInstalledScheme(std::string scheme) { schemes_.insert(std::move(scheme)); }
  bool canOpenURL(const std::string& url) const override;
  void openURL(const std::string& url, std::function<void(bool)> completion) override;
  const std::vector<std::string>& openedURLs() const { return opened_; }

 private:
  std::set<std::string> schemes_;
  std::vector<std::string> opened_;
};

}  // namespace platform::ui
