/*
 * Returns the model key renames as a new map on each call.
 */
#include "client/Config/FoundationClass/QVRootModel.h"

QVRootModel::~QVRootModel() = default;

std::map<std::string, std::string> QVRootModel::propertyKeyMap() {
  return {{"ID", "id"}, {"Description", "description"}};
}
