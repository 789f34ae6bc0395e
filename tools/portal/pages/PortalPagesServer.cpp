#include "tools/portal/pages/PortalPagesServer.h"

#include <httplib.h>

#include <string_view>

#include "tools/portal/pages/PortalPages.h"

namespace portal {
namespace {

std::string queryText(const httplib::Request& req) {
  const auto q = req.target.find('?');
  return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

// The value of the cookie `name` in a "Cookie" header ("a=1; b=2"), or the empty text.
std::string cookieValue(const std::string& header, std::string_view name) {
  size_t start = 0;
  while (start < header.size()) {
    size_t end = header.find(';', start);
    if (end == std::string::npos) end = header.size();
    std::string_view pair(header.data() + start, end - start);
    while (pair.starts_with(' ')) pair.remove_prefix(1);
    if (pair.starts_with(name) && pair.size() > name.size() && pair[name.size()] == '=') {
      return std::string(pair.substr(name.size() + 1));
    }
    start = end + 1;
  }
  return {};
}

void servePage(const httplib::Request& req, httplib::Response& res, const SessionUserName& sessionUserName) {
  PageRequest pr{req.path, queryText(req), req.get_header_value("Cookie"), std::nullopt};
  if (const std::string token = cookieValue(pr.cookieHeader, "qv_token"); sessionUserName && !token.empty()) {
    pr.user = sessionUserName(token);
  }
  const auto page = renderPortalPage(pr);
  if (!page) {
    res.status = 404;
    res.set_content("not found\n", "text/plain; charset=utf-8");
    return;
  }
  res.status = page->status;
  res.set_content(page->html, "text/html; charset=utf-8");
}

}  // namespace

void mountPortalPages(httplib::Server& server, SessionUserName sessionUserName) {
  for (const char* pattern : {"/", "/games/.*", "/gift/", "/news/", "/my/.*", "/agreement/", "/cashier/"}) {
    server.Get(pattern, [sessionUserName](const httplib::Request& req, httplib::Response& res) {
      servePage(req, res, sessionUserName);
    });
  }
}

}  // namespace portal
