#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

// Shares a web page that a portal page or a game asks to share, through the share SDK's panel limited to
// WeChat chat, WeChat moments and QQ. Callers check first that WeChat is installed.
class QVUMShareHelper {
 public:
  // Receives the SDK's code of the platform a share went to (1 WeChat chat, 2 moments, 4 QQ).
  using Completion = std::function<void(long platform)>;

  // `parameters` is the page's share message: "title", "desc", "icon" (the thumbnail's address) and "url".
  // A cancelled panel or a failed share calls nothing.
  static void shareWithParameters(const nlohmann::json& parameters, Completion completion);
  static void shareWebPageToPlatformType(long platformType, const nlohmann::json& parameters,
                                         Completion completion);

  // The word a page's share callback is filled with: "message", "timeLine", "qq", "qqZone", else "".
  static std::string platformWord(long platform);
};
