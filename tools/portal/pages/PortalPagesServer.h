#pragma once

#include <functional>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace portal {

// The account name behind a login cookie's session token, or nothing when the token names no session.
using SessionUserName = std::function<std::optional<std::string>(const std::string& token)>;

// Serves the pages of renderPortalPage for GET on the server (a 404 for other paths it is asked about). With
// `sessionUserName` the pages know who is logged in from the request's "qv_token" cookie.
void mountPortalPages(httplib::Server& server, SessionUserName sessionUserName = nullptr);

}  // namespace portal
