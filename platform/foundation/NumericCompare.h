#pragma once

#include <string_view>

namespace platform {

// Compares UTF-8 texts as a numeric search does: runs of ASCII digits compare by their numeric value
// ("a2" < "a10"), every other character by its UTF-16 code unit. Negative, zero or positive.
int compareNumeric(std::string_view a, std::string_view b);

// A strict order for sorting keys: compareNumeric, with texts it calls equal ("a2", "a02") ordered by their
// code units so that a sort is deterministic.
bool numericLess(std::string_view a, std::string_view b);

}  // namespace platform
