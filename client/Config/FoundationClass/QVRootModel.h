#pragma once

#include <map>
#include <string>

// Base of the client's models.
class QVRootModel {
 public:
  virtual ~QVRootModel();

  // Which dictionary key feeds which property when a dictionary is turned into a model: a property named ID
  // takes "id", one named Description takes "description".
  static std::map<std::string, std::string> propertyKeyMap();
};
