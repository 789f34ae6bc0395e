/*
 * Sorts addresses by plain text tests and builds the texts those tests compare with. matchPageRule
 * works on decoded text, while the tests for leaving the client take the address as it is passed
 * in. Nothing here keeps state or loads a page, so the results depend on the arguments and the
 * configured hosts.
 */
#include "client/Class/My/C/QVNavigationRules.h"

#include "client/Class/My/C/QVPortalCookies.h"
#include "client/Config/QVConst.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/web/SameHost.h"
#include "platform/web/SystemOpenerPolicy.h"

namespace QVNavigationRules {
namespace {

bool contains(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> decodedText(std::string_view absoluteString) {
  return platform::percentDecode(absoluteString);
}

std::string returnAddress() {
  return "vnk." + KWechatH5PayHostQV() + "://";
}

std::string returnParameter() {
  return "redirect_url=" + returnAddress();
}

std::string cashierPrefix() {
  return "https://" + KWechatPayCashierHostQV() + "/cgi-bin/mmpayweb-bin/checkmweb";
}

PageRule matchPageRule(const std::optional<std::string>& decoded) {
  if (!decoded) return PageRule::kNone;
  const std::string& s = *decoded;
  // Whole-text equality: the return address with anything after it does not match here.
  if (s == returnAddress()) return PageRule::kUserCentreReturn;
  // The first match wins: an address holding both "ac=login" and "play" is a login.
  if (contains(s, "ac=login")) return PageRule::kLogin;
  if (contains(s, "play")) return PageRule::kPlay;
  if (contains(s, "logout")) return PageRule::kLogout;
  if (contains(s, "itms-services://")) return PageRule::kEnterpriseInstall;
  // An address that already ends with the return parameter is let past. Without that test the
  // rewritten address would match again and be cancelled and reloaded without end.
  if (s.starts_with(cashierPrefix()) && !s.ends_with(returnParameter())) return PageRule::kWechatCashier;
  if (s.starts_with("weixin://")) return PageRule::kWeixin;
  return PageRule::kNone;
}

std::string rewriteCashierAddress(const std::string& decoded) {
  if (contains(decoded, "redirect_url=")) {
    // For example "checkmweb?a=1&redirect_url=x" keeps "checkmweb?a=1&" and gets the client's
    // parameter after it.
    return decoded.substr(0, decoded.find("redirect_url")) + returnParameter();
  }
  return decoded + (contains(decoded, "?") ? "&" : "?") + returnParameter();
}

bool isOpenAppSpecialURLValue(std::string_view text) {
  return !text.starts_with("http://") && !text.starts_with("https://");
}

bool mayOfferToOtherApp(std::string_view absoluteString) {
  return isOpenAppSpecialURLValue(absoluteString) && !absoluteString.starts_with("about:blank") &&
         platform::web::mayHandToSystemOpener(absoluteString);
}

bool mayLeaveForOtherApp(const platform::web::FrameInfo& frame) {
  return frame.isMainFrame || platform::web::isSameHost(frame.host, QVPortalCookies::portalHost());
}

std::string webHostUrl() {
  const std::string& host = KWebHostQV();
  return host.substr(0, host.find("index"));
}

bool isWeixinAddress(std::string_view decoded) {
  return decoded.substr(0, decoded.find("://")) == "weixin";
}

}  // namespace QVNavigationRules
