#pragma once

#include <string>
#include <string_view>

// The JSON text of `depth` lists around `innermost`, as a hostile answer nests them: [[[1]]].
inline std::string nestedJsonText(size_t depth, std::string_view innermost = "1") {
  return std::string(depth, '[') + std::string(innermost) + std::string(depth, ']');
}
