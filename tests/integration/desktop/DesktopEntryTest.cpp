/*
 * Installs a desktop entry, lets GIO find and start its command for an address, and compares the
 * arguments the started program received with those the entry was given. A second test feeds the
 * entry unusable schemes, identifiers and commands and checks that no file results. Both need
 * XDG_DATA_HOME to be set, as the directories they write to are derived from it.
 */
#include "platform/desktop/DesktopEntry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/desktop/GioURLOpener.h"
#include "platform/desktop/GlibDispatchBackend.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using platform::desktop::DesktopEntry;

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The wrapper gives the process XDG directories of its own, which GIO reads the first time it looks for a
// handler, after the entry below was installed.
TEST(DesktopEntryTest, TheDesktopStartsTheCommandWithTheAddressOfASchemeItHandles) {
  const fs::path data = std::getenv("XDG_DATA_HOME");
  // A folder name with every character the entry's quoting must carry through.
  const fs::path folder = data / "a \"b\" $HOME `c` d\\e";
  fs::create_directories(folder);
  const fs::path recorder = folder / "handler.sh";
  // The script writes one argument a line to opened.tmp and then renames it. The test waits for
  // opened.txt to exist, so the name must not appear before its content is complete. The temporary
  // stream is closed at the end of this statement, before the script is made executable and run.
  std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/opened.tmp\"\n"
                          << "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened.txt\"\n";
  fs::permissions(recorder, fs::perms::owner_all);
  // A percent sign starts a field code in an entry's command and a space separates arguments, so
  // "x 100% y.json" arrives as one argument only if both are escaped.
  const DesktopEntry entry("org.qvportal.entrytest", "Entry test",
                           {recorder.string(), "--config", "x 100% y.json"},
                           {"QvEntryTest", "qventry.pay.example.test"});
  const auto written = entry.install(data / "applications");
  ASSERT_TRUE(written.ok()) << written.error().description;
  EXPECT_EQ(written.value(), data / "applications" / "org.qvportal.entrytest.desktop");

  platform::desktop::GlibDispatchBackend dispatch;
  dispatch.install();
  platform::desktop::GioURLOpener opener;
  EXPECT_TRUE(opener.canOpenURL("qventry.pay.example.test://"));
  EXPECT_FALSE(opener.canOpenURL("qventryother://x"));
  // The address must arrive unchanged: the scheme keeps its capitals, "&" does not cut it, and
  // "%25" is not decoded to "%".
  const std::string address = "QvEntryTest://platformapi/?resultCode=9000&a=%25";
  std::optional<bool> result;
  opener.openURL(address, [&](bool ok) { result = ok; });
  ASSERT_TRUE(platform::runMainQueueUntil([&] { return result.has_value(); }, 10s));
  EXPECT_TRUE(*result);
  // The opener's answer does not mean that the handler has finished. The script is a process of
  // its own, so its file needs a second wait.
  ASSERT_TRUE(platform::runMainQueueUntil([&] { return fs::exists(folder / "opened.txt"); }, 10s));
  EXPECT_EQ(readFile(folder / "opened.txt"), "--config\nx 100% y.json\n" + address + "\n");
}

TEST(DesktopEntryTest, WhatIsNoSchemeOrNoIdentifierIsRefusedAndNothingIsWritten) {
  const fs::path applications = fs::path(std::getenv("XDG_DATA_HOME")) / "refused";
  for (const std::string scheme : {"", "1abc", "a b", "a:b", "a;b", "a\nb", "wx/x"}) {
    // The bad scheme follows a good one, so a single bad scheme must refuse the whole entry. In an
    // entry ";" separates list items and a line break starts a new key, so "a;b" or "a\nb" would
    // change the file's meaning.
    const DesktopEntry entry("org.qvportal.refused", "Refused", {"/bin/true"}, {"good", scheme});
    EXPECT_FALSE(entry.text().ok()) << scheme;
    EXPECT_FALSE(entry.install(applications).ok()) << scheme;
  }
  // The identifier becomes the file's name, so one with a slash could put the file outside the
  // given directory.
  for (const std::string identifier : {"..", "../org.qvportal.x", "org/qvportal", ""}) {
    const DesktopEntry entry(identifier, "Refused", {"/bin/true"}, {"good"});
    EXPECT_FALSE(entry.install(applications).ok()) << identifier;
  }
  EXPECT_FALSE(DesktopEntry("org.qvportal.refused", "Refused", {}, {"good"}).text().ok());
  // The desktop looks for the program by its path before it expands field codes.
  EXPECT_FALSE(
      DesktopEntry("org.qvportal.refused", "Refused", {"/opt/100%/qv-client"}, {"good"}).text().ok());
  // Holds both when the directory was never made and when it was made but left empty.
  EXPECT_FALSE(fs::exists(applications) && !fs::is_empty(applications));
}

}  // namespace
