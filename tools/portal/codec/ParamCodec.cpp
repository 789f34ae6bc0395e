/*
 * Undoes the cipher on request parameters and checks the signature on their fields. Decoding goes
 * from length checks through Base64 and the keystream to the digest, and only text whose digest
 * matches is unescaped. The signature check hashes the string that signingString builds, so both
 * follow the same rules.
 */
#include "tools/portal/codec/ParamCodec.h"

#include <vector>

#include "platform/foundation/BoxKeystream.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/SortedPairs.h"

namespace portal::codec {
namespace {

constexpr size_t kKeycLength = 4;
constexpr size_t kExpiryLength = 10;
constexpr size_t kDigestLength = 16;

}  // namespace

std::optional<std::string> decode(std::string_view text, std::string_view cipherKey) {
  if (text.size() < kKeycLength) return std::nullopt;
  const std::string_view keyc = text.substr(0, kKeycLength);
  std::string stream(text.substr(kKeycLength));
  // Unpadded Base64 never leaves a remainder of 1, since one character carries only 6 bits.
  // Remainders 2 and 3 get two and one '=' below, and the outer % 4 turns the 4 of a remainder of
  // 0 into none.
  if (stream.size() % 4 == 1) return std::nullopt;
  stream.append((4 - stream.size() % 4) % 4, '=');
  const auto bytes = platform::base64Decode(stream);
  if (!bytes || bytes->size() < kExpiryLength + kDigestLength) return std::nullopt;

  const std::string key = platform::md5Hex(cipherKey);
  const std::string keya = platform::md5Hex(key.substr(0, 16));
  const std::string keyb = platform::md5Hex(key.substr(16, 16));
  platform::BoxKeystream keystream(keya + platform::md5Hex(keya + std::string(keyc)));
  std::string s2 = *bytes;
  keystream.apply(s2.data(), s2.size());

  const std::string escaped = s2.substr(kExpiryLength + kDigestLength);
  const std::string digest = s2.substr(kExpiryLength, kDigestLength);
  // The digest covers the text while still escaped, followed by keyb, so it has to be compared
  // before unescaping.
  if (platform::md5Hex(escaped + keyb).substr(0, kDigestLength) != digest) return std::nullopt;
  return platform::percentDecode(escaped);
}

std::optional<std::string> signingString(const nlohmann::json& fields, std::string_view signKey) {
  if (!fields.is_object()) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& [key, value] : fields.items()) {
    // Skipped before the type check, so a sign that is not text does not fail here.
    if (key == "sign") continue;
    if (!value.is_string()) return std::nullopt;
    pairs.emplace_back(key, value.get<std::string>());
  }
  return platform::joinInNumericKeyOrder(std::move(pairs)) + "&key=" + std::string(signKey);
}

bool checkSign(const nlohmann::json& fields, std::string_view signKey) {
  if (!fields.is_object()) return false;
  const auto sign = fields.find("sign");
  if (sign == fields.end() || !sign->is_string()) return false;
  const auto text = signingString(fields, signKey);
  return text && platform::md5Hex(*text) == sign->get<std::string>();
}

}  // namespace portal::codec
