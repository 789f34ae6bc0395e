/*
 * Puts the in-memory and the libsecret stores through the same sequence of reads, writes and
 * removals, then checks how each reports failure. Environment variables decide which keyring tests
 * run: the full sequence needs a prepared keyring, while the failure tests need its absence.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include <cstdlib>
#include <memory>

#include "platform/foundation/MemorySecureStore.h"
#include "platform/secret/LibsecretSecureStore.h"

namespace {

// The same behaviour from every backend.
void exerciseStore(platform::SecureStore& store, const std::string& service) {
  // A missing item is a successful read without a value, which callers can tell apart from a
  // failed read.
  auto missing = store.read(service, "userPsw");
  ASSERT_TRUE(missing.ok()) << missing.error().description;
  EXPECT_FALSE(missing.value().has_value());

  ASSERT_TRUE(store.store(service, "userPsw", "first secret"));
  // Storing under the same service and account replaces the first value, and text outside ASCII
  // must come back unchanged.
  ASSERT_TRUE(store.store(service, "userPsw", "second 密码"));
  ASSERT_TRUE(store.store(service, "kUshareToken", "token"));
  auto read = store.read(service, "userPsw");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), "second 密码");

  // Removal is per account: the token under the same service must survive it.
  ASSERT_TRUE(store.remove(service, "userPsw"));
  EXPECT_FALSE(store.read(service, "userPsw").value().has_value());
  EXPECT_EQ(store.read(service, "kUshareToken").value(), "token");
  // Removing what is not there counts as success.
  EXPECT_TRUE(store.remove(service, "never-stored"));
  // Takes out the last item, so a real keyring keeps nothing from this run.
  ASSERT_TRUE(store.remove(service, "kUshareToken"));
}

}  // namespace

TEST(MemorySecureStore, StoresReplacesAndRemoves) {
  platform::MemorySecureStore store;
  exerciseStore(store, "svc");
}

TEST(MemorySecureStore, FailuresAreReportedNotHidden) {
  platform::MemorySecureStore store;
  // The count covers operations of different kinds: the store uses up the first failure, the read
  // the second, and the third call succeeds.
  store.failNextOperations(2);
  EXPECT_FALSE(store.store("s", "a", "v"));
  EXPECT_FALSE(store.read("s", "a").ok());
  EXPECT_TRUE(store.store("s", "a", "v"));
  EXPECT_EQ(store.itemCount(), 1u);
}

// Runs inside scripts/with-keyring.sh, which starts a private D-Bus session and an unlocked keyring.
TEST(LibsecretSecureStore, StoresReplacesAndRemovesInTheKeyring) {
  if (!std::getenv("QV_KEYRING_READY")) GTEST_SKIP() << "no private keyring session";
  platform::LibsecretSecureStore store;
  // The process id keeps the items of runs sharing a keyring apart.
  exerciseStore(store, "org.qvportal.test." + std::to_string(::getpid()));
}

TEST(LibsecretSecureStore, ReportsAFailureWithoutASecretService) {
  if (std::getenv("QV_KEYRING_READY")) GTEST_SKIP() << "a keyring is running";
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "a session bus may answer";
  platform::LibsecretSecureStore store;
  EXPECT_FALSE(store.store("org.qvportal.test", "a", "v").ok());
}

// A session bus that accepts connections and never answers stands for a Secret Service that never replies
// (or an unlock prompt nobody answers): the call gives up at its deadline instead of blocking for ever.
TEST(LibsecretSecureStore, GivesUpWhenTheServiceNeverAnswers) {
  // GLib shares one session bus connection within a process, so an address set later would not
  // replace a live one.
  if (std::getenv("QV_KEYRING_READY")) GTEST_SKIP() << "this process already talks to a live keyring";
  const std::string dir = ::testing::TempDir() + "qv-silent-bus-" + std::to_string(::getpid());
  ::mkdir(dir.c_str(), 0700);
  const std::string path = dir + "/bus";
  ::unlink(path.c_str());
  // bind fails on a path that exists, hence the unlink before it.
  int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(server, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Nothing calls accept: the kernel completes connections from the backlog, so the client
  // connects and then waits for a reply that does not come.
  ASSERT_EQ(::listen(server, 8), 0);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);

  platform::LibsecretSecureStore store(std::chrono::milliseconds(300));
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(store.store("org.qvportal.test", "a", "v").ok());
  // Far above the 300 ms deadline to allow for a slow machine, yet still a bound that a blocked
  // call would break.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));

  ::close(server);
  ::unlink(path.c_str());
  ::rmdir(dir.c_str());
}
