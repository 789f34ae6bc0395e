#!/usr/bin/env python3
"""Draws the client's small interface images into resources/images/ as PNG files.

Only the standard library is used: each picture is a few filled shapes, rendered four times larger and
averaged down for smooth edges. Run it again after changing a drawing; the PNGs are committed.
"""

import math
import os
import struct
import sys
import zlib

THEME = (22, 171, 242, 255)
GREY = (153, 153, 153, 255)
DARK = (51, 51, 51, 255)
WHITE = (255, 255, 255, 255)
LIGHT = (221, 221, 221, 255)
QQ_BLUE = (18, 183, 245, 255)
WECHAT_GREEN = (26, 173, 25, 255)
SS = 4  # supersampling factor


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.W, self.H = w * SS, h * SS
        self.px = [[(0, 0, 0, 0)] * self.W for _ in range(self.H)]

    # Shapes take coordinates in points of the final image.
    def fill(self, inside, color):
        for y in range(self.H):
            fy = (y + 0.5) / SS
            row = self.px[y]
            for x in range(self.W):
                if inside((x + 0.5) / SS, fy):
                    row[x] = color

    def rect(self, x0, y0, x1, y1, color, r=0.0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            if r <= 0:
                return True
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

        self.fill(inside, color)

    def circle(self, cx, cy, r, color):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, color)

    def ellipse(self, cx, cy, rx, ry, color):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, color)

    def polygon(self, pts, color):
        def inside(x, y):
            n, c = len(pts), False
            for i in range(n):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
                if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                    c = not c
            return c

        self.fill(inside, color)

    def line(self, xa, ya, xb, yb, width, color):
        def inside(x, y):
            dx, dy = xb - xa, yb - ya
            t = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
            return (x - xa - t * dx) ** 2 + (y - ya - t * dy) ** 2 <= (width / 2) ** 2

        self.fill(inside, color)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                acc = [0, 0, 0, 0]
                for sy in range(SS):
                    for sx in range(SS):
                        r, g, b, a = self.px[y * SS + sy][x * SS + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                a = acc[3]
                if a == 0:
                    raw += bytes(4)
                else:
                    raw += bytes((acc[0] // a, acc[1] // a, acc[2] // a, a // (SS * SS)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def home(c, col):
    c.polygon([(12.5, 3), (23, 12), (2, 12)], col)
    c.rect(5, 11, 20, 22, col)
    c.rect(10.5, 15, 14.5, 22, WHITE)


def game(c, col):
    c.rect(2, 7, 23, 19, col, r=5)
    c.rect(5.5, 12, 10.5, 14, WHITE)
    c.rect(7, 10.5, 9, 15.5, WHITE)
    c.circle(16, 11.5, 1.4, WHITE)
    c.circle(19, 14.5, 1.4, WHITE)


def gift(c, col):
    c.rect(3, 8, 22, 12, col)
    c.rect(4.5, 12.5, 20.5, 22, col)
    c.rect(11.5, 8, 13.5, 22, WHITE)
    c.ellipse(9, 5.5, 3.5, 2.2, col)
    c.ellipse(16, 5.5, 3.5, 2.2, col)


def news(c, col):
    c.rect(4, 2.5, 21, 22.5, col, r=2)
    for y in (7, 11, 15, 19):
        c.rect(7, y - 0.8, 18, y + 0.8, WHITE)


def my(c, col):
    c.circle(12.5, 8, 4.5, col)
    c.fill(lambda x, y: y >= 14 and y <= 22 and ((x - 12.5) / 9) ** 2 + ((y - 22) / 8) ** 2 <= 1, col)


def chevron(c, col, w, h, width):
    c.line(w * 0.7, h * 0.15, w * 0.3, h * 0.5, width, col)
    c.line(w * 0.3, h * 0.5, w * 0.7, h * 0.85, width, col)


def logo_shape(c, size):
    c.rect(0, 0, size, size, THEME, r=size * 0.22)
    s = size / 60
    c.polygon([(24 * s, 17 * s), (24 * s, 43 * s), (44 * s, 30 * s)], WHITE)


def icon_update(c):
    c.circle(30, 30, 28, THEME)
    c.polygon([(30, 12), (44, 28), (35, 28), (35, 46), (25, 46), (25, 28), (16, 28)], WHITE)


def no_data(c):
    c.rect(26, 50, 107, 106, LIGHT, r=6)
    c.polygon([(26, 50), (46, 30), (87, 30), (107, 50)], (235, 235, 235, 255))
    c.rect(52, 66, 81, 72, WHITE, r=3)


def ic_phone(c):
    c.rect(5, 1, 15, 19, GREY, r=2)
    c.rect(6.5, 3.5, 13.5, 15, WHITE)
    c.circle(10, 17, 0.9, WHITE)


def ic_password(c):
    c.rect(4, 9, 16, 19, GREY, r=1.5)
    c.fill(lambda x, y: y <= 9.5 and 2.7 ** 2 <= (x - 10) ** 2 + (y - 8) ** 2 <= 4.4 ** 2, GREY)
    c.rect(5.6, 7.5, 7.3, 9.5, GREY)
    c.rect(12.7, 7.5, 14.4, 9.5, GREY)
    c.rect(9.2, 12.5, 10.8, 16, WHITE)


def sw(c):
    # A badge the size of the QQ and WeChat ones beside it, so the row's images and titles stand level.
    c.circle(20, 20, 19, THEME)
    c.polygon([(23, 7), (12, 22), (19, 22), (16, 33), (28, 17), (21, 17)], WHITE)


def qq(c):
    c.circle(20, 20, 19, QQ_BLUE)
    c.ellipse(20, 21, 8, 10, DARK)
    c.ellipse(20, 24, 5.5, 6.5, WHITE)
    c.circle(17.3, 16.5, 1.3, WHITE)
    c.circle(22.7, 16.5, 1.3, WHITE)
    c.rect(13, 20, 27, 22, (230, 40, 40, 255), r=1)


def wechat(c):
    c.circle(20, 20, 19, WECHAT_GREEN)
    c.ellipse(16.5, 17, 9, 7.5, WHITE)
    c.polygon([(11, 22), (10, 27), (15, 23.5)], WHITE)
    c.ellipse(25, 24, 7.5, 6, (235, 235, 235, 255))
    c.circle(13.5, 15.5, 1.2, WECHAT_GREEN)
    c.circle(19.5, 15.5, 1.2, WECHAT_GREEN)


def ic_register_account(c):
    c.circle(10, 6.5, 4, GREY)
    c.ellipse(10, 17, 7.5, 5, GREY)
    c.rect(2, 17, 18, 20, (0, 0, 0, 0))


def ic_register_card(c):
    c.rect(1.5, 4, 18.5, 16, GREY, r=1.5)
    c.rect(3, 5.5, 17, 14.5, WHITE, r=0.8)
    c.circle(7, 9, 1.8, GREY)
    c.rect(4.5, 11.5, 9.5, 13, GREY, r=0.6)
    c.rect(11, 7.5, 15.5, 8.7, GREY)
    c.rect(11, 10.5, 15.5, 11.7, GREY)


def ic_register_code(c):
    c.rect(2, 3, 18, 17, GREY, r=1.5)
    c.rect(3.5, 4.5, 16.5, 15.5, WHITE, r=0.8)
    for x in (6, 10, 14):
        c.circle(x, 10, 1.3, GREY)


def ic_cancel(c):
    c.line(5, 5, 17, 17, 2, DARK)
    c.line(17, 5, 5, 17, 2, DARK)


IMAGES = {
    "nav_home": (25, 25, lambda c: home(c, GREY)),
    "nav_home_press": (25, 25, lambda c: home(c, THEME)),
    "nav_game": (25, 25, lambda c: game(c, GREY)),
    "nav_game_press": (25, 25, lambda c: game(c, THEME)),
    "nav_gift": (25, 25, lambda c: gift(c, GREY)),
    "nav_gift_press": (25, 25, lambda c: gift(c, THEME)),
    "nav_news": (25, 25, lambda c: news(c, GREY)),
    "nav_news_press": (25, 25, lambda c: news(c, THEME)),
    "nav_my": (25, 25, lambda c: my(c, GREY)),
    "nav_my_press": (25, 25, lambda c: my(c, THEME)),
    "ic_arrow_left": (12, 20, lambda c: chevron(c, DARK, 12, 20, 2)),
    "icon_back-": (22, 22, lambda c: chevron(c, GREY, 22, 22, 2.4)),
    "icon_update": (60, 60, icon_update),
    "logo": (120, 120, lambda c: logo_shape(c, 120)),
    "icon": (60, 60, lambda c: logo_shape(c, 60)),
    "no_data": (133, 133, no_data),
    "ic_phone": (20, 20, ic_phone),
    "ic_password": (20, 20, ic_password),
    "sw": (40, 40, sw),
    "qq": (40, 40, qq),
    "wechat": (40, 40, wechat),
    "ic_register_account": (20, 20, ic_register_account),
    "ic_register_card": (20, 20, ic_register_card),
    "ic_register_code": (20, 20, ic_register_code),
    "ic_cancel": (22, 22, ic_cancel),
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")
    os.makedirs(root, exist_ok=True)
    names = sys.argv[1:] or sorted(IMAGES)
    for name in names:
        w, h, draw = IMAGES[name]
        canvas = Canvas(w, h)
        draw(canvas)
        with open(os.path.join(root, name + ".png"), "wb") as f:
            f.write(canvas.png())


if __name__ == "__main__":
    main()
