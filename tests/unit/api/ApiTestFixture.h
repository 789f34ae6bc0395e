#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MemorySecureStore.h"
#include "platform/foundation/MemorySettingsStore.h"
#include "platform/net/ScriptedURLTransport.h"
#include "platform/ui/WindowHud.h"
#include "tools/portal/codec/ParamCodec.h"

inline constexpr const char* kTestHost = "http://127.0.0.1:8780/api.php";
inline constexpr const char* kTestCipherKey = "k7Q";
inline constexpr const char* kTestSignKey = "0123456789abcdef0123456789abcdef";

// What an API call handed back: how often each block ran, and on which thread.
struct Calls {
  std::atomic<int> successes{0};
  std::atomic<int> failures{0};
  std::atomic<bool> onMainThread{false};
  std::mutex mutex;
  std::optional<platform::Error> error;

  void succeeded() {
    if (platform::isMainThread()) onMainThread = true;
    ++successes;
    wake();
  }
  void failed(const platform::Error& e) {
    if (platform::isMainThread()) onMainThread = true;
    {
      std::lock_guard lock(mutex);
      error = e;
    }
    ++failures;
    wake();
  }
  int total() const { return successes + failures; }
  // Wakes a main loop that waits for a block.
  static void wake() { platform::DispatchQueue::main().async([] {}); }
};

// The client against a scripted transport, with memory stores and virtual time. Requests are read back
// the way the portal reads them.
class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    QVDeploymentSettings settings;
    settings.KHostQV = kTestHost;
    settings.KWebHostQV = "http://127.0.0.1:8780";
    settings.cipherKey = kTestCipherKey;
    settings.kVNKSignKey = kTestSignKey;
    QVConst::install(settings);
    platform::SettingsStore::setStandard(settingsStore);
    platform::SecureStore::setStandard(secureStore);
    platform::URLTransport::setShared(transport);
    VNKConfigurationModel::shareConfiguration().setGameInfo({{"gameId", "7"}, {"channelId", "1"}});
    VNKConfigurationModel::shareConfiguration().setMobileInfo({{"model", "x86_64"}, {"ip", "error"}});
    platform::ui::WindowHud::shared().reset();
  }

  void TearDown() override {
    // Whatever an action did, no secret reached the debug output.
    for (const auto& secret : secrets) EXPECT_FALSE(log.contains(secret)) << secret;
    platform::URLTransport::setShared(nullptr);
    platform::ui::WindowHud::shared().reset();
  }

  // The last request's action text and its deciphered fields.
  std::pair<std::string, nlohmann::json> lastRequest() {
    auto requests = transport->requests();
    EXPECT_FALSE(requests.empty());
    if (requests.empty()) return {};
    const std::string& url = requests.back().url;
    const std::string prefix = std::string(kTestHost) + "?";
    EXPECT_TRUE(url.starts_with(prefix)) << url;
    const auto paramsAt = url.find("&osType=ios&params=");
    EXPECT_NE(paramsAt, std::string::npos) << url;
    const std::string action = url.substr(prefix.size(), paramsAt - prefix.size());
    const auto plain = portal::codec::decode(url.substr(paramsAt + 19), kTestCipherKey);
    EXPECT_TRUE(plain);
    return {action, plain ? nlohmann::json::parse(*plain) : nlohmann::json()};
  }

  // Answers the pending request and runs what it queued on the main queue.
  void answer(const nlohmann::json& json, int status = 200) { answerRaw(json.dump(), status); }
  void answerRaw(const std::string& body, int status = 200) {
    ASSERT_TRUE(transport->respond(platform::ScriptedReply::body(body, status)));
    loop.drain();
  }
  void fail(int code) {
    ASSERT_TRUE(transport->respond(platform::ScriptedReply::failure(code)));
    loop.drain();
  }

  bool spinnerShown() {
    loop.drain();
    return platform::ui::WindowHud::shared().spinnerShown();
  }
  std::vector<std::string> toasts() {
    loop.drain();
    return platform::ui::WindowHud::shared().toastHistory();
  }

  platform::LogCapture log;
  std::vector<std::string> secrets;
  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  std::shared_ptr<platform::MemorySettingsStore> settingsStore =
      std::make_shared<platform::MemorySettingsStore>();
  std::shared_ptr<platform::MemorySecureStore> secureStore = std::make_shared<platform::MemorySecureStore>();
  std::shared_ptr<platform::ScriptedURLTransport> transport =
      std::make_shared<platform::ScriptedURLTransport>();
};
