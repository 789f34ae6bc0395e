#include "platform/net/URLTransport.h"

#include <mutex>

#include "platform/net/URLSession.h"

namespace platform {
namespace {

struct Shared {
  std::mutex mutex;
  std::shared_ptr<URLTransport> transport;
};

// Never destroyed: the session's threads may still be finishing work while the process exits.
Shared& sharedHolder() {
  static auto* holder = new Shared;
  return *holder;
}

}  // namespace

std::shared_ptr<URLTransport> URLTransport::shared() {
  auto& holder = sharedHolder();
  std::lock_guard lock(holder.mutex);
  if (!holder.transport) holder.transport = std::make_shared<URLSession>();
  return holder.transport;
}

void URLTransport::setShared(std::shared_ptr<URLTransport> transport) {
  auto& holder = sharedHolder();
  std::shared_ptr<URLTransport> previous;
  {
    std::lock_guard lock(holder.mutex);
    previous = std::move(holder.transport);
    holder.transport = std::move(transport);
  }
}

}  // namespace platform
