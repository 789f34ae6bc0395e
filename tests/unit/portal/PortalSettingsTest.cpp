#include "tools/portal/server/PortalSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>

using portal::PortalSettings;

TEST(PortalSettingsTest, ReadsTheKeysTheClientsSettingsFileHolds) {
  const auto parsed = PortalSettings::parse(
      R"({"KHostQV": "http://127.0.0.1:8780/api.php", "cipherKey": "zlM", "kVNKSignKey": "ab", "other": 1})",
      "f.json");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed.value().cipherKey, "zlM");
  EXPECT_EQ(parsed.value().signKey, "ab");
  EXPECT_EQ(parsed.value().apiPort(), 8780);
}

TEST(PortalSettingsTest, AFileWithoutAKeyOrNotAnObjectIsRefusedByName) {
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "not a JSON object"},
      {"{", "not a JSON object"},
      {R"({"KHostQV": "http://h/api.php", "kVNKSignKey": "ab"})", "\"cipherKey\""},
      {R"({"KHostQV": "http://h/api.php", "cipherKey": "", "kVNKSignKey": "ab"})", "\"cipherKey\""},
      {R"({"KHostQV": "http://h/api.php", "cipherKey": "k", "kVNKSignKey": 5})", "\"kVNKSignKey\""},
  };
  for (const auto& [text, named] : cases) {
    const auto parsed = PortalSettings::parse(text, "f.json");
    ASSERT_FALSE(parsed) << text;
    EXPECT_NE(parsed.error().description.find(named), std::string::npos) << parsed.error().description;
    EXPECT_NE(parsed.error().description.find("f.json"), std::string::npos);
  }
  EXPECT_FALSE(PortalSettings::load("/nonexistent/qv-config.json"));
}

TEST(PortalSettingsTest, ThePortComesFromTheApiAddressWhenItNamesOne) {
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
  EXPECT_TRUE(loaded.value().apiPort());
}
