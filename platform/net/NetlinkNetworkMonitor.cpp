/*
 * Derives the network status from the kernel's routing table and derives it again after each
 * change notice. currentStatus dumps the routes, keeps the links of the default ones and picks the
 * best that is up. start opens a notification socket and an eventfd and passes both to a thread in
 * run. run owns the socket and closes it on exit, while stop writes to the eventfd, joins the
 * thread and only then closes the eventfd.
 */
#include "platform/net/NetlinkNetworkMonitor.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Sole owner of a descriptor, closing it on every return path. A negative value is allowed and
// stands for no descriptor.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Needs both flags: IFF_UP says the link is enabled, IFF_RUNNING that it is operational, so an
// Ethernet port with its cable pulled can have the first without the second. Any failed step
// counts as down, including a link that vanished since the dump.
bool linkIsUp(unsigned ifindex) {
  char name[IF_NAMESIZE] = {};
  if (!if_indextoname(ifindex, name)) return false;
  // This socket sends nothing; the ioctl merely needs a socket descriptor to be issued on.
  Fd probe(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (probe.get() < 0) return false;
  ifreq request{};
  std::memcpy(request.ifr_name, name, strnlen(name, IF_NAMESIZE - 1));
  if (ioctl(probe.get(), SIOCGIFFLAGS, &request) < 0) return false;
  return (request.ifr_flags & IFF_UP) && (request.ifr_flags & IFF_RUNNING);
}

// Gives the link of a default route, and nothing for other routes. A destination length of 0
// matches every address, so a /24 route is skipped, as are routes outside the main table and
// non-unicast ones.
std::optional<unsigned> outputInterface(const nlmsghdr* header) {
  const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(header));
  if (route->rtm_dst_len != 0 || route->rtm_table != RT_TABLE_MAIN || route->rtm_type != RTN_UNICAST) {
    return std::nullopt;
  }
  if (route->rtm_flags & RTNH_F_LINKDOWN) return std::nullopt;
  // RTA_NEXT subtracts each attribute's size from this, and RTA_OK uses what is left to stop at
  // the end of the message.
  int length = static_cast<int>(RTM_PAYLOAD(header));
  for (const rtattr* attribute = RTM_RTA(route); RTA_OK(attribute, length);
       attribute = RTA_NEXT(attribute, length)) {
    if (attribute->rta_type == RTA_OIF && RTA_PAYLOAD(attribute) >= sizeof(int)) {
      int index = 0;
      std::memcpy(&index, RTA_DATA(attribute), sizeof index);
      return static_cast<unsigned>(index);
    }
    // A route with several next hops lists them here instead of in RTA_OIF; the first hop's link
    // stands for the whole route.
    if (attribute->rta_type == RTA_MULTIPATH && RTA_PAYLOAD(attribute) >= sizeof(rtnexthop)) {
      const auto* hop = static_cast<const rtnexthop*>(RTA_DATA(attribute));
      return static_cast<unsigned>(hop->rtnh_ifindex);
    }
  }
  return std::nullopt;
}

// NLMSG_OK with the signs made explicit: the macro compares the unsigned message length with an int.
bool messageFits(const nlmsghdr* header, int length) {
  // The remaining length is checked before the header is read: with 10 bytes left, less than a
  // 16-byte header, nlmsg_len is never touched.
  return length >= static_cast<int>(sizeof(nlmsghdr)) && header->nlmsg_len >= sizeof(nlmsghdr) &&
         header->nlmsg_len <= static_cast<unsigned>(length);
}

// The links that default routes lead out through, from a dump of the routing table; nothing when the table
// cannot be read.
std::optional<std::vector<unsigned>> defaultRouteInterfaces() {
  std::vector<unsigned> found;
  Fd fd(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
  if (fd.get() < 0) return std::nullopt;
  struct {
    nlmsghdr header;
    rtmsg route;
  } request{};
  request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtmsg));
  request.header.nlmsg_type = RTM_GETROUTE;
  request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  request.header.nlmsg_seq = 1;
  // AF_UNSPEC asks for the routes of every address family, so an IPv6-only default route is found
  // too.
  request.route.rtm_family = AF_UNSPEC;
  if (send(fd.get(), &request, request.header.nlmsg_len, 0) < 0) return std::nullopt;
  std::vector<char> buffer(32768);
  // The dump may span several datagrams and is complete only at NLMSG_DONE. An error before that
  // discards what was found, so a partial list is not mistaken for the table. An empty list means
  // no default route, which currentStatus reports as NotReachable, whereas nullopt becomes
  // Unknown.
  for (;;) {
    const ssize_t received = recv(fd.get(), buffer.data(), buffer.size(), 0);
    if (received <= 0) return std::nullopt;
    int length = static_cast<int>(received);
    for (auto* header = reinterpret_cast<nlmsghdr*>(buffer.data()); messageFits(header, length);
         header = NLMSG_NEXT(header, length)) {
      if (header->nlmsg_type == NLMSG_DONE) return found;
      if (header->nlmsg_type == NLMSG_ERROR) return std::nullopt;
      if (header->nlmsg_type != RTM_NEWROUTE) continue;
      if (auto index = outputInterface(header)) found.push_back(*index);
    }
  }
}

// Decides by name alone: "wwan0" gives WWAN, while "wlan0" and "eth0" both give WiFi.
NetworkReachabilityStatus statusOfLink(unsigned ifindex) {
  char name[IF_NAMESIZE] = {};
  if (!if_indextoname(ifindex, name)) return NetworkReachabilityStatus::NotReachable;
  return std::string_view(name).starts_with("ww") ? NetworkReachabilityStatus::ReachableViaWWAN
                                                  : NetworkReachabilityStatus::ReachableViaWiFi;
}

}  // namespace

NetworkReachabilityStatus NetlinkNetworkMonitor::currentStatus() {
  const auto interfaces = defaultRouteInterfaces();
  if (!interfaces) return NetworkReachabilityStatus::Unknown;
  std::optional<NetworkReachabilityStatus> best;
  for (unsigned index : *interfaces) {
    if (!linkIsUp(index)) continue;
    const auto status = statusOfLink(index);
    // A local network wins over a cellular one, as on a phone.
    if (!best || status == NetworkReachabilityStatus::ReachableViaWiFi) best = status;
  }
  return best.value_or(NetworkReachabilityStatus::NotReachable);
}

NetlinkNetworkMonitor::~NetlinkNetworkMonitor() {
  stop();
}

void NetlinkNetworkMonitor::start(Observer observer) {
  std::lock_guard lock(mutex_);
  // A second start while the thread exists does nothing, and its observer is dropped.
  if (thread_.joinable()) return;
  // Non-blocking, because run drains the queue until recv finds nothing; a blocking socket would
  // hang there.
  int events = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
  if (events >= 0) {
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups =
        RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (bind(events, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
      close(events);
      // Without the subscription the thread still starts: it reports the status once and then
      // waits only for stop.
      events = -1;
    }
  }
  wakeFd_ = eventfd(0, EFD_CLOEXEC);
  thread_ = std::thread([this, events, wake = wakeFd_, observer = std::move(observer)] {
    pthread_setname_np(pthread_self(), "qv-netlink");
    run(events, wake, observer);
  });
}

void NetlinkNetworkMonitor::stop() {
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) return;
  const uint64_t one = 1;
  if (write(wakeFd_, &one, sizeof one) < 0) {
    // The thread cannot be woken; it still ends at the next routing change.
  }
  // Waits for an observer call in progress, with mutex_ held, so the observer must not call start
  // or stop on this monitor.
  thread_.join();
  close(wakeFd_);
  wakeFd_ = -1;
}

void NetlinkNetworkMonitor::run(int eventSocket, int wakeFd, Observer observer) {
  Fd events(eventSocket);
  // The socket was bound before this first look, so a change that happens meanwhile is queued and
  // picked up by the loop.
  observer(currentStatus());
  std::vector<char> buffer(8192);
  for (;;) {
    pollfd fds[2] = {{wakeFd, POLLIN, 0}, {events.get(), POLLIN, 0}};
    const nfds_t count = events.get() >= 0 ? 2 : 1;
    if (poll(fds, count, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Checked before the notifications, so a stop ends the thread without another report.
    if (fds[0].revents) return;
    if (count == 2 && fds[1].revents) {
      // Read every queued notification, then look at the table once.
      while (recv(events.get(), buffer.data(), buffer.size(), 0) > 0) {
      }
      observer(currentStatus());
    }
  }
}

}  // namespace platform
