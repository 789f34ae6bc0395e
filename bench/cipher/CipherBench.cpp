// Cost of enciphering a request body of a given length. Each call writes its debug log lines, which GLib
// drops unless G_MESSAGES_DEBUG names the qv-client domain: leave it unset for the figures.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "client/Config/QVConst.h"
#include "client/Expand/Category/NSString+Extension.h"

namespace {

// A JSON text of about `length` bytes shaped like a request body: ASCII fields, a few Chinese ones.
std::string requestBody(size_t length) {
  nlohmann::json body = {{"gameInfo", {{"gameId", "7"}, {"channelId", "1"}, {"versionCode", "190"}}},
                         {"mobileInfo", {{"model", "x86_64"}, {"ip", "error"}}}};
  const nlohmann::json item = {{"id", 1000}, {"name", "玩家 1000"}, {"note", "a b\n{\"q\"}"}};
  body["items"] = std::vector<nlohmann::json>(length / item.dump().size() + 1, item);
  std::string text = body.dump();
  text.resize(length);
  return text;
}

void BM_Encipher(benchmark::State& state) {
  QVDeploymentSettings settings;
  settings.cipherKey = "k7Q";
  QVConst::install(settings);
  const std::string text = requestBody(static_cast<size_t>(state.range(0)));
  double now = 1767171234.0;
  for (auto _ : state) {
    now += 0.000001;
    benchmark::DoNotOptimize(NSStringExtension::qv_encryption(text, "ENCODE", 0, [&] { return now; }));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_Encipher)->Arg(1 << 10)->Arg(4 << 10)->Arg(16 << 10)->Arg(64 << 10)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
