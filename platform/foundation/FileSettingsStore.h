#pragma once

#include <filesystem>

#include "platform/foundation/MemorySettingsStore.h"

namespace platform {

// Settings kept in one JSON file. Loaded once; written atomically at synchronize() (a temporary file of its
// own, fsync, rename, under an advisory lock on "<file>.lock" that every writing process takes), so a crash
// or a second writer mid-write leaves the old or the new file. A damaged or unreadable file is reported once
// on the debug log and read as empty.
class FileSettingsStore final : public MemorySettingsStore {
 public:
  explicit FileSettingsStore(std::filesystem::path file);
  ~FileSettingsStore() override;

  const std::filesystem::path& file() const { return file_; }

  // $XDG_CONFIG_HOME/<bundle id>/settings.json, else ~/.config/<bundle id>/settings.json.
  static std::filesystem::path defaultFile(const std::string& bundleIdentifier);

 private:
  bool persist(const std::map<std::string, Value>& values) override;

  std::filesystem::path file_;
};

}  // namespace platform
