#include "platform/foundation/BoundedJson.h"

#include <utility>
#include <vector>

namespace platform {

nlohmann::json parseBoundedJson(std::string_view text, int maxDepth) {
  bool tooDeep = false;
  // Depth counts the containers around the one starting; a container past the bound is not built.
  const nlohmann::json::parser_callback_t bound =
      [&tooDeep, maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool starts = event == nlohmann::json::parse_event_t::object_start ||
                            event == nlohmann::json::parse_event_t::array_start;
        if (starts && depth >= maxDepth) tooDeep = true;
        return !tooDeep;
      };
  nlohmann::json value = nlohmann::json::parse(text, bound, false);
  if (tooDeep) return nlohmann::json(nlohmann::json::value_t::discarded);
  return value;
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
