#include "client/Class/Login/APIManager/VNKRootAPIManager.h"

VNKRootAPIManager::~VNKRootAPIManager() = default;
