#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

namespace portal {

// What the portal takes from the deployment settings file the client reads: the cipher key and signing key
// of the API, the API address (whose port the portal listens on by default) and the pages' address. The file
// is read and checked by the client's own loader, so the portal refuses what the client refuses, with its
// messages.
struct PortalSettings {
  std::string cipherKey;
  std::string signKey;
  std::string apiAddress;
  std::string webAddress{};

  static platform::Result<PortalSettings> parse(const std::string& text, const std::string& fileName);
  static platform::Result<PortalSettings> load(const std::filesystem::path& file);
  // The file the client would read: "--config FILE", else the one QV_CONFIG names, else the default file.
  static std::filesystem::path configPath(const std::optional<std::string>& option,
                                          const std::filesystem::path& defaultFile);
  // The settings file `file` (one the loader accepts) with the client's API and page addresses replaced:
  // what a client needs to reach a portal that listens elsewhere.
  static platform::Result<std::string> clientSettingsFor(const std::filesystem::path& file,
                                                         const std::string& apiAddress,
                                                         const std::string& webAddress);
  // The port of the API address, or nothing when it names none.
  std::optional<int> apiPort() const;
};

inline constexpr const char* kPortalSettingsErrorDomain = "PortalSettings";

}  // namespace portal
