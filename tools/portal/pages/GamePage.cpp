#include "tools/portal/pages/GamePage.h"

#include "tools/portal/pages/GameCatalogue.h"
#include "tools/portal/pages/PageLayout.h"

namespace portal {
namespace {

// The game view behind a page is black, and a game brings its own colours.
constexpr std::string_view kGameStyle = R"(
body{background:#15112b;color:#f1eefc}
header.game{display:flex;align-items:center;gap:8px;padding:10px 12px}
header.game h1{flex:1;margin:0;font-size:17px;text-align:center}
header.game button{font:inherit;font-size:14px;border:0;border-radius:16px;padding:6px 14px;color:#fff;
  background:rgba(255,255,255,.16)}
header.game button.share{background:#ff8a3d}
canvas{display:block;margin:0 auto;width:100%;max-width:375px;height:auto;border-radius:12px;touch-action:none}
.links{display:flex;justify-content:center;gap:18px;padding:10px;font-size:14px}
.links a{color:#b9a8ff}
#note{color:#7ee2a8}
details.debug{color:#8f88b5}
details.debug code{color:#f1eefc}
)";

// The client's bridge: share and back through its script message handlers, and the callback it runs after
// a share. Outside the client there are no handlers, and the note says so.
constexpr std::string_view kBridgeScript = R"(<script>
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

// The game: pieces fall at growing speed; the tray catches them. Five missed pieces end the round; a tap
// starts the next one. The canvas's data-score holds the score, for a driver to read.
constexpr std::string_view kGameScript = R"(<script>
(function () {
  var canvas = document.getElementById('game'), ctx = canvas.getContext('2d');
  var W = canvas.width, H = canvas.height, shape = canvas.dataset.shape, colour = canvas.dataset.piece;
  var tray = {x: W / 2, w: 70, y: H - 34}, pieces, score, missed, wait, speed, playing, demo = true, last = 0;
  var sky = [];
  for (var i = 0; i < 40; i++) sky.push([Math.random() * W, Math.random() * H, Math.random() * 1.5 + .3]);
  function start() {
    pieces = [{x: W * .5, y: 300}, {x: W * .25, y: 170}, {x: W * .7, y: 40}, {x: W * .4, y: -90}];
    canvas.dataset.score = score = 0; missed = 0; wait = 600; speed = .09; playing = true;
  }
  function piece(x, y) {
    ctx.beginPath();
    if (shape === 'block') { ctx.rect(x - 11, y - 11, 22, 22); }
    else if (shape === 'bubble') { ctx.arc(x, y, 12, 0, Math.PI * 2); }
    else if (shape === 'gem') { ctx.moveTo(x - 8, y - 10); ctx.lineTo(x + 8, y - 10); ctx.lineTo(x + 14, y - 3);
      ctx.lineTo(x, y + 14); ctx.lineTo(x - 14, y - 3); }
    else { for (var k = 0; k < 10; k++) { var r = k % 2 ? 6 : 14, a = Math.PI * k / 5 - Math.PI / 2;
      ctx.lineTo(x + r * Math.cos(a), y + r * Math.sin(a)); } }
    ctx.closePath(); ctx.fill();
  }
  function update(dt) {
    if (!playing) return;
    wait -= dt;
    if (wait <= 0) { pieces.push({x: 20 + Math.random() * (W - 40), y: -20}); wait = 500 + Math.random() * 500; }
    if (demo && pieces.length) {
      var next = pieces.reduce(function (a, b) { return b.y > a.y ? b : a; });
      tray.x += Math.max(-.25 * dt, Math.min(.25 * dt, next.x - tray.x));
    }
    for (var j = pieces.length - 1; j >= 0; j--) {
      var p = pieces[j];
      p.y += speed * dt;
      if (p.y > tray.y - 12 && p.y < tray.y + 6 && Math.abs(p.x - tray.x) < tray.w / 2 + 8) {
        pieces.splice(j, 1); canvas.dataset.score = ++score; speed = Math.min(.3, speed + .004);
      } else if (p.y > H + 20) {
        pieces.splice(j, 1); if (++missed >= 5) playing = false;
      }
    }
  }
  function draw() {
    var g = ctx.createLinearGradient(0, 0, 0, H);
    g.addColorStop(0, '#2a1f66'); g.addColorStop(1, '#0d0a1f');
    ctx.fillStyle = g; ctx.fillRect(0, 0, W, H);
    ctx.fillStyle = 'rgba(255,255,255,.5)';
    sky.forEach(function (s) { ctx.fillRect(s[0], s[1], s[2], s[2]); });
    ctx.fillStyle = colour;
    pieces.forEach(function (p) { piece(p.x, p.y); });
    ctx.fillStyle = '#ff8a3d';
    ctx.beginPath(); ctx.moveTo(tray.x - tray.w / 2, tray.y); ctx.lineTo(tray.x + tray.w / 2, tray.y);
    ctx.lineTo(tray.x + tray.w / 2 - 10, tray.y + 14); ctx.lineTo(tray.x - tray.w / 2 + 10, tray.y + 14);
    ctx.closePath(); ctx.fill();
    ctx.fillStyle = '#fff'; ctx.font = 'bold 18px sans-serif'; ctx.textAlign = 'left';
    ctx.fillText('得分 ' + score, 14, 28);
    ctx.textAlign = 'right'; ctx.fillText('♥'.repeat(Math.max(0, 5 - missed)), W - 14, 28);
    ctx.textAlign = 'center'; ctx.font = '14px sans-serif';
    if (demo) ctx.fillText('演示中 · 滑动或按方向键来玩', W / 2, H - 6);
    if (!playing) { ctx.font = 'bold 24px sans-serif'; ctx.fillText('游戏结束 · 得分 ' + score, W / 2, H / 2);
      ctx.font = '15px sans-serif'; ctx.fillText('点一下再来一局', W / 2, H / 2 + 28); }
  }
  function frame(t) { update(Math.min(50, last ? t - last : 16)); last = t; draw(); requestAnimationFrame(frame); }
  function moveTo(clientX) {
    var box = canvas.getBoundingClientRect();
    demo = false; tray.x = Math.max(0, Math.min(W, (clientX - box.left) * W / box.width));
  }
  canvas.addEventListener('pointermove', function (e) { moveTo(e.clientX); });
  canvas.addEventListener('touchmove', function (e) { moveTo(e.touches[0].clientX); e.preventDefault(); });
  canvas.addEventListener('click', function (e) { if (!playing) start(); moveTo(e.clientX); });
  document.addEventListener('keydown', function (e) {
    if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      demo = false; tray.x = Math.max(0, Math.min(W, tray.x + (e.key === 'ArrowLeft' ? -24 : 24)));
    }
  });
  start();
  requestAnimationFrame(frame);
})();
</script>)";

}  // namespace

std::string gamePage(const std::string& slug, const PageRequest& request) {
  const Game& game = gameOrDefault(slug);
  const std::string name = game.slug == slug ? game.name : slug;
  const std::string body =
      "<header class=\"game\"><button onclick=\"backToPortal()\">返回</button><h1>" + htmlEscape(name) +
      "</h1><button class=\"share\" onclick=\"shareGame()\">分享</button></header>\n"
      "<canvas id=\"game\" width=\"360\" height=\"460\" data-shape=\"" +
      std::string(game.slug) + "\" data-piece=\"" + game.piece +
      "\"></canvas>\n"
      "<div class=\"links\"><a href=\"/games/play/" +
      htmlEscape(slug) + "/?ac=login\">登录</a><a href=\"/\">首页</a></div>\n<p id=\"note\"></p>\n" +
      cookieDetails(request) + std::string(kBridgeScript) + "\n" + std::string(kGameScript) + "\n";
  return document("游戏 " + name, kGameStyle, body);
}

}  // namespace portal
