/*
 * Turns the command line into a running portal: the arguments choose the settings file, the port
 * and the data folder, the settings are loaded, and the pages are mounted on the server before it
 * starts. Once it listens, its own addresses are compared with those in the file, and a difference
 * leads to a settings copy for the client. A wrong command line ends with status 2, unusable
 * settings or a failed start with 1.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Xdg.h"
#include "tools/portal/pages/PortalPagesServer.h"
#include "tools/portal/server/PortalServer.h"

namespace {

constexpr char kUsage[] = "usage: qv-portal [--config FILE] [--port N] [--data DIR]\n";

constexpr char kHelp[] = R"(
The local portal of the demo and the tests: its pages and its API on 127.0.0.1.

Options:
  --config FILE  the client's deployment settings file, checked as the client checks it; by
                 default the one QV_CONFIG names, else
                 )" QV_DEFAULT_CONFIG R"(
  --port N       the port (0: a free one); by default the port of the file's API address. On
                 another port than the file's addresses, the portal writes a settings file for
                 the client with its own addresses to DIR/qv-config.json and says so
  --data DIR     where the accounts are kept; by default $XDG_DATA_HOME/qv-portal
  -h, --help     this text

It prints its API address on standard output once it listens, and writes its log (the SMS codes
it sends among it) to standard error. SIGINT or SIGTERM ends it.
)";

int usage(const std::string& problem) {
  std::fprintf(stderr, "qv-portal: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Five digits at most reach std::stoi, so it cannot throw: "65535" gives a port, "65536" fails the
// range check, and "", "-1" and "123456" fail the first test.
std::optional<int> portNumber(const std::string& text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int value = std::stoi(text);
  if (value > 65535) return std::nullopt;
  return value;
}

// When the portal listens where the settings file's addresses do not point, a copy of the file with the
// portal's own addresses, so that the client can be started against it.
void offerClientSettings(const std::filesystem::path& config, const portal::PortalServer& server,
                         const std::filesystem::path& data) {
  const auto settings =
      portal::PortalSettings::clientSettingsFor(config, server.apiAddress(), server.baseAddress());
  if (!settings) {
    // A failure here is only reported; the portal goes on serving.
    std::fprintf(stderr, "qv-portal: %s\n", settings.error().description.c_str());
    return;
  }
  const auto file = data / "qv-config.json";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << settings.value();
  std::fprintf(stderr, "qv-portal: the client reaches this port with: qv-client --config %s\n", file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> config;
  std::optional<int> port;
  std::filesystem::path data = platform::xdgDataHome() / "qv-portal";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("%s%s", kUsage, kHelp);
      return 0;
    }
    const bool takesValue = arg == "--config" || arg == "--port" || arg == "--data";
    if (!takesValue) return usage("unknown option \"" + std::string(arg) + "\"");
    // A following "--..." counts as a missing value, so "--config --port 80" is refused instead of
    // reading a file called "--port". An empty value is refused too.
    if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--") || !*argv[i + 1]) {
      return usage(std::string(arg) + ": the value is missing");
    }
    const std::string value = argv[++i];
    if (arg == "--config") {
      config = value;
    } else if (arg == "--port") {
      port = portNumber(value);
      if (!port) return usage("--port: \"" + value + "\" is no port number (0 to 65535)");
    } else {
      data = value;
    }
  }
  const auto file = portal::PortalSettings::configPath(config, QV_DEFAULT_CONFIG);
  auto settings = portal::PortalSettings::load(file);
  if (!settings) {
    std::fprintf(stderr, "qv-portal: %s\n", settings.error().description.c_str());
    return 1;
  }
  portal::PortalOptions options;
  options.settings = settings.value();
  options.dataDirectory = data;
  // "--port 0" holds the value 0 and therefore wins over the file's port; the file is asked only
  // when the option is absent, and 0 is the last resort when its address names no port.
  options.port = port.value_or(settings.value().apiPort().value_or(0));
  portal::PortalServer server(std::move(options));
  // The lambda refers to the local server, which lives until main returns.
  portal::mountPortalPages(server.routes(),
                           [&server](const std::string& token) { return server.sessionUserName(token); });
  if (auto started = server.start(); !started) {
    std::fprintf(stderr, "qv-portal: %s\n", started.error().description.c_str());
    return 1;
  }
  // The addresses are compared as text after the start, since a port picked by the system is known
  // only then.
  if (server.apiAddress() != settings.value().apiAddress ||
      server.baseAddress() != settings.value().webAddress) {
    offerClientSettings(file, server, data);
  }
  std::printf("%s\n", server.apiAddress().c_str());
  // Into a pipe the output is buffered, and wait() blocks: without the flush a reader would not
  // get the address while the portal runs.
  std::fflush(stdout);
  server.wait();
  return 0;
}
