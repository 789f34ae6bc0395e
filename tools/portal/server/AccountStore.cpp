#include "tools/portal/server/AccountStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <system_error>
#include <vector>

namespace portal {
namespace {

constexpr int kHashIterations = 10000;
constexpr size_t kSaltLength = 16;
constexpr size_t kHashLength = 32;

std::string randomBytes(size_t count) {
  std::string bytes(count, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count));
  return bytes;
}

std::string passwordHash(const std::string& password, const std::string& salt) {
  std::string hash(kHashLength, '\0');
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                    kHashIterations, EVP_sha256(), static_cast<int>(hash.size()),
                    reinterpret_cast<unsigned char*>(hash.data()));
  return hash;
}

// One prepared statement with its texts bound in order.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, std::initializer_list<std::string_view> texts) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) return;
    int index = 1;
    for (auto text : texts) {
      sqlite3_bind_blob(statement_, index++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
  int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }
  std::string blob(int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    return std::string(data ? data : "", static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  uid INTEGER PRIMARY KEY AUTOINCREMENT,
  user_name BLOB NOT NULL UNIQUE,
  salt BLOB NOT NULL,
  hash BLOB NOT NULL,
  phone BLOB NOT NULL DEFAULT '',
  reg_type BLOB NOT NULL DEFAULT '',
  real_name BLOB NOT NULL DEFAULT '',
  id_card BLOB NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS identities (
  platform BLOB NOT NULL,
  union_id BLOB NOT NULL,
  uid INTEGER NOT NULL,
  nick_name BLOB NOT NULL,
  avatar BLOB NOT NULL,
  PRIMARY KEY (platform, union_id)
);
CREATE TABLE IF NOT EXISTS sessions (
  token BLOB PRIMARY KEY NOT NULL,
  uid INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sms_codes (
  phone BLOB NOT NULL,
  code_type BLOB NOT NULL,
  code BLOB NOT NULL,
  PRIMARY KEY (phone, code_type)
);
)";

}  // namespace

platform::Result<std::unique_ptr<AccountStore>> AccountStore::open(const std::filesystem::path& directory) {
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  sqlite3* db = nullptr;
  const auto file = directory / "accounts.sqlite";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK ||
      sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    auto error = platform::Error::make(kAccountStoreErrorDomain, 1,
                                       file.string() + ": " + (db ? sqlite3_errmsg(db) : "cannot open"));
    sqlite3_close(db);
    return error;
  }
  sqlite3_busy_timeout(db, 2000);
  return std::unique_ptr<AccountStore>(new AccountStore(db));
}

AccountStore::~AccountStore() {
  sqlite3_close(db_);
}

std::optional<int64_t> AccountStore::addAccount(const NewAccount& account) {
  const std::string salt = randomBytes(kSaltLength);
  const std::string hash = passwordHash(account.password, salt);
  std::lock_guard lock(mutex_);
  Statement insert(
      db_,
      "INSERT INTO accounts (user_name, salt, hash, phone, reg_type, real_name, id_card) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(user_name) DO NOTHING",
      {account.userName, salt, hash, account.phone, account.regType, account.realName, account.idCard});
  if (insert.step() != SQLITE_DONE || sqlite3_changes(db_) != 1) return std::nullopt;
  return sqlite3_last_insert_rowid(db_);
}

std::optional<int64_t> AccountStore::verify(const std::string& userName, const std::string& password) {
  std::string salt, hash;
  int64_t uid = 0;
  {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT uid, salt, hash FROM accounts WHERE user_name = ?1", {userName});
    if (select.step() != SQLITE_ROW) return std::nullopt;
    uid = select.integer(0);
    salt = select.blob(1);
    hash = select.blob(2);
  }
  const std::string candidate = passwordHash(password, salt);
  if (candidate.size() != hash.size() || CRYPTO_memcmp(candidate.data(), hash.data(), hash.size()) != 0) {
    return std::nullopt;
  }
  return uid;
}

bool AccountStore::hasUser(const std::string& userName) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT 1 FROM accounts WHERE user_name = ?1", {userName});
  return select.step() == SQLITE_ROW;
}

bool AccountStore::hasPhone(const std::string& phone) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT 1 FROM accounts WHERE phone = ?1 OR user_name = ?1", {phone});
  return select.step() == SQLITE_ROW;
}

bool AccountStore::setPasswordForPhone(const std::string& phone, const std::string& password) {
  const std::string salt = randomBytes(kSaltLength);
  const std::string hash = passwordHash(password, salt);
  std::lock_guard lock(mutex_);
  Statement update(db_, "UPDATE accounts SET salt = ?1, hash = ?2 WHERE phone = ?3 OR user_name = ?3",
                   {salt, hash, phone});
  return update.step() == SQLITE_DONE && sqlite3_changes(db_) > 0;
}

std::optional<int64_t> AccountStore::identityAccount(const std::string& platform, const std::string& unionId,
                                                     const std::string& nickName, const std::string& avatar) {
  {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT uid FROM identities WHERE platform = ?1 AND union_id = ?2",
                     {platform, unionId});
    if (select.step() == SQLITE_ROW) {
      const int64_t uid = select.integer(0);
      Statement update(
          db_, "UPDATE identities SET nick_name = ?1, avatar = ?2 WHERE platform = ?3 AND union_id = ?4",
          {nickName, avatar, platform, unionId});
      update.step();
      return uid;
    }
  }
  // An identity account has no password of its own: a random one nobody knows.
  const auto uid = addAccount({platform + ":" + unionId, randomBytes(24), "", platform, "", ""});
  if (!uid) return std::nullopt;
  std::lock_guard lock(mutex_);
  const std::string uidText = std::to_string(*uid);
  Statement insert(db_,
                   "INSERT INTO identities (platform, union_id, uid, nick_name, avatar) VALUES (?1, ?2, "
                   "CAST(?3 AS INTEGER), ?4, ?5)",
                   {platform, unionId, uidText, nickName, avatar});
  if (insert.step() != SQLITE_DONE) return std::nullopt;
  return uid;
}

std::string AccountStore::openSession(int64_t uid) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char byte : randomBytes(16)) {
    token.push_back(kHex[byte >> 4]);
    token.push_back(kHex[byte & 15]);
  }
  std::lock_guard lock(mutex_);
  Statement insert(db_, "INSERT INTO sessions (token, uid) VALUES (?1, CAST(?2 AS INTEGER))",
                   {token, std::to_string(uid)});
  insert.step();
  return token;
}

std::optional<int64_t> AccountStore::sessionAccount(const std::string& token) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT uid FROM sessions WHERE token = ?1", {token});
  if (select.step() != SQLITE_ROW) return std::nullopt;
  return select.integer(0);
}

std::optional<std::string> AccountStore::sessionUserName(const std::string& token) {
  std::lock_guard lock(mutex_);
  Statement select(
      db_,
      "SELECT COALESCE(i.nick_name, a.user_name) FROM sessions s JOIN accounts a ON a.uid = s.uid "
      "LEFT JOIN identities i ON i.uid = a.uid WHERE s.token = ?1",
      {token});
  if (select.step() != SQLITE_ROW) return std::nullopt;
  return select.blob(0);
}

std::string AccountStore::issueCode(const std::string& phone, const std::string& codeType) {
  std::string code;
  for (unsigned char byte : randomBytes(6)) code.push_back(static_cast<char>('0' + byte % 10));
  std::lock_guard lock(mutex_);
  Statement upsert(db_,
                   "INSERT INTO sms_codes (phone, code_type, code) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT(phone, code_type) DO UPDATE SET code = excluded.code",
                   {phone, codeType, code});
  upsert.step();
  return code;
}

bool AccountStore::checkCode(const std::string& phone, const std::string& codeType, const std::string& code) {
  std::lock_guard lock(mutex_);
  Statement select(db_, "SELECT code FROM sms_codes WHERE phone = ?1 AND code_type = ?2", {phone, codeType});
  if (select.step() != SQLITE_ROW) return false;
  const std::string stored = select.blob(0);
  return !code.empty() && stored.size() == code.size() &&
         CRYPTO_memcmp(stored.data(), code.data(), code.size()) == 0;
}

void AccountStore::dropCode(const std::string& phone, const std::string& codeType) {
  std::lock_guard lock(mutex_);
  Statement remove(db_, "DELETE FROM sms_codes WHERE phone = ?1 AND code_type = ?2", {phone, codeType});
  remove.step();
}

}  // namespace portal
