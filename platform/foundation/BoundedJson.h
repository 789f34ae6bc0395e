#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// How deeply outside JSON (answers, page messages, requests) may nest. The JSON library copies, compares
// and writes values recursively, so deeper values would run the stack out; real ones stay a few levels deep.
inline constexpr int kMaxJsonDepth = 64;

// The JSON text as a value, or a discarded value when the text is not JSON or nests arrays and objects
// deeper than `maxDepth` (a top-level object is depth 1).
nlohmann::json parseBoundedJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// Whether the value nests no deeper than `maxDepth`; measured without recursion.
bool jsonDepthWithin(const nlohmann::json& value, int maxDepth = kMaxJsonDepth);

}  // namespace platform
