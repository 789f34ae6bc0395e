/*
 * Keeps text keys and blob values in one SQLite table. open hands out an object only once the
 * table exists, so the other methods can count on a usable db_. Reads go through objectForKey and
 * writes through run; both hold mutex_ from preparing a statement until it is finalized.
 */
#include "platform/net/KeyValueStore.h"

#include <sqlite3.h>

#include <system_error>

namespace platform {
namespace {

// Reads the connection's most recent error, so it has to be called before the connection is closed
// or used again.
Error sqliteError(sqlite3* db, const char* what) {
  return Error::make(kKeyValueStoreErrorDomain, db ? sqlite3_errcode(db) : SQLITE_ERROR,
                     std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

Result<std::unique_ptr<KeyValueStore>> KeyValueStore::open(const std::filesystem::path& file) {
  // A failure to create the directory is not reported here; opening the file then fails and gives
  // the error.
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    Error error = sqliteError(db, "open");
    // SQLite usually hands back a handle even when opening fails, and it must be closed; closing
    // null does nothing.
    sqlite3_close(db);
    return error;
  }
  // Waits up to 2000 ms for a lock held by another connection before giving up with SQLITE_BUSY.
  sqlite3_busy_timeout(db, 2000);
  const char* schema = "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL)";
  if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    Error error = sqliteError(db, "schema");
    sqlite3_close(db);
    return error;
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(db));
}

KeyValueStore::~KeyValueStore() {
  sqlite3_close(db_);
}

std::optional<std::string> KeyValueStore::objectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr) != SQLITE_OK) {
    return std::nullopt;
  }
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<std::string> value;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    // SQLite returns a null pointer for an empty blob, so a stored "" comes back as an empty
    // string, distinct from the nullopt of a missing key. The bytes are copied before finalizing,
    // which invalidates them.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    value = std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
  }
  sqlite3_finalize(statement);
  return value;
}

// first binds to ?1 as text and second to ?2 as a blob; null means the statement has no such
// parameter. Statements that return rows end in an error, since only SQLITE_DONE counts as
// success.
Status KeyValueStore::run(const char* sql, const std::string* first, const std::string* second) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return sqliteError(db_, "prepare");
  if (first)
    sqlite3_bind_text(statement, 1, first->data(), static_cast<int>(first->size()), SQLITE_TRANSIENT);
  if (second) {
    sqlite3_bind_blob(statement, 2, second->data(), static_cast<int>(second->size()), SQLITE_TRANSIENT);
  }
  const int step = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (step != SQLITE_DONE) return sqliteError(db_, "step");
  return okStatus();
}

// An existing key has its value replaced in the same statement, so a duplicate is not an error.
Status KeyValueStore::setObject(const std::string& key, const std::string& value) {
  return run(
      "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
      &key, &value);
}

Status KeyValueStore::removeObjectForKey(const std::string& key) {
  return run("DELETE FROM kv WHERE key = ?1", &key, nullptr);
}

Status KeyValueStore::removeAllObjects() {
  return run("DELETE FROM kv", nullptr, nullptr);
}

}  // namespace platform
