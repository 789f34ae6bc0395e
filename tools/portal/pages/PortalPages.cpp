#include "tools/portal/pages/PortalPages.h"

#include <regex>

namespace portal {
namespace {

// Fills the cookie box of every page from document.cookie; textContent keeps a value from becoming markup.
constexpr const char* kCookieScript =
    "<script>document.getElementById('doc-cookie').textContent=document.cookie;</script>";

// The game's bridge: share and back through the client's script message handlers, and the callback the
// client runs after a share.
constexpr const char* kGameScript = R"(<script>
function post(name, body) {
  var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers[name];
  if (h) { h.postMessage(body); } else { document.getElementById('note').textContent = 'no ' + name; }
}
function shareGame() {
  post('iosGameShareAction', {title: document.title, desc: 'A game of the local portal',
                              icon: location.origin + '/icon.png', url: location.href});
}
function backToPortal() { post('iosGameBackAction', {}); }
var share = {success: function (word) { document.getElementById('note').textContent = 'shared: ' + word; }};
</script>)";

constexpr const char* kPortalScript = R"(<script>
function shareSuccess(word) { document.getElementById('note').textContent = 'shared: ' + word; }
</script>)";

std::string layout(const std::string& title, const std::string& body, const PageRequest& request,
                   const char* script) {
  std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + htmlEscape(title) +
                     "</title><meta name=\"viewport\" content=\"width=device-width\"></head><body>\n<h1>" +
                     htmlEscape(title) + "</h1>\n" + body +
                     "<p id=\"note\"></p>\n<h2>Cookies</h2>\n<p>Cookie header: <code id=\"header-cookie\">" +
                     htmlEscape(request.cookieHeader) +
                     "</code></p>\n<p>document.cookie: <code id=\"doc-cookie\"></code></p>\n" +
                     kCookieScript + "\n" + script + "\n</body></html>\n";
  return html;
}

const char* kNav =
    "<p><a href=\"/\">首页</a> <a href=\"/games/\">游戏</a> <a href=\"/gift/\">礼包</a> "
    "<a href=\"/news/\">资讯</a> <a href=\"/my/\">我的</a></p>\n";

Page home(const PageRequest& r) {
  return {200, layout("首页",
                      std::string(kNav) + "<ul><li><a href=\"?ac=list&amp;cata=webgame\">微游戏</a></li>"
                                          "<li><a href=\"?ac=list&amp;type=new\">新游戏</a></li>"
                                          "<li><a href=\"/games/play/star/\">开始游戏</a></li></ul>\n",
                      r, kPortalScript)};
}

Page games(const PageRequest& r) {
  return {200, layout("游戏",
                      std::string(kNav) + "<ul><li><a href=\"/games/play/star/\">星星</a></li>"
                                          "<li><a href=\"/games/play/block/\">方块</a></li></ul>\n",
                      r, kPortalScript)};
}

Page simple(const char* title, const char* text, const PageRequest& r) {
  return {200, layout(title, std::string(kNav) + "<p>" + text + "</p>\n", r, kPortalScript)};
}

Page my(const PageRequest& r) {
  return {200, layout("我的",
                      std::string(kNav) + "<ul><li><a href=\"/?ac=login\">登录</a></li>"
                                          "<li><a href=\"/agreement/\">用户协议</a></li>"
                                          "<li><a href=\"/cashier/\">充值</a></li>"
                                          "<li><a href=\"/my/logout/\">退出登录</a></li></ul>\n",
                      r, kPortalScript)};
}

Page game(const std::string& name, const PageRequest& r) {
  // The game view behind a page is black: the game brings its own colours.
  return {200, layout("游戏 " + name,
                      "<style>body{background:#1d3557;color:#f1faee}a{color:#a8dadc}</style>\n"
                      "<p><button onclick=\"shareGame()\">分享</button> "
                      "<button onclick=\"backToPortal()\">返回</button> "
                      "<a href=\"/games/play/" +
                          htmlEscape(name) +
                          "/?ac=login\">登录</a> <a href=\"/\">首页</a></p>\n"
                          "<canvas width=\"320\" height=\"240\"></canvas>\n",
                      r, kGameScript)};
}

// The cashier stands in for a web cashier: it offers the payment app's address and, once paid, the way back
// to the return address it was given (only the client's own "vnk.<domain>://" form is linked).
Page cashier(const PageRequest& r) {
  static const std::regex kRedirect(R"((?:^|&)redirect_url=(vnk\.[A-Za-z0-9.-]+://)(?:&|$))");
  std::smatch m;
  std::string back;
  if (std::regex_search(r.query, m, kRedirect)) {
    back = "<li><a href=\"" + htmlEscape(m[1].str()) + "\">支付完成</a></li>";
  }
  return {200,
          layout("收银台",
                 "<ul><li><a href=\"weixin://wap/pay?prepayid=local\">微信支付</a></li>" + back + "</ul>\n",
                 r, kPortalScript)};
}

}  // namespace

std::string htmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<Page> renderPortalPage(const PageRequest& request) {
  static const std::regex kGamePath(R"(^/games/play/([A-Za-z0-9_-]+)/?$)");
  const std::string& p = request.path;
  if (p == "/" || p.empty()) return home(request);
  if (p == "/games/") return games(request);
  if (p == "/gift/") return simple("礼包", "新手礼包、每日礼包。", request);
  if (p == "/news/") return simple("资讯", "开服信息与活动。", request);
  if (p == "/my/") return my(request);
  if (p == "/my/logout/") return simple("退出", "已退出当前账号。", request);
  if (p == "/agreement/") return simple("用户协议", "使用本平台即表示同意本协议。", request);
  if (p == "/cashier/") return cashier(request);
  std::smatch m;
  if (std::regex_match(p, m, kGamePath)) return game(m[1].str(), request);
  return std::nullopt;
}

}  // namespace portal
