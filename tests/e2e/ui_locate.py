#!/usr/bin/env python3
"""Where an interface object of a scene is drawn in a window, for clicking it with xdotool.

    ui_locate.py SCENE.json OBJECT/PATH WINDOW_W WINDOW_H [--rect]

Prints the window pixel (x from the left, y from the top) of the object's centre, or with --rect
its rectangle as "left top right bottom". The layout is
the game's: the 1080x1920 reference screen scaled to fit the window and centred, the canvas
extended to the window's edges, rectangles placed by their anchors, pivot, position and size, a SafeArea container
inset from the real edges as the game insets it.
A child that is a template ({"template": "EquipUI/EquipUI"}) is looked into as the game builds
it: the template's object (from the asset folder the scene lies in), with the child's own keys."""
import json
import os
import sys

REF_W, REF_H = 1080.0, 1920.0


def place(parent, o):
    """parent: (xmin, ymin, xmax, ymax) in canvas units; returns the child's rectangle."""
    rt = next((c for c in o.get("components", []) if c.get("type") == "RectTransform"), None)
    pos = o.get("position", [0, 0, 0])
    if rt is None:
        w, h = parent[2] - parent[0], parent[3] - parent[1]
        cx, cy = (parent[0] + parent[2]) / 2 + pos[0], (parent[1] + parent[3]) / 2 + pos[1]
        return (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)
    amin = rt.get("anchorMin", [0.5, 0.5])
    amax = rt.get("anchorMax", [0.5, 0.5])
    piv = rt.get("pivot", [0.5, 0.5])
    ap = rt.get("anchoredPosition", [0, 0])
    sd = rt.get("sizeDelta", [100, 100])
    pw, ph = parent[2] - parent[0], parent[3] - parent[1]
    a0 = (parent[0] + amin[0] * pw, parent[1] + amin[1] * ph)
    a1 = (parent[0] + amax[0] * pw, parent[1] + amax[1] * ph)
    size = (a1[0] - a0[0] + sd[0], a1[1] - a0[1] + sd[1])
    px = a0[0] + (a1[0] - a0[0]) * piv[0] + ap[0] + pos[0]
    py = a0[1] + (a1[1] - a0[1]) * piv[1] + ap[1] + pos[1]
    return (px - piv[0] * size[0], py - piv[1] * size[1], px + (1 - piv[0]) * size[0], py + (1 - piv[1]) * size[1])


def safe_area(parent, o, root):
    """A SafeArea container: its parent (the canvas) minus each side's margin, a margin taking at
    most the room that side has beyond the reference screen (as the game's SafeArea does)."""
    sa = next((c for c in o.get("components", []) if c.get("type") == "SafeArea"), None)
    if sa is None:
        return None
    take = lambda want, spare: min(max(want, 0.0), max(0.0, spare))
    t = take(sa.get("top", 80), root[3] - REF_H)
    b = take(sa.get("bottom", 40), -root[1])
    l = take(sa.get("left", 0), -root[0])
    r = take(sa.get("right", 0), root[2] - REF_W)
    return (parent[0] + l, parent[1] + b, parent[2] - r, parent[3] - t)


def expand(nodes, assets):
    """The nodes with each template reference replaced by the template's object."""
    out = []
    for n in nodes:
        if "template" in n:
            with open(os.path.join(assets, n["template"] + ".json"), encoding="utf-8") as f:
                t = json.load(f)
            t.update({k: v for k, v in n.items() if k != "template"})
            n = t
        out.append(n)
    return out


def main():
    scene_file, path, win_w, win_h = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
    # Scenes/NAME.json and FOLDER/TEMPLATE.json both lie one folder below the assets.
    assets = os.path.dirname(os.path.dirname(os.path.abspath(scene_file)))
    with open(scene_file, encoding="utf-8") as f:
        scene = json.load(f)
    scale = min(win_w / REF_W, win_h / REF_H)
    off_x, off_y = (win_w - REF_W * scale) / 2, (win_h - REF_H * scale) / 2
    root = (-off_x / scale, -off_y / scale, REF_W + off_x / scale, REF_H + off_y / scale)
    names = path.split("/")
    nodes = scene["objects"] if "objects" in scene else [scene]
    rect, o = root, None
    for depth, name in enumerate(names):
        nodes = expand(nodes, assets)
        o = next((n for n in nodes if n.get("name") == name), None)
        if o is None:
            sys.exit("no object %s in %s" % ("/".join(names[:depth + 1]), scene_file))
        if depth > 0:
            rect = safe_area(rect, o, root) or place(rect, o)
        nodes = o.get("children", [])
    def window(x, y):
        return round(off_x + x * scale), round(win_h - (off_y + y * scale))
    if "--rect" in sys.argv[5:]:
        print("%d %d %d %d" % (window(rect[0], rect[3]) + window(rect[2], rect[1])))
        return
    print("%d %d" % window((rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2))


if __name__ == "__main__":
    main()
