#include <gtest/gtest.h>

#include "platform/net/HTTPRequestManager.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLSession.h"

TEST(URLRequestTest, AddressesThatCanBeSentAsTheyStand) {
  struct Case {
    const char* url;
    bool valid;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/api.php?ac=login&osType=ios&params=ab12+/Xy", true},
      {"https://example.org/", true},
      {"http://example.org/a%20b", true},
      {"http://exa mple.org/", false},
      {"http://example.org/a b", false},
      {"http://example.org/{x}", false},
      {"http://example.org/%zz", false},
      {"http://example.org/%4", false},
      {"http://example.org/\xe4\xb8\xad", false},
      {"ftp://example.org/", false},
      {"file:///etc/passwd", false},
      {"example.org/api.php", false},
      {"http://", false},
      {"", false},
      // The query and the fragment are checked character by character, the rest as an address.
      {"http://example.org?ac=login#top", true},
      {"http://example.org/api.php?params=a%zz", false},
      {"http://example.org/api.php?params=a b", false},
      {"http://?ac=login", false},
      {"ftp://example.org/?http://x", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::isValidHTTPURL(c.url), c.valid) << c.url;
  const std::string longQuery = "http://127.0.0.1:8780/api.php?ac=login&params=" + std::string(4000, 'A');
  EXPECT_TRUE(platform::isValidHTTPURL(longQuery));
  EXPECT_FALSE(platform::isValidHTTPURL(longQuery + "\n"));
}

TEST(URLRequestTest, HeaderLookupIgnoresCaseAndTakesTheFirstValue) {
  platform::HTTPURLResponse response{"http://h/", 200, {{"Content-Type", "a"}, {"content-type", "b"}}};
  EXPECT_EQ(response.valueForHTTPHeaderField("CONTENT-TYPE"), "a");
  EXPECT_FALSE(response.valueForHTTPHeaderField("Content-Length"));
}

TEST(URLRequestTest, FormEncodingSortsKeysAndEscapesEveryPart) {
  nlohmann::json parameters = {{"b", "x y&z"}, {"a", 1}, {"h5_ios_version", "1.7"}, {"名", "值"}};
  EXPECT_EQ(platform::HTTPRequestManager::formEncode(parameters),
            "a=1&b=x%20y%26z&h5_ios_version=1.7&%E5%90%8D=%E5%80%BC");
  EXPECT_EQ(platform::HTTPRequestManager::formEncode(nlohmann::json::object()), "");
}
