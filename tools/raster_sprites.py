#!/usr/bin/env python3
"""Renders every SVG sprite under an asset folder to PNG pictures at the densities phones use.

    python3 tools/raster_sprites.py                 # assets/ of this repository
    python3 tools/raster_sprites.py ASSETS [STAMP]  # another folder; STAMP: a file written when done

The game decodes PNG only; the SVG files are the sources. "Art/Enemy/1001.svg" becomes
"Raster/<density>/Art/Enemy/1001.png" for each density of DENSITIES: 1x is the SVG's own size
(its width and height), 2x twice that, and so on. The renderer draws each sprite from the
smallest density that covers the size it is shown at (docs/rendering.md). A density is left out
once a smaller one already covers the largest phone screen, so a full-screen picture is not made
at sizes no screen shows. Pictures are rendered by librsvg's rsvg-convert (Debian package
librsvg2-bin); the build runs this script, which only renders what is out of date and removes the
pictures of SVG files that are gone. Standard library only.
"""

import concurrent.futures
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
RASTER = "Raster"
# Kept in step with kSpriteDensities in src/platform/render/texture_cache.cpp.
DENSITIES = [("0.5x", 0.5), ("0.75x", 0.75), ("1x", 1.0), ("1.5x", 1.5), ("2x", 2.0)]
# The largest picture the game decodes (a side, in pixels), as the texture cache checks it.
MAX_SIDE = 4096
# The largest phone screen the densities are made for (1080 x 2400): once a density covers its
# width or its height, the larger ones are not made. A battle sprite (100 pixels a world unit) is
# shown at 1.92 times its own size there, so 2x is the largest density; a larger screen draws
# from 2x, scaled up.
COVER_W, COVER_H = 1080, 2400

SVG_TAG = re.compile(rb"<svg\b([^>]*)>", re.S)


def attribute(tag, name):
    m = re.search(rb"(?:^|\s)" + name + rb"\s*=\s*(['\"])(.*?)\1", tag, re.S)
    return m.group(2).decode("utf-8", "replace") if m else None


def pixels(text):
    """A length in pixels ("128", "128px"), or None."""
    m = re.fullmatch(r"\s*([0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\s*(px)?\s*", text or "")
    if not m:
        return None
    v = float(m.group(1))
    return v if 0 < v < float("inf") else None


def declared_size(data):
    """The (width, height) the root <svg> element declares, else its viewBox; None without one."""
    m = SVG_TAG.search(data)
    if not m:
        return None
    tag = m.group(1)
    w, h = pixels(attribute(tag, b"width")), pixels(attribute(tag, b"height"))
    if w and h:
        return w, h
    vb = (attribute(tag, b"viewBox") or "").replace(",", " ").split()
    try:
        w, h = float(vb[2]), float(vb[3])
    except (IndexError, ValueError):
        return None
    return (w, h) if 0 < w < float("inf") and 0 < h < float("inf") else None


def densities_for(w, h):
    """The densities rendered for a picture of w x h pixels: (name, scale, width, height)."""
    out = []
    for name, scale in DENSITIES:
        pw, ph = max(1, round(w * scale)), max(1, round(h * scale))
        if pw > MAX_SIDE or ph > MAX_SIDE:
            break
        out.append((name, scale, pw, ph))
        if scale >= 1 and (pw >= COVER_W or ph >= COVER_H):
            break  # 1x is always made: the game reads a sprite's own size from it
    return out


def render(rsvg, svg, png, w, h):
    os.makedirs(os.path.dirname(png), exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".raster-", suffix=".png", dir=os.path.dirname(png))
    os.close(fd)
    try:
        subprocess.run([rsvg, "--width", str(w), "--height", str(h), "--format", "png", "--output", tmp, svg],
                       check=True, capture_output=True)
        os.chmod(tmp, 0o644)
        os.replace(tmp, png)  # never a half-written picture under the final name
    except subprocess.CalledProcessError as e:
        os.unlink(tmp)
        return "%s: rsvg-convert failed: %s" % (svg, e.stderr.decode("utf-8", "replace").strip())
    except BaseException:
        os.unlink(tmp)
        raise
    return None


def main(argv):
    assets = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.join(ROOT, "assets")
    stamp = argv[2] if len(argv) > 2 else None
    rsvg = os.environ.get("RSVG_CONVERT") or shutil.which("rsvg-convert")
    if not rsvg:
        print("raster_sprites: rsvg-convert is missing (Debian package librsvg2-bin; bash scripts/setup.sh)",
              file=sys.stderr)
        return 1
    raster_root = os.path.join(assets, RASTER)
    # One run at a time over a folder (two build folders may build at once): a second waits.
    os.makedirs(raster_root, exist_ok=True)
    lock = open(os.path.join(raster_root, ".lock"), "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    script_time = os.path.getmtime(os.path.abspath(__file__))
    wanted, jobs, errors = set(), [], []
    for folder, dirs, files in os.walk(assets):
        if os.path.samefile(folder, assets) and RASTER in dirs:
            dirs.remove(RASTER)
        dirs.sort()
        for f in sorted(files):
            if not f.endswith(".svg"):
                continue
            svg = os.path.join(folder, f)
            rel = os.path.relpath(svg, assets)[:-4].replace(os.sep, "/")
            with open(svg, "rb") as fh:
                size = declared_size(fh.read())
            if not size:
                errors.append("%s: the SVG declares no size (width and height, or a viewBox)" % svg)
                continue
            todo = densities_for(*size)
            if all(d[0] != "1x" for d in todo):
                errors.append("%s: declares %gx%g pixels; a sprite may be at most %d pixels a side"
                              % (svg, size[0], size[1], MAX_SIDE))
                continue
            src_time = max(os.path.getmtime(svg), script_time)
            for name, _, pw, ph in todo:
                png = os.path.join(raster_root, name, rel + ".png")
                wanted.add(os.path.normpath(png))
                if not os.path.exists(png) or os.path.getmtime(png) < src_time:
                    jobs.append((svg, png, pw, ph))
    workers = max(1, min(8, os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for err in pool.map(lambda j: render(rsvg, *j), jobs):
            if err:
                errors.append(err)
    # Pictures of sources that are gone (or densities no longer made) must not be found by the game.
    removed = 0
    if os.path.isdir(raster_root):
        for folder, _, files in os.walk(raster_root, topdown=False):
            for f in files:
                p = os.path.normpath(os.path.join(folder, f))
                if folder == raster_root and f.startswith(".") and not f.startswith(".raster-"):
                    continue  # the build's stamp
                if p not in wanted:
                    os.unlink(p)
                    removed += 1
            if folder != raster_root and not os.listdir(folder):
                os.rmdir(folder)
    for e in errors:
        print("raster_sprites: " + e, file=sys.stderr)
    if errors:
        return 1
    if jobs or removed:
        print("raster_sprites: rendered %d picture(s), removed %d, %d in all" % (len(jobs), removed, len(wanted)))
    if stamp:
        with open(stamp, "w") as fh:
            fh.write("%d pictures\n" % len(wanted))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
