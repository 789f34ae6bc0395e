#include "platform/foundation/BoundedJson.h"

#include <utility>
#include <vector>

namespace platform {

namespace {

// Whether the brackets outside texts nest no deeper than `maxDepth`. For JSON text that is its depth; for
// other text the parser refuses it anyway.
bool textDepthWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inText = false;
  bool escaped = false;
  for (const char c : text) {
    if (inText) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

}  // namespace

nlohmann::json parseBoundedJson(std::string_view text, int maxDepth) {
  // Checked before parsing: the parser itself builds deep values without limit.
  if (!textDepthWithin(text, maxDepth)) return nlohmann::json(nlohmann::json::value_t::discarded);
  return nlohmann::json::parse(text, nullptr, false);
}

bool jsonDepthWithin(const nlohmann::json& value, int maxDepth) {
  std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
  while (!pending.empty()) {
    const auto [current, depth] = pending.back();
    pending.pop_back();
    if (!current->is_structured()) continue;
    if (depth >= maxDepth) return false;
    for (const auto& child : *current) pending.emplace_back(&child, depth + 1);
  }
  return true;
}

}  // namespace platform
