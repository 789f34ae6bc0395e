#include "app/Options.h"

#include <gtest/gtest.h>

using app::Backend;
using app::parseOptions;

TEST(Options, AllOptions) {
  auto o = parseOptions({"--config", "/tmp/c.json", "--backend", "headless", "--run-for", "2.5"}, true);
  ASSERT_TRUE(o.ok());
  EXPECT_EQ(o.value().configFile, "/tmp/c.json");
  EXPECT_EQ(o.value().backend, Backend::Headless);
  EXPECT_EQ(o.value().runForSeconds, 2.5);
}

TEST(Options, BackendDefaultsToTheDisplay) {
  EXPECT_EQ(parseOptions({}, true).value().backend, Backend::Desktop);
  EXPECT_EQ(parseOptions({}, false).value().backend, Backend::Headless);
  EXPECT_FALSE(parseOptions({}, false).value().runForSeconds.has_value());
}

TEST(Options, AddressesAndTheDesktopEntryInstall) {
  auto o = parseOptions(
      {"kdAlipayScheme://safepay/?resultCode=9000", "--run-for", "1", "vnk.pay.example.test://"}, true);
  ASSERT_TRUE(o.ok());
  EXPECT_EQ(o.value().addresses, (std::vector<std::string>{"kdAlipayScheme://safepay/?resultCode=9000",
                                                           "vnk.pay.example.test://"}));
  EXPECT_FALSE(o.value().installDesktopEntry);
  auto install = parseOptions({"--install-desktop-entry", "--config", "c.json"}, false);
  ASSERT_TRUE(install.ok());
  EXPECT_TRUE(install.value().installDesktopEntry);
  EXPECT_TRUE(install.value().addresses.empty());
}

TEST(Options, BadOptionsAreErrorsNamingTheProblem) {
  const std::vector<std::vector<std::string>> bad = {
      {"--config"},
      {"--backend", "gtk"},
      {"--backend"},
      {"--run-for", "soon"},
      {"--run-for", "-1"},
      {"--run-for", "1x"},
      {"--run-for", "nan"},
      {"--verbose"},
      {"--run-for", ""},
      {"--config", ""},
      // Every other argument is an absolute address, and addresses are for the desktop backend.
      {"run-for"},
      {"kd scheme://x"},
      {"//no-scheme"},
      {"--backend", "headless", "kdAlipayScheme://safepay/"},
  };
  for (const auto& args : bad) {
    auto o = parseOptions(args, false);
    EXPECT_FALSE(o.ok()) << args[0];
    if (!o.ok()) {
      EXPECT_FALSE(o.error().description.empty());
    }
  }
}
