/*
 * Runs the portal program as a child process and takes its address from the first line it prints.
 * start() accepts that line only in one form, and the constructor relies on this check when it
 * cuts the base address out of it. writeClientSettings() then puts both addresses into a copy of
 * the client's settings.
 */
#include "bench/startup/LocalPortal.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string_view>

namespace bench {
namespace {

constexpr std::string_view kApiPath = "/api.php";
constexpr std::chrono::seconds kStartLimit{10};

}  // namespace

platform::Result<std::unique_ptr<LocalPortal>> LocalPortal::start(const std::filesystem::path& program,
                                                                  const std::filesystem::path& data,
                                                                  const std::filesystem::path& log) {
  auto process =
      ChildProcess::start({program.string(), "--port", "0", "--data", data.string()}, {}, log, true);
  if (!process) return process.error();
  // A timeout, an early end of output and a line of another form all lead to the error below.
  // Returning there destroys `process`, which kills and reaps the portal.
  std::string api = process.value()->readLine(kStartLimit).value_or("");
  if (!api.starts_with("http://127.0.0.1:") || !api.ends_with(kApiPath)) {
    return platform::Error::make("bench", 0, "qv-portal did not start; its log: " + log.string());
  }
  return std::unique_ptr<LocalPortal>(new LocalPortal(std::move(process.value()), std::move(api)));
}

platform::Status LocalPortal::writeClientSettings(const std::filesystem::path& defaults,
                                                  const std::filesystem::path& file) const {
  std::ifstream in(defaults);
  // With exceptions off, a file that cannot be opened and malformed JSON both give a discarded
  // value.
  auto settings = nlohmann::json::parse(in, nullptr, false);
  if (settings.is_discarded()) return platform::Error::make("bench", 0, "cannot read " + defaults.string());
  settings["KHostQV"] = api_;
  settings["KWebHostQV"] = base_;
  std::ofstream out(file);
  out << settings.dump(2);
  if (!out) return platform::Error::make("bench", 0, "cannot write " + file.string());
  return platform::okStatus();
}

LocalPortal::LocalPortal(std::unique_ptr<ChildProcess> process, std::string api)
    : process_(std::move(process)),
      api_(std::move(api)),
      base_(api_.substr(0, api_.size() - kApiPath.size())) {}

}  // namespace bench
