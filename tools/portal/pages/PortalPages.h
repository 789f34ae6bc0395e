#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace portal {

// What the pages need to know of the request beside its path: the raw "Cookie" header and the query text.
struct PageRequest {
  std::string path;
  std::string query;
  std::string cookieHeader;
};

struct Page {
  int status = 200;
  std::string html;
};

// The local portal's pages: "/" (home), "/games/", "/gift/", "/news/", "/my/", a game page under
// "/games/play/<name>/", "/agreement/" and "/cashier/". Nothing for any other path. Every page shows the
// "Cookie" header it received and the page's document.cookie, both as text (never as markup).
std::optional<Page> renderPortalPage(const PageRequest& request);

// Escapes &, <, >, " and ' so the text stands as element text or an attribute value.
std::string htmlEscape(std::string_view text);

}  // namespace portal
