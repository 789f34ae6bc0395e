#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace portal::codec {

// Deciphers a request's "params": keyc and the Base64 stream are split, the keystream is rebuilt from the
// cipher key and keyc, the 16-digit digest is checked, and the expiry and digest are taken off before the
// text is percent-unescaped. nullopt when any step fails (too short, bad Base64, wrong digest, bad escape).
std::optional<std::string> decode(std::string_view text, std::string_view cipherKey);

// The signing string of `fields` without their "sign": pairs in numeric key order joined with "&", then
// "&key=" and the sign key. nullopt when `fields` is not an object or a value other than "sign" is not text.
std::optional<std::string> signingString(const nlohmann::json& fields, std::string_view signKey);

// Whether fields["sign"] is the MD5 of their signing string.
bool checkSign(const nlohmann::json& fields, std::string_view signKey);

}  // namespace portal::codec
