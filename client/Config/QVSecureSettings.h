#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Error.h"

// The password (kUserPsw) and the sign-in token (kUshareToken): secure-store items whose service is the
// bundle identifier and whose account is the key. A value an earlier version left in the settings store is
// still read, and moved into the secure store on that read. A value is never written to the settings store
// and never logged. Reads that move a value, stores and removals happen one at a time.
class QVSecureSettings {
 public:
  // The secure item, else a value left in the settings store (moved over when the secure store takes it).
  static std::optional<std::string> stringForKey(const std::string& key);
  // Stores the item and drops any settings-store value; on failure nothing is written anywhere else.
  static platform::Status setString(const std::string& key, const std::string& value);
  // Whether either store holds a value.
  static bool hasValue(const std::string& key);
  // Removes the item and any settings-store value.
  static void removeObjectForKey(const std::string& key);
};
