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
  return "usage: qv-client [--config FILE] [--backend headless|desktop] [--run-for SECONDS]\n"
         "                 [--install-desktop-entry] [ADDRESS...]\n";
}

platform::Result<Options> parseOptions(const std::vector<std::string>& args, bool hasDisplay) {
  Options options;
  bool backendGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].empty()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--config") {
      auto v = value();
      if (!v) return optionError("--config needs a file");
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
