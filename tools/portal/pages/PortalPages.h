#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace portal {

// What the pages need to know of the request beside its path: the raw "Cookie" header, the query text and
// the account its login cookie belongs to (nothing for a visitor).
struct PageRequest {
  std::string path;
  std::string query;
  std::string cookieHeader;
  std::optional<std::string> user{};
};

struct Page {
  int status = 200;
  std::string html;
};

// The local portal's pages, in the style of a small game portal on a phone: "/" (home, with game tiles),
// "/games/", "/gift/", "/news/", "/my/" (who is logged in, the login and logout links), a canvas game under
// "/games/play/<name>/", "/agreement/" and "/cashier/". Nothing for any other path. Every page shows, folded
// away, the "Cookie" header it received and the page's document.cookie, both as text (never as markup).
std::optional<Page> renderPortalPage(const PageRequest& request);

// Escapes &, <, >, " and ' so the text stands as element text or an attribute value.
std::string htmlEscape(std::string_view text);

}  // namespace portal
