#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/web/WebsiteDataStore.h"

namespace platform::web {

// Site data held in memory, as records a test puts in and reads back. A removal takes effect, and its
// completion runs, on the main queue after the call; a test can hold removals to look at the time between.
class HeadlessWebsiteDataStore final : public WebsiteDataStore,
                                       public std::enable_shared_from_this<HeadlessWebsiteDataStore> {
 public:
  struct Record {
    std::string type;
    std::string host;
    Date modified;
  };
  struct Removal {
    std::set<std::string> types;
    Date modifiedSince;
  };

  void removeDataOfTypes(const std::set<std::string>& types, Date modifiedSince,
                         std::function<void()> completionHandler) override;

  void setClientCookies(const std::string& host, Cookies cookies,
                        std::function<void()> completionHandler) override;
  // What the client handed the host last, unless a removal of cookies took it since.
  std::optional<Cookies> clientCookies(const std::string& host) const;

  void addRecord(Record record);
  std::vector<Record> records() const;
  bool hasRecord(const std::string& type, const std::string& host) const;
  // Every removal asked for, in order, finished or not.
  std::vector<Removal> removals() const;

  // While held, removals wait until completeHeldRemovals().
  void setHoldsRemovals(bool hold);
  size_t heldRemovalCount() const;
  void completeHeldRemovals();

 private:
  struct Pending {
    Removal removal;
    std::function<void()> completion;
  };
  void finish(Pending pending);
  void post(Pending pending);

  mutable std::mutex mutex_;
  std::vector<Record> records_;
  std::vector<Removal> removals_;
  std::map<std::string, Cookies> clientCookies_;
  bool hold_ = false;
  std::vector<Pending> held_;
};

}  // namespace platform::web
