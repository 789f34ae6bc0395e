#include "app/Options.h"

#include <cmath>
#include <cstdlib>

#include "platform/web/URL.h"

namespace app {
namespace {

platform::Error optionError(const std::string& what) {
  return platform::Error::make("Options", 1, what);
}

}  // namespace

std::string usage() {
  return "usage: qv-client [--config FILE] [--backend headless|desktop] [--run-for SECONDS] [--verbose]\n"
         "                 [--install-desktop-entry] [ADDRESS...]\n";
}

std::string help(const std::filesystem::path& defaultConfig, const std::filesystem::path& settingsFile) {
  return usage() + R"(
The portal client: the portal's pages in a tab bar of web views, games full-screen, the login kept
across restarts.

Options:
  --config FILE            the deployment settings file (API and portal addresses, keys); by default
                           the one QV_CONFIG names, else
                           )" +
         defaultConfig.string() + R"(
  --backend headless|desktop
                           desktop: the phone-sized window (needs a display); headless: the whole
                           application without a window, ending with a status line. By default
                           desktop when DISPLAY or WAYLAND_DISPLAY is set, else headless
  --run-for SECONDS        ends the client that long after the start, as SIGTERM does
  --verbose                shows the debug output (as G_MESSAGES_DEBUG=qv-client does)
  --install-desktop-entry  makes this executable, with this settings file, the user's handler of
                           the client's addresses, then ends
  ADDRESS...               addresses for the client (payment and share returns, desktop only); a
                           client already running in the session takes them and this one ends
  -h, --help               this text

Environment:
  QV_CONFIG                the settings file when --config gives none
  QV_DEVICE_PROFILE        the device: standard (375 x 667, the default), notched, tablet, or a
                           JSON file of screenWidth, screenHeight, topSafeAreaInset,
                           bottomSafeAreaInset, idiom, systemVersion, audioOutputPort
  QV_AUDIO_SINK            the GStreamer sink of the background sound (default autoaudiosink), as
                           gst-launch writes it, such as "fakesink sync=true"
  QV_RESOURCES_DIR         the folder of images, sounds, interface files and the default settings
  QV_SCREENSHOT_DIR        desktop: writes the window there every two seconds when it has changed,
                           and at the end
  QV_QUIT_AFTER_HOME_LOAD  desktop: when set, prints "home page loaded" once it has, and ends
  DISPLAY, WAYLAND_DISPLAY the display of the desktop window
  G_MESSAGES_DEBUG         qv-client or all shows the debug output (on stderr)
  XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME, HOME
                           where the client keeps its settings, its web data, its cache and its
                           desktop entry; the settings are now in
                           )" +
         settingsFile.string() + "\n";
}

platform::Result<Options> parseOptions(const std::vector<std::string>& args, bool hasDisplay) {
  Options options;
  bool backendGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option's value; the next option is never taken for it.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--")) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--config") {
      auto v = value();
      if (!v) return optionError("--config: the file name is missing");
      options.configFile = *v;
    } else if (arg == "--backend") {
      auto v = value();
      if (!v || (*v != "headless" && *v != "desktop")) return optionError("--backend is headless or desktop");
      options.backend = *v == "desktop" ? Backend::Desktop : Backend::Headless;
      backendGiven = true;
    } else if (arg == "--run-for") {
      auto v = value();
      if (!v) return optionError("--run-for needs a number of seconds");
      char* end = nullptr;
      const double seconds = std::strtod(v->c_str(), &end);
      if (end == v->c_str() || *end != '\0' || !std::isfinite(seconds) || seconds < 0 ||
          seconds > 86400 * 365) {
        return optionError("--run-for needs a number of seconds, not \"" + *v + "\"");
      }
      options.runForSeconds = seconds;
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--install-desktop-entry") {
      options.installDesktopEntry = true;
    } else if (arg.starts_with("-")) {
      return optionError("unknown option \"" + arg + "\"");
    } else if (platform::web::URL::fromString(arg)) {
      options.addresses.push_back(arg);
    } else {
      return optionError("\"" + arg + "\" is not an absolute address");
    }
  }
  if (!backendGiven) options.backend = hasDisplay ? Backend::Desktop : Backend::Headless;
  if (!options.addresses.empty() && options.backend != Backend::Desktop) {
    return optionError("addresses are for the desktop backend");
  }
  return options;
}

}  // namespace app
