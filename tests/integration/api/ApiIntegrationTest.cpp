/*
 * Runs the client's API actions over loopback connections against a portal server in the same
 * process, and checks which block is called, what the login model and the stores hold, and which
 * toasts appear. A test starts an action with the blocks of a Calls object, lets wait run the
 * event loop until one has been called, and then compares the counts and the toasts taken since
 * the last look. For the failure cases the portal is told how to spoil its next reply, or the
 * client is pointed at a closed port. After each test the captured debug output is searched for
 * the passwords, the token and the login cookies.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <regex>

#include "client/Class/Login/APIManager/VNKUserAPIManager.h"
#include "client/Class/Login/M/VNKConfigurationModel.h"
#include "client/Class/Login/M/VNKUserLoginModel.h"
#include "client/Config/QVConst.h"
#include "client/Config/QVSecureSettings.h"
#include "client/Expand/Category/NSString+Extension.h"
#include "platform/foundation/EventLoop.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MemorySecureStore.h"
#include "platform/foundation/MemorySettingsStore.h"
#include "platform/net/URLErrors.h"
#include "platform/net/URLSession.h"
#include "platform/ui/WindowHud.h"
#include "tools/portal/server/PortalServer.h"

namespace fs = std::filesystem;
using platform::ui::WindowHud;

namespace {

// Used both for the portal's options and for the client's settings, which have to agree.
constexpr const char* kCipherKey = "Qx7";
constexpr const char* kSignKey = "fedcba9876543210fedcba9876543210";
// The passwords and the token are searched for in the debug output after each test, so they must
// be texts that no ordinary log line contains.
constexpr const char* kPassword = "it-secret-pw-1";
constexpr const char* kNewPassword = "it-secret-pw-2";
constexpr const char* kToken = "it-secret-token";
constexpr const char* kTimeoutToast = "连接服务器超时,请检查网络!";
constexpr const char* kEmptyToast = "参数有误,服务器返回为空";

// A port on 127.0.0.1 that nothing listens on.
int closedPort() {
  // The address is zeroed, so the port asked for is 0 and the system picks a free one, which
  // getsockname reads back. The socket is closed without ever listening, so a connection to that
  // port is refused.
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Counts what one action reports. Its blocks hold a pointer to this object, so it must outlive the
// action; tests wait for the action before the object leaves its scope. The counters are atomic
// and the error is locked, so a block may run on another thread than the one that waits.
struct Calls {
  std::atomic<int> successes{0};
  std::atomic<int> failures{0};
  std::mutex mutex;
  std::optional<platform::Error> error;
  std::string name;
  std::string password;

  VNKSuccessBlock success() {
    return [this] { done(true); };
  }
  VNKFailBlock fail() {
    return [this](const platform::Error& e) {
      {
        // The error is stored before done raises the count, so a waiter that sees the failure also
        // finds its error. The lock is released first, as done does not need it.
        std::lock_guard lock(mutex);
        error = e;
      }
      done(false);
    };
  }
  void done(bool succeeded) {
    ++(succeeded ? successes : failures);
    // The empty task gives the main queue something to run, so that a loop waiting in runUntil
    // wakes up and tests its condition again.
    platform::DispatchQueue::main().async([] {});
  }
  int total() const { return successes + failures; }
};

}  // namespace

class ApiIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop.install();
    // The directory carries the test's name, so accounts of one test are not met by another. It is
    // removed here as well as at the end, in case an earlier run stopped before its TearDown.
    dir = fs::path(QV_BINARY_DIR) / "test-tmp" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    portal::PortalOptions options;
    options.settings = {kCipherKey, kSignKey, "http://127.0.0.1:0/api.php"};
    options.dataDirectory = dir;
    // Collects the portal's log lines, from which smsCode reads the codes that were sent. The lock
    // is needed because the server may log while the test reads.
    options.log = [this](std::string_view line) {
      std::lock_guard lock(portalLogMutex);
      portalLog += std::string(line) + "\n";
    };
    server = std::make_unique<portal::PortalServer>(std::move(options));
    ASSERT_TRUE(server->start());
    // The port in the options is 0, so the client can be given the address only after the server
    // has started.
    useHost(server->apiAddress());
    // Fresh stores for each test, so a name or password saved by an earlier login is not found
    // here.
    platform::SettingsStore::setStandard(std::make_shared<platform::MemorySettingsStore>());
    platform::SecureStore::setStandard(std::make_shared<platform::MemorySecureStore>());
    session = std::make_shared<platform::URLSession>();
    platform::URLTransport::setShared(session);
    VNKConfigurationModel::shareConfiguration().setGameInfo({{"gameId", "1"}});
    WindowHud::shared().reset();
  }

  void TearDown() override {
    // Runs for every test, while the login model still holds the cookies of the last login. The
    // capture is a member, so it covers everything from SetUp on.
    for (const auto& secret : secrets()) EXPECT_FALSE(log.contains(secret)) << secret;
    // The session closes its connections before the server stops.
    platform::URLTransport::setShared(nullptr);
    session.reset();
    server.reset();
    WindowHud::shared().reset();
    fs::remove_all(dir);
  }

  // Installs a complete set of settings, keys included, so a test can call it again to move the
  // client to another host and still send requests enciphered and signed as before.
  static void useHost(const std::string& host) {
    QVDeploymentSettings settings;
    settings.KHostQV = host;
    settings.cipherKey = kCipherKey;
    settings.kVNKSignKey = kSignKey;
    QVConst::install(settings);
  }

  // Waits for the action's block, then for what it queued on the main queue.
  void wait(Calls& calls) {
    // Waits for at least one call, not for exactly one. The drain afterwards lets a second call
    // queued on the main queue arrive too, and the tests then compare the counts with 1, which
    // such a call would break.
    ASSERT_TRUE(loop.runUntil([&] { return calls.total() > 0; }));
    loop.drain();
  }
  // Empties the history it returns, so each call gives the toasts shown since the previous one.
  // Work still queued is run first, because it may show a toast.
  std::vector<std::string> takeToasts() {
    loop.drain();
    auto toasts = WindowHud::shared().toastHistory();
    WindowHud::shared().reset();
    return toasts;
  }

  // Returns the code sent last to this phone, or an empty string when there is none. With 123456
  // logged first and 654321 later the loop ends on 654321; this matters where a phone asks for a
  // registration code and then for a reset code.
  std::string smsCode(const std::string& phone) {
    std::lock_guard lock(portalLogMutex);
    std::smatch match;
    std::string text = portalLog, code;
    const std::regex line("SMS code for " + phone + " \\([a-zA-Z]+\\): ([0-9]{6})");
    while (std::regex_search(text, match, line)) {
      // The match points into text, so the code is copied out before text is replaced by its
      // remainder.
      code = match[1];
      text = match.suffix();
    }
    return code;
  }

  void registerAndLogIn(const std::string& name, const std::string& password) {
    Calls registered, loggedIn;
    VNKUserAPIManager::fetchUserRegisherWithName(name, password, "", "", "account", registered.success(),
                                                 registered.fail());
    // The login must not start before the registration has been answered, as it needs the account
    // to exist.
    wait(registered);
    ASSERT_EQ(registered.successes, 1);
    VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, name, password, loggedIn.success(),
                                                   loggedIn.fail());
    wait(loggedIn);
    ASSERT_EQ(loggedIn.successes, 1);
  }

  // Every value that must never reach the debug output, the login cookies included.
  std::vector<std::string> secrets() {
    std::vector<std::string> all = {kPassword, kNewPassword, kToken};
    for (const auto& cookie : VNKUserLoginModel::shareVNKUserLogin().cookies()) {
      // Short values are left out because they turn up in ordinary text: the value "app" has three
      // characters and would be found in many harmless lines.
      if (cookie.value().size() > 4) all.push_back(cookie.value());
    }
    return all;
  }

  // Declared first and so destroyed last: lines written while the loop, the server or the session
  // go away are still captured.
  platform::LogCapture log;
  // The clock is real because the answers come over real connections and take real time.
  platform::EventLoop loop{platform::EventLoop::Clock::Real};
  fs::path dir;
  // The server's log callback uses the mutex and the text, so both are declared before the server
  // and outlive it.
  std::mutex portalLogMutex;
  std::string portalLog;
  std::unique_ptr<portal::PortalServer> server;
  std::shared_ptr<platform::URLSession> session;
};

namespace {

// One action with fixed arguments, started with the blocks of the given Calls. The name appears in
// the message of a failed check, which tells the cases of a loop apart.
struct ActionCase {
  const char* name;
  std::function<void(Calls&)> start;
  bool silentFailure = false;  // a transport failure shows no toast of its own
};

// An action added here is covered by the tests for refused, empty, non-JSON and unreachable
// answers. The two version checks pass no success block, so a success of theirs would not be
// counted and wait would not see it: the list suits tests in which the actions fail.
const std::vector<ActionCase>& everyAction() {
  static const std::vector<ActionCase> cases = {
      {"configuration",
       [](Calls& c) { VNKUserAPIManager::fetchConfigCompletionHandlerSuccess(c.success(), c.fail()); }},
      {"version check", [](Calls& c) { VNKUserAPIManager::checkUpdateisAuto(false, nullptr, c.fail()); }},
      {"silent version check",
       [](Calls& c) { VNKUserAPIManager::checkUpdateisAuto(true, nullptr, c.fail()); }, true},
      {"account login",
       [](Calls& c) {
         VNKUserAPIManager::fetchUserLoginWithAutoLogin(true, "nobody", kPassword, c.success(), c.fail());
       }},
      {"identity login",
       [](Calls& c) {
         // Sends the token, which brings it under the search of the debug output in TearDown.
         VNKUserAPIManager::ushareLoginAutoLogin(false, "QQ", "n", "u-9", "i", kToken, c.success(), c.fail());
       }},
      {"account registration",
       [](Calls& c) {
         VNKUserAPIManager::fetchUserRegisherWithName("r1", kPassword, "", "", "account", c.success(),
                                                      c.fail());
       }},
      {"phone registration",
       [](Calls& c) {
         VNKUserAPIManager::fetchUserPhoneRegisher("13000000009", kPassword, "1", "", "", c.success(),
                                                   c.fail());
       }},
      {"reset code",
       [](Calls& c) {
         VNKUserAPIManager::fetchUserForgetPswCodeWithPhone("13000000009", c.success(), c.fail());
       }},
      {"registration code",
       [](Calls& c) {
         VNKUserAPIManager::fetchUserPhoneRegisterCodeWithPhone("13000000008", c.success(), c.fail());
       }},
      {"reset",
       [](Calls& c) {
         VNKUserAPIManager::resetPswWihtNewPsw(kNewPassword, "13000000009", "1", c.success(), c.fail());
       }},
      {"code check",
       [](Calls& c) {
         VNKUserAPIManager::verityCodeWithWithPhone("13000000009", "1", c.success(), c.fail());
       }},
      {"quick account",
       [](Calls& c) {
         // The success block of this action takes a name and a password, so it reports to the
         // Calls object through a lambda of its own.
         VNKUserAPIManager::getQucikRegisterAccountCompletionHandlerSuccess(
             [&c](const std::string&, const std::string&) { c.done(true); }, c.fail());
       }},
  };
  return cases;
}

}  // namespace

TEST_F(ApiIntegrationTest, ConfigurationAndVersionCheckReadThePortalsAnswer) {
  Calls config, version;
  VNKUserAPIManager::fetchConfigCompletionHandlerSuccess(config.success(), config.fail());
  wait(config);
  ASSERT_EQ(config.successes, 1);
  auto& model = VNKUserLoginModel::shareVNKUserLogin();
  EXPECT_TRUE(model.isConfig());
  EXPECT_TRUE(model.phone() && model.account() && model.oneRegister() && model.weixin() && model.qq());
  // The agreement's address is built on the address the portal really runs at, port included, and
  // not on the port 0 of its options.
  EXPECT_EQ(model.agreement(), server->baseAddress() + "/agreement/");

  // Starts as true so that the false expected below can come only from the block.
  bool isUpdate = true;
  VNKUserAPIManager::checkUpdateisAuto(
      true,
      [&](bool update, const std::string&, const std::string&) {
        isUpdate = update;
        version.done(true);
      },
      version.fail());
  wait(version);
  ASSERT_EQ(version.successes, 1);
  EXPECT_FALSE(isUpdate);
  const auto cookies = model.configCookies();
  // The size is asserted first because the next lines index the list. For the second cookie just
  // the name is compared, not its value.
  ASSERT_EQ(cookies.size(), 2u);
  EXPECT_EQ(cookies[0], (VNKLoginCookies{"qv_apiType", "app"}));
  EXPECT_EQ(cookies[1].name(), "qv_visitor");
  EXPECT_EQ(model.usernamePre(), "qv");
  EXPECT_FALSE(model.isOpenIDAuthentication());
  EXPECT_TRUE(takeToasts().empty());
  EXPECT_FALSE(WindowHud::shared().spinnerShown());
}

TEST_F(ApiIntegrationTest, AnAccountRegistersLogsInAndIsRefusedWithAWrongPassword) {
  registerAndLogIn("alice", kPassword);
  auto& model = VNKUserLoginModel::shareVNKUserLogin();
  auto& settings = platform::SettingsStore::standard();
  EXPECT_TRUE(model.isLogin());
  std::vector<std::string> names;
  for (const auto& cookie : model.cookies()) names.push_back(cookie.name());
  // Compares whole lists, so the order of the cookies is checked along with their names.
  EXPECT_EQ(names, (std::vector<std::string>{"qv_uid", "qv_token", "qv_apiType"}));
  EXPECT_EQ(settings.stringForKey("userName"), "alice");
  EXPECT_EQ(QVSecureSettings::stringForKey("userPsw"), kPassword);

  // Both calls fail on purpose: the name is already registered, and then the password is wrong.
  Calls taken, wrong;
  VNKUserAPIManager::fetchUserRegisherWithName("alice", kPassword, "", "", "account", taken.success(),
                                               taken.fail());
  wait(taken);
  VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, "alice", "wrong-password", wrong.success(),
                                                 wrong.fail());
  wait(wrong);
  EXPECT_EQ(taken.failures, 1);
  EXPECT_EQ(wrong.failures, 1);
  // No toasts were taken since SetUp, so this list also shows that the successful registration and
  // login before it displayed none.
  EXPECT_EQ(takeToasts(), (std::vector<std::string>{"该用户名已被注册", "用户名或密码错误"}));
  // A refused login undoes the earlier one: the model is logged out, and the name and password
  // saved by the first login are gone.
  EXPECT_FALSE(model.isLogin());
  EXPECT_FALSE(QVSecureSettings::hasValue("userPsw"));
  EXPECT_FALSE(settings.hasValue("userName"));
}

TEST_F(ApiIntegrationTest, APhoneRegistersWithItsCodeAndResetsItsPassword) {
  const std::string phone = "13500000001";
  Calls code;
  VNKUserAPIManager::fetchUserPhoneRegisterCodeWithPhone(phone, code.success(), code.fail());
  wait(code);
  ASSERT_EQ(code.successes, 1);
  EXPECT_EQ(takeToasts(), (std::vector<std::string>{"验证码已发送,请注意查收!"}));
  Calls wrongCode, registered;
  const std::string sent = smsCode(phone);
  // An empty code, which smsCode returns when no line matched, stops the test here and not at a
  // later, less clear refusal.
  ASSERT_EQ(sent.size(), 6u);
  // Picks a code that is certain to be wrong: 000000 normally, but 111111 in the case where the
  // portal happened to send 000000.
  VNKUserAPIManager::fetchUserPhoneRegisher(phone, kPassword, sent == "000000" ? "111111" : "000000", "", "",
                                            wrongCode.success(), wrongCode.fail());
  wait(wrongCode);
  EXPECT_EQ(wrongCode.failures, 1);
  // Uses the real code after the failed attempt, so one wrong try must not make the sent code
  // invalid.
  VNKUserAPIManager::fetchUserPhoneRegisher(phone, kPassword, sent, "", "", registered.success(),
                                            registered.fail());
  wait(registered);
  ASSERT_EQ(registered.successes, 1);
  // The code's own toast was taken earlier, so just the wrong attempt is left; the successful
  // registration shows nothing.
  EXPECT_EQ(takeToasts(), (std::vector<std::string>{"验证码错误"}));

  Calls resetCode, check, reset, login;
  VNKUserAPIManager::fetchUserForgetPswCodeWithPhone(phone, resetCode.success(), resetCode.fail());
  wait(resetCode);
  ASSERT_EQ(resetCode.successes, 1);
  // The log now holds two codes for this phone, and the later one belongs to the reset.
  const std::string lost = smsCode(phone);
  VNKUserAPIManager::verityCodeWithWithPhone(phone, lost, check.success(), check.fail());
  wait(check);
  EXPECT_EQ(check.successes, 1);
  // Sends the same code that was just checked, so the check must not use it up.
  VNKUserAPIManager::resetPswWihtNewPsw(kNewPassword, phone, lost, reset.success(), reset.fail());
  wait(reset);
  ASSERT_EQ(reset.successes, 1);
  EXPECT_EQ(takeToasts(),
            (std::vector<std::string>{"验证码已发送至" + phone, "验证码已发送,请注意查收!", "密码修改成功"}));
  // Logs in with the phone number as the user name, which shows that the reset reached the account
  // registered above.
  VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, phone, kNewPassword, login.success(), login.fail());
  wait(login);
  EXPECT_EQ(login.successes, 1);
}

TEST_F(ApiIntegrationTest, AnIdentityLoginAndAQuickAccountLogIn) {
  Calls identity;
  VNKUserAPIManager::ushareLoginAutoLogin(false, "weixin", "小明", "union-1", "http://img/1.png", kToken,
                                          identity.success(), identity.fail());
  wait(identity);
  ASSERT_EQ(identity.successes, 1);
  EXPECT_EQ(platform::SettingsStore::standard().stringForKey("userName"), "小明");
  // The token is kept in the secure settings, whereas the nickname goes to the ordinary ones as
  // the user name.
  EXPECT_EQ(QVSecureSettings::stringForKey("kUshareToken"), kToken);

  Calls quick;
  std::string name, password;
  VNKUserAPIManager::getQucikRegisterAccountCompletionHandlerSuccess(
      [&](const std::string& n, const std::string& p) {
        // Both values are stored before done raises the count, so they are complete when wait
        // returns.
        name = n;
        password = p;
        quick.done(true);
      },
      quick.fail());
  wait(quick);
  ASSERT_EQ(quick.successes, 1);
  EXPECT_TRUE(name.starts_with("qv"));
  // The action hands out a name and a password without creating the account: registering that name
  // here must still succeed.
  registerAndLogIn(name, password);
  EXPECT_TRUE(VNKUserLoginModel::shareVNKUserLogin().isLogin());
}

TEST_F(ApiIntegrationTest, EveryActionShowsARefusalsMessageAndFailsOnce) {
  for (const auto& action : everyAction()) {
    // Set again for each action, as the setting applies to the next reply and not to all that
    // follow.
    server->setNextReply(portal::NextReply::Refuse);
    Calls calls;
    action.start(calls);
    wait(calls);
    EXPECT_EQ(calls.failures, 1) << action.name;
    EXPECT_EQ(calls.successes, 0) << action.name;
    // The silent version check is no exception here: a refusal's message is shown for every
    // action, and silentFailure concerns transport failures.
    EXPECT_EQ(takeToasts(), (std::vector<std::string>{"服务器拒绝了请求"})) << action.name;
    EXPECT_FALSE(WindowHud::shared().spinnerShown()) << action.name;
  }
}

TEST_F(ApiIntegrationTest, EveryActionTakesAnEmptyOrNonJsonAnswerAsAFailure) {
  for (const auto reply : {portal::NextReply::Empty, portal::NextReply::NotJson}) {
    for (const auto& action : everyAction()) {
      server->setNextReply(reply);
      Calls calls;
      action.start(calls);
      wait(calls);
      EXPECT_EQ(calls.failures, 1) << action.name;
      EXPECT_EQ(calls.successes, 0) << action.name;
      // The expected toasts are in order: first the one for an empty answer, then the timeout
      // toast. An ordinary action thus shows two, the silent version check one.
      std::vector<std::string> expected = {kEmptyToast};
      if (!action.silentFailure) expected.push_back(kTimeoutToast);
      EXPECT_EQ(takeToasts(), expected) << action.name;
      EXPECT_FALSE(WindowHud::shared().spinnerShown()) << action.name;
    }
  }
}

TEST_F(ApiIntegrationTest, AJsonAnswerWithStatus500IsStillRead) {
  server->setNextReply(portal::NextReply::JsonWithStatus500);
  Calls calls;
  VNKUserAPIManager::fetchConfigCompletionHandlerSuccess(calls.success(), calls.fail());
  wait(calls);
  // The body decides, not the HTTP status: an answer that reads as a success counts as one even
  // with status 500, and shows no toast.
  EXPECT_EQ(calls.successes, 1);
  EXPECT_TRUE(takeToasts().empty());
}

TEST_F(ApiIntegrationTest, AConnectionClosedWithoutAnAnswerIsATransportFailure) {
  server->setNextReply(portal::NextReply::Close);
  Calls calls;
  VNKUserAPIManager::fetchUserLoginWithAutoLogin(false, "alice", kPassword, calls.success(), calls.fail());
  wait(calls);
  EXPECT_EQ(calls.failures, 1);
  EXPECT_EQ(calls.error->code, platform::url_error::kNetworkConnectionLost);
  // A lost connection shows the timeout toast alone, without the toast for an empty answer, since
  // no answer arrived at all.
  EXPECT_EQ(takeToasts(), (std::vector<std::string>{kTimeoutToast}));
}

TEST_F(ApiIntegrationTest, EveryActionFailsOnceWhenTheServerCannotBeReached) {
  // Only the client's settings change. The fixture's server keeps running but is not asked, so
  // each action meets a refused connection.
  useHost("http://127.0.0.1:" + std::to_string(closedPort()) + "/api.php");
  for (const auto& action : everyAction()) {
    Calls calls;
    action.start(calls);
    wait(calls);
    EXPECT_EQ(calls.failures, 1) << action.name;
    EXPECT_EQ(calls.successes, 0) << action.name;
    EXPECT_EQ(calls.error->code, platform::url_error::kCannotConnectToHost) << action.name;
    // With nothing received, an ordinary action shows the timeout toast and the silent version
    // check shows none.
    EXPECT_EQ(takeToasts(),
              action.silentFailure ? std::vector<std::string>{} : std::vector<std::string>{kTimeoutToast})
        << action.name;
  }
  // After a configuration that could not be fetched the list holds just the type cookie, without
  // the qv_visitor cookie that a successful one adds.
  EXPECT_EQ(VNKUserLoginModel::shareVNKUserLogin().configCookies(),
            (VNKUserLoginModel::Cookies{{"qv_apiType", "app"}}));
}

TEST_F(ApiIntegrationTest, ThePortalReadsTheActionFromTheBodyWhenTheQueryHasNone) {
  // What the client sends, once with everything in the body only and once with a percent-escaped "+".
  nlohmann::json fields = {{"osType", "ios"}};
  // Enciphered with the key that useHost installed, which is also the portal's key.
  const std::string params = NSStringExtension::qv_encryption(fields.dump(), std::string("ENCODE"), 0);
  std::string escaped;
  // A plain "+" in a query can be read as a space, which would damage the enciphered text, so it
  // is escaped: "a+b" becomes "a%2Bb". The other characters stay as they are.
  for (char c : params) escaped += c == '+' ? std::string("%2B") : std::string(1, c);
  // Pairs of address and body. In the first, the address has no query and the body is itself a
  // whole address with one, "+" unescaped; in the second, everything is in the query and the body
  // is empty.
  const std::pair<std::string, std::string> requests[] = {
      {server->apiAddress(), server->apiAddress() + "?ac=version&osType=ios&params=" + params},
      {server->apiAddress() + "?ac=version&osType=ios&params=" + escaped, ""},
  };
  for (const auto& [url, body] : requests) {
    platform::URLRequest request;
    request.url = url;
    request.httpMethod = "POST";
    request.httpBody = body;
    std::atomic<bool> done{false};
    std::string answer;
    session
        ->dataTaskWithRequest(request,
                              [&](std::string data, auto, auto) {
                                // The answer is stored before done is set, so the waiting side
                                // reads it complete. The empty task afterwards wakes the loop to
                                // look at done.
                                answer = std::move(data);
                                done = true;
                                platform::DispatchQueue::main().async([] {});
                              })
        ->resume();
    // The completion block refers to the locals of this round, so the round must not end before
    // the block has run.
    ASSERT_TRUE(loop.runUntil([&] { return done.load(); }));
    EXPECT_EQ(nlohmann::json::parse(answer)["status"], "success") << url;
  }
}
