#include "client/Class/Login/M/VNKLoginCookies.h"

#include "client/Expand/Category/QVTextForm.h"

VNKLoginCookies VNKLoginCookies::initWithDic(const nlohmann::json& dic) {
  return VNKLoginCookies(qv_textFormOfEntry(dic, "name"), qv_textFormOfEntry(dic, "value"));
}
