#!/usr/bin/python3
# Draws the program's icon, a 32 x 32 hamburger, and writes it as
#   ui/icons/inductive-proof.xpm  - the text form kept in the repository,
#   ui/icons/inductive-proof.png  - 32 x 32 RGBA, for the desktop entry,
#   ui/icons/inductive-proof.ico  - 32 x 32, 32-bit BMP with AND mask, for windres
#                                   (icotool, from the PNG),
#   ui/icons/inductive-proof-192.png - the same pixels six times as large, for the
#                                   web page's manifest (an installable app needs 144 or more).
# Usage: scripts/make-icon.py
#        scripts/make-icon.py --packages   the Debian packages it installs, one a line
# The output is identical on every run, so a changed file in the tree
# always means a changed drawing. The PNGs and the ICO are made from the
# XPM as Pillow reads it rather than from the drawing, so the files cannot
# drift apart.
# Kept here: the drawing; the XPM writer (Pillow reads XPM but does not
# write it); and the PNG encoder, 15 lines, which stores each row
# unfiltered: Pillow picks a filter for each row, which makes this icon's
# PNGs 70 % and 24 % larger (796 bytes in place of 468, 1,393 in place of
# 1,120), and the small one is part of the web page's first visit.

import os
import struct
import subprocess
import sys
import zlib

SIZE = 32
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICON_DIR = os.path.join(ROOT, "ui", "icons")
XPM_PATH = os.path.join(ICON_DIR, "inductive-proof.xpm")
PNG_PATH = os.path.join(ICON_DIR, "inductive-proof.png")
ICO_PATH = os.path.join(ICON_DIR, "inductive-proof.ico")
LARGE_PNG_PATH = os.path.join(ICON_DIR, "inductive-proof-192.png")
LARGE_SCALE = 6

# name -> (XPM character, colour). One character per pixel keeps the XPM
# readable as a picture in a text editor.
PALETTE = {
    "none":          (" ", None),
    # bun: outline, deep shadow, shadow, base, light, highlight
    "bun_line":      ("#", "#4A2511"),
    "bun_deep":      ("b", "#A8601C"),
    "bun_shade":     ("c", "#CF8328"),
    "bun":           ("d", "#E9A23B"),
    "bun_light":     ("e", "#F6C15F"),
    "bun_shine":     ("f", "#FCD785"),
    # cut face of the bottom bun
    "crumb":         ("g", "#F7D89A"),
    "crumb_shade":   ("h", "#E3B66A"),
    # sesame seeds
    "seed":          ("s", "#FFF8E6"),
    "seed_shade":    ("t", "#D9C49A"),
    # lettuce
    "leaf_line":     ("L", "#1E5A12"),
    "leaf_dark":     ("l", "#3C9A24"),
    "leaf":          ("m", "#62C43A"),
    "leaf_light":    ("n", "#9BE35E"),
    # cheese
    "cheese_line":   ("C", "#9A6A00"),
    "cheese_shade":  ("k", "#F0B400"),
    "cheese":        ("y", "#FFD52E"),
    "cheese_light":  ("z", "#FFEC86"),
    # patty
    "meat_line":     ("M", "#2A130A"),
    "meat_dark":     ("p", "#4F2612"),
    "meat":          ("q", "#6E3A1C"),
    "meat_light":    ("r", "#92542D"),
}

# Outline colour used next to each kind of filled pixel.
OUTLINE_OF = {}
for _name in PALETTE:
    if _name.startswith(("bun", "crumb", "seed")):
        OUTLINE_OF[_name] = "bun_line"
    elif _name.startswith("leaf"):
        OUTLINE_OF[_name] = "leaf_line"
    elif _name.startswith("cheese"):
        OUTLINE_OF[_name] = "cheese_line"
    elif _name.startswith("meat"):
        OUTLINE_OF[_name] = "meat_line"

LINES = {"bun_line", "leaf_line", "cheese_line", "meat_line"}


def draw():
    """Returns a SIZE x SIZE grid of palette names, row 0 at the top."""
    grid = [["none"] * SIZE for _ in range(SIZE)]

    def put(x, y, name):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            grid[y][x] = name

    # Layers are painted bottom-up so each one overlaps the one below it.

    # Bottom bun, rows 22..27: a slab with rounded lower corners.
    for y in range(22, 28):
        inset = {25: 1, 26: 1, 27: 3}.get(y, 0)
        for x in range(3 + inset, 29 - inset):
            if y == 22:
                name = "crumb_shade" if x in (3, 28) else "crumb"
            elif y == 27:
                name = "bun_deep"
            elif y == 26:
                name = "bun_shade" if 5 < x < 26 else "bun_deep"
            elif x <= 4:
                name = "bun_light" if y < 25 else "bun"
            elif x >= 27:
                name = "bun_shade"
            else:
                name = "bun" if y > 23 else "bun_light"
            put(x, y, name)
    for x in (8, 9, 10):
        put(x, 23, "bun_shine")

    # Patty, rows 18..21, slightly wider than the buns, with rounded ends.
    for y in range(18, 22):
        inset = 1 if y in (18, 21) else 0
        for x in range(2 + inset, 30 - inset):
            if y == 21:
                name = "meat_dark"
            elif y == 18:
                name = "meat_light" if x < 24 else "meat"
            elif x >= 27:
                name = "meat_dark"
            else:
                name = "meat"
            put(x, y, name)
    # Grill texture: a few darker and lighter flecks.
    for x, y in ((6, 19), (11, 20), (15, 19), (24, 20), (27, 19)):
        put(x, y, "meat_dark")
    for x, y in ((4, 19), (13, 19), (25, 19)):
        put(x, y, "meat_light")

    # Cheese, rows 15..17 (the top row shows between the lettuce leaves),
    # with melted corners hanging over the patty.
    for y in (15, 16, 17):
        for x in range(3, 29):
            put(x, y, "cheese_light" if (y < 17 and x < 20) else "cheese")
    drips = {  # x -> lowest row of the drip
        5: 19, 6: 20, 7: 19,
        17: 18,
        22: 19, 23: 20, 24: 20, 25: 19,
    }
    for x, bottom in drips.items():
        for y in range(18, bottom + 1):
            put(x, y, "cheese_shade" if y == bottom else "cheese")
    for x in (18, 27, 28):
        put(x, 17, "cheese_shade")

    # Lettuce, rows 13..15: wider than everything, with a scalloped edge.
    for x in range(1, 31):
        put(x, 13, "leaf_light" if x % 4 else "leaf")
        put(x, 14, "leaf")
        wave = x % 5
        if wave in (1, 2, 3):
            put(x, 15, "leaf_dark" if wave != 2 else "leaf")
        if wave == 2:
            put(x, 16, "leaf_dark")
    for x in (1, 30):
        put(x, 13, "leaf")
        put(x, 14, "leaf_dark")

    # Top bun, rows 3..12: a dome lit from the upper left.
    cx, top, bottom = 15.5, 3, 12
    for y in range(top, bottom + 1):
        # Half width follows an ellipse, widest at the bottom row.
        t = (bottom + 1.5 - y) / (bottom + 1.5 - top)
        half = 13.6 * (1 - t ** 2) ** 0.5
        for x in range(SIZE):
            dx = x - cx
            if abs(dx) > half:
                continue
            # Light: nearer the upper-left spot is brighter.
            lx, ly = (dx + 5.0) / 13.0, (y - 5.5) / 7.0
            d = (lx * lx + ly * ly) ** 0.5
            edge = abs(dx) > half - 1.2
            if y == bottom:
                name = "bun_deep"
            elif y == bottom - 1:
                name = "bun_shade"
            elif d < 0.2:
                name = "bun_shine"
            elif d < 0.55:
                name = "bun_light"
            elif edge and dx > 0:
                name = "bun_shade"
            elif d < 1.15:
                name = "bun"
            else:
                name = "bun_shade"
            put(x, y, name)

    # Sesame seeds: 2 x 1 grains, each with a small shadow below right.
    for x, y in ((8, 7), (13, 5), (18, 6), (23, 8), (11, 9), (16, 9),
                 (20, 10), (5, 10), (25, 10)):
        put(x, y, "seed")
        put(x + 1, y, "seed")
        if grid[y + 1][x + 1] not in ("none",):
            put(x + 1, y + 1, "seed_shade")

    # One-pixel outline around the whole silhouette, coloured after the
    # layer it borders, so the burger stands out on light and dark panels.
    filled = [[grid[y][x] != "none" for x in range(SIZE)] for y in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if filled[y][x]:
                continue
            neighbours = []
            for ddx, ddy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
                nx, ny = x + ddx, y + ddy
                if 0 <= nx < SIZE and 0 <= ny < SIZE and filled[ny][nx]:
                    neighbours.append(grid[ny][nx])
            if neighbours:
                grid[y][x] = OUTLINE_OF[neighbours[0]]
    return grid


def write_xpm(grid, path):
    used = [name for name in PALETTE if any(name in row for row in grid)]
    lines = ["/* XPM */",
             "/* Icon of the program: a hamburger. "
             "Regenerate with scripts/make-icon.py. */",
             "static const char *const inductive_proof_xpm[] = {",
             '"%d %d %d 1",' % (SIZE, SIZE, len(used))]
    for name in used:
        char, colour = PALETTE[name]
        lines.append('"%s c %s",' % (char, colour or "None"))
    for i, row in enumerate(grid):
        text = "".join(PALETTE[name][0] for name in row)
        lines.append('"%s"%s' % (text, "," if i < SIZE - 1 else ""))
    lines.append("};")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def read_xpm(path):
    """Returns rows of (r, g, b, a) tuples, as Pillow reads the XPM."""
    from PIL import Image

    with Image.open(path) as image:
        rgba = image.convert("RGBA")
    pixels = list(rgba.getdata())
    return [pixels[y * rgba.width:(y + 1) * rgba.width] for y in range(rgba.height)]


def png_bytes(rows):
    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))

    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


PACKAGES = ("python3-pil", "icoutils")


def main():
    if sys.argv[1:] == ["--packages"]:
        print("\n".join(PACKAGES))
        return 0
    if sys.argv[1:]:
        sys.exit("usage: scripts/make-icon.py [--packages]")
    subprocess.run([os.path.join(ROOT, "scripts", "install-missing.sh"), *PACKAGES], check=True)
    os.makedirs(ICON_DIR, exist_ok=True)
    write_xpm(draw(), XPM_PATH)
    rows = read_xpm(XPM_PATH)
    with open(PNG_PATH, "wb") as f:
        f.write(png_bytes(rows))
    # 32 bits a pixel, as drawn: icotool's own choice for this icon would
    # be a palette of 256 colours.
    subprocess.run(["icotool", "--create", "--bit-depth=32", "--output", ICO_PATH, PNG_PATH], check=True)
    # Each pixel a square: the drawing stays as crisp as the small icon.
    large = [[px for px in row for _ in range(LARGE_SCALE)] for row in rows for _ in range(LARGE_SCALE)]
    with open(LARGE_PNG_PATH, "wb") as f:
        f.write(png_bytes(large))
    for path in (XPM_PATH, PNG_PATH, ICO_PATH, LARGE_PNG_PATH):
        print(os.path.relpath(path, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
