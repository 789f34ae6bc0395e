#include "client/Class/Login/M/VNKConfigurationLoginModel.h"

#include "client/Expand/Category/QVTextForm.h"

VNKConfigurationLoginModel VNKConfigurationLoginModel::initWithDic(const nlohmann::json& dic) {
  VNKConfigurationLoginModel model;
  model.setType(qv_textFormOfEntry(dic, "type"));
  model.setName(qv_textFormOfEntry(dic, "name"));
  model.setAppid(qv_textFormOfEntry(dic, "appid"));
  return model;
}
