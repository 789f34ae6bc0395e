#include <arpa/inet.h>
#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "platform/secret/LibsecretSecureStore.h"
#include "tests/support/ClientProcess.h"
#include "tests/support/RecordingPortal.h"
#include "tests/support/TerminalJob.h"
#include "tools/portal/server/AccountStore.h"

namespace fs = std::filesystem;

namespace {

nlohmann::json defaultConfig() {
  std::ifstream in(fs::path(QV_RESOURCES_DIR) / "qv-config.json");
  return nlohmann::json::parse(in);
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "qv-client-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The client's own files live under the scratch directory, never the user's.
std::map<std::string, std::string> isolatedEnv(const fs::path& scratch) {
  return {{"HOME", (scratch / "home").string()},
          {"XDG_CONFIG_HOME", (scratch / "config").string()},
          {"XDG_DATA_HOME", (scratch / "data").string()},
          {"XDG_CACHE_HOME", (scratch / "cache").string()},
          {"QV_AUDIO_SINK", "fakesink"}};
}

void writeJson(const fs::path& file, const nlohmann::json& json) {
  std::ofstream(file) << json.dump(2);
}

}  // namespace

TEST(QvClient, ABadOptionIsNamedAndTheExitIsNonZero) {
  ScratchDir scratch;
  const auto run =
      runClient({"--backend", "headless", "--frobnicate"}, isolatedEnv(scratch.path()), scratch.path());
  EXPECT_FALSE(run.crashed);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("--frobnicate"), std::string::npos) << run.err;
}

TEST(QvClient, TheDesktopBackendWithoutADisplaySaysSo) {
  ScratchDir scratch;
  auto env = isolatedEnv(scratch.path());
  env["DISPLAY"] = "";
  env["WAYLAND_DISPLAY"] = "";
  const auto run = runClient({"--backend", "desktop"}, env, scratch.path());
  EXPECT_FALSE(run.crashed);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
}

TEST(QvClient, ABadSettingsFileNamesTheFileAndTheKey) {
  ScratchDir scratch;
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> write;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"missing key",
       [](const fs::path& f) {
         auto json = defaultConfig();
         json.erase("KWebHostQV");
         writeJson(f, json);
       },
       "KWebHostQV"},
      {"not JSON", [](const fs::path& f) { std::ofstream(f) << "{ not json"; }, ""},
      {"no such file", [](const fs::path&) {}, ""},
  };
  for (const auto& c : cases) {
    const auto file = scratch.path() / ("settings-" + std::to_string(&c - cases.data()) + ".json");
    c.write(file);
    const auto run = runClient({"--backend", "headless", "--run-for", "0", "--config", file.string()},
                               isolatedEnv(scratch.path()), scratch.path());
    EXPECT_FALSE(run.crashed) << c.name;
    EXPECT_NE(run.exitCode, 0) << c.name;
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << c.name << ": " << run.err;
  }
}

TEST(QvClient, QvConfigNamesTheSettingsFileWhenNoOptionDoes) {
  ScratchDir scratch;
  const auto file = scratch.path() / "env-settings.json";
  auto json = defaultConfig();
  json.erase("cipherKey");
  writeJson(file, json);
  auto env = isolatedEnv(scratch.path());
  env["QV_CONFIG"] = file.string();
  const auto run = runClient({"--backend", "headless", "--run-for", "0"}, env, scratch.path());
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("cipherKey"), std::string::npos) << run.err;
}

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The default settings with the API and the pages on `portal`, written into `scratch`.
fs::path writePortalConfig(const fs::path& scratch, RecordingPortal& portal) {
  auto config = defaultConfig();
  config["KHostQV"] = portal.server().apiAddress();
  config["KWebHostQV"] = portal.server().baseAddress();
  const auto file = scratch / "settings.json";
  writeJson(file, config);
  return file;
}

// What a run in `scratch`'s isolated environment finds as its kept settings, written with `settings`.
fs::path writeStoredSettings(const fs::path& scratch, const nlohmann::json& settings) {
  const auto file = scratch / "config" / "org.qvportal.client" / "settings.json";
  fs::create_directories(file.parent_path());
  writeJson(file, settings);
  return file;
}

}  // namespace

TEST(QvClient, AHeadlessRunChecksTheVersionAndLoadsTheHomePageWithTheVisitorCookie) {
  ScratchDir scratch;
  RecordingPortal portal(scratch.path() / "portal");
  ASSERT_TRUE(portal.server().start());
  const auto file = writePortalConfig(scratch.path(), portal);
  // A user name without a password logs nobody in.
  const auto settingsFile = writeStoredSettings(scratch.path(), {{"userName", "alice"}});

  const auto run = runClient({"--backend", "headless", "--run-for", "3", "--config", file.string()},
                             isolatedEnv(scratch.path()), scratch.path());
  ASSERT_FALSE(run.crashed) << run.err;
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const auto seen = portal.seen();
  const auto versionChecks = std::count_if(
      seen.begin(), seen.end(), [](const Seen& s) { return s.path == "/api.php" && s.ac == "version"; });
  // The start-up's own check and the launch screen's, as nothing is stored yet.
  EXPECT_EQ(versionChecks, 2);
  const auto home = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.path == "/"; });
  ASSERT_NE(home, seen.end()) << run.err;
  // The home page carries, as its "Cookie" header, the visitor cookies of a version answer (of the later
  // one, which may be either).
  const auto visitor = portal.visitorCookies();
  ASSERT_EQ(visitor.size(), 2u);
  EXPECT_NE(home->cookie.find("qv_visitor="), std::string::npos) << home->cookie;
  EXPECT_TRUE(home->cookie == visitor[0] || home->cookie == visitor[1]) << home->cookie;

  // The settings were written.
  const auto stored = nlohmann::json::parse(readFile(settingsFile), nullptr, false);
  ASSERT_TRUE(stored.is_object()) << readFile(settingsFile);
  EXPECT_FALSE(stored.contains("userLoginCookie"));
  EXPECT_FALSE(stored.contains("userLoginStatus"));
  EXPECT_EQ(stored.value("userName", ""), "alice");
  EXPECT_EQ(stored.value("kApplicationVersionKey", ""), "1.0.0");
  EXPECT_EQ(run.out, "qv-client: version check answered; not logged in; home page loaded\n");
}

// Run by the qv_client_desktop_tests entry, on a private Xvfb and session bus: the bus is the session the
// client is the one instance of.
class QvClientDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs a display (scripts/with-xvfb.sh)";
    ASSERT_TRUE(portal.server().start());
    file = writePortalConfig(scratch.path(), portal);
  }

  ScratchDir scratch;
  RecordingPortal portal{scratch.path() / "portal"};
  fs::path file;
};

TEST_F(QvClientDesktop, ALaunchShowsTheWindowAndLoadsTheHomePageWithTheVisitorCookie) {
  // Kept in the build directory, for a person to look at.
  const auto shots = fs::path(QV_BINARY_DIR) / "screenshots" / "client-launch";
  fs::remove_all(shots);
  auto env = isolatedEnv(scratch.path());
  env["QV_SCREENSHOT_DIR"] = shots.string();

  const auto run =
      runClient({"--backend", "desktop", "--run-for", "6", "--config", file.string()}, env, scratch.path());
  ASSERT_FALSE(run.crashed) << run.err;
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const auto seen = portal.seen();
  const auto home = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.path == "/"; });
  ASSERT_NE(home, seen.end()) << run.err;
  EXPECT_NE(home->cookie.find("qv_visitor="), std::string::npos) << home->cookie;
  EXPECT_TRUE(fs::exists(shots / "screen-last.png"));
}

TEST_F(QvClientDesktop, AddressesReachTheRunningClientFromItsOwnLaunchAndFromLaterLaunches) {
  const auto env = isolatedEnv(scratch.path());
  const auto scratchFor = [&](const std::string& name) {
    fs::create_directories(scratch.path() / name);
    return scratch.path() / name;
  };
  // What the payment SDK writes for a result nobody waits for.
  const auto result = [](const std::string& code) { return "result = {\"resultStatus\":\"" + code + "\"}"; };

  // The payment results are debug output, shown with --verbose.
  ClientProcess first({"--backend", "desktop", "--verbose", "--config", file.string(),
                       "kdAlipayScheme://safepay/?order=gone&resultCode=6001"},
                      env, scratchFor("first"));
  ASSERT_TRUE(first.started());
  EXPECT_TRUE(first.waitForError(result("6001"), std::chrono::seconds(60)));
  ASSERT_TRUE(portal.waitForPath("/", std::chrono::seconds(60)));

  struct Later {
    std::vector<std::string> addresses;
    std::string heard;
  };
  // Without an address a later launch only brings the window to the front.
  const std::vector<Later> later = {
      {{"kdAlipayScheme://platformapi/?resultCode=9000"}, result("9000")},
      {{}, ""},
      {{"kdAlipayScheme://platformapi/?resultCode=4000", "vnk.pay.qvportal.test://"}, result("4000")}};
  for (size_t i = 0; i < later.size(); ++i) {
    std::vector<std::string> args{"--backend", "desktop", "--config", file.string()};
    args.insert(args.end(), later[i].addresses.begin(), later[i].addresses.end());
    ClientProcess second(args, env, scratchFor("later-" + std::to_string(i)));
    // A second client would run until it is ended; this one hands over and ends by itself.
    const auto run = second.waitFor(std::chrono::seconds(30));
    ASSERT_TRUE(run.has_value()) << i;
    EXPECT_EQ(run->exitCode, 0) << run->err;
    EXPECT_EQ(run->err.find("result = "), std::string::npos) << run->err;
    if (!later[i].heard.empty()) {
      EXPECT_TRUE(first.waitForError(later[i].heard, std::chrono::seconds(30))) << i;
    }
  }

  first.signal(SIGTERM);
  const auto run = first.wait();
  EXPECT_FALSE(run.crashed) << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The one instance launched the application once.
  const auto seen = portal.seen();
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return s.path == "/"; }), 1);
}

TEST(QvClient, TheDesktopEntryMakesThisExecutableTheHandlerOfEverySchemeOfTheSettings) {
  ScratchDir scratch;
  auto config = defaultConfig();
  config["USHARE_WxAPPKEY_QV"] = "wx0123456789abcdef";
  config["USHARE_QQ_APPKEY_QV"] = "1105001234";
  const auto file = scratch.path() / "settings.json";
  writeJson(file, config);

  const auto run = runClient({"--install-desktop-entry", "--config", file.string()},
                             isolatedEnv(scratch.path()), scratch.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto entry = scratch.path() / "data" / "applications" / "org.qvportal.client.desktop";
  EXPECT_EQ(run.out, entry.string() + "\n");

  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry.c_str());
  ASSERT_NE(info, nullptr) << readFile(entry);
  gchar** types = g_desktop_app_info_get_string_list(info, "MimeType", nullptr);
  std::set<std::string> listed;
  for (gchar** type = types; type && *type; ++type) listed.insert(*type);
  g_strfreev(types);
  EXPECT_EQ(listed, (std::set<std::string>{
                        "x-scheme-handler/kdalipayscheme", "x-scheme-handler/vnk.pay.qvportal.test",
                        "x-scheme-handler/wx0123456789abcdef", "x-scheme-handler/tencent1105001234"}));
  // The desktop starts this executable with the same settings file and the address.
  gchar** argv = nullptr;
  ASSERT_TRUE(g_shell_parse_argv(g_app_info_get_commandline(G_APP_INFO(info)), nullptr, &argv, nullptr));
  std::vector<std::string> command(argv, argv + g_strv_length(argv));
  g_strfreev(argv);
  EXPECT_EQ(command, (std::vector<std::string>{fs::canonical(QV_CLIENT_PATH).string(), "--config",
                                               fs::absolute(file).string(), "%u"}));
  EXPECT_TRUE(g_app_info_supports_uris(G_APP_INFO(info)));
  g_object_unref(info);
}

TEST(QvClient, AStoredAccountLogsInSilentlyAndTerminationTakesTheLoginMarkerAway) {
  if (!std::getenv("QV_KEYRING_READY")) GTEST_SKIP() << "needs scripts/with-keyring.sh";
  ScratchDir scratch;
  {
    auto accounts = portal::AccountStore::open(scratch.path() / "portal");
    ASSERT_TRUE(accounts);
    ASSERT_TRUE(accounts.value()->addAccount({"alice", "secret-1", "", "account", "", ""}));
  }
  RecordingPortal portal(scratch.path() / "portal");
  ASSERT_TRUE(portal.server().start());
  const auto file = writePortalConfig(scratch.path(), portal);
  const auto settingsFile = writeStoredSettings(scratch.path(), {{"userName", "alice"}});
  // The password where the client keeps it: this session's keyring, under the bundle identifier.
  platform::LibsecretSecureStore keyring;
  ASSERT_TRUE(keyring.store("org.qvportal.client", "userPsw", "secret-1"));

  const auto run = runClient({"--backend", "headless", "--run-for", "3", "--config", file.string()},
                             isolatedEnv(scratch.path()), scratch.path());
  keyring.remove("org.qvportal.client", "userPsw");
  ASSERT_FALSE(run.crashed) << run.err;
  ASSERT_EQ(run.exitCode, 0) << run.err;

  const auto seen = portal.seen();
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Seen& s) { return s.ac == "login"; }), 1);
  const auto home = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.path == "/"; });
  ASSERT_NE(home, seen.end()) << run.err;
  EXPECT_NE(home->cookie.find("qv_uid="), std::string::npos) << home->cookie;
  EXPECT_NE(home->cookie.find("qv_token="), std::string::npos) << home->cookie;
  EXPECT_EQ(home->cookie.find("qv_visitor="), std::string::npos) << home->cookie;

  const auto stored = nlohmann::json::parse(readFile(settingsFile), nullptr, false);
  ASSERT_TRUE(stored.is_object());
  EXPECT_TRUE(stored.value("userLoginStatus", false));
  EXPECT_FALSE(stored.contains("userLoginCookie"));
  EXPECT_FALSE(stored.contains("userPsw"));
  EXPECT_EQ(run.out, "qv-client: version check answered; logged in as alice; home page loaded\n");
}

TEST(QvClient, SigtermEndsARunWithoutALimitThroughTermination) {
  ScratchDir scratch;
  RecordingPortal portal(scratch.path() / "portal");
  ASSERT_TRUE(portal.server().start());
  const auto file = writePortalConfig(scratch.path(), portal);
  // A login marker that only the termination takes away.
  const auto settingsFile = writeStoredSettings(scratch.path(), {{"userLoginCookie", "1"}});

  ClientProcess client({"--backend", "headless", "--config", file.string()}, isolatedEnv(scratch.path()),
                       scratch.path());
  ASSERT_TRUE(client.started());
  ASSERT_TRUE(portal.waitForPath("/", std::chrono::seconds(30)));
  client.signal(SIGTERM);
  const auto run = client.wait();
  EXPECT_FALSE(run.crashed) << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const auto stored = nlohmann::json::parse(readFile(settingsFile), nullptr, false);
  ASSERT_TRUE(stored.is_object());
  EXPECT_FALSE(stored.contains("userLoginCookie"));
}

namespace {

// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

fs::path subdirectory(const fs::path& scratch, const std::string& name) {
  fs::create_directories(scratch / name);
  return scratch / name;
}

ClientRun runPortal(const std::vector<std::string>& args, const fs::path& scratch) {
  ClientProcess portal(QV_PORTAL_PATH, args, {}, scratch);
  auto run = portal.waitFor(std::chrono::seconds(30));
  if (run) return *run;
  portal.signal(SIGTERM);
  return portal.wait();
}

}  // namespace

TEST(QvClient, AHeadlessRunAgainstNoPortalSaysWhatDidNotHappen) {
  ScratchDir scratch;
  auto config = defaultConfig();
  const std::string base = "http://127.0.0.1:" + std::to_string(closedPort());
  config["KHostQV"] = base + "/api.php";
  config["KWebHostQV"] = base;
  const auto file = scratch.path() / "settings.json";
  writeJson(file, config);
  const auto run = runClient({"--backend", "headless", "--run-for", "3", "--config", file.string()},
                             isolatedEnv(scratch.path()), scratch.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("qv-client: version check not answered (")) << run.out;
  EXPECT_NE(run.out.find("; not logged in; home page not loaded ("), std::string::npos) << run.out;
}

// The debug output is GLib's debug log of the "qv-client" domain: hidden unless G_MESSAGES_DEBUG names the
// domain (or is "all") or --verbose asks for it. Every API request writes its cipher's "time" line.
TEST(QvClient, TheDebugOutputIsShownOnlyWhenAskedFor) {
  ScratchDir scratch;
  struct Case {
    std::string messagesDebug;
    bool verbose;
    bool shown;
  };
  const Case cases[] = {{"", false, false},         {"qv-client", false, true}, {"all", false, true},
                        {"Gtk GLib", false, false}, {"", true, true},           {"Gtk", true, true}};
  for (const auto& c : cases) {
    const std::string name = c.messagesDebug + (c.verbose ? " --verbose" : "");
    auto env = isolatedEnv(scratch.path());
    env["G_MESSAGES_DEBUG"] = c.messagesDebug;
    std::vector<std::string> args{"--backend", "headless", "--run-for", "0"};
    if (c.verbose) args.push_back("--verbose");
    const auto run = runClient(args, env, subdirectory(scratch.path(), std::to_string(&c - cases)));
    ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
    EXPECT_EQ(run.err.find("time   ") != std::string::npos, c.shown) << name << ": " << run.err;
    // In the GLib log's own form.
    EXPECT_EQ(run.err.find("qv-client-DEBUG: ") != std::string::npos, c.shown) << name << ": " << run.err;
    // Standard output keeps to the status line.
    EXPECT_EQ(run.out.find("time   "), std::string::npos) << name;
  }
}

TEST(QvClient, TheHelpsDescribeTheOptionsAndABadOptionGetsOnlyTheUsage) {
  ScratchDir scratch;
  const auto client =
      runClient({"--help"}, isolatedEnv(scratch.path()), subdirectory(scratch.path(), "client"));
  EXPECT_EQ(client.exitCode, 0);
  for (const char* piece : {"--config FILE", "--verbose", "QV_DEVICE_PROFILE", "qv-config.json"}) {
    EXPECT_NE(client.out.find(piece), std::string::npos) << piece;
  }
  const auto portalHelp = runPortal({"--help"}, subdirectory(scratch.path(), "portal-help"));
  EXPECT_EQ(portalHelp.exitCode, 0);
  for (const char* piece : {"--config FILE", "--port N", "--data DIR", "SMS"}) {
    EXPECT_NE(portalHelp.out.find(piece), std::string::npos) << piece;
  }
  const std::pair<std::vector<std::string>, const char*> bad[] = {
      {{"--frobnicate"}, "qv-portal: unknown option \"--frobnicate\"\n"},
      {{"--port"}, "qv-portal: --port: the value is missing\n"},
      {{"--config", "--port", "1"}, "qv-portal: --config: the value is missing\n"},
      {{"--port", "65536"}, "qv-portal: --port: \"65536\" is no port number (0 to 65535)\n"},
  };
  for (size_t i = 0; i < std::size(bad); ++i) {
    const auto& [args, said] = bad[i];
    const auto run = runPortal(args, subdirectory(scratch.path(), "portal-bad-" + std::to_string(i)));
    EXPECT_EQ(run.exitCode, 2) << said;
    EXPECT_EQ(run.err, std::string(said) + "usage: qv-portal [--config FILE] [--port N] [--data DIR]\n");
    EXPECT_EQ(run.out, "");
  }
}

// Both executables read the settings file with the client's loader: what one refuses, the other refuses in
// the same words.
TEST(QvClient, ThePortalRefusesTheSettingsTheClientRefusesWithTheSameMessage) {
  ScratchDir scratch;
  const auto changed = [](const char* key, nlohmann::json value) {
    return [key, value](const fs::path& f) {
      auto json = defaultConfig();
      if (value.is_null()) {
        json.erase(key);
      } else {
        json[key] = value;
      }
      writeJson(f, json);
    };
  };
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> write;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {"a missing key", changed("cipherKey", nullptr), "\"cipherKey\": missing"},
      {"a wrong API path", changed("KHostQV", "http://127.0.0.1:8780/api"), "\"KHostQV\""},
      {"a short sign key", changed("kVNKSignKey", "ef7a"), "\"kVNKSignKey\""},
      {"a page address with a trailing slash", changed("KWebHostQV", "http://127.0.0.1:8780/"),
       "\"KWebHostQV\""},
      {"malformed JSON", [](const fs::path& f) { std::ofstream(f) << "{ \"KHostQV\": "; }, "not valid JSON"},
      {"not an object", [](const fs::path& f) { std::ofstream(f) << "[1, 2]"; }, "not a JSON object"},
      {"no such file", [](const fs::path&) {}, "no such file"},
  };
  for (const auto& c : cases) {
    const auto dir = subdirectory(scratch.path(), std::to_string(&c - cases.data()));
    const auto file = dir / "settings.json";
    c.write(file);
    const auto client = runClient({"--backend", "headless", "--run-for", "0", "--config", file.string()},
                                  isolatedEnv(scratch.path()), subdirectory(dir, "client"));
    const auto portal =
        runPortal({"--config", file.string(), "--port", "0", "--data", (dir / "data").string()},
                  subdirectory(dir, "portal"));
    EXPECT_EQ(client.exitCode, 1) << c.name << ": " << client.err;
    EXPECT_EQ(portal.exitCode, 1) << c.name << ": " << portal.err;
    ASSERT_TRUE(client.err.starts_with("qv-client: ")) << c.name << ": " << client.err;
    ASSERT_TRUE(portal.err.starts_with("qv-portal: ")) << c.name << ": " << portal.err;
    const std::string said = client.err.substr(std::string("qv-client: ").size());
    EXPECT_EQ(portal.err.substr(std::string("qv-portal: ").size()), said) << c.name;
    EXPECT_NE(said.find(file.string()), std::string::npos) << c.name << ": " << said;
    EXPECT_NE(said.find(c.mentions), std::string::npos) << c.name << ": " << said;
  }
}

TEST(QvClient, APortInUseIsRefusedWithTheReason) {
  ScratchDir scratch;
  RecordingPortal taken(scratch.path() / "taken");
  ASSERT_TRUE(taken.server().start());
  const std::string port = std::to_string(taken.server().port());
  const auto run = runPortal({"--port", port, "--data", (scratch.path() / "data").string()}, scratch.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "qv-portal: cannot listen on 127.0.0.1:" + port + ": Address already in use\n");
}

// On a port of its own choosing, the portal writes the settings a client needs to reach it.
TEST(QvClient, ThePortalOnAFreePortWritesTheSettingsTheClientReachesItWith) {
  ScratchDir scratch;
  const auto data = scratch.path() / "data";
  ClientProcess portal(QV_PORTAL_PATH, {"--port", "0", "--data", data.string()}, {},
                       subdirectory(scratch.path(), "portal"));
  ASSERT_TRUE(portal.started());
  const auto settings = data / "qv-config.json";
  ASSERT_TRUE(
      portal.waitForError("qv-client --config " + settings.string() + "\n", std::chrono::seconds(30)));
  const auto config = nlohmann::json::parse(readFile(settings), nullptr, false);
  ASSERT_TRUE(config.is_object()) << readFile(settings);
  EXPECT_NE(config.value("KHostQV", ""), defaultConfig()["KHostQV"]);

  const auto run = runClient({"--backend", "headless", "--run-for", "3", "--config", settings.string()},
                             isolatedEnv(scratch.path()), subdirectory(scratch.path(), "client"));
  portal.signal(SIGTERM);
  portal.wait();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "qv-client: version check answered; not logged in; home page loaded\n");
}

TEST(QvClient, AHeadlessJobInTheBackgroundOfItsTerminalPlaysTheLoopAndInTheForegroundStopsIt) {
  // Started in the foreground and moved to the background ("bg"), or started there ("&"); then "fg".
  for (const bool startInForeground : {true, false}) {
    SCOPED_TRACE(startInForeground ? "moved to the background" : "started in the background");
    ScratchDir scratch;
    RecordingPortal portal(scratch.path() / "portal");
    ASSERT_TRUE(portal.server().start());
    const auto file = writePortalConfig(scratch.path(), portal);
    // The loop's sound goes into a file, which grows while it plays.
    const auto sound = scratch.path() / "sound" / "loop.raw";
    fs::create_directories(sound.parent_path());
    auto env = isolatedEnv(scratch.path());
    env["QV_AUDIO_SINK"] = "filesink location=" + sound.string();
    TerminalJob job({"--backend", "headless", "--verbose", "--config", file.string()}, env, scratch.path(),
                    startInForeground);
    ASSERT_TRUE(job.started());
    ASSERT_TRUE(portal.waitForPath("/", std::chrono::seconds(30)));
    if (startInForeground) {
      EXPECT_FALSE(fs::exists(sound)) << "no loop in the foreground";
      job.background();
    }
    EXPECT_TRUE(waitForFile(
        sound, [](const std::string& played) { return played.size() > 4096; }, std::chrono::seconds(30)));
    job.foreground();
    EXPECT_TRUE(waitForText(job.errorFile(), "stop in play background success", 1, std::chrono::seconds(30)))
        << readFile(job.errorFile());
    EXPECT_EQ(readFile(job.errorFile()).find("play failed"), std::string::npos);
  }
}
