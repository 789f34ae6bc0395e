#include "platform/ui/URLOpener.h"

#include <algorithm>
#include <cctype>

namespace platform::ui {

namespace {
std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}
}  // namespace

bool RecordingURLOpener::canOpenURL(const std::string& url) const {
  const auto scheme = schemeOf(url);
  return !scheme.empty() && schemes_.contains(scheme);
}

void RecordingURLOpener::openURL(const std::string& url, std::function<void(bool)> completion) {
  opened_.push_back(url);
  if (completion) completion(canOpenURL(url));
}

}  // namespace platform::ui
