#include "tools/portal/pages/PortalPages.h"

#include <regex>

#include "tools/portal/pages/GameCatalogue.h"
#include "tools/portal/pages/GamePage.h"
#include "tools/portal/pages/PageLayout.h"

namespace portal {
namespace {

constexpr const char* kPortalScript = R"(<script>
function shareSuccess(word) { document.getElementById('note').textContent = 'shared: ' + word; }
</script>)";

std::string playPath(const Game& game) {
  return std::string("/games/play/") + game.slug + "/";
}

std::string tiles() {
  std::string html = "<div class=\"tiles\">";
  for (const Game* g = gamesBegin(); g != gamesEnd(); ++g) {
    html += "<a href=\"" + playPath(*g) + "\">" + gameIcon(*g, 58) + g->name + "</a>";
  }
  return html + "</div>";
}

// One line of a list: what leads it, its title over a detail line, and what ends it; a link with `href`.
std::string listRow(const std::string& lead, const std::string& title, const std::string& detail,
                    const std::string& trail, const std::string& href = {}) {
  const std::string open = href.empty() ? "<div class=\"row\">" : "<a href=\"" + href + "\">";
  return open + lead + "<span class=\"text\">" + title + "<small>" + detail + "</small></span>" + trail +
         (href.empty() ? "</div>" : "</a>");
}

Page home(const PageRequest& r) {
  const Game& featured = *gamesBegin();
  const std::string body =
      "<div class=\"banner\">" + gameIcon(featured, 64) + "<div><b>今日推荐 · " + featured.name +
      "</b><small>" + featured.blurb + "</small><br><a class=\"button\" href=\"" + playPath(featured) +
      "\">开始游戏</a></div></div>\n"
      "<section class=\"card\"><h2>微游戏<a class=\"more\" href=\"?ac=list&amp;cata=webgame\">更多 "
      "›</a></h2>" +
      tiles() +
      "</section>\n"
      "<section class=\"card\"><h2>新游戏<a class=\"more\" href=\"?ac=list&amp;type=new\">更多 ›</a></h2>"
      "<div class=\"rows\"><a href=\"/games/play/block/\">" +
      gameIcon(gameOrDefault("block"), 44) +
      "<span class=\"text\">方块<small>新上线 · 单手就能玩</small></span><span "
      "class=\"button\">开始</span></a>"
      "</div></section>\n";
  return {200, portalPage("首页", Section::Home, body, r, kPortalScript)};
}

// A page whose content is one card: a heading over a list of rows.
Page listPage(const char* title, Section section, const char* heading, const std::string& rows,
              const PageRequest& r) {
  return {200, portalPage(title, section,
                          std::string("<section class=\"card\"><h2>") + heading +
                              "</h2><div class=\"rows\">" + rows + "</div></section>\n",
                          r, kPortalScript)};
}

Page games(const PageRequest& r) {
  std::string rows;
  for (const Game* g = gamesBegin(); g != gamesEnd(); ++g) {
    rows +=
        listRow(gameIcon(*g, 48), g->name, g->blurb, "<span class=\"button\">开始游戏</span>", playPath(*g));
  }
  return listPage("游戏", Section::Games, "全部游戏", rows, r);
}

Page gift(const PageRequest& r) {
  constexpr std::pair<const char*, const char*> kPacks[] = {{"新手礼包", "金币 ×500、体力 ×20"},
                                                            {"每日礼包", "每天登录领取,金币 ×100"}};
  std::string rows;
  for (const auto& [name, contents] : kPacks) {
    rows += listRow("<span class=\"tag hot\">礼包</span>", name, contents,
                    "<a class=\"button\" href=\"/gift/?ac=login\">登录领取</a>");
  }
  return listPage("礼包", Section::Gift, "礼包中心", rows, r);
}

Page news(const PageRequest& r) {
  struct Item {
    const char* tag;
    const char* title;
    const char* when;
  };
  constexpr Item kItems[] = {{"开服", "星星 · 新服今日开启", "今天 10:00"},
                             {"活动", "方块周末双倍金币", "本周六、周日"},
                             {"开服", "宝石 · 二服即将开启", "明天 10:00"}};
  std::string rows;
  for (const auto& item : kItems) {
    rows += listRow(std::string("<span class=\"tag\">") + item.tag + "</span>", item.title, item.when, "");
  }
  return listPage("资讯", Section::News, "开服与活动", rows, r);
}

constexpr std::string_view kAvatar =
    "<svg width=\"56\" height=\"56\" viewBox=\"0 0 100 100\" aria-hidden=\"true\"><circle cx=\"50\" "
    "cy=\"50\" "
    "r=\"50\" fill=\"#e9e4f7\"/><circle cx=\"50\" cy=\"40\" r=\"17\" fill=\"#8d5cf6\"/><path d=\"M20 84c6-18 "
    "18-26 30-26s24 8 30 26\" fill=\"#8d5cf6\"/></svg>";

Page my(const PageRequest& r) {
  const std::string who = r.user ? "<b>" + htmlEscape(*r.user) + "</b><span class=\"state in\">已登录</span>"
                                 : std::string("<b>游客</b><span class=\"state\">未登录</span>");
  const std::string body = "<section class=\"card who\">" + std::string(kAvatar) + "<div>" + who +
                           "</div></section>\n"
                           "<section class=\"card\"><div class=\"rows\">"
                           "<a href=\"/?ac=login\"><span class=\"text\">登录<small>" +
                           std::string(r.user ? "换一个账号登录" : "登录后进度和礼包都会保存") +
                           "</small></span>›</a>"
                           "<a href=\"/agreement/\"><span class=\"text\">用户协议</span>›</a>"
                           "<a href=\"/cashier/\"><span class=\"text\">充值</span>›</a>"
                           "<a href=\"/my/logout/\"><span class=\"text\">退出登录</span>›</a>"
                           "</div></section>\n";
  return {200, portalPage("我的", Section::My, body, r, kPortalScript)};
}

Page simple(const char* title, const char* text, const PageRequest& r) {
  return {200, portalPage(title, Section::None,
                          "<section class=\"card\"><p>" + std::string(text) +
                              "</p><a class=\"button quiet\" href=\"/my/\">返回我的</a></section>\n",
                          r, kPortalScript)};
}

// The cashier stands in for a web cashier: it offers the payment app's address and, once paid, the way back
// to the return address it was given (only the client's own "vnk.<domain>://" form is linked).
Page cashier(const PageRequest& r) {
  static const std::regex kRedirect(R"((?:^|&)redirect_url=(vnk\.[A-Za-z0-9.-]+://)(?:&|$))");
  std::smatch m;
  std::string back;
  if (std::regex_search(r.query, m, kRedirect)) {
    back = "<a href=\"" + htmlEscape(m[1].str()) + "\"><span class=\"text\">支付完成</span>›</a>";
  }
  return {200,
          portalPage("收银台", Section::None,
                     "<section class=\"card\"><h2>订单 · 金币 ×600</h2><div class=\"rows\">"
                     "<a href=\"weixin://wap/pay?prepayid=local\"><span class=\"text\">微信支付<small>¥6.00"
                     "</small></span>›</a>" +
                         back + "</div></section>\n",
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
  if (p == "/gift/") return gift(request);
  if (p == "/news/") return news(request);
  if (p == "/my/") return my(request);
  if (p == "/my/logout/") return simple("退出", "已退出当前账号。", request);
  if (p == "/agreement/") return simple("用户协议", "使用本平台即表示同意本协议。", request);
  if (p == "/cashier/") return cashier(request);
  std::smatch m;
  if (std::regex_match(p, m, kGamePath)) return {{200, gamePage(m[1].str(), request)}};
  return std::nullopt;
}

}  // namespace portal
