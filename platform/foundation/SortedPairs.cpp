/*
 * Sorts its own by-value vector of pairs and joins them into one text.
 */
#include "platform/foundation/SortedPairs.h"

#include <algorithm>

#include "platform/foundation/NumericCompare.h"

namespace platform {

std::string joinInNumericKeyOrder(std::vector<std::pair<std::string, std::string>> pairs) {
  std::sort(pairs.begin(), pairs.end(),
            [](const auto& a, const auto& b) { return numericLess(a.first, b.first); });
  std::string out;
  for (const auto& [key, value] : pairs) {
    // After one pair `out` holds at least "=", so even an empty key and value get their separator.
    if (!out.empty()) out.push_back('&');
    out.append(key).append("=").append(value);
  }
  return out;
}

}  // namespace platform
