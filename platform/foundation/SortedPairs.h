#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// "a=1&b2=x&b10=y": the pairs sorted by key with numericLess, each as "key=value", joined with "&".
// Nothing is escaped.
std::string joinInNumericKeyOrder(std::vector<std::pair<std::string, std::string>> pairs);

}  // namespace platform
