#include "tools/portal/server/PortalSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "client/Config/QVConst.h"

namespace portal {

namespace {

PortalSettings fromDeployment(const QVDeploymentSettings& deployment) {
  return {deployment.cipherKey, deployment.kVNKSignKey, deployment.KHostQV, deployment.KWebHostQV};
}

}  // namespace

platform::Result<PortalSettings> PortalSettings::parse(const std::string& text, const std::string& fileName) {
  auto deployment = QVConst::parse(text, fileName);
  if (!deployment) return deployment.error();
  return fromDeployment(deployment.value());
}

platform::Result<PortalSettings> PortalSettings::load(const std::filesystem::path& file) {
  auto deployment = QVConst::read(file);
  if (!deployment) return deployment.error();
  return fromDeployment(deployment.value());
}

platform::Result<std::string> PortalSettings::clientSettingsFor(const std::filesystem::path& file,
                                                                const std::string& apiAddress,
                                                                const std::string& webAddress) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || !json.is_object()) {
    return platform::Error::make(kPortalSettingsErrorDomain, 1, file.string() + ": cannot be read again");
  }
  json["KHostQV"] = apiAddress;
  json["KWebHostQV"] = webAddress;
  return json.dump(2) + "\n";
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
