#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

// Compile-time constants.
inline constexpr char kVersion_APIQV[] = "190";
inline constexpr char kVNKScheme[] = "kdAlipayScheme";

// Settings-store keys. kUserPsw and kUshareToken name secure-store items (see QVSecureSettings).
inline constexpr char kUserName[] = "userName";
inline constexpr char kUserPsw[] = "userPsw";
inline constexpr char kUserLoginCookie[] = "userLoginCookie";
inline constexpr char kUserUID[] = "userUID";
inline constexpr char kUserLogo[] = "userLogo";
inline constexpr char kUshareOP[] = "ushareOP";
inline constexpr char kUserLoginStatus[] = "userLoginStatus";
inline constexpr char kUshareToken[] = "kUshareToken";
inline constexpr char kWeChatOpenid[] = "WeChatOpenid";
inline constexpr char kWeChatUnionid[] = "WeChatUnionid";

// The values each deployment chooses, read from its settings file at start-up.
struct QVDeploymentSettings {
  std::string KHostQV;
  std::string KWebHostQV;
  std::string KWechatH5PayHostQV;
  std::string KWechatPayCashierHostQV;
  std::string kVNKSignKey;
  std::string USHARE_APPKEY_QV;
  std::string USHARE_QQ_APPKEY_QV;
  std::string USHARE_WxAPPKEY_QV;
  std::string USHARE_WxSecret_QV;
  std::string USHARE_WxRedirectURL_QV;
  std::string cipherKey;
};

inline constexpr char kQVConstErrorDomain[] = "QVConst";
enum QVConstErrorCode {
  kQVConfigUnreadable = 1,
  kQVConfigMalformed = 2,
  kQVConfigMissingKey = 3,
  kQVConfigBadValue = 4
};

class QVConst {
 public:
  // The settings file: the executable's --config file when given, else the one QV_CONFIG names, else
  // qv-config.json among the bundle's resources.
  static std::filesystem::path configPath(const std::optional<std::string>& configOption);
  // qv-config.json among the bundle's resources.
  static std::filesystem::path defaultConfigPath();
  // Reads and checks every key of a settings file; the error names the file and the key at fault.
  static platform::Result<QVDeploymentSettings> parse(const std::string& text, const std::string& fileName);
  // Reads the file and checks it.
  static platform::Result<QVDeploymentSettings> read(const std::filesystem::path& file);
  // Reads the file, checks it and installs its settings.
  static platform::Status load(const std::filesystem::path& file);

  // Makes `settings` the ones every accessor below reads. Meant for start-up (and tests), before other
  // threads read them; references handed out earlier stay valid.
  static void install(QVDeploymentSettings settings);
  static const QVDeploymentSettings& current();
};

// The installed deployment settings (empty texts until some are installed).
const std::string& KHostQV();
const std::string& KWebHostQV();
const std::string& KWechatH5PayHostQV();
const std::string& KWechatPayCashierHostQV();
const std::string& kVNKSignKey();
const std::string& USHARE_APPKEY_QV();
const std::string& USHARE_QQ_APPKEY_QV();
const std::string& USHARE_WxAPPKEY_QV();
const std::string& USHARE_WxSecret_QV();
const std::string& USHARE_WxRedirectURL_QV();
const std::string& cipherKey();
