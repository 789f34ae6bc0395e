#include "client/Config/QVConst.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"

namespace {

nlohmann::json validFile() {
  return {{"KHostQV", "https://portal.example.test:8443/api.php"},
          {"KWebHostQV", "https://portal.example.test"},
          {"KWechatH5PayHostQV", "pay.example.test"},
          {"KWechatPayCashierHostQV", "cashier.example.test"},
          {"kVNKSignKey", "0123456789abcdef0123456789abcdef"},
          {"USHARE_APPKEY_QV", "0123456789abcdef01234567"},
          {"USHARE_QQ_APPKEY_QV", ""},
          {"USHARE_WxAPPKEY_QV", "wx"},
          {"USHARE_WxSecret_QV", ""},
          {"USHARE_WxRedirectURL_QV", ""},
          {"cipherKey", "a9Z"}};
}

TEST(QVConstParse, AcceptsAValidFileAndReadsEveryKey) {
  auto parsed = QVConst::parse(validFile().dump(), "good.json");
  ASSERT_TRUE(parsed) << parsed.error().description;
  QVConst::install(parsed.value());
  EXPECT_EQ(KHostQV(), "https://portal.example.test:8443/api.php");
  EXPECT_EQ(KWebHostQV(), "https://portal.example.test");
  EXPECT_EQ(KWechatH5PayHostQV(), "pay.example.test");
  EXPECT_EQ(KWechatPayCashierHostQV(), "cashier.example.test");
  EXPECT_EQ(kVNKSignKey(), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(USHARE_APPKEY_QV(), "0123456789abcdef01234567");
  EXPECT_EQ(USHARE_WxAPPKEY_QV(), "wx");
  EXPECT_EQ(cipherKey(), "a9Z");
}

struct BadValue {
  const char* key;
  nlohmann::json value;  // null: the key is left out
  int code;
};

TEST(QVConstParse, NamesTheFileAndTheKeyOfEveryBadValue) {
  const BadValue cases[] = {
      {"KHostQV", nullptr, kQVConfigMissingKey},
      {"KHostQV", "http://127.0.0.1:8780/", kQVConfigBadValue},
      {"KHostQV", "http://127.0.0.1:8780/index.php", kQVConfigBadValue},
      {"KHostQV", "ftp://127.0.0.1/api.php", kQVConfigBadValue},
      {"KHostQV", "127.0.0.1/api.php", kQVConfigBadValue},
      {"KHostQV", "http:///api.php", kQVConfigBadValue},
      {"KHostQV", "http://host:99999/api.php", kQVConfigBadValue},
      {"KHostQV", "http://user@host/api.php", kQVConfigBadValue},
      {"KHostQV", "http://host/api.php?x=1", kQVConfigBadValue},
      {"KHostQV", 8780, kQVConfigBadValue},
      {"KWebHostQV", "http://127.0.0.1:8780/", kQVConfigBadValue},
      {"KWebHostQV", "127.0.0.1:8780", kQVConfigBadValue},
      {"KWebHostQV", nullptr, kQVConfigMissingKey},
      {"KWechatH5PayHostQV", "https://pay.example.test", kQVConfigBadValue},
      {"KWechatH5PayHostQV", "", kQVConfigBadValue},
      {"KWechatPayCashierHostQV", "cashier.example.test/pay", kQVConfigBadValue},
      {"kVNKSignKey", "0123456789ABCDEF0123456789ABCDEF", kQVConfigBadValue},
      {"kVNKSignKey", "0123456789abcdef", kQVConfigBadValue},
      {"kVNKSignKey", "0123456789abcdef0123456789abcdeg", kQVConfigBadValue},
      {"kVNKSignKey", nullptr, kQVConfigMissingKey},
      {"USHARE_APPKEY_QV", "0123456789abcdef0123456", kQVConfigBadValue},
      {"USHARE_APPKEY_QV", "0123456789ABCDEF01234567", kQVConfigBadValue},
      {"USHARE_QQ_APPKEY_QV", nullptr, kQVConfigMissingKey},
      {"USHARE_WxRedirectURL_QV", true, kQVConfigBadValue},
      {"cipherKey", "ab", kQVConfigBadValue},
      {"cipherKey", "abcd", kQVConfigBadValue},
      {"cipherKey", "a中", kQVConfigBadValue},
      {"cipherKey", nullptr, kQVConfigMissingKey},
  };
  for (const auto& c : cases) {
    auto file = validFile();
    if (c.value.is_null()) {
      file.erase(c.key);
    } else {
      file[c.key] = c.value;
    }
    const auto parsed = QVConst::parse(file.dump(), "deploy.json");
    ASSERT_FALSE(parsed) << c.key << " " << c.value;
    EXPECT_EQ(parsed.error().code, c.code) << c.key << " " << c.value;
    EXPECT_NE(parsed.error().description.find("deploy.json"), std::string::npos)
        << parsed.error().description;
    EXPECT_NE(parsed.error().description.find(std::string("\"") + c.key + "\""), std::string::npos)
        << parsed.error().description;
    EXPECT_EQ(parsed.error().userInfo.at("key"), c.key);
  }
}

TEST(QVConstParse, ErrorsNeverCarryTheSecretValues) {
  auto file = validFile();
  file["cipherKey"] = "toolong";
  const auto parsed = QVConst::parse(file.dump(), "deploy.json");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error().description.find("toolong"), std::string::npos);
}

TEST(QVConstParse, MalformedFilesAreReported) {
  for (const char* text : {"", "{", "[]", "\"text\"", "{\"KHostQV\": }"}) {
    const auto parsed = QVConst::parse(text, "broken.json");
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error().code, kQVConfigMalformed) << text;
    EXPECT_NE(parsed.error().description.find("broken.json"), std::string::npos);
  }
}

class QVConstFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("qvconst-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  std::filesystem::path dir_;
};

TEST_F(QVConstFiles, LoadInstallsOnlyAGoodFile) {
  auto file = validFile();
  file["cipherKey"] = "Lod";
  ASSERT_TRUE(QVConst::load(write("good.json", file.dump())));
  EXPECT_EQ(cipherKey(), "Lod");

  file["cipherKey"] = "Lo";
  const auto bad = QVConst::load(write("bad.json", file.dump()));
  ASSERT_FALSE(bad);
  EXPECT_EQ(cipherKey(), "Lod");

  const auto missing = QVConst::load(dir_ / "missing.json");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, kQVConfigUnreadable);
  EXPECT_NE(missing.error().description.find("missing.json"), std::string::npos);
  EXPECT_FALSE(QVConst::load(dir_));
}

TEST_F(QVConstFiles, ShippedDefaultIsValidAndPointsAtTheLocalPortal) {
  const auto status = QVConst::load(std::filesystem::path(QV_RESOURCES_DIR) / "qv-config.json");
  ASSERT_TRUE(status) << status.error().description;
  EXPECT_EQ(KHostQV(), "http://127.0.0.1:8780/api.php");
  EXPECT_EQ(KWebHostQV(), "http://127.0.0.1:8780");
  EXPECT_EQ(USHARE_QQ_APPKEY_QV(), "");
}

TEST_F(QVConstFiles, ConfigPathPrefersTheOptionThenTheEnvironment) {
  ::unsetenv("QV_CONFIG");
  EXPECT_EQ(QVConst::configPath(std::nullopt), platform::Bundle::main().resourcesPath() / "qv-config.json");
  ::setenv("QV_CONFIG", "/etc/qv/env.json", 1);
  EXPECT_EQ(QVConst::configPath(std::nullopt), "/etc/qv/env.json");
  EXPECT_EQ(QVConst::configPath(""), "/etc/qv/env.json");
  EXPECT_EQ(QVConst::configPath("/tmp/arg.json"), "/tmp/arg.json");
  ::unsetenv("QV_CONFIG");
}

}  // namespace
