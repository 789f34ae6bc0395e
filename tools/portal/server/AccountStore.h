#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"

struct sqlite3;

namespace portal {

struct NewAccount {
  std::string userName;
  std::string password;
  std::string phone;
  std::string regType;
  std::string realName;
  std::string idCard;
};

// The portal's accounts, identity logins and pending SMS codes, in one SQLite file under the data directory.
// Passwords are kept as salted PBKDF2 hashes. Safe to call from any thread.
class AccountStore {
 public:
  static platform::Result<std::unique_ptr<AccountStore>> open(const std::filesystem::path& directory);
  ~AccountStore();
  AccountStore(const AccountStore&) = delete;
  AccountStore& operator=(const AccountStore&) = delete;

  // The new account's id, or nothing when the user name is taken (or the store failed).
  std::optional<int64_t> addAccount(const NewAccount& account);
  // The account's id when the name and password match.
  std::optional<int64_t> verify(const std::string& userName, const std::string& password);
  bool hasUser(const std::string& userName);
  bool hasPhone(const std::string& phone);
  // false when no account has that phone number.
  bool setPasswordForPhone(const std::string& phone, const std::string& password);
  // The account behind a WeChat or QQ identity, made at its first login.
  std::optional<int64_t> identityAccount(const std::string& platform, const std::string& unionId,
                                         const std::string& nickName, const std::string& avatar);

  // A new session token for the account (the value of its login cookie), and the account behind one.
  std::string openSession(int64_t uid);
  std::optional<int64_t> sessionAccount(const std::string& token);
  // The name of the account behind a session token: the WeChat or QQ nickname of an identity account, else
  // the user name.
  std::optional<std::string> sessionUserName(const std::string& token);

  // A new six-digit code for the phone and purpose, replacing the earlier one.
  std::string issueCode(const std::string& phone, const std::string& codeType);
  bool checkCode(const std::string& phone, const std::string& codeType, const std::string& code);
  void dropCode(const std::string& phone, const std::string& codeType);

 private:
  explicit AccountStore(sqlite3* db) : db_(db) {}

  std::mutex mutex_;
  sqlite3* db_;
};

inline constexpr const char* kAccountStoreErrorDomain = "AccountStore";

}  // namespace portal
