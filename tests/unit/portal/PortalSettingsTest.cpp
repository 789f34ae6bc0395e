/*
 * Checks that the portal server and the client agree on one settings file. Most cases start from
 * the shipped file and change a single key, so a refusal can be traced to that key, and its
 * message is compared with the one QVConst gives. Other tests cover client settings made for
 * another port, the port read from the API address, and the choice of the file's path.
 */
#include "tools/portal/server/PortalSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "client/Config/QVConst.h"

using portal::PortalSettings;

namespace {

const std::filesystem::path kShipped = std::filesystem::path(QV_RESOURCES_DIR) / "qv-config.json";

// Reads the file again on each call, so a test may change its copy freely. If the file can't be
// read, parse throws and the test fails.
nlohmann::json shipped() {
  std::ifstream in(kShipped);
  return nlohmann::json::parse(in);
}

}  // namespace

TEST(PortalSettingsTest, ReadsTheKeysTheClientsSettingsFileHolds) {
  auto json = shipped();
  // A key that the portal doesn't know must not make it refuse the file.
  json["other"] = 1;
  const auto parsed = PortalSettings::parse(json.dump(), "f.json");
  ASSERT_TRUE(parsed) << parsed.error().description;
  EXPECT_EQ(parsed.value().cipherKey, "zlM");
  EXPECT_EQ(parsed.value().signKey, json["kVNKSignKey"]);
  EXPECT_EQ(parsed.value().webAddress, json["KWebHostQV"]);
  EXPECT_EQ(parsed.value().apiPort(), 8780);
}

// The portal refuses what the client refuses, in the client's words.
TEST(PortalSettingsTest, AFileTheClientRefusesIsRefusedWithTheClientsMessage) {
  // A null value removes the key and any other value overwrites it, which lets one helper make
  // both the missing and the wrong cases.
  const auto with = [](const char* key, nlohmann::json value) {
    auto json = shipped();
    if (value.is_null()) {
      json.erase(key);
    } else {
      json[key] = std::move(value);
    }
    return json.dump();
  };
  // The second text must appear in the message: the quoted key at fault, or the reason when the
  // text is no JSON object at all. KWebHostQV is refused here for its closing slash; the address
  // for port 4321 further down has none and is accepted.
  const std::pair<std::string, const char*> cases[] = {
      {"[]", "not a JSON object"},
      {"{", "not valid JSON"},
      {with("cipherKey", nullptr), "\"cipherKey\""},
      {with("cipherKey", ""), "\"cipherKey\""},
      {with("kVNKSignKey", 5), "\"kVNKSignKey\""},
      {with("kVNKSignKey", "ab"), "\"kVNKSignKey\""},
      {with("KHostQV", "http://127.0.0.1:8780/api"), "\"KHostQV\""},
      {with("KWebHostQV", "http://127.0.0.1:8780/"), "\"KWebHostQV\""},
  };
  for (const auto& [text, named] : cases) {
    const auto parsed = PortalSettings::parse(text, "f.json");
    ASSERT_FALSE(parsed) << text;
    EXPECT_NE(parsed.error().description.find(named), std::string::npos) << parsed.error().description;
    EXPECT_NE(parsed.error().description.find("f.json"), std::string::npos);
    // The client gets the same text and file name, so the messages must match to the letter.
    // Rewording one side alone breaks this.
    const auto client = QVConst::parse(text, "f.json");
    ASSERT_FALSE(client) << text;
    EXPECT_EQ(parsed.error().description, client.error().description);
  }
  EXPECT_FALSE(PortalSettings::load("/nonexistent/qv-config.json"));
}

TEST(PortalSettingsTest, TheClientSettingsForAnotherPortKeepAllButTheAddresses) {
  const auto settings =
      PortalSettings::clientSettingsFor(kShipped, "http://127.0.0.1:4321/api.php", "http://127.0.0.1:4321");
  ASSERT_TRUE(settings) << settings.error().description;
  // Reading the result with the client's own parser shows that a client could start from it.
  const auto client = QVConst::parse(settings.value(), "port.json");
  ASSERT_TRUE(client) << client.error().description;
  EXPECT_EQ(client.value().KHostQV, "http://127.0.0.1:4321/api.php");
  EXPECT_EQ(client.value().KWebHostQV, "http://127.0.0.1:4321");
  // Parsed values are compared, not text, so layout and key order don't matter, but a lost, added
  // or altered key does.
  auto expected = shipped();
  expected["KHostQV"] = "http://127.0.0.1:4321/api.php";
  expected["KWebHostQV"] = "http://127.0.0.1:4321";
  EXPECT_EQ(nlohmann::json::parse(settings.value()), expected);
  EXPECT_FALSE(PortalSettings::clientSettingsFor("/nonexistent/qv-config.json", "a", "b"));
}

TEST(PortalSettingsTest, ThePortComesFromTheApiAddressWhenItNamesOne) {
  // Only a port written in the address counts. There is no fallback to 80, and 99999 is refused
  // because ports end at 65535.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"http://127.0.0.1:8780/api.php", 8780},
      {"http://127.0.0.1/api.php", std::nullopt},
      {"http://127.0.0.1:/api.php", std::nullopt},
      {"http://127.0.0.1:99999/api.php", std::nullopt},
      {"api.php", std::nullopt},
  };
  for (const auto& [address, port] : cases) {
    PortalSettings settings;
    settings.apiAddress = address;
    EXPECT_EQ(settings.apiPort(), port) << address;
  }
}

TEST(PortalSettingsTest, TheFileIsTheOptionsElseTheEnvironmentsElseTheDefault) {
  // The environment of the test run may already hold this variable, so it is cleared before the
  // default is checked, and again at the end for later tests in the process.
  unsetenv("QV_CONFIG");
  EXPECT_EQ(PortalSettings::configPath(std::nullopt, "/d.json"), "/d.json");
  setenv("QV_CONFIG", "/env.json", 1);
  EXPECT_EQ(PortalSettings::configPath(std::nullopt, "/d.json"), "/env.json");
  EXPECT_EQ(PortalSettings::configPath("/opt.json", "/d.json"), "/opt.json");
  unsetenv("QV_CONFIG");
}

TEST(PortalSettingsTest, TheShippedSettingsFileServesThePortal) {
  const auto loaded = PortalSettings::load(std::filesystem::path(QV_RESOURCES_DIR) / "qv-config.json");
  ASSERT_TRUE(loaded) << loaded.error().description;
  // apiPort() is optional; this asks that the shipped API address names a port, not which one.
  EXPECT_TRUE(loaded.value().apiPort());
}
