#pragma once

// Forgets the stored login on this device.
class VNKUserManager {
 public:
  // Drops the WeChat and QQ authorisations of the share SDK and the login entries of the settings and
  // secure stores ("kUshareToken" and the application version stay); returns once the stores are written.
  // The in-memory login model is left as it is.
  static void userLogout();
};
