// Every API action against an answer read from the input: the first byte picks the action, the rest is the
// answer's body. Whatever the body, the action must end in exactly one call of its success or fail block.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MemorySecureStore.h"
#include "platform/foundation/MemorySettingsStore.h"
#include "platform/net/ScriptedURLTransport.h"
#include "platform/ui/WindowHud.h"

namespace {

// Tally of the blocks called for one input. The blocks keep a reference to it, so it must stay
// alive until the loop has run whatever the answer queued.
struct Outcomes {
  int successes = 0;
  int failures = 0;
};

using Action = std::function<void(Outcomes&)>;

// The returned block holds a reference to the tally and not a copy, so each call is seen by the
// caller that counts at the end.
VNKSuccessBlock succeed(Outcomes& o) {
  return [&o] { ++o.successes; };
}

// The error itself is dropped: with an arbitrary body either outcome is allowed, and what counts
// is how often a block is called.
VNKFailBlock fail(Outcomes& o) {
  return [&o](const platform::Error&) { ++o.failures; };
}

// The position of an entry is part of the input format: the first byte modulo the table's length
// selects it. With twelve entries, byte 14 gives 14 % 12 = 2, the version check with false.
// Inserting or reordering entries makes saved inputs reach other actions; adding one changes the
// modulus as well.
const Action kActions[] = {
    [](Outcomes& o) { VNKUserAPIManager::fetchConfigCompletionHandlerSuccess(succeed(o), fail(o)); },
    [](Outcomes& o) {
      // The result block of a version check takes three arguments, so a lambda counts the success
      // here in place of succeed, and the values are ignored.
      VNKUserAPIManager::checkUpdateisAuto(
          true, [&o](bool, const std::string&, const std::string&) { ++o.successes; }, fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::checkUpdateisAuto(
          false, [&o](bool, const std::string&, const std::string&) { ++o.successes; }, fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::fetchUserLoginWithAutoLogin(true, "u", "pw1234", succeed(o), fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::ushareLoginAutoLogin(false, "weixin", "n", "union", "http://i/a.png", "tok",
                                              succeed(o), fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::fetchUserRegisherWithName("u", "pw1234", "", "", "account", succeed(o), fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::fetchUserPhoneRegisher("13800000000", "pw1234", "123456", "", "", succeed(o),
                                                fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::fetchUserForgetPswCodeWithPhone("13800000000", succeed(o), fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::fetchUserPhoneRegisterCodeWithPhone("13800000000", succeed(o), fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::resetPswWihtNewPsw("pw1234", "13800000000", "123456", succeed(o), fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::verityCodeWithWithPhone("13800000000", "1234", succeed(o), fail(o));
    },
    [](Outcomes& o) {
      VNKUserAPIManager::getQucikRegisterAccountCompletionHandlerSuccess(
          [&o](const std::string&, const std::string&) { ++o.successes; }, fail(o));
    },
};
constexpr size_t kActionCount = sizeof kActions / sizeof kActions[0];

// Built on the first input and kept for the whole process, so every later input finds the same
// installed loop, settings and stores. The pointer is never deleted, which keeps its destructor
// from running at exit among other static objects. The clock is virtual, so timers are moved on by
// advance.
platform::EventLoop& loop() {
  static auto* made = [] {
    auto* loop = new platform::EventLoop(platform::EventLoop::Clock::Virtual);
    loop->install();
    QVDeploymentSettings settings;
    settings.KHostQV = "http://127.0.0.1:8780/api.php";
    settings.KWebHostQV = "http://127.0.0.1:8780";
    settings.cipherKey = "k7Q";
    settings.kVNKSignKey = "0123456789abcdef0123456789abcdef";
    QVConst::install(settings);
    platform::SettingsStore::setStandard(std::make_shared<platform::MemorySettingsStore>());
    platform::SecureStore::setStandard(std::make_shared<platform::MemorySecureStore>());
    VNKConfigurationModel::shareConfiguration().setGameInfo({{"gameId", "7"}});
    return loop;
  }();
  return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Without a first byte no action can be picked. An input of one byte does go on, and its answer
  // has an empty body.
  if (size == 0) return 0;
  auto& events = loop();
  // The debug lines of one input are kept in memory and dropped with it.
  platform::LogCapture quiet;
  // A transport per input: it keeps every request it was sent.
  auto transport = std::make_shared<platform::ScriptedURLTransport>();
  // This has to come before the action starts, because the answer is given through this transport
  // and the request must have gone to it.
  platform::URLTransport::setShared(transport);
  Outcomes outcomes;
  // The request must be sent before the action returns: the loop is not run between this call and
  // the answer, so a request queued for later would count as none sent.
  kActions[data[0] % kActionCount](outcomes);
  if (!transport->respond(
          platform::ScriptedReply::body(std::string(reinterpret_cast<const char*>(data + 1), size - 1)))) {
    std::fprintf(stderr, "the action sent no request\n");
    std::abort();
  }
  // Runs the work that the answer queued, so that the blocks have been called by the time they are
  // counted.
  events.drain();
  // The sum catches both ways to break the rule: an action that called nothing gives 0, and one
  // that reported success and then failure gives 1 + 1 = 2.
  if (outcomes.successes + outcomes.failures != 1) {
    std::fprintf(stderr, "%d successes and %d failures for one answer\n", outcomes.successes,
                 outcomes.failures);
    std::abort();
  }
  // Toasts and their timers end; nothing of this input stays behind.
  events.advance(std::chrono::seconds(2));
  // The HUD is shared by the whole process, so what one input put there would otherwise meet the
  // next one.
  platform::ui::WindowHud::shared().reset();
  platform::URLTransport::setShared(nullptr);
  return 0;
}
