#pragma once

#include <string>

#include "tools/portal/pages/PortalPages.h"

namespace portal {

// The game page of "/games/play/<slug>/": a small canvas game (catch the falling pieces with the tray:
// pointer, touch or arrow keys; until the player moves, the tray plays by itself), with share and back
// buttons that post "iosGameShareAction" and "iosGameBackAction" to the client, the "share.success"
// callback the client calls after a share, a login link, and the folded cookie view.
std::string gamePage(const std::string& slug, const PageRequest& request);

}  // namespace portal
