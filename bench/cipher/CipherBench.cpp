// Cost of enciphering a request body of a given length, in MB/s of input (the "MB" rate, 10^6 bytes), next to
// the system's MD5 (OpenSSL) over the same bytes: one hash pass is part of the cipher's work, so the anchor
// shows how far the cipher is from a single pass over its input. Each call writes its debug log lines, which
// GLib drops unless G_MESSAGES_DEBUG names the qv-client domain: leave it unset for the figures.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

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

void countInput(benchmark::State& state) {
  const auto bytes = static_cast<double>(state.iterations()) * static_cast<double>(state.range(0));
  state.counters["MB"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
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
  countInput(state);
}

void BM_OpenSslMd5Anchor(benchmark::State& state) {
  const std::string text = requestBody(static_cast<size_t>(state.range(0)));
  unsigned char digest[EVP_MAX_MD_SIZE];
  for (auto _ : state) {
    EVP_Digest(text.data(), text.size(), digest, nullptr, EVP_md5(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
  countInput(state);
}

BENCHMARK(BM_Encipher)->Arg(1 << 10)->Arg(4 << 10)->Arg(16 << 10)->Arg(64 << 10);
BENCHMARK(BM_OpenSslMd5Anchor)->Arg(1 << 10)->Arg(64 << 10);

}  // namespace

BENCHMARK_MAIN();
