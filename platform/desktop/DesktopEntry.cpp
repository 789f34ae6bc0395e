/*
 * Builds the text of a desktop entry from a command and its URL schemes, writes it to disk and
 * registers it as the user's handler. text() checks the values and touches no file; install()
 * calls it first, then writes, refreshes the cache and calls makeDefault(). That order matters,
 * because makeDefault() looks the entry up by its file name and so needs the file in place.
 * Failures come back as an Error from entryError, except those of the cache refresh, which are
 * logged and passed over.
 */
#include "platform/desktop/DesktopEntry.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <system_error>

#include "platform/foundation/Log.h"
#include "platform/web/URL.h"

namespace platform::desktop {
namespace {

constexpr char kGroup[] = "Desktop Entry";

Error entryError(const std::string& what) {
  return Error::make("DesktopEntry", 1, what);
}

// Parses the scheme with a colon added and compares what the parser took for the scheme, so a text
// such as "a:b", whose scheme would end at its first colon, is refused as well.
bool isScheme(const std::string& scheme) {
  const auto url = web::URL::fromString(scheme + ":");
  return url && url->scheme() == scheme;
}

bool isUtf8(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

// One argument of the Exec key, quoted whole: the characters the format reserves inside quotes get a
// backslash, and "%" is doubled so that only "%u" is a field code. The key file escapes the backslashes once
// more when it writes the value.
std::string quoted(const std::string& argument) {
  // For example 5%$x comes out as "5%%\$x": the backslash goes before the reserved character, the
  // second percent sign after the first.
  std::string out = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
    if (c == '%') out += '%';
  }
  return out + "\"";
}

std::string lowered(std::string text) {
  // The cast to unsigned char is needed: std::tolower is undefined for a negative char, which a
  // byte above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

void refreshCache(const std::filesystem::path& applications) {
  std::unique_ptr<gchar, decltype(&g_free)> program(g_find_program_in_path("update-desktop-database"),
                                                    g_free);
  if (!program) return;
  const std::string directory = applications.string();
  gchar* argv[] = {program.get(), const_cast<gchar*>("-q"), const_cast<gchar*>(directory.c_str()), nullptr};
  gint status = 0;
  GError* error = nullptr;
  // Blocks until the program has ended. False means that running it failed, and then error is set;
  // a bad exit is told by the status alone.
  if (!g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_STDOUT_TO_DEV_NULL, nullptr, nullptr, nullptr, nullptr,
                    &status, &error)) {
    debugLog(std::string("update-desktop-database: ") + error->message);
    g_error_free(error);
  } else if (!g_spawn_check_wait_status(status, nullptr)) {
    debugLog("update-desktop-database failed on " + directory);
  }
}

}  // namespace

DesktopEntry::DesktopEntry(std::string identifier, std::string name, std::vector<std::string> command,
                           std::vector<std::string> schemes)
    : identifier_(std::move(identifier)),
      name_(std::move(name)),
      command_(std::move(command)),
      schemes_(std::move(schemes)) {}

Result<std::string> DesktopEntry::text() const {
  if (command_.empty()) return entryError("the entry has no command");
  // The desktop finds the program by the path as written, before "%%" becomes "%".
  if (command_.front().find('%') != std::string::npos) {
    return entryError("the desktop cannot start a program whose path holds \"%\"");
  }
  std::string exec;
  for (const auto& argument : command_) {
    if (!isUtf8(argument)) return entryError("the command's arguments must be UTF-8");
    exec += quoted(argument) + " ";
  }
  // Added after the quoting, so its percent sign stays single and outside quotes: a command of
  // /bin/a and "b c" gives "/bin/a" "b c" %u.
  exec += "%u";
  std::vector<std::string> types;
  for (const auto& scheme : schemes_) {
    if (!isScheme(scheme)) return entryError("\"" + scheme + "\" is no URL scheme");
    types.push_back("x-scheme-handler/" + lowered(scheme));
  }
  if (!isUtf8(name_)) return entryError("the name must be UTF-8");
  // Holds pointers into the strings of types, which must therefore not change from here until the
  // list is in the key file.
  std::vector<const gchar*> typeList;
  for (const auto& type : types) typeList.push_back(type.c_str());

  std::unique_ptr<GKeyFile, decltype(&g_key_file_unref)> file(g_key_file_new(), g_key_file_unref);
  g_key_file_set_string(file.get(), kGroup, "Type", "Application");
  g_key_file_set_string(file.get(), kGroup, "Name", name_.c_str());
  g_key_file_set_string(file.get(), kGroup, "Exec", exec.c_str());
  g_key_file_set_boolean(file.get(), kGroup, "Terminal", FALSE);
  g_key_file_set_string_list(file.get(), kGroup, "MimeType", typeList.data(), typeList.size());
  std::unique_ptr<gchar, decltype(&g_free)> data(g_key_file_to_data(file.get(), nullptr, nullptr), g_free);
  return std::string(data.get());
}

Result<std::filesystem::path> DesktopEntry::install(const std::filesystem::path& applications) const {
  // The identifier names the file; an application identifier has no "/" and cannot be "..".
  if (!g_application_id_is_valid(identifier_.c_str())) {
    return entryError("\"" + identifier_ + "\" is no application identifier");
  }
  // Built before the disk is touched, so values that text() refuses leave no directory and no file
  // behind.
  auto contents = text();
  if (!contents) return contents.error();
  std::error_code ec;
  std::filesystem::create_directories(applications, ec);
  if (ec) return entryError("cannot make " + applications.string() + ": " + ec.message());
  const auto path = applications / (identifier_ + ".desktop");
  GError* error = nullptr;
  // Written to a temporary file first and renamed, so the desktop never reads half an entry.
  if (!g_file_set_contents(path.c_str(), contents.value().data(),
                           static_cast<gssize>(contents.value().size()), &error)) {
    Error failure = entryError(error->message);
    g_error_free(error);
    return failure;
  }
  refreshCache(applications);
  // The file stays where it was written when this step fails.
  return makeDefault() ? Result<std::filesystem::path>(path)
                       : entryError("the desktop does not take " + path.string());
}

bool DesktopEntry::makeDefault() const {
  GDesktopAppInfo* info = g_desktop_app_info_new((identifier_ + ".desktop").c_str());
  if (!info) return false;
  bool made = true;
  // A scheme that fails does not stop the others; the result is true when each was taken, and also
  // when there are none.
  for (const auto& scheme : schemes_) {
    GError* error = nullptr;
    const std::string type = "x-scheme-handler/" + lowered(scheme);
    if (!g_app_info_set_as_default_for_type(G_APP_INFO(info), type.c_str(), &error)) {
      debugLog("cannot make the entry the handler of " + type + ": " + error->message);
      g_error_free(error);
      made = false;
    }
  }
  g_object_unref(info);
  return made;
}

}  // namespace platform::desktop
