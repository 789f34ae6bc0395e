#include "tools/portal/server/PortalSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace portal {

platform::Result<PortalSettings> PortalSettings::parse(const std::string& text, const std::string& fileName) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return platform::Error::make(kPortalSettingsErrorDomain, 2, fileName + ": not a JSON object");
  }
  PortalSettings settings;
  const std::pair<const char*, std::string*> keys[] = {{"cipherKey", &settings.cipherKey},
                                                       {"kVNKSignKey", &settings.signKey},
                                                       {"KHostQV", &settings.apiAddress}};
  for (const auto& [key, target] : keys) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string() || found->get<std::string>().empty()) {
      return platform::Error::make(kPortalSettingsErrorDomain, 3,
                                   fileName + ": missing or empty \"" + key + "\"");
    }
    *target = found->get<std::string>();
  }
  return settings;
}

platform::Result<PortalSettings> PortalSettings::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return platform::Error::make(kPortalSettingsErrorDomain, 1, file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string());
}

std::filesystem::path PortalSettings::configPath(const std::optional<std::string>& option,
                                                 const std::filesystem::path& defaultFile) {
  if (option) return *option;
  if (const char* env = std::getenv("QV_CONFIG"); env && *env) return env;
  return defaultFile;
}

std::optional<int> PortalSettings::apiPort() const {
  const auto scheme = apiAddress.find("://");
  if (scheme == std::string::npos) return std::nullopt;
  const auto hostStart = scheme + 3;
  const auto pathStart = apiAddress.find('/', hostStart);
  const std::string host = apiAddress.substr(hostStart, pathStart - hostStart);
  const auto colon = host.rfind(':');
  if (colon == std::string::npos || colon + 1 == host.size()) return std::nullopt;
  int port = 0;
  for (char c : host.substr(colon + 1)) {
    if (c < '0' || c > '9') return std::nullopt;
    port = port * 10 + (c - '0');
    if (port > 65535) return std::nullopt;
  }
  return port;
}

}  // namespace portal
