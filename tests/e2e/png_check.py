#!/usr/bin/env python3
"""Checks a screenshot: not blank, and given patches have the expected look.

    png_check.py FILE [NAME:FX,FY:KIND ...] [edges]

FX, FY are fractions of the width and height (from the top-left); KIND is "gold" (a gold
widget: red and green high, blue clearly lower), "bright" (not a dark background), "green"
(green clearly above red and blue: the life bar) or "dark" (the background, nothing drawn).
A region check "NAME:X0,Y0,X1,Y1:has-red" (or "no-red") counts the pixels of the ship's "hurt"
damage digits (strong red) in that box of fractions: at least 20 for "has", none for "no".
"edges" checks that no side of the picture is an empty bar: each strip along an edge (2 % of
the picture deep) shows the scene (many colours), not one flat fill.
Exits 1 with a message on the first failed check."""
import os
import struct
import sys
import zlib


SYSTEM_PYTHON = "/usr/bin/python3"


def read_png(path):
    try:
        from PIL import Image  # the set-up installs it; decoding by hand below is much slower
    except ImportError:
        # A python3 of a virtualenv or pyenv earlier on PATH does not see the system's packages.
        if os.path.exists(SYSTEM_PYTHON) and not os.environ.get("PNG_CHECK_SYSTEM_PYTHON"):
            os.environ["PNG_CHECK_SYSTEM_PYTHON"] = "1"
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
        return read_png_by_hand(path)
    with Image.open(path) as im:
        if im.format != "PNG":
            raise SystemExit("%s: not a PNG" % path)
        if im.mode not in ("RGB", "RGBA"):
            raise SystemExit("%s: only 8-bit RGB/RGBA is read" % path)
        width, height, channels = im.width, im.height, len(im.mode)
        data = im.tobytes()
    stride = width * channels
    return width, height, channels, [data[y * stride:(y + 1) * stride] for y in range(height)]


def read_png_by_hand(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("%s: not a PNG" % path)
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise SystemExit("%s: only 8-bit RGB/RGBA is read" % path)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        ftype, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if ftype == 1:
                line[x] = (line[x] + a) & 255
            elif ftype == 2:
                line[x] = (line[x] + b) & 255
            elif ftype == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def patch_mean(img, fx, fy, half=6):
    width, height, channels, rows = img
    cx, cy = int(fx * width), int(fy * height)
    total, n = [0, 0, 0], 0
    for y in range(max(0, cy - half), min(height, cy + half + 1)):
        for x in range(max(0, cx - half), min(width, cx + half + 1)):
            for k in range(3):
                total[k] += rows[y][x * channels + k]
            n += 1
    return [t / n for t in total]


def check_region(img, path, name, where, kind):
    width, height, channels, rows = img
    x0, y0, x1, y1 = (float(v) for v in where.split(","))
    red = 0
    for y in range(int(y0 * height), min(height, int(y1 * height) + 1)):
        for x in range(int(x0 * width), min(width, int(x1 * width) + 1)):
            r, g, b = rows[y][x * channels:x * channels + 3]
            if r > 190 and g < 150 and b < 150:
                red += 1
    if kind == "has-red" and red < 20:
        raise SystemExit("%s: %s (%s) shows no red digits (%d pixels)" % (path, name, where, red))
    if kind == "no-red" and red > 0:
        raise SystemExit("%s: %s (%s) is covered by red digits (%d pixels)" % (path, name, where, red))


def check_edges(img, path):
    width, height, channels, rows = img
    dx, dy = max(2, width // 50), max(2, height // 50)
    strips = {"left": (0, dx, 0, height), "right": (width - dx, width, 0, height),
              "top": (0, width, 0, dy), "bottom": (0, width, height - dy, height)}
    for side, (x0, x1, y0, y1) in strips.items():
        seen = set()
        for y in range(y0, y1, 3):
            for x in range(x0, x1, 3):
                seen.add(bytes(rows[y][x * channels:x * channels + 3]))
        if len(seen) < 4:
            raise SystemExit("%s: the %s edge is an empty bar (%d colours)" % (path, side, len(seen)))


def main():
    path = sys.argv[1]
    img = read_png(path)
    width, height, channels, rows = img
    colours = set()
    for y in range(0, height, 7):
        for x in range(0, width, 7):
            colours.add(bytes(rows[y][x * channels:x * channels + 3]))
    if len(colours) < 50:
        raise SystemExit("%s: looks blank (%d colours)" % (path, len(colours)))
    for check in sys.argv[2:]:
        if check == "edges":
            check_edges(img, path)
            continue
        name, where, kind = check.split(":")
        if kind in ("has-red", "no-red"):
            check_region(img, path, name, where, kind)
            continue
        fx, fy = (float(v) for v in where.split(","))
        r, g, b = patch_mean(img, fx, fy)
        if kind == "gold":
            ok = r > 150 and g > 110 and r > b + 60
        elif kind == "green":
            ok = g > 110 and g > r + 40 and g > b + 20
        elif kind == "dark":
            ok = max(r, g, b) < 90
        else:
            ok = max(r, g, b) > 90
        if not ok:
            raise SystemExit("%s: %s at (%s) is rgb(%d, %d, %d), not %s" % (path, name, where, r, g, b, kind))
    print("%s: %dx%d, %d colours, patches ok" % (path, width, height, len(colours)))


main()
