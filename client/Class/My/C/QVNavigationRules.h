#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/web/FrameInfo.h"

// The address tests of the portal pages' and the game's navigation policies, kept apart from the
// controllers so each rule can be checked on its own.
namespace QVNavigationRules {

// The rules of a portal page that test the address text, in the order they are tried.
enum class PageRule {
  kUserCentreReturn = 1,  // the WeChat Pay return address
  kLogin = 2,
  kPlay = 3,
  kLogout = 4,
  kEnterpriseInstall = 5,  // "itms-services://"
  kWechatCashier = 6,
  kWeixin = 7,
  kNone = 0,  // none of the text rules: the payment interceptor, the home hook and the opener follow
};

// The address text with its escapes decoded; nothing when an escape is malformed or the bytes are not UTF-8.
std::optional<std::string> decodedText(std::string_view absoluteString);

// "vnk.<merchant domain>://", where WeChat Pay sends the user back to the client.
std::string returnAddress();
// "redirect_url=vnk.<merchant domain>://".
std::string returnParameter();
// "https://<cashier host>/cgi-bin/mmpayweb-bin/checkmweb".
std::string cashierPrefix();

// The first text rule that matches the decoded address; kNone for a missing text.
PageRule matchPageRule(const std::optional<std::string>& decoded);

// The cashier address with its "redirect_url" pointed at the client: everything from the first
// "redirect_url" on is replaced, else the parameter is appended after "&" or "?".
std::string rewriteCashierAddress(const std::string& decoded);

// Starts with neither "http://" nor "https://" (exact, case-sensitive).
bool isOpenAppSpecialURLValue(std::string_view text);
// Whether a page's address goes to another application: a non-web address other than "about:blank" that the
// system opener may take (never a local-file or script address).
bool mayOfferToOtherApp(std::string_view absoluteString);

// Whether a navigation of that frame may hand its address to another application: the main frame's and a
// frame of the portal's host may; a sub-frame of any other host never does, whatever its address.
bool mayLeaveForOtherApp(const platform::web::FrameInfo& frame);

// The portal's base address up to its first "index" (the whole address without one).
std::string webHostUrl();
// Whether the game's decoded address is a WeChat address: its text before the first "://" (all of it when
// there is none) is exactly "weixin".
bool isWeixinAddress(std::string_view decoded);

}  // namespace QVNavigationRules
