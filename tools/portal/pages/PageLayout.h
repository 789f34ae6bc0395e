#pragma once

#include <string>
#include <string_view>

#include "tools/portal/pages/PortalPages.h"

namespace portal {

// Which of the portal's own pages a page is, for the highlighted entry of its section bar.
enum class Section { None, Home, Games, Gift, News, My };

// A whole portal page in the portal's phone style: a header with the portal's mark and `title`, the
// section bar, `body`, the note line the share callback writes to, and, folded away, the page's cookies
// (the "Cookie" header it was asked with and its document.cookie, both as text). `script` ends the page.
std::string portalPage(const std::string& title, Section section, const std::string& body,
                       const PageRequest& request, std::string_view script);

// The document around a body, with the portal's style sheet and `extraStyle`.
std::string document(const std::string& title, std::string_view extraStyle, const std::string& body);

// The folded cookie view and the script that fills its document.cookie box.
std::string cookieDetails(const PageRequest& request);

}  // namespace portal
