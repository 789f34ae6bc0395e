#include "platform/foundation/Crypto.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

Md5Digest md5(std::string_view bytes) {
  Md5 hash;
  hash.update(bytes);
  return hash.finish();
}

void writeHexLower(const unsigned char* bytes, size_t count, char* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < count; ++i) {
    out[2 * i] = kHex[bytes[i] >> 4];
    out[2 * i + 1] = kHex[bytes[i] & 0x0f];
  }
}

std::string md5Hex(std::string_view bytes) {
  std::string out(32, '\0');
  writeHexLower(md5(bytes).data(), 16, out.data());
  return out;
}

std::string base64Encode(std::string_view bytes) {
  std::string out;
  appendBase64(out, bytes);
  return out;
}

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12-bit group: half of three input bytes per lookup.
constexpr std::array<std::array<char, 2>, 4096> kBase64Pairs = [] {
  std::array<std::array<char, 2>, 4096> pairs{};
  for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = {kBase64Alphabet[i >> 6], kBase64Alphabet[i & 63]};
  return pairs;
}();

}  // namespace

void appendBase64(std::string& out, std::string_view bytes) {
  const size_t start = out.size();
  out.resize(start + 4 * ((bytes.size() + 2) / 3));
  char* write = out.data() + start;
  const auto* read = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t left = bytes.size();
  for (; left >= 3; left -= 3, read += 3, write += 4) {
    const uint32_t group = uint32_t(read[0]) << 16 | uint32_t(read[1]) << 8 | read[2];
    std::memcpy(write, kBase64Pairs[group >> 12].data(), 2);
    std::memcpy(write + 2, kBase64Pairs[group & 0xfff].data(), 2);
  }
  if (left > 0) {
    const uint32_t group = uint32_t(read[0]) << 16 | (left == 2 ? uint32_t(read[1]) << 8 : 0);
    write[0] = kBase64Alphabet[group >> 18];
    write[1] = kBase64Alphabet[(group >> 12) & 63];
    write[2] = left == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    write[3] = '=';
  }
}

namespace {

bool isBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  for (size_t i = 0; i < text.size() - padding; ++i) {
    if (!isBase64Char(text[i])) return std::nullopt;
  }
  if (text.empty()) return std::string();
  // EVP_DecodeBlock counts padding as zero bytes and would skip surrounding white space; both are ruled out
  // above, so only the padding needs taking off again.
  std::string out(3 * (text.size() / 4), '\0');
  const int written =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  out.resize(static_cast<size_t>(written) - padding);
  return out;
}

}  // namespace platform
