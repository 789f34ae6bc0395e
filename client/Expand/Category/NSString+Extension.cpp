/*
 * Builds the texts that requests and web pages need: encrypted parameters, signing strings, cookie
 * texts, time stamps and device details, along with a few format checks. qv_encryption is the
 * central path: it joins an expiry, a digest and the escaped text in one buffer, encrypts that
 * buffer in place and encodes it. The signing functions share sortedPairs, and the cookie
 * functions share one writer for headers and one for scripts. Functions that depend on the time
 * take a Clock, with systemTime as the default. The derived cipher keys are the only state kept
 * here between calls, one copy for each thread.
 */
#include "client/Expand/Category/NSString+Extension.h"

#include <openssl/rand.h>
#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <regex>
#include <utility>
#include <vector>

#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Config/QVConst.h"
#include "client/Expand/Category/QVTextForm.h"
#include "platform/foundation/BoxKeystream.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PathWithin.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/SecureStore.h"
#include "platform/foundation/SortedPairs.h"
#include "platform/foundation/Utf16.h"

namespace NSStringExtension {
namespace {

// The expiry field: ten digits of the time at which the text expires, or ten zeros for none. The time is
// kept in 64 bits so that the sum cannot overflow.
std::string expiryText(int expiry, const Clock& clock) {
  // With a clock at 1700000000.9 and an expiry of 3600 the cast drops the fraction and the sum is
  // 1700003600; an expiry of 0 gives "0000000000" whatever the clock says.
  const int64_t at = expiry == 0 ? 0 : static_cast<int64_t>(clock()) + expiry;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%010" PRId64, at);
  return buffer;
}

constexpr size_t kKeycLength = 4;
// Counted in hexadecimal digits, so it covers the first 8 bytes of an MD5.
constexpr size_t kDigestLength = 16;

// keya and keyb follow from the cipher key alone; each thread keeps those of the last key it saw, so a
// request pays for them only when the installed key changes.
struct DerivedKeys {
  std::string cipherKey;
  std::string keya;
  std::string keyb;
};

const DerivedKeys& derivedKeys() {
  // One copy per thread needs no lock. The returned reference stays valid for the thread, but its
  // contents change when a later call finds another cipher key.
  thread_local DerivedKeys cached;
  const std::string& current = cipherKey();
  // An MD5 text is never empty, so an empty keya marks a cache not yet filled; comparing the keys
  // alone would take an empty cipher key for one already derived.
  if (cached.keya.empty() || cached.cipherKey != current) {
    const std::string key = md5(current);
    // The 32 digits are split in half: the first 16 lead to keya, which keys the keystream, and
    // the last 16 to keyb, which goes into the digest.
    cached = {current, md5(key.substr(0, 16)), md5(key.substr(16, 16))};
  }
  return cached;
}

// Fields {"a10": true, "a2": 5} become "a2=5&a10=1". Anything but an object contributes no pairs.
std::string sortedPairs(const nlohmann::json& dict) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (dict.is_object()) {
    for (const auto& [key, value] : dict.items()) pairs.emplace_back(key, qv_textForm(value));
  }
  return platform::joinInNumericKeyOrder(std::move(pairs));
}

std::string headerCookies(const VNKUserLoginModel::Cookies& cookies) {
  std::string out;
  for (const auto& cookie : cookies) {
    const auto breaksLine = [](const std::string& text) { return text.find_first_of("\r\n") != text.npos; };
    if (breaksLine(cookie.name()) || breaksLine(cookie.value())) continue;
    out.append(cookie.name()).append("=").append(cookie.value()).append(";");
  }
  return out;
}

// Script line terminators besides CR and LF.
constexpr std::string_view kLineSeparator = "\u2028";
constexpr std::string_view kParagraphSeparator = "\u2029";

// Makes a text fit inside a single-quoted script literal in one pass over its bytes. The backslash
// must be escaped as well, or one already in the text would combine with the character after it.
std::string scriptEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == '\'') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\r') {
      out.append("\\r");
    } else if (c == '\n') {
      out.append("\\n");
    } else if (text.compare(i, kLineSeparator.size(), kLineSeparator) == 0) {
      out.append("\\u2028");
      // The separator takes three bytes in UTF-8: two are skipped here and the loop's own step
      // passes the third.
      i += kLineSeparator.size() - 1;
    } else if (text.compare(i, kParagraphSeparator.size(), kParagraphSeparator) == 0) {
      out.append("\\u2029");
      i += kParagraphSeparator.size() - 1;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string documentCookies(const VNKUserLoginModel::Cookies& cookies) {
  std::string out;
  for (const auto& cookie : cookies) {
    // Name and value both stand inside the quoted literal, so both are escaped.
    out.append("document.cookie='")
        .append(scriptEscaped(cookie.name()))
        .append("=")
        .append(scriptEscaped(cookie.value()))
        .append("';");
  }
  return out;
}

bool matchesWhole(const std::string& text, const char* pattern) {
  return std::regex_match(text, std::regex(pattern));
}

// A text's integer value as the phone reads it: white space, an optional sign, then digits; 0 without
// digits, held at the 64-bit limits.
int64_t integerValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  // At most one sign is taken; a second one ends the number before any digit, which gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // Tested before the multiplication, so the next line cannot overflow. At 922337203685477580 a
    // further 7 still fits and gives INT64_MAX, while an 8 returns the limit.
    if (value > (INT64_MAX - digit) / 10) return negative ? INT64_MIN : INT64_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace

// The header's extern declaration gives this constant external linkage. The macro has to expand to
// a string literal, because it initialises a char array.
const char kDeviceIdAccount[] = QV_DEVICE_ID_ACCOUNT;

double systemTime() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string qv_encryption(std::string_view text, const std::optional<std::string>& operation, int expiry) {
  return qv_encryption(text, operation, expiry, systemTime);
}

std::string qv_encryption(std::string_view text, const std::optional<std::string>& operation, int expiry,
                          const Clock& clock) {
  // A missing operation counts as "DECODE", and any other text as encoding. The choice affects
  // only where keyc comes from and the length check; the remaining steps are the same.
  const bool decode = operation.value_or("DECODE") == "DECODE";
  const DerivedKeys& keys = derivedKeys();
  const std::string mt = microtime(clock);
  platform::debugLog("time   " + mt);

  // The plain stream is built in one buffer: expiry text, room for the digest, then the escaped text.
  std::string stream = expiryText(expiry, clock);
  // Taken from the actual length, because "%010" sets a minimum width and not a maximum. With ten
  // digits the digest starts at 10 and the escaped text at 26.
  const size_t digestAt = stream.size();
  const size_t escapedAt = digestAt + kDigestLength;
  stream.resize(escapedAt);
  platform::appendPercentEscapeLegacy(stream, text);
  // The view is taken after the append, which may move the buffer. From here on the stream keeps
  // its size, so the view stays valid.
  const std::string_view s = std::string_view(stream).substr(escapedAt);
  if (decode && s.size() < kKeycLength) return {};

  std::string keyc(kKeycLength, '\0');
  if (decode) {
    // Has to happen before the keystream runs, since that overwrites the escaped text in place.
    s.copy(keyc.data(), kKeycLength);
  } else {
    // The last four hexadecimal digits of the MD5 text are those of its last two bytes.
    const platform::Md5Digest digest = platform::md5(mt);
    platform::writeHexLower(digest.data() + 14, 2, keyc.data());
  }
  platform::debugLog("keyc   " + keyc);

  // The digest of (s, keyb) goes in front of s but is known only once s has been read; the keystream
  // values for the positions before s are therefore taken first and applied at the end.
  platform::BoxKeystream keystream(keys.keya + md5(keys.keya + keyc));
  // Applying the keystream to zero bytes leaves the bare keystream values, which can be combined
  // with the prefix later.
  std::string prefixStream(escapedAt, '\0');
  keystream.apply(prefixStream.data(), escapedAt);
  platform::Md5 digest;
  // Carries on with the keystream where the prefix stopped, so the values match those of a single
  // run from the start of the stream.
  keystream.applyWhileHashing(stream.data() + escapedAt, stream.size() - escapedAt, digest);
  digest.update(keys.keyb);
  // Eight digest bytes become 16 digits and fill the gap left by the resize. They are still plain
  // here; the loop below encrypts them together with the expiry.
  platform::writeHexLower(digest.finish().data(), kDigestLength / 2, stream.data() + digestAt);
  for (size_t k = 0; k < escapedAt; ++k) stream[k] = static_cast<char>(stream[k] ^ prefixStream[k]);

  std::string result = std::move(keyc);
  // The stream holds at least 26 bytes, so its Base64 text is not empty and removing "=" from the
  // end stops before it reaches keyc.
  platform::appendBase64(result, stream);
  while (result.back() == '=') result.pop_back();
  return result;
}

std::string md5(std::string_view text) {
  return platform::md5Hex(text);
}

std::string stringToMD5(std::string_view receiver) {
  return md5(receiver);
}

std::string microtime() {
  return microtime(systemTime);
}

std::string microtime(const Clock& clock) {
  // "%f00": six decimals, rounded as printf rounds them (to_chars promises the same digits), then "00".
  // Any double fits: at most 309 digits stand before the point.
  char buffer[400];
  // Two bytes of the buffer are held back for the "00" copied in next.
  char* end = std::to_chars(buffer, buffer + sizeof buffer - 2, clock(), std::chars_format::fixed, 6).ptr;
  std::memcpy(end, "00", 2);
  const std::string_view formatted(buffer, static_cast<size_t>(end + 2 - buffer));
  // For 1700000000.25 the buffer holds "1700000000.25000000": the last eight characters are the
  // fraction, and dropping nine removes the point too. The result is "0.25000000 1700000000".
  const std::string_view fraction = formatted.substr(formatted.size() - 8);
  const std::string_view seconds = formatted.substr(0, formatted.size() - 9);
  std::string out;
  out.reserve(3 + fraction.size() + seconds.size());
  out.append("0.").append(fraction).append(" ").append(seconds);
  return out;
}

// Counts code units, so a character outside the basic plane takes two indexes and each gives one
// surrogate. Units run from 0 to 65535, so -1 cannot be mistaken for one.
int ord(std::u16string_view text, int index) {
  if (index < 0 || static_cast<size_t>(index) >= text.size()) return -1;
  return text[static_cast<size_t>(index)];
}

std::string strChr(int code) {
  std::string out;
  // The mask drops the higher bits: 0x10041 gives "A", the same as 0x41.
  platform::appendUtf8(out, static_cast<char32_t>(code & 0xffff));
  return out;
}

signed char chr(int code) {
  // Values from 128 to 255 come out negative; 200 becomes -56.
  return static_cast<signed char>(code & 0xff);
}

std::string base64(std::string_view text) {
  return platform::base64Encode(text);
}

std::string stringToSignWithPatameters(const nlohmann::json& dict) {
  // The key is appended after sorting, so it stays last whatever the field names are.
  return sortedPairs(dict) + "&key=" + kVNKSignKey();
}

std::string stringToSignWithAC(const std::optional<std::string>& ac, const nlohmann::json& dict) {
  // Works on a copy, so the caller's fields stay unchanged. Anything but an object is replaced by
  // an empty one, because setting a named entry on a list or a number would throw.
  nlohmann::json copy = dict.is_object() ? dict : nlohmann::json::object();
  // Set before sorting, so "ac" takes its place among the other keys; an "ac" already in the
  // fields is replaced.
  if (ac) copy["ac"] = *ac;
  return sortedPairs(copy);
}

bool isEmpty(const std::optional<std::string>& receiver) {
  // "<null>" is what qv_textForm writes for a JSON null and "(null)" what qv_textFormOfEntry gives
  // for a missing entry, so stored answers of both kinds count as empty.
  return !receiver || receiver->empty() || *receiver == "<null>" || *receiver == "(null)";
}

std::string currentDate() {
  return currentDate(systemTime);
}

std::string currentDate(const Clock& clock) {
  // Cuts the fraction instead of rounding: 1700000000.9 gives "1700000000".
  return std::to_string(static_cast<int64_t>(std::trunc(clock())));
}

std::optional<std::string> qv_getUUID() {
  auto& store = platform::SecureStore::standard();
  const std::string& service = platform::Bundle::main().identifier();
  const auto stored = store.read(service, kDeviceIdAccount);
  if (!stored.ok()) {
    // Making a new identifier now could replace the one the store holds but cannot give out.
    platform::debugLog("device identifier: cannot read the secure store: " + stored.error().description);
    return std::nullopt;
  }
  if (stored.value()) return stored.value();
  const auto made = gen_uuid();
  if (!made) return std::nullopt;
  // An identifier that could not be kept is not handed out, since the next call would make a
  // different one.
  if (const auto status = store.store(service, kDeviceIdAccount, *made); !status.ok()) {
    platform::debugLog("device identifier: cannot store it: " + status.error().description);
    return std::nullopt;
  }
  // Reads the item back, so the caller gets what the store now holds and not merely what this call
  // made.
  const auto again = store.read(service, kDeviceIdAccount);
  if (!again.ok()) return std::nullopt;
  return again.value();
}

std::optional<std::string> gen_uuid() {
  std::array<unsigned char, 16> bytes{};
  // RAND_bytes reports success with 1 only; on other results the bytes must not be used.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4: random
  // Keeps the low six bits and sets the top two to binary 10: 0xC5 becomes 0x85. The fourth group
  // therefore starts with 8, 9, A or B.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0x0f]);
  }
  return out;
}

std::string qv_getPhoneModel() {
  struct utsname info {};
  // A failed call gives the empty text.
  if (::uname(&info) != 0) return {};
  return info.machine;
}

std::string qv_getPhoneSystemVersion() {
  return platform::DeviceProfile::current().systemVersion;
}

std::string qv_getIPAddress() {
  return "error";
}

std::string getUrlCookiesStr() {
  return headerCookies(VNKUserLoginModel::shareVNKUserLogin().cookies());
}

std::string getUrlCookiesStrWithoutLogin() {
  return headerCookies(VNKUserLoginModel::shareVNKUserLogin().configCookies());
}

std::string getDocumentCookiesStr() {
  return documentCookies(VNKUserLoginModel::shareVNKUserLogin().cookies());
}

std::string getDocumentCookiesStrWithoutLogin() {
  return documentCookies(VNKUserLoginModel::shareVNKUserLogin().configCookies());
}

std::string URLEncodedString(std::string_view receiver) {
  return platform::percentEscapeAll(receiver);
}

std::optional<std::string> getHomeDirectoryFileWithFileName(std::string_view fileName) {
  const auto home = platform::Bundle::main().applicationDataDirectory();
  if (!home) return std::nullopt;
  const auto path = platform::pathWithin(*home / "Documents", fileName);
  if (!path) return std::nullopt;
  return path->string();
}

std::string timestampChangeTimeType(std::string_view receiver, long type) {
  return timestampChangeTimeType(receiver, type, {}, {});
}

std::string timestampChangeTimeType(std::string_view receiver, long type, const std::string& locale,
                                    const std::string& timeZone) {
  platform::DateFormatter formatter(locale, timeZone);
  // The styles are set first and stay in force for types other than 0, 1 and 2; for those three a
  // fixed pattern takes over.
  formatter.setDateStyle(platform::DateFormatter::Style::Medium);
  formatter.setTimeStyle(platform::DateFormatter::Style::Short);
  if (type == 0) formatter.setDateFormat("MM-dd");
  if (type == 1) formatter.setDateFormat("yyyy-MM-dd");
  if (type == 2) formatter.setDateFormat("yyyy-MM-dd HH:mm:ss");
  // A receiver without leading digits counts as 0 and is written as the start of 1970 in UTC,
  // shifted to the chosen time zone.
  return formatter.stringFromDate(static_cast<double>(integerValue(receiver)));
}

std::string qv_getIMSI() {
  const auto device = platform::DeviceProfile::current();
  return device.mobileCountryCode + device.mobileNetworkCode;
}

std::string imgNameIsDomainName(std::string_view receiver) {
  if (receiver.find("http://") != std::string_view::npos) return std::string(receiver);
  const std::string& host = KHostQV();
  // An address shorter than eight characters leaves no prefix at all.
  const size_t units = platform::utf16Length(host);
  // Lengths are counted in UTF-16 units and then turned into a byte offset, since the host is held
  // as UTF-8. A host of 30 ASCII characters keeps its first 22; one of exactly eight keeps none.
  const size_t keep = units > 8 ? platform::utf8OffsetOfUtf16Index(host, units - 8) : 0;
  return host.substr(0, keep) + std::string(receiver);
}

bool checkPhone(const std::string& receiver) {
  // Accepts the prefixes 13x, 147, 15x except 154, 17x and 18x, followed by eight digits:
  // 14712345678 passes, 15412345678 does not.
  return matchesWhole(receiver, R"(^((13[0-9])|(147)|(15[^4,\D])|(18[0-9])|(17[0-9]))\d{8}$)");
}

bool checkEmail(const std::string& receiver) {
  // The part before "@" takes letters, digits, "_" and "-" only; the domain needs at least one dot
  // with a non-empty piece on either side.
  return matchesWhole(receiver, R"(^[a-zA-Z0-9_-]+@[a-zA-Z0-9_-]+(\.[a-zA-Z0-9_-]+)+$)");
}

bool checkIdCard(const std::string& receiver) {
  // The second alternative has no "^", but matchesWhole compares the entire text, so nothing may
  // precede the 17 digits. Only the shape is tested: the last character may be a digit or a
  // capital X, and no check digit is computed.
  return matchesWhole(receiver, R"((^[0-9]{15}$)|([0-9]{17}([0-9]|X)$))");
}

}  // namespace NSStringExtension
