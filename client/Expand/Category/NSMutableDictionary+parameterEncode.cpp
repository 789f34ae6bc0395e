/*
 * Forwards to stringToSignWithPatameters, so both names give the same signing string.
 */
#include "client/Expand/Category/NSMutableDictionary+parameterEncode.h"

#include "client/Expand/Category/NSString+Extension.h"

std::string qv_parameterEncode(const nlohmann::json& dict) {
  return NSStringExtension::stringToSignWithPatameters(dict);
}
