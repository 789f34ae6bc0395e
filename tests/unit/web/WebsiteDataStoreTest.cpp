/*
 * Checks how the headless data store removes website data: by type, by date, and on the main
 * queue, not within the call. Each test starts with one record of every type for the same host,
 * all with the same date, so the count of records shows what a removal took. Removals and cookie
 * changes take effect when the loop is drained, unless the store has been told to hold removals.
 */
#include <gtest/gtest.h>

#include "platform/foundation/EventLoop.h"
#include "platform/web/HeadlessWebsiteDataStore.h"

using namespace platform::web;
using namespace std::chrono_literals;

class WebsiteDataStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    for (const auto& type : WebsiteDataStore::allWebsiteDataTypes()) {
      store->addRecord({type, "portal.example", past});
    }
  }
  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  std::shared_ptr<HeadlessWebsiteDataStore> store = std::make_shared<HeadlessWebsiteDataStore>();
  const WebsiteDataStore::Date past = std::chrono::system_clock::from_time_t(1'600'000'000);
};

TEST_F(WebsiteDataStoreTest, RemovesTheGivenTypesOnTheMainQueueThenCompletes) {
  EXPECT_EQ(WebsiteDataStore::allWebsiteDataTypes().size(), 8u);
  auto types = WebsiteDataStore::allWebsiteDataTypes();
  types.erase(WKWebsiteDataTypeCookies);
  bool completed = false;
  // The epoch lies before the date of each record, so the type alone decides: seven of the eight
  // go and the cookie record stays.
  store->removeDataOfTypes(types, std::chrono::system_clock::from_time_t(0), [&] {
    completed = true;
    EXPECT_EQ(store->records().size(), 1u);
  });
  // Nothing has gone yet, as the removal is still waiting on the main queue.
  EXPECT_EQ(store->records().size(), 8u);
  loop.drain();
  EXPECT_TRUE(completed);
  EXPECT_TRUE(store->hasRecord(WKWebsiteDataTypeCookies, "portal.example"));
  ASSERT_EQ(store->removals().size(), 1u);
  EXPECT_EQ(store->removals()[0].types.size(), 7u);
}

TEST_F(WebsiteDataStoreTest, KeepsDataOlderThanTheDate) {
  // The date is a lower bound that counts as inside: a record dated past survives a removal from
  // past + 1s but goes with one from past itself.
  store->removeDataOfTypes(WebsiteDataStore::allWebsiteDataTypes(), past + 1s, nullptr);
  loop.drain();
  EXPECT_EQ(store->records().size(), 8u);
  store->removeDataOfTypes(WebsiteDataStore::allWebsiteDataTypes(), past, nullptr);
  loop.drain();
  EXPECT_TRUE(store->records().empty());
}

TEST_F(WebsiteDataStoreTest, HeldRemovalsWaitForTheTest) {
  store->setHoldsRemovals(true);
  bool completed = false;
  store->removeDataOfTypes({WKWebsiteDataTypeCookies}, {}, [&] { completed = true; });
  loop.drain();
  EXPECT_FALSE(completed);
  EXPECT_EQ(store->heldRemovalCount(), 1u);
  EXPECT_TRUE(store->hasRecord(WKWebsiteDataTypeCookies, "portal.example"));
  // Draining alone does not carry out a held removal; it has to be released here first and then
  // drained.
  store->completeHeldRemovals();
  loop.drain();
  EXPECT_TRUE(completed);
  EXPECT_FALSE(store->hasRecord(WKWebsiteDataTypeCookies, "portal.example"));
}

TEST_F(WebsiteDataStoreTest, TheDefaultStoreIsTheInstalledOne) {
  WebsiteDataStore::setDefaultDataStore(store);
  EXPECT_EQ(WebsiteDataStore::defaultDataStore(), store);
  // Takes the test's store out of the global setting, so it does not remain the default for later
  // tests. A default is still available afterwards.
  WebsiteDataStore::setDefaultDataStore(nullptr);
  EXPECT_NE(WebsiteDataStore::defaultDataStore(), nullptr);
  EXPECT_NE(WebsiteDataStore::defaultDataStore(), store);
}

TEST_F(WebsiteDataStoreTest, TheClientsCookiesOfAHostLastUntilCookiesAreRemoved) {
  bool set = false;
  store->setClientCookies("portal.example", {{"qv_uid", "7"}, {"qv_apiType", "app"}}, [&] { set = true; });
  EXPECT_FALSE(set);
  loop.drain();
  EXPECT_TRUE(set);
  EXPECT_EQ(store->clientCookies("portal.example"),
            (WebsiteDataStore::Cookies{{"qv_uid", "7"}, {"qv_apiType", "app"}}));
  EXPECT_FALSE(store->clientCookies("other.example"));
  auto withoutCookies = WebsiteDataStore::allWebsiteDataTypes();
  withoutCookies.erase(WKWebsiteDataTypeCookies);
  store->removeDataOfTypes(withoutCookies, WebsiteDataStore::Date{}, nullptr);
  loop.drain();
  // The client's cookies go with the cookie type alone; removing the seven other types leaves them
  // in place.
  EXPECT_TRUE(store->clientCookies("portal.example"));
  store->removeDataOfTypes({WKWebsiteDataTypeCookies}, WebsiteDataStore::Date{}, nullptr);
  loop.drain();
  EXPECT_FALSE(store->clientCookies("portal.example"));
}
