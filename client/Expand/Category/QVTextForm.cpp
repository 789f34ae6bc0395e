#include "client/Expand/Category/QVTextForm.h"

#include <cmath>
#include <cstdint>

#include "platform/foundation/BoundedJson.h"

std::string qv_textForm(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return value.get_ref<const std::string&>();
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "1" : "0";
    case nlohmann::json::value_t::null:
      return "<null>";
    case nlohmann::json::value_t::number_float: {
      // A JSON number with a zero fraction (2.0) is still the number 2.
      const double number = value.get<double>();
      if (std::trunc(number) == number && std::fabs(number) < 1e15) {
        return std::to_string(static_cast<int64_t>(number));
      }
      return value.dump();
    }
    case nlohmann::json::value_t::array:
    case nlohmann::json::value_t::object:
      // Writing a list or an object recurses; past the bound of outside JSON there is no text to give.
      return platform::jsonDepthWithin(value) ? value.dump() : std::string();
    default:
      return value.dump();
  }
}

std::string qv_textFormOfEntry(const nlohmann::json& dict, std::string_view key) {
  if (!dict.is_object()) return "(null)";
  const auto it = dict.find(key);
  if (it == dict.end()) return "(null)";
  return qv_textForm(*it);
}
