#include "tools/portal/pages/PortalPagesServer.h"

#include <httplib.h>

#include "tools/portal/pages/PortalPages.h"

namespace portal {
namespace {

std::string queryText(const httplib::Request& req) {
  const auto q = req.target.find('?');
  return q == std::string::npos ? std::string() : req.target.substr(q + 1);
}

void servePage(const httplib::Request& req, httplib::Response& res) {
  PageRequest pr{req.path, queryText(req), req.get_header_value("Cookie")};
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

void mountPortalPages(httplib::Server& server) {
  for (const char* pattern : {"/", "/games/.*", "/gift/", "/news/", "/my/.*", "/agreement/", "/cashier/"}) {
    server.Get(pattern, servePage);
  }
}

}  // namespace portal
