#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The text form in which answer entries are stored: a text stays unchanged, a number becomes its decimal
// text, true and false become "1" and "0", null becomes "<null>", a list or an object its JSON text (the
// empty text when it nests deeper than outside JSON may).
std::string qv_textForm(const nlohmann::json& value);

// The text form of dict[key]; "(null)" when `dict` is not an object or has no such entry.
std::string qv_textFormOfEntry(const nlohmann::json& dict, std::string_view key);
