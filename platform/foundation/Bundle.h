#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the application is packaged as: identifier, version, where its resources lie.
class Bundle {
 public:
  Bundle(std::string identifier, std::string shortVersion, std::filesystem::path resources,
         std::filesystem::path bundlePath = {});

  const std::string& identifier() const { return identifier_; }
  const std::string& shortVersionString() const { return shortVersion_; }
  const std::filesystem::path& resourcesPath() const { return resources_; }
  // The bundle's own path; the resources directory unless packaged otherwise.
  const std::filesystem::path& bundlePath() const { return bundlePath_; }

  // The application's own folder: the bundle identifier under the user's XDG data directory. It stands for
  // the phone's home and Library folders alike. Nothing when the identifier is not one plain name, so that
  // no identifier reaches another application's folder or the directory above.
  std::optional<std::filesystem::path> applicationDataDirectory() const;

  // A resource file by name ("bgm.m4a"), or nothing when it is missing.
  std::optional<std::filesystem::path> pathForResource(const std::string& name) const;
  // Every path below `directory`, recursively, relative to it, in a stable (sorted) order.
  static std::vector<std::string> listRecursive(const std::filesystem::path& directory);

  // The process's bundle, installed at start-up (or by a test). The default one reads QV_RESOURCES_DIR.
  static const Bundle& main();
  static void setMain(Bundle bundle);

 private:
  std::string identifier_;
  std::string shortVersion_;
  std::filesystem::path resources_;
  std::filesystem::path bundlePath_;
};

inline constexpr const char* kBundleIdentifier = "org.qvportal.client";
inline constexpr const char* kBundleShortVersion = "1.0.0";

}  // namespace platform
