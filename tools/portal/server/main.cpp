#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Xdg.h"
#include "tools/portal/pages/PortalPagesServer.h"
#include "tools/portal/server/PortalServer.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: qv-portal [--config FILE] [--port N] [--data DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> config;
  std::optional<int> port;
  std::filesystem::path data = platform::xdgDataHome() / "qv-portal";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--config") {
      config = argv[++i];
    } else if (arg == "--port") {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0 || value > 65535) return usage();
      port = static_cast<int>(value);
    } else if (arg == "--data") {
      data = argv[++i];
    } else {
      return usage();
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
  options.port = port.value_or(settings.value().apiPort().value_or(0));
  portal::PortalServer server(std::move(options));
  portal::mountPortalPages(server.routes());
  if (auto started = server.start(); !started) {
    std::fprintf(stderr, "qv-portal: %s\n", started.error().description.c_str());
    return 1;
  }
  std::printf("%s\n", server.apiAddress().c_str());
  std::fflush(stdout);
  server.wait();
  return 0;
}
