/*
 * Keeps strings in the user's keyring through libsecret's blocking calls, each bounded by the
 * store's timeout. Every operation creates a Deadline, passes its cancellable into the call and
 * turns a GError into an Error of the secure store's domain. Items are found by the service and
 * account attributes, so all three operations must pass them alike. The Deadline ends with the
 * operation and joins its thread, so no watcher outlives its call.
 */
#include "platform/secret/LibsecretSecureStore.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// One static schema serves all calls, so items written by store match in read and remove. The
// entry with a null name ends the attribute list.
const SecretSchema* schema() {
  static const SecretSchema s = {"org.qvportal.client.GenericPassword",
                                 SECRET_SCHEMA_NONE,
                                 {
                                     {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                     {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                     {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                 },
                                 0,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr};
  return &s;
}

// Takes ownership of the error: the message is copied into the result before the GError is freed.
// A null error is accepted and gives code -1 with the text "unknown error".
Error takeError(GError* error, const char* what) {
  Error e =
      Error::make(kSecureStoreErrorDomain, error ? error->code : -1,
                  std::string(what) + ": " + (error && error->message ? error->message : "unknown error"));
  if (error) g_error_free(error);
  return e;
}

// Cancels a keyring call that has not finished in time: an unanswered unlock prompt, or a Secret Service
// that never replies, would otherwise block the caller for ever.
class Deadline {
 public:
  explicit Deadline(std::chrono::milliseconds limit) : cancellable_(g_cancellable_new()) {
    // Started in the constructor body, when the mutex, condition and flag already exist for the
    // thread to use.
    watcher_ = std::thread([this, limit] {
      std::unique_lock lock(mutex_);
      // The predicate is tested before the first wait and after each wake-up, so a call that
      // finished early ends the thread at once and a spurious wake-up does not cancel. Only a
      // limit that passes with finished_ still false does.
      if (!done_.wait_for(lock, limit, [this] { return finished_; })) g_cancellable_cancel(cancellable_);
    });
  }
  ~Deadline() {
    {
      // Setting the flag under the mutex keeps the change from falling between the watcher's test
      // and its sleep, where the notification would be lost.
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    // The join must come before the unref, since the watcher may still be cancelling the object.
    watcher_.join();
    g_object_unref(cancellable_);
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

  GCancellable* cancellable() const { return cancellable_; }

 private:
  GCancellable* cancellable_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread watcher_;
};

}  // namespace

LibsecretSecureStore::LibsecretSecureStore(std::chrono::milliseconds timeout) : timeout_(timeout) {}

Result<std::optional<std::string>> LibsecretSecureStore::read(const std::string& service,
                                                              const std::string& account) {
  Deadline deadline(timeout_);
  GError* error = nullptr;
  gchar* value = secret_password_lookup_sync(schema(), deadline.cancellable(), &error, "service",
                                             service.c_str(), "account", account.c_str(), nullptr);
  // A null value alone cannot tell a failure from a missing item, so the error is looked at first;
  // null without an error is an empty optional, not a failure.
  if (error) return takeError(error, "keyring lookup failed");
  if (!value) return std::optional<std::string>();
  // The value is copied before libsecret's buffer is released with its own free function.
  std::optional<std::string> out(value);
  secret_password_free(value);
  return out;
}

Status LibsecretSecureStore::store(const std::string& service, const std::string& account,
                                   const std::string& value) {
  Deadline deadline(timeout_);
  GError* error = nullptr;
  // The label is what keyring tools display; lookups go by the attributes.
  const std::string label = service + " / " + account;
  gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                           deadline.cancellable(), &error, "service", service.c_str(),
                                           "account", account.c_str(), nullptr);
  if (!ok || error) return takeError(error, "keyring store failed");
  return okStatus();
}

Status LibsecretSecureStore::remove(const std::string& service, const std::string& account) {
  Deadline deadline(timeout_);
  GError* error = nullptr;
  // The returned flag is left aside because it is false when nothing matched. Removing an item
  // that does not exist therefore succeeds, and only a GError counts as failure.
  secret_password_clear_sync(schema(), deadline.cancellable(), &error, "service", service.c_str(), "account",
                             account.c_str(), nullptr);
  if (error) return takeError(error, "keyring removal failed");
  return okStatus();
}

}  // namespace platform
