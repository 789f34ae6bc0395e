#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace portal {

// What the portal takes from the deployment settings file the client reads: the cipher key and signing key
// of the API, and the API address (whose port the portal listens on by default).
struct PortalSettings {
  std::string cipherKey;
  std::string signKey;
  std::string apiAddress;

  static platform::Result<PortalSettings> parse(const std::string& text, const std::string& fileName);
  static platform::Result<PortalSettings> load(const std::filesystem::path& file);
  // The file the client would read: "--config FILE", else the one QV_CONFIG names, else the default file.
  static std::filesystem::path configPath(const std::optional<std::string>& option,
                                          const std::filesystem::path& defaultFile);
  // The port of the API address, or nothing when it names none.
  std::optional<int> apiPort() const;
};

inline constexpr const char* kPortalSettingsErrorDomain = "PortalSettings";

}  // namespace portal
