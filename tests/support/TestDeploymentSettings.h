#pragma once

#include <string>

#include "client/Config/QVConst.h"

// The deployment settings the tests run with: the portal's API and pages on 127.0.0.1:8780 (the pages on
// `webHost` where a test needs another address) and fixed keys.
inline QVDeploymentSettings testDeploymentSettings(std::string webHost = "http://127.0.0.1:8780") {
  QVDeploymentSettings s;
  s.KHostQV = "http://127.0.0.1:8780/api.php";
  s.KWebHostQV = std::move(webHost);
  s.KWechatH5PayHostQV = "pay.example.test";
  s.KWechatPayCashierHostQV = "cashier.example.test";
  s.kVNKSignKey = "0123456789abcdef0123456789abcdef";
  s.USHARE_APPKEY_QV = "0123456789abcdef01234567";
  s.cipherKey = "k7Q";
  return s;
}
