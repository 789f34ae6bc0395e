#pragma once

namespace httplib {
class Server;
}

namespace portal {

// Serves the pages of renderPortalPage for GET on the server (a 404 for other paths it is asked about).
void mountPortalPages(httplib::Server& server);

}  // namespace portal
