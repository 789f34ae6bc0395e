#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Application.h"

class BackgroundPlayer;

namespace platform::ui {
class Window;
}

// The application's delegate: start-up, incoming addresses, background and termination. Main thread only.
class AppDelegate : public platform::ui::ApplicationDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  // Made on the first entry into the background on systems 13 and later, then kept.
  std::shared_ptr<BackgroundPlayer> player() const { return player_; }
  void setPlayer(std::shared_ptr<BackgroundPlayer> player) { player_ = std::move(player); }
  std::shared_ptr<platform::ui::Window> window() const override { return window_; }
  void setWindow(std::shared_ptr<platform::ui::Window> window) { window_ = std::move(window); }

  bool didFinishLaunching() override;
  // Returns from WeChat or QQ go to the share SDK; payment and authorisation results to the payment SDK.
  bool openURL(const std::string& url) override;
  // The schemes other applications return to the client by, from the installed settings: the payment
  // return, the WeChat Pay return ("vnk." and the merchant domain) and, for each share platform with a key,
  // the share SDK's return.
  static std::vector<std::string> incomingSchemes();
  void didEnterBackground() override;
  void willEnterForeground() override;
  void willTerminate() override;

  // Background time whose expiry writes the time that was left.
  void startBgTask();

  // Start-up operations (AppDelegate+AppService.cpp).
  // Reads the device identifier (on a first launch makes and stores it) on a thread of its own, for
  // autoLogin: to take: the keyring answers while the window and the web engine are being made. Call it
  // at most once, before the application finishes launching.
  void readDeviceIdentifierAhead();
  void configUSharePlatforms();
  void setupKeyboard();
  // Fills the request context and puts a new launch screen on the window.
  void autoLogin(bool autoLogin);
  // "1", or the name of the last "channel_" entry of the bundle's "qvChannel" folder past that prefix.
  std::string qv_getChannleID() const;

  // Whether the version answer's address may be opened from the update alert: an http or https address
  // with a host, or an itms-services one.
  static bool isOpenableUpdateAddress(const std::string& address);

  // How long termination waits for the web data to be removed.
  static constexpr std::chrono::seconds kWebsiteDataRemovalWait{1};

 private:
  void showUpdateAlert(const std::string& updateConnect, const std::string& updateUrl);
  // The identifier read ahead, else read now.
  std::optional<std::string> deviceIdentifier();

  std::shared_ptr<BackgroundPlayer> player_;
  std::shared_ptr<platform::ui::Window> window_;
  // Valid from readDeviceIdentifierAhead until autoLogin: takes the answer.
  std::future<std::optional<std::string>> deviceIdentifier_;
};
