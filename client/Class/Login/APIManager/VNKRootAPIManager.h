#pragma once

// Base of the API managers.
class VNKRootAPIManager {
 public:
  virtual ~VNKRootAPIManager();
};
