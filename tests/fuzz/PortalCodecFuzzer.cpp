// The local portal's side of the request format. The first byte picks what the rest is:
//   even: an enciphered "params" as a client (or anyone) may send it, handed to the decoder and the API;
//   odd:  the plain JSON fields of a request, enciphered as the client does; they must decode to themselves
//         (a text that is not UTF-8, which the client never sends, to nothing), and the signing check and
//         the API's answer must hold whatever the fields are.
// The API must answer every request with a JSON object.

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/Config/QVConst.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Utf16.h"
#include "tools/portal/codec/ParamCodec.h"
#include "tools/portal/server/ApiHandler.h"

namespace {

constexpr const char* kCipherKey = "k7Q";
constexpr const char* kSignKey = "0123456789abcdef0123456789abcdef";
const char* const kActions[] = {"version", "login", "register",      "captcha",
                                "forget",  "send",  "quickRegister", "x"};

portal::ApiHandler& handler() {
  static auto* made = [] {
    QVDeploymentSettings settings;
    settings.cipherKey = kCipherKey;
    settings.kVNKSignKey = kSignKey;
    QVConst::install(settings);
    // The accounts live in a directory of this run's own, gone when the run ends.
    static const auto dir =
        std::filesystem::temp_directory_path() / ("qv-portal-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    static auto accounts = portal::AccountStore::open(dir);
    if (!accounts) std::abort();
    std::atexit([] { std::filesystem::remove_all(dir); });
    return new portal::ApiHandler(portal::PortalSettings{kCipherKey, kSignKey, "http://127.0.0.1:1/api.php"},
                                  *accounts.value(), "http://portal.test", portal::VersionInfo{},
                                  [](std::string_view) {});
  }();
  return *made;
}

void expectObject(const nlohmann::json& answer) {
  if (!answer.is_object() || !answer.contains("status")) {
    std::fprintf(stderr, "the API answered without an object with a status\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto& api = handler();
  // The cipher's debug lines of one input are kept in memory and dropped with it.
  platform::LogCapture quiet;
  const char* action = kActions[(data[0] >> 1) % (sizeof kActions / sizeof kActions[0])];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) == 0) {
    if (const auto plain = portal::codec::decode(rest, kCipherKey)) {
      portal::codec::checkSign(platform::parseBoundedJson(*plain), kSignKey);
    }
    expectObject(api.answer(action, rest));
    return 0;
  }
  const std::string params = NSStringExtension::qv_encryption(rest, std::string("ENCODE"), 0);
  const auto decoded = portal::codec::decode(params, kCipherKey);
  if (decoded != (platform::isValidUtf8(rest) ? std::optional<std::string>(rest) : std::nullopt)) {
    std::fprintf(stderr, "the enciphered fields did not decode to themselves\n");
    std::abort();
  }
  const auto fields = platform::parseBoundedJson(rest);
  portal::codec::signingString(fields, kSignKey);
  portal::codec::checkSign(fields, kSignKey);
  expectObject(api.answer(action, params));
  return 0;
}
