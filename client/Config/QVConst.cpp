/*
 * Reads the deployment settings from a JSON file, checks them and publishes them to the whole
 * process. load runs read, which hands the text to parse, and calls install only when every rule
 * has passed. The free accessors at the end go through QVConst::current, which takes no lock,
 * while installs are serialized by a mutex. Failures come back as errors naming the file and,
 * where one is concerned, the key.
 */
#include "client/Config/QVConst.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"

namespace {

// Every installed set stays alive for the whole process, so a reference an accessor returned never
// dangles; a new set only changes which one the accessors read.
struct Installed {
  // Guards all. Readers don't take it; they use only the atomic pointer.
  std::mutex mutex;
  // Held through unique_ptr, so growth of the vector moves the pointers and leaves the settings at
  // their addresses.
  std::vector<std::unique_ptr<const QVDeploymentSettings>> all;
  std::atomic<const QVDeploymentSettings*> current{nullptr};
};

Installed& installed() {
  static Installed i;
  return i;
}

// The length must match exactly, and upper-case digits are refused: "0af" with length 3 passes,
// "0AF" does not.
bool isLowerHex(std::string_view text, size_t length) {
  if (text.size() != length) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool isHostName(std::string_view text) {
  // Refuses empty labels: ".a", "a." and "a..b" all fail. A colon is not an accepted character
  // either, so a caller with a port must cut it off first.
  if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != text.npos) return false;
  for (const char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '.')) {
      return false;
    }
  }
  return true;
}

// "http://" or "https://", a host name with an optional port, then the path (no query, no fragment).
std::optional<std::string_view> httpAddressPath(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("http://")) {
    rest = address.substr(7);
  } else if (address.starts_with("https://")) {
    rest = address.substr(8);
  } else {
    return std::nullopt;
  }
  // For a rest of "h:8080/api.php" the slash is at 6, which gives the authority "h:8080" and the
  // path "/api.php"; the colon at 1 then leaves the port "8080" and the host "h". Without a slash
  // the whole rest is the authority and the path is empty, which is a valid result and differs
  // from nullopt.
  const size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  const std::string_view path = slash == rest.npos ? std::string_view() : rest.substr(slash);
  if (const size_t colon = authority.rfind(':'); colon != authority.npos) {
    const std::string_view port = authority.substr(colon + 1);
    // The order matters: std::stoi throws on text that is not a number or is out of range, so it
    // is reached only with one to five digits. 65535 passes and 65536 is refused.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != port.npos ||
        std::stoi(std::string(port)) > 65535) {
      return std::nullopt;
    }
    authority = authority.substr(0, colon);
  }
  if (!isHostName(authority)) return std::nullopt;
  for (const char c : path) {
    // The cast keeps bytes from 0x80 up from counting as negative where char is signed; without it
    // they would fall under the control character test.
    if (static_cast<unsigned char>(c) <= 0x20 || c == '?' || c == '#' || c == 0x7f) return std::nullopt;
  }
  return path;
}

// One required key: where its value is stored, and how it is checked. A null valid accepts any
// text, and expected is then not read; a rule with a check needs an expected text for the error
// message.
struct Rule {
  const char* key;
  std::string QVDeploymentSettings::*field;
  std::function<bool(const std::string&)> valid;
  const char* expected;
};

// parse walks this list in order and stops at the first failure, so the order decides which error
// is reported when several keys are wrong. A key listed here must be present even if its value may
// be empty.
const std::vector<Rule>& rules() {
  static const std::vector<Rule> kRules = {
      {"KHostQV", &QVDeploymentSettings::KHostQV,
       [](const std::string& v) { return httpAddressPath(v) == std::optional<std::string_view>("/api.php"); },
       "an http(s) address whose path is /api.php"},
      {"KWebHostQV", &QVDeploymentSettings::KWebHostQV,
       [](const std::string& v) {
         // An address with no path passes, as does one with the path "/web"; "/web/" is refused.
         const auto path = httpAddressPath(v);
         return path && !path->ends_with('/') && !v.ends_with('/');
       },
       "an http(s) address without a trailing \"/\""},
      {"KWechatH5PayHostQV", &QVDeploymentSettings::KWechatH5PayHostQV, isHostName,
       "a bare domain (no scheme, no path)"},
      {"KWechatPayCashierHostQV", &QVDeploymentSettings::KWechatPayCashierHostQV, isHostName,
       "a bare host name (no scheme, no path)"},
      {"kVNKSignKey", &QVDeploymentSettings::kVNKSignKey,
       [](const std::string& v) { return isLowerHex(v, 32); }, "32 lower-case hexadecimal digits"},
      {"USHARE_APPKEY_QV", &QVDeploymentSettings::USHARE_APPKEY_QV,
       [](const std::string& v) { return v.empty() || isLowerHex(v, 24); },
       "24 lower-case hexadecimal digits or empty"},
      {"USHARE_QQ_APPKEY_QV", &QVDeploymentSettings::USHARE_QQ_APPKEY_QV, nullptr, nullptr},
      {"USHARE_WxAPPKEY_QV", &QVDeploymentSettings::USHARE_WxAPPKEY_QV, nullptr, nullptr},
      {"USHARE_WxSecret_QV", &QVDeploymentSettings::USHARE_WxSecret_QV, nullptr, nullptr},
      {"USHARE_WxRedirectURL_QV", &QVDeploymentSettings::USHARE_WxRedirectURL_QV, nullptr, nullptr},
      {"cipherKey", &QVDeploymentSettings::cipherKey,
       [](const std::string& v) {
         // size counts bytes, so the test for values below 0x80 is what makes three bytes mean
         // three characters.
         return v.size() == 3 &&
                std::all_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
       },
       "3 ASCII characters"},
  };
  return kRules;
}

// An empty key marks an error about the file as a whole: it is left out of both the message and
// userInfo. With a key the message reads like: deployment settings f.json: key "cipherKey":
// missing.
platform::Error configError(int code, const std::string& fileName, const std::string& key,
                            const std::string& what) {
  auto error = platform::Error::make(
      kQVConstErrorDomain, code,
      "deployment settings " + fileName + (key.empty() ? "" : ": key \"" + key + "\"") + ": " + what);
  error.userInfo["file"] = fileName;
  if (!key.empty()) error.userInfo["key"] = key;
  return error;
}

}  // namespace

// The option wins over the QV_CONFIG variable, and that over the bundled file. An empty option or
// variable counts as not given. Whether the chosen file exists is found out only by read.
std::filesystem::path QVConst::configPath(const std::optional<std::string>& configOption) {
  if (configOption && !configOption->empty()) return *configOption;
  if (const char* env = std::getenv("QV_CONFIG"); env && *env) return env;
  return defaultConfigPath();
}

std::filesystem::path QVConst::defaultConfigPath() {
  return platform::Bundle::main().resourcesPath() / "qv-config.json";
}

platform::Result<QVDeploymentSettings> QVConst::parse(const std::string& text, const std::string& fileName) {
  // The false argument turns parse exceptions off, so bad input yields a discarded value, tested
  // next. find below needs an object, hence the second test.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) return configError(kQVConfigMalformed, fileName, "", "not valid JSON");
  if (!json.is_object()) return configError(kQVConfigMalformed, fileName, "", "not a JSON object");
  QVDeploymentSettings settings;
  // Keys without a rule are ignored. The settings are returned only after the whole loop, so a
  // caller gets either a complete set or an error.
  for (const auto& rule : rules()) {
    const auto it = json.find(rule.key);
    if (it == json.end()) return configError(kQVConfigMissingKey, fileName, rule.key, "missing");
    if (!it->is_string()) return configError(kQVConfigBadValue, fileName, rule.key, "must be a text");
    const auto& value = it->get_ref<const std::string&>();
    if (rule.valid && !rule.valid(value)) {
      return configError(kQVConfigBadValue, fileName, rule.key, std::string("must be ") + rule.expected);
    }
    settings.*rule.field = value;
  }
  return settings;
}

platform::Result<QVDeploymentSettings> QVConst::read(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload doesn't throw; a directory or a failed lookup also ends here as "no
  // such file".
  if (!std::filesystem::is_regular_file(file, ec)) {
    return configError(kQVConfigUnreadable, file.string(), "", "no such file");
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tests the input stream, which has failed if the file could not be opened. An empty file sets
  // the failure flag on text instead, so it goes on to parse and is reported as malformed.
  if (!in || in.bad()) return configError(kQVConfigUnreadable, file.string(), "", "cannot be read");
  return parse(text.str(), file.string());
}

platform::Status QVConst::load(const std::filesystem::path& file) {
  auto settings = read(file);
  // Returning before install leaves the earlier set in force when a reload fails.
  if (!settings) return settings.error();
  install(std::move(settings).value());
  return platform::okStatus();
}

void QVConst::install(QVDeploymentSettings settings) {
  auto& i = installed();
  std::lock_guard lock(i.mutex);
  i.all.push_back(std::make_unique<const QVDeploymentSettings>(std::move(settings)));
  // The set is complete and stored before its pointer is published; this release store pairs with
  // the acquire load in current, so a reader that sees the pointer also sees the finished fields.
  i.current.store(i.all.back().get(), std::memory_order_release);
}

// Before the first install this returns a default-constructed set, so callers get a valid
// reference at any time.
const QVDeploymentSettings& QVConst::current() {
  static const QVDeploymentSettings kNone;
  const auto* settings = installed().current.load(std::memory_order_acquire);
  return settings ? *settings : kNone;
}

// Each accessor looks up the current set anew. A reference kept across an install still shows the
// old value, and two calls around one may read different sets; values that must match should come
// from a single QVConst::current reference.
const std::string& KHostQV() {
  return QVConst::current().KHostQV;
}
const std::string& KWebHostQV() {
  return QVConst::current().KWebHostQV;
}
const std::string& KWechatH5PayHostQV() {
  return QVConst::current().KWechatH5PayHostQV;
}
const std::string& KWechatPayCashierHostQV() {
  return QVConst::current().KWechatPayCashierHostQV;
}
const std::string& kVNKSignKey() {
  return QVConst::current().kVNKSignKey;
}
const std::string& USHARE_APPKEY_QV() {
  return QVConst::current().USHARE_APPKEY_QV;
}
const std::string& USHARE_QQ_APPKEY_QV() {
  return QVConst::current().USHARE_QQ_APPKEY_QV;
}
const std::string& USHARE_WxAPPKEY_QV() {
  return QVConst::current().USHARE_WxAPPKEY_QV;
}
const std::string& USHARE_WxSecret_QV() {
  return QVConst::current().USHARE_WxSecret_QV;
}
const std::string& USHARE_WxRedirectURL_QV() {
  return QVConst::current().USHARE_WxRedirectURL_QV;
}
const std::string& cipherKey() {
  return QVConst::current().cipherKey;
}
