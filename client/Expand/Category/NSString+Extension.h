#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace NSStringExtension {

// Seconds since 1970; tests pass a fixed one.
using Clock = std::function<double()>;
double systemTime();

// The request cipher: `text` is percent-escaped, prefixed with a ten-digit expiry and a 16-digit digest,
// run through the 128-entry box keystream keyed from the deployment's cipher key and a four-character keyc,
// and given as keyc followed by Base64 without "=". With "ENCODE" keyc comes from the clock; with "DECODE"
// (or no operation) it is the first four characters of the escaped text, and an escaped text shorter than
// that gives the empty text. `expiry` is in seconds, 0 for none.
std::string qv_encryption(std::string_view text, const std::optional<std::string>& operation, int expiry);
std::string qv_encryption(std::string_view text, const std::optional<std::string>& operation, int expiry,
                          const Clock& clock);

// 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes.
std::string md5(std::string_view text);
std::string stringToMD5(std::string_view receiver);

// "0.", eight fraction digits (six decimals and "00"), a space and the whole seconds.
std::string microtime();
std::string microtime(const Clock& clock);

// The UTF-16 code unit at `index`; -1 when the index lies outside the text.
int ord(std::u16string_view text, int index);
// A one-character text (UTF-8) whose UTF-16 code unit is the low 16 bits of `code`.
std::string strChr(int code);
// The low 8 bits of `code` as a signed char.
signed char chr(int code);

// Standard Base64 with "=" and no line breaks of the UTF-8 bytes.
std::string base64(std::string_view text);

// "k1=v1&k2=v2...&key=" and kVNKSignKey, the keys in numeric order ("a2" before "a10"), values in their
// text form, nothing escaped.
std::string stringToSignWithPatameters(const nlohmann::json& dict);
// The sorted pairs with "ac" set to `ac` (no "ac" entry when there is none), without the key.
std::string stringToSignWithAC(const std::optional<std::string>& ac, const nlohmann::json& dict);

// Missing, empty, "<null>" and "(null)" are empty; white space is not trimmed.
bool isEmpty(const std::optional<std::string>& receiver);

// The Unix time in whole seconds, as decimal text.
std::string currentDate();
std::string currentDate(const Clock& clock);

// The secure-store account of the device identifier (its service is the bundle identifier); a build setting.
extern const char kDeviceIdAccount[];

// The device identifier: the secure-store item, made on the first call with gen_uuid. Nothing when the
// secure store cannot be read or cannot keep a new identifier (the next call tries again).
std::optional<std::string> qv_getUUID();
// A new random UUID, 36 characters, upper-case hexadecimal; nothing when no random bytes can be had.
std::optional<std::string> gen_uuid();

// The machine field of uname(), the hardware model.
std::string qv_getPhoneModel();
// The system version of the device profile.
std::string qv_getPhoneSystemVersion();
// Always "error": the client does not determine its address.
std::string qv_getIPAddress();

// The "Cookie" header value, "name=value;" for each cookie in order, from the login cookies or the visitor
// cookies. A cookie whose name or value holds a CR or LF is left out, so no value can add a header line.
std::string getUrlCookiesStr();
std::string getUrlCookiesStrWithoutLogin();
// The document script, "document.cookie='name=value';" for each cookie, from the login or the visitor
// cookies. Backslash, single quote, CR, LF, U+2028 and U+2029 are escaped, so each piece stays one
// complete statement.
std::string getDocumentCookiesStr();
std::string getDocumentCookiesStrWithoutLogin();

// Percent-encoding for a value inside another address: only letters, digits and "-_.~" stay.
std::string URLEncodedString(std::string_view receiver);

// The application's home folder (its own folder under the XDG data directory), then "Documents", then
// `fileName`. Nothing when the name would lead out of "Documents" (an absolute path, a ".." part) or the
// application has no folder of its own.
std::optional<std::string> getHomeDirectoryFileWithFileName(std::string_view fileName);

// The receiver's integer value as Unix seconds, written in the device's locale and time zone: type 0 as
// "MM-dd", 1 as "yyyy-MM-dd", 2 as "yyyy-MM-dd HH:mm:ss", any other in the medium date and short time
// styles. The second form names the locale and the time zone.
std::string timestampChangeTimeType(std::string_view receiver, long type);
std::string timestampChangeTimeType(std::string_view receiver, long type, const std::string& locale,
                                    const std::string& timeZone);

// The cellular provider's mobile country code followed by its mobile network code, from the device
// profile; empty without a provider.
std::string qv_getIMSI();

// A receiver holding "http://" unchanged; any other prefixed with KHostQV less its last eight characters.
std::string imgNameIsDomainName(std::string_view receiver);

// Whole-text matches: an 11-digit mobile number, an e-mail address, a 15- or 18-character ID-card number.
bool checkPhone(const std::string& receiver);
bool checkEmail(const std::string& receiver);
bool checkIdCard(const std::string& receiver);

}  // namespace NSStringExtension
