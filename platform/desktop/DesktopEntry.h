#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

namespace platform::desktop {

// A desktop entry (the freedesktop.org format) that makes a program the desktop's handler of URL schemes:
// the desktop starts `command` with the address as one more argument.
class DesktopEntry {
 public:
  DesktopEntry(std::string identifier, std::string name, std::vector<std::string> command,
               std::vector<std::string> schemes);

  // The file's text: each argument of the command quoted, "%u" for the address, and one
  // "x-scheme-handler/" type per scheme (in lower case, as the desktop looks types up). An error when a
  // scheme is no URL scheme, a text is not UTF-8 or the program's path holds "%".
  Result<std::string> text() const;
  // Writes "<identifier>.desktop" into `applications` (in place of an older one), refreshes that directory's
  // cache when update-desktop-database is installed, and makes the entry the user's default handler of its
  // schemes. `applications` is one of the directories the desktop reads entries from. Returns the file
  // written; an error as well when the desktop does not take the entry (its program is missing).
  Result<std::filesystem::path> install(const std::filesystem::path& applications) const;

 private:
  bool makeDefault() const;

  std::string identifier_;
  std::string name_;
  std::vector<std::string> command_;
  std::vector<std::string> schemes_;
};

}  // namespace platform::desktop
