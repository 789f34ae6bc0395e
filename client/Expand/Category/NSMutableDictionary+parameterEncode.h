#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The signing string of a request's fields, as NSStringExtension::stringToSignWithPatameters builds it;
// its MD5 is the request's "sign".
std::string qv_parameterEncode(const nlohmann::json& dict);
