/*
 * Checks how command-line arguments become option values and that the help text keeps up with the
 * code. The parsing tests call parseOptions with the arguments and a flag telling whether a
 * display is there, then read either the value or the error description of the result. The help
 * test gathers variable names by scanning the client's sources on disk, so it needs QV_SOURCE_DIR
 * to point at the source tree.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

using app::Backend;
using app::parseOptions;

TEST(Options, AllOptions) {
  auto o = parseOptions({"--config", "/tmp/c.json", "--backend", "headless", "--run-for", "2.5"}, true);
  ASSERT_TRUE(o.ok());
  EXPECT_EQ(o.value().configFile, "/tmp/c.json");
  EXPECT_EQ(o.value().backend, Backend::Headless);
  // runForSeconds is an optional, so this also fails when no value was stored; 2.5 is exact in
  // binary, so plain equality works.
  EXPECT_EQ(o.value().runForSeconds, 2.5);
}

TEST(Options, BackendDefaultsToTheDisplay) {
  EXPECT_EQ(parseOptions({}, true).value().backend, Backend::Desktop);
  EXPECT_EQ(parseOptions({}, false).value().backend, Backend::Headless);
  EXPECT_FALSE(parseOptions({}, false).value().runForSeconds.has_value());
}

TEST(Options, AddressesAndTheDesktopEntryInstall) {
  // Options may stand between addresses: "1" is consumed by --run-for, and the two addresses keep
  // their order.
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

TEST(Options, AnOptionIsNeverTakenForTheValueOfTheOneBefore) {
  // In the first case a valid value still follows, yet --config fails because the very next word
  // is another option.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--config", "--backend", "headless"}, "--config: the file name is missing"},
      {{"--config", "--verbose"}, "--config: the file name is missing"},
      {{"--run-for", "--verbose"}, "--run-for needs a number of seconds"},
  };
  for (const auto& [args, message] : cases) {
    auto o = parseOptions(args, false);
    ASSERT_FALSE(o.ok()) << args[1];
    EXPECT_EQ(o.error().description, message);
  }
  auto verbose = parseOptions({"--verbose", "--config", "c.json"}, false);
  ASSERT_TRUE(verbose.ok());
  EXPECT_TRUE(verbose.value().verbose);
  EXPECT_EQ(verbose.value().configFile, "c.json");
  EXPECT_FALSE(parseOptions({}, false).value().verbose);
}

// Every environment variable the client's code reads by name is one the help describes.
std::set<std::string> variablesRead() {
  // Finds only names written as literals inside the call; the search is unanchored, so
  // std::getenv("X") matches too.
  static const std::regex kGetenv(R"re(getenv\("([A-Za-z_0-9]+)"\))re");
  std::set<std::string> names;
  for (const char* folder : {"app", "client", "platform"}) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(QV_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path());
      // Must be a named string that outlives the loop, because the regex iterators point into it.
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      for (auto m = std::sregex_iterator(text.begin(), text.end(), kGetenv); m != std::sregex_iterator();
           ++m) {
        names.insert((*m)[1].str());
      }
    }
  }
  return names;
}

TEST(Options, TheHelpDescribesEveryOptionAndEveryVariableTheClientReads) {
  const std::string help = app::help("/res/qv-config.json", "/cfg/org.qvportal.client/settings.json");
  for (const char* piece : {"--config FILE", "--backend", "--run-for", "--verbose", "--install-desktop-entry",
                            "ADDRESS", "/res/qv-config.json", "/cfg/org.qvportal.client/settings.json",
                            "G_MESSAGES_DEBUG", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
    EXPECT_NE(help.find(piece), std::string::npos) << piece;
  }
  const auto read = variablesRead();
  // Guards the loop below, which would pass without checking a single name if the scan had found
  // nothing.
  EXPECT_TRUE(read.contains("QV_CONFIG"));
  for (const auto& name : read) EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST(Options, BadOptionsAreErrorsNamingTheProblem) {
  // The numbers include a negative, a trailing letter and "nan", which parsers such as strtod take
  // as a number; an empty value is refused just like a missing one.
  const std::vector<std::vector<std::string>> bad = {
      {"--config"},
      {"--backend", "gtk"},
      {"--backend"},
      {"--run-for", "soon"},
      {"--run-for", "-1"},
      {"--run-for", "1x"},
      {"--run-for", "nan"},
      {"--verbosely"},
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
    // EXPECT lets the remaining cases run after a failure, so the error is read only when there is
    // one.
    if (!o.ok()) {
      EXPECT_FALSE(o.error().description.empty());
    }
  }
}
