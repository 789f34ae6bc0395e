#include "tools/portal/pages/PageLayout.h"

#include <iterator>

namespace portal {
namespace {

// Phone-sized: the pages are shown 375 points wide. Colours, sizes and the cards of the whole portal.
constexpr std::string_view kStyle = R"(
*{box-sizing:border-box}
body{margin:0;background:#f3f0fa;color:#2b2540;font:15px/1.45 "WenQuanYi Micro Hei",sans-serif}
a{color:inherit;text-decoration:none}
header.top{display:flex;align-items:center;gap:10px;padding:14px 16px 12px;color:#fff;
  background:linear-gradient(135deg,#4b2fb5,#8d5cf6)}
header.top h1{margin:0;font-size:19px;font-weight:bold;letter-spacing:1px}
header.top .brand{font-size:12px;opacity:.8;margin-left:auto}
nav.sections{display:flex;justify-content:space-around;background:#fff;border-bottom:1px solid #e6e0f5}
nav.sections a{flex:1;text-align:center;padding:9px 0 7px;font-size:14px;color:#6f6790;
  border-bottom:3px solid transparent}
nav.sections a.on{color:#4b2fb5;font-weight:bold;border-bottom-color:#ff8a3d}
main{padding:12px 12px 4px}
.card{background:#fff;border-radius:14px;padding:12px 14px;margin-bottom:12px;
  box-shadow:0 2px 6px rgba(60,40,120,.08)}
.card h2{margin:0 0 8px;font-size:16px;display:flex;align-items:center}
.card h2 a.more{margin-left:auto;font-size:13px;font-weight:normal;color:#8d5cf6}
.banner{display:flex;align-items:center;gap:14px;color:#fff;border-radius:16px;padding:16px;margin-bottom:12px;
  background:linear-gradient(120deg,#ff8a3d,#ff4f7b)}
.banner b{display:block;font-size:18px}
.banner small{opacity:.9}
.button{display:inline-block;background:#ff8a3d;color:#fff;border:0;border-radius:16px;padding:6px 16px;
  font:inherit;font-size:14px}
.banner .button{background:#fff;color:#ff4f7b;margin-top:6px;font-weight:bold}
.button.quiet{background:#efeaff;color:#4b2fb5}
.tiles{display:grid;grid-template-columns:repeat(4,1fr);gap:8px;text-align:center}
.tiles a{display:block;font-size:13px}
.tiles .icon{display:block;margin:0 auto 4px}
.rows>a,.rows>div.row{display:flex;align-items:center;gap:12px;padding:8px 0;border-top:1px solid #f0ecf8}
.rows .button{white-space:nowrap}
.rows>a:first-child,.rows>div.row:first-child{border-top:0}
.rows .text{flex:1}
.rows .text small{display:block;color:#8a83a3;font-size:12px}
.tag{font-size:11px;color:#fff;background:#8d5cf6;border-radius:8px;padding:1px 7px;margin-right:6px}
.tag.hot{background:#ff4f7b}
.who{display:flex;align-items:center;gap:14px}
.who b{font-size:18px;display:block}
.who small{color:#8a83a3}
.state{font-size:12px;border-radius:8px;padding:2px 8px;background:#e9e4f7;color:#6f6790}
.state.in{background:#dff6e9;color:#1f8a53}
#note{margin:0 14px;min-height:1em;color:#1f8a53;font-size:13px}
details.debug{margin:4px 12px 16px;font-size:12px;color:#8a83a3}
details.debug code{word-break:break-all;color:#2b2540}
)";

constexpr std::string_view kCookieScript =
    "<script>document.getElementById('doc-cookie').textContent=document.cookie;</script>";

struct Entry {
  Section section;
  const char* href;
  const char* title;
};
constexpr Entry kSections[] = {{Section::Home, "/", "首页"},
                               {Section::Games, "/games/", "游戏"},
                               {Section::Gift, "/gift/", "礼包"},
                               {Section::News, "/news/", "资讯"},
                               {Section::My, "/my/", "我的"}};

// The portal's mark: a small game pad, drawn here.
constexpr std::string_view kMark =
    "<svg width=\"30\" height=\"30\" viewBox=\"0 0 100 100\" aria-hidden=\"true\"><rect x=\"6\" y=\"24\" "
    "width=\"88\" height=\"52\" rx=\"26\" fill=\"#fff\"/><rect x=\"24\" y=\"44\" width=\"22\" height=\"8\" "
    "rx=\"2\" fill=\"#6a45d8\"/><rect x=\"31\" y=\"37\" width=\"8\" height=\"22\" rx=\"2\" fill=\"#6a45d8\"/>"
    "<circle cx=\"66\" cy=\"42\" r=\"6\" fill=\"#ff8a3d\"/><circle cx=\"76\" cy=\"55\" r=\"6\" "
    "fill=\"#ff4f7b\"/></svg>";

std::string sectionBar(Section current) {
  std::string bar = "<nav class=\"sections\">";
  for (const auto& entry : kSections) {
    bar += std::string("<a href=\"") + entry.href + "\"" + (entry.section == current ? " class=\"on\"" : "") +
           ">" + entry.title + "</a>";
  }
  return bar + "</nav>\n";
}

}  // namespace

std::string document(const std::string& title, std::string_view extraStyle, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>" + htmlEscape(title) +
         "</title><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><style>" +
         std::string(kStyle) + std::string(extraStyle) + "</style></head><body>\n" + body +
         "</body></html>\n";
}

std::string cookieDetails(const PageRequest& request) {
  return "<details class=\"debug\"><summary>Cookies (for the tests)</summary>\n<p>Cookie header: <code "
         "id=\"header-cookie\">" +
         htmlEscape(request.cookieHeader) +
         "</code></p>\n<p>document.cookie: <code id=\"doc-cookie\"></code></p></details>\n" +
         std::string(kCookieScript) + "\n";
}

std::string portalPage(const std::string& title, Section section, const std::string& body,
                       const PageRequest& request, std::string_view script) {
  return document(title, "",
                  "<header class=\"top\">" + std::string(kMark) + "<h1>" + htmlEscape(title) +
                      "</h1><span class=\"brand\">QV 游戏</span></header>\n" + sectionBar(section) +
                      "<main>\n" + body + "</main>\n<p id=\"note\"></p>\n" + cookieDetails(request) +
                      std::string(script) + "\n");
}

}  // namespace portal
