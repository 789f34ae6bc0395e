#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "client/AppDelegate/AppDelegate.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/MemorySecureStore.h"
#include "platform/foundation/MemorySettingsStore.h"
#include "platform/net/ScriptedNetworkMonitor.h"
#include "platform/net/ScriptedURLTransport.h"
#include "platform/web/HeadlessWebsiteDataStore.h"

// Deployment settings of the application tests.
QVDeploymentSettings appTestSettings();

// A version answer as the portal gives it.
std::string versionAnswer(bool isUpdate, const std::string& updateUrl = "https://portal.example.test/app",
                          const std::string& updateConnect = "发现新版本");
std::string loginAnswer();

// The action ("version", "login") and the deciphered fields of an API request the client sent; nothing for
// any other request (a page load).
struct SentRequest {
  std::string ac;
  nlohmann::json fields;
};
std::optional<SentRequest> decodeRequest(const platform::URLRequest& request);

// A fresh process for each test: virtual time, memory stores, a scripted transport and network monitor,
// an in-memory web data store, the standard phone, and the SDKs and the application as new.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The application launched with a new AppDelegate.
  std::shared_ptr<AppDelegate> launch();
  // Answers every pending API request with what `reply` gives, and page loads with an empty page, until
  // none is left, draining in between.
  void answerAll(const std::function<platform::ScriptedReply(const SentRequest&)>& reply);
  // The actions of every API request sent so far, in order.
  std::vector<std::string> sentActions() const;

  platform::EventLoop loop{platform::EventLoop::Clock::Virtual};
  std::shared_ptr<platform::MemorySettingsStore> settings;
  std::shared_ptr<platform::MemorySecureStore> secure;
  std::shared_ptr<platform::ScriptedURLTransport> transport;
  std::shared_ptr<platform::ScriptedNetworkMonitor> monitor;
  std::shared_ptr<platform::web::HeadlessWebsiteDataStore> dataStore;
  std::shared_ptr<AppDelegate> delegate;
};
