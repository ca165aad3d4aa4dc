#!/usr/bin/env python3
"""Writes every sprite of Skybreak as a small flat-vector SVG under assets/.

Run from anywhere:  python3 tools/gen_art.py
Standard library only. The output is deterministic (seeded random numbers).

Conventions (see docs/art.md):
- Natural size: the SVG width/height are in centi-units, 100 px = 1 world unit, so a
  sprite's natural world size is width/100 x height/100. Interface sprites are sized in
  reference-screen pixels (1080 x 1920).
- The pivot is the centre of the picture.
- Ships of the player face up; enemy ships face down (their nose at the bottom).
- The build renders these SVG files to PNG with librsvg (tools/raster_sprites.py); the game
  reads only the PNG pictures. The SVG is kept to a small subset (see "SVG constraints").
"""

import math
import os
import random
import sys

from gen_output import finish, write as write_file

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(ROOT, "assets")

# ---------------------------------------------------------------- palette
OUTLINE = "#0a0f1f"
SPACE0, SPACE1, SPACE2 = "#060a18", "#0c1430", "#17224a"
WHITE = "#f4fbff"

# player: cool blue and cyan
P_DARK, P_MID, P_LIGHT, P_CYAN, P_ICE = "#163a7a", "#2f6fe0", "#6fb0ff", "#37e3ff", "#c9f6ff"
# enemies: warm red and orange
E_DARK, E_RED, E_ORANGE, E_AMBER, E_HOT = "#5c1018", "#d8323a", "#ff7a2a", "#ffb83a", "#fff1c0"
# elites: purple
L_DARK, L_MID, L_LIGHT, L_PINK = "#34135e", "#7b35e0", "#b07cff", "#ff6ae6"
# bosses: heavy steel with their own accent
B_STEEL, B_STEEL2, B_STEEL3 = "#2a2f44", "#454c68", "#6c7596"
# gold accents
GOLD_D, GOLD, GOLD_L = "#9c6b12", "#f2c240", "#fff0a6"
# interface
UI_BG, UI_BG2 = "#0b1226", "#16213f"
# heal
HEAL, HEAL_L = "#2fd46a", "#b8ffcc"
# equipment qualities 1..5 (the same colours as the quality texts)
QUALITY = {1: "#ffffff", 2: "#80c245", 3: "#468fd9", 4: "#8e3adb", 5: "#daa741"}

CATALOGUE = []  # (resource path, description, size text)


# ---------------------------------------------------------------- svg helpers
def f(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def u(px):
    """Pixels at 100 px per unit as a world size text."""
    return ("%.2f" % (px / 100.0)).rstrip("0").rstrip(".")


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), f(v) if isinstance(v, float) else v))
    return (" " + " ".join(out)) if out else ""


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def poly(points, **kw):
    return "<polygon points=\"%s\"%s/>" % (pts(points), _attrs(kw))


def pline(points, **kw):
    kw.setdefault("fill", "none")
    return "<polyline points=\"%s\"%s/>" % (pts(points), _attrs(kw))


def path(d, **kw):
    return "<path d=\"%s\"%s/>" % (d, _attrs(kw))


def circle(cx, cy, r, **kw):
    return "<circle cx=\"%s\" cy=\"%s\" r=\"%s\"%s/>" % (f(cx), f(cy), f(r), _attrs(kw))


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse cx=\"%s\" cy=\"%s\" rx=\"%s\" ry=\"%s\"%s/>" % (f(cx), f(cy), f(rx), f(ry), _attrs(kw))


def rect(x, y, w, h, rx=0, **kw):
    r = (" rx=\"%s\"" % f(rx)) if rx else ""
    return "<rect x=\"%s\" y=\"%s\" width=\"%s\" height=\"%s\"%s%s/>" % (f(x), f(y), f(w), f(h), r, _attrs(kw))


def line(x1, y1, x2, y2, **kw):
    return "<line x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\"%s/>" % (f(x1), f(y1), f(x2), f(y2), _attrs(kw))


def g(children, transform=None, **kw):
    if transform:
        kw["transform"] = transform
    return "<g%s>%s</g>" % (_attrs(kw), "".join(_flat(children)))


def _flat(items):
    for it in items:
        if isinstance(it, (list, tuple)):
            yield from _flat(it)
        else:
            yield it


def sym(half):
    """Mirror a right half outline (top centre ... bottom centre) into a full outline."""
    inner = [(-x, y) for x, y in reversed(half) if abs(x) > 1e-9]
    return list(half) + inner


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def ring_points(cx, cy, r, n, rot=0):
    return [(cx + r * math.cos(math.radians(rot + 360.0 * i / n)),
             cy + r * math.sin(math.radians(rot + 360.0 * i / n))) for i in range(n)]


def arc(cx, cy, r, a0, a1):
    """Path data for a circular arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return "M%s %s A%s %s 0 %d %d %s %s" % (f(x0), f(y0), f(r), f(r), large, sweep, f(x1), f(y1))


class Doc:
    """One SVG picture: width/height in pixels and a view box."""

    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb if vb is not None else (-w / 2.0, -h / 2.0, w, h)
        self.defs, self.body, self.n = [], [], 0

    def _id(self):
        self.n += 1
        return "g%d" % self.n

    def lin(self, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
        gid = self._id()
        self.defs.append("<linearGradient id=\"%s\" x1=\"%s\" y1=\"%s\" x2=\"%s\" y2=\"%s\">%s</linearGradient>"
                         % (gid, x1, y1, x2, y2, _stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx="50%", cy="50%", r="50%"):
        gid = self._id()
        self.defs.append("<radialGradient id=\"%s\" cx=\"%s\" cy=\"%s\" r=\"%s\">%s</radialGradient>"
                         % (gid, cx, cy, r, _stops(stops)))
        return "url(#%s)" % gid

    def glow(self, color, inner=0.85):
        return self.rad([(0, color, inner), (0.45, color, inner * 0.45), (1, color, 0)])

    def add(self, *items):
        self.body.extend(_flat(items))
        return self

    def text(self):
        vb = " ".join(f(v) for v in self.vb)
        defs = ("<defs>%s</defs>" % "".join(self.defs)) if self.defs else ""
        return ("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%s\" height=\"%s\" viewBox=\"%s\">%s%s</svg>\n"
                % (f(self.w), f(self.h), vb, defs, "".join(self.body)))


def _stops(stops):
    out = []
    for st in stops:
        off, col = st[0], st[1]
        op = st[2] if len(st) > 2 else 1
        o = "" if op == 1 else " stop-opacity=\"%s\"" % f(op) if op * 10 == int(op * 10) else " stop-opacity=\"%.2f\"" % op
        out.append("<stop offset=\"%d%%\" stop-color=\"%s\"%s/>" % (round(off * 100), col, o))
    return "".join(out)


def save(res, doc, desc, size=None):
    """Write assets/<res>.svg and record it in the catalogue."""
    p = os.path.join(ASSETS, res + ".svg")
    write_file(p, doc.text())
    if size is None:
        size = "%s x %s" % (u(doc.w), u(doc.h))
    CATALOGUE.append((res, desc, size))


def hull(doc, half, fill, stroke=OUTLINE, sw=2.0):
    return poly(sym(half), fill=fill, stroke=stroke, stroke_width=sw, stroke_linejoin="round")


def flip(items):
    """Turn a picture drawn nose-up into one facing down (enemies)."""
    return g(items, transform="scale(1,-1)")


# ---------------------------------------------------------------- player ship and its weapons
def _ship(n, grade):
    """Ship n (1-3) at appearance grade 0-3: grade 1 adds gold trim, 2 wing pods, 3 a glow and a gold canopy."""
    d = Doc(100 if n == 3 else 90, 100)
    trim = GOLD if grade >= 1 else P_CYAN
    canopy = d.lin([(0, WHITE), (1, GOLD if grade >= 3 else P_CYAN)])
    items = []
    if grade >= 3:
        items.append(ellipse(0, 0, 46, 50, fill=d.glow(P_CYAN, 0.35)))
    if n == 1:
        items += [ellipse(0, 47, 7, 5, fill=d.glow(P_CYAN, 1)),
                  hull(d, [(0, -48), (7, -26), (9, -6), (42, 14), (43, 25), (12, 22), (9, 33), (21, 43), (20, 48), (0, 44)],
                       d.lin([(0, P_MID), (1, P_DARK)], x1="0%", x2="100%", y1="0%", y2="0%")),
                  hull(d, [(0, -48), (7, -26), (10, 0), (9, 33), (5, 43), (0, 44)], d.lin([(0, P_ICE), (0.5, P_LIGHT), (1, P_MID)]), sw=1.5),
                  poly([(15, 8), (38, 17), (38, 21), (14, 14)], fill=trim, opacity=0.9),
                  poly([(-15, 8), (-38, 17), (-38, 21), (-14, 14)], fill=trim, opacity=0.9),
                  rect(38, 2, 4, 14, 1.5, fill=P_ICE, stroke=OUTLINE, stroke_width=1),
                  rect(-42, 2, 4, 14, 1.5, fill=P_ICE, stroke=OUTLINE, stroke_width=1),
                  ellipse(0, -16, 4.5, 10, fill=canopy, stroke=OUTLINE, stroke_width=1.2),
                  line(0, 2, 0, 30, stroke=P_DARK, stroke_width=1.5)]
        pods = (24, 10)
    elif n == 2:
        body = d.lin([(0, P_ICE), (1, P_MID)])
        items += [ellipse(-14, 46, 5, 5, fill=d.glow(P_CYAN, 1)), ellipse(14, 46, 5, 5, fill=d.glow(P_CYAN, 1)),
                  hull(d, [(0, -30), (20, -8), (44, 4), (44, 14), (20, 16), (0, 20)], d.lin([(0, P_MID), (1, P_DARK)])),
                  poly([(-18, -46), (-10, -40), (-9, 44), (-19, 44), (-20, -40)], fill=body, stroke=OUTLINE, stroke_width=1.8,
                       stroke_linejoin="round"),
                  poly([(18, -46), (10, -40), (9, 44), (19, 44), (20, -40)], fill=body, stroke=OUTLINE, stroke_width=1.8,
                       stroke_linejoin="round"),
                  hull(d, [(0, -42), (6, -24), (7, 10), (4, 26), (0, 28)], d.lin([(0, WHITE), (1, P_LIGHT)]), sw=1.5),
                  ellipse(0, -14, 3.5, 8, fill=canopy, stroke=OUTLINE, stroke_width=1),
                  poly([(24, 2), (42, 8), (42, 11), (24, 9)], fill=trim), poly([(-24, 2), (-42, 8), (-42, 11), (-24, 9)], fill=trim),
                  rect(-16, -36, 4, 10, 1, fill=trim), rect(12, -36, 4, 10, 1, fill=trim)]
        pods = (32, 18)
    else:
        items += [ellipse(-8, 46, 5, 5, fill=d.glow(P_CYAN, 1)), ellipse(8, 46, 5, 5, fill=d.glow(P_CYAN, 1)),
                  hull(d, [(0, -46), (10, -24), (47, 26), (46, 34), (24, 36), (14, 44), (0, 40)], d.lin([(0, P_LIGHT), (1, P_DARK)])),
                  hull(d, [(0, -46), (8, -20), (12, 20), (10, 42), (0, 40)], d.lin([(0, P_ICE), (1, P_MID)]), sw=1.5),
                  poly([(14, 0), (40, 27), (36, 30), (14, 10)], fill=trim, opacity=0.9),
                  poly([(-14, 0), (-40, 27), (-36, 30), (-14, 10)], fill=trim, opacity=0.9),
                  circle(0, -4, 6, fill=d.rad([(0, WHITE), (0.6, GOLD if grade >= 3 else P_CYAN), (1, P_MID)]), stroke=OUTLINE,
                         stroke_width=1.2),
                  rect(28, 18, 5, 12, 1.5, fill=GOLD, stroke=OUTLINE, stroke_width=1),
                  rect(-33, 18, 5, 12, 1.5, fill=GOLD, stroke=OUTLINE, stroke_width=1)]
        pods = (22, 6)
    if grade >= 2:
        x, y = pods
        for sx in (1, -1):
            items.append(path("M%s %s Q%s %s %s %s L%s %s L%s %s L%s %s Q%s %s %s %s Z"
                              % (f(sx * x), f(y - 14), f(sx * (x + 3)), f(y - 12), f(sx * (x + 3)), f(y - 6), f(sx * (x + 3)), f(y + 6),
                                 f(sx * (x - 3)), f(y + 6), f(sx * (x - 3)), f(y - 6), f(sx * (x - 3)), f(y - 12), f(sx * x), f(y - 14)),
                              fill=GOLD_L, stroke=OUTLINE, stroke_width=1))
    if grade >= 1:
        items.append(poly([(0, -40), (2.5, -33), (0, -30), (-2.5, -33)], fill=GOLD))
    d.add(items)
    return d


def art_player():
    names = {1: "standard fighter", 2: "twin-boom interceptor", 3: "heavy delta fighter"}
    for n in (1, 2, 3):
        size = "1.0 x 1.0" if n == 3 else "0.9 x 1.0"
        extra = " (battle ship of \"Player/player1\")" if n == 1 else ""
        save("Art/Player/plane%d" % n, _ship(n, 0), "Ship %d, %s%s, nose up" % (n, names[n], extra), size)
        for grade, look in ((0, "plain"), (1, "gold trim"), (2, "gold trim and wing pods"), (3, "pods, gold canopy and a glow")):
            save("Art/Player/plane%d_%d" % (n, grade), _ship(n, grade),
                 "Ship %d at appearance grade %d (%s), for the ship screens" % (n, grade, look), size)

    # engine flame, placed under the ship
    d = Doc(30, 50)
    d.add(ellipse(0, 0, 14, 24, fill=d.glow(P_CYAN, 0.7)),
          path("M-7 -22 Q0 30 0 24 Q0 30 7 -22 Z", fill=d.lin([(0, WHITE), (0.5, P_CYAN), (1, P_MID, 0)])))
    save("Art/Player/flame", d, "Engine flame under a ship (flame points down)", "0.3 x 0.5")

    # attack ship (system 6) and its evolved form
    for name, main, acc, desc in (("wingman", P_LIGHT, P_CYAN, "Attack ship escort (system 6), nose up"),
                                  ("wingman_max", GOLD_L, GOLD, "Evolved attack ship escort (system 6, level 5), nose up")):
        d = Doc(40, 44)
        d.add(ellipse(0, 20, 4, 4, fill=d.glow(P_CYAN, 1)),
              hull(d, [(0, -20), (5, -6), (19, 8), (18, 14), (5, 12), (4, 19), (0, 17)], d.lin([(0, main), (1, P_DARK)])),
              ellipse(0, -4, 2.5, 6, fill=acc, stroke=OUTLINE, stroke_width=1),
              poly([(7, 4), (16, 9), (16, 11), (7, 8)], fill=acc), poly([(-7, 4), (-16, 9), (-16, 11), (-7, 8)], fill=acc))
        save("Art/Player/" + name, d, desc, "0.4 x 0.44")

    # attack ships' fire (system 6): a stream of bolts ahead of each escort, 8 units long
    for name, c, w, desc in (("wing_stream", P_CYAN, 12, "Fire stream ahead of an attack ship (system 6), 8 units long"),
                             ("wing_stream_max", GOLD, 16, "Evolved attack ship fire stream (system 6, level 5)")):
        d = Doc(w, 800)
        bolts = []
        for k in range(16):
            y = 390 - k * 50
            a = 0.95 - k * 0.04
            bolts.append(ellipse(0, y, w / 2.0, 16, fill=d.glow(c, a * 0.6)))
            bolts.append(path("M0 %s Q%s %s 0 %s Q%s %s 0 %s Z" % (f(y - 14), f(w * 0.3), f(y), f(y + 14), f(-w * 0.3), f(y), f(y - 14)),
                              fill=WHITE, opacity=a))
        d.add(rect(-w / 8.0, -400, w / 4.0, 800, fill=d.lin([(0, c, 0.05), (1, c, 0.35)]), rx=w / 8.0), bolts)
        save("Art/Bullet/" + name, d, desc, "%s x 8.0" % u(w))

    # satellites (system 2)
    for name, c1, c2, desc in (("satellite", P_CYAN, P_MID, "Satellite orb circling the ship (system 2)"),
                               ("satellite_max", GOLD_L, P_CYAN, "Evolved satellite orb (system 2, level 5)")):
        d = Doc(36, 36)
        d.add(circle(0, 0, 18, fill=d.glow(c1, 0.6)),
              poly(star_points(0, 0, 14, 6, 4, rot=-90), fill=c2, opacity=0.9),
              circle(0, 0, 8, fill=d.rad([(0, WHITE), (0.5, c1), (1, c2)]), stroke=OUTLINE, stroke_width=1))
        save("Art/Player/" + name, d, desc, "0.36 x 0.36")

    # force field (system 5)
    for name, c, n, desc in (("force_field", P_CYAN, 6, "Force field around the ship (system 5, levels 1-4; scaled 0.5-1.25)"),
                             ("force_field_max", GOLD, 12, "Evolved force field (system 5, level 5)")):
        d = Doc(200, 200)
        items = [circle(0, 0, 98, fill=d.rad([(0, c, 0.05), (0.7, c, 0.18), (0.93, c, 0.45), (1, c, 0)])),
                 circle(0, 0, 90, fill="none", stroke=c, stroke_width=3, stroke_opacity=0.8),
                 circle(0, 0, 72, fill="none", stroke=c, stroke_width=1.5, stroke_opacity=0.45, stroke_dasharray="10 8")]
        for i in range(n):
            a = 360.0 * i / n
            items.append(g([poly([(0, -96), (5, -86), (-5, -86)], fill=WHITE, opacity=0.8)], transform="rotate(%s)" % f(a)))
        d.add(items)
        save("Art/Player/" + name, d, desc, "2.0 x 2.0")

    # shield bubble "DUN"
    d = Doc(130, 130)
    hexes = []
    for i in range(6):
        a = math.radians(60 * i + 30)
        hexes.append(poly(ring_points(40 * math.cos(a), 40 * math.sin(a), 14, 6, 30), fill="none", stroke=P_ICE,
                          stroke_width=1.2, stroke_opacity=0.35))
    d.add(circle(0, 0, 64, fill=d.rad([(0, P_CYAN, 0.04), (0.75, P_CYAN, 0.16), (0.95, P_ICE, 0.55), (1, P_ICE, 0)])),
          hexes, circle(0, 0, 60, fill="none", stroke=P_ICE, stroke_width=2.5, stroke_opacity=0.85),
          path(arc(0, 0, 50, 200, 250), fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.7))
    save("Art/FX/shield", d, "Shield bubble around the ship (\"Hited/DUN\")", "1.3 x 1.3")

    # beams: square pictures that only vary across, meant to be stretched along their length
    for name, c, desc in (("beam", P_CYAN, "Beam of system 11; stretch vertically (levels scale it to 0.2 x 8 .. 0.2 x 14)"),
                          ("beam_max", GOLD, "Evolved beam of system 11 (level 5); stretch vertically"),
                          ("laser", P_CYAN, "Main gun laser (gun 1003); stretch vertically")):
        d = Doc(100, 100)
        grad = d.lin([(0, c, 0), (0.25, c, 0.55), (0.42, WHITE), (0.58, WHITE), (0.75, c, 0.55), (1, c, 0)],
                     x1="0%", y1="0%", x2="100%", y2="0%")
        d.add(rect(-50, -50, 100, 100, fill=grad))
        save("Art/Bullet/" + name, d, desc, "1.0 x 1.0 (stretched)")


def art_player_bullets():
    # main gun shots
    for name, c, w, h, desc in (("main", P_CYAN, 12, 30, "Main gun shot (\"PlayerBullet/Player2Bullet1\"), points up"),
                                ("main_angle", P_LIGHT, 12, 30, "Angled main gun shot (\"PlayerBullet/Player1Bullet1\"), points up"),
                                ("main_max", GOLD, 16, 36, "Evolved main gun shot (\"PlayerBullet/Player1Bullet1_1\"), points up")):
        d = Doc(w, h)
        d.add(ellipse(0, 0, w / 2.0, h / 2.0, fill=d.glow(c, 0.7)),
              path("M0 %s Q%s 0 0 %s Q%s 0 0 %s Z" % (f(-h / 2.0), f(w * 0.32), f(h / 2.0), f(-w * 0.32), f(-h / 2.0)),
                   fill=d.lin([(0, WHITE), (0.6, c), (1, c, 0.2)])))
        save("Art/Bullet/" + name, d, desc, "%s x %s" % (u(w), u(h)))

    # bouncing arrow (system 3)
    for name, c, desc in (("arrow", P_CYAN, "Bouncing arrow (system 3), points up; scaled 0.25-0.5"),
                          ("arrow_max", GOLD, "Evolved bouncing arrow (system 3, level 5), points up")):
        d = Doc(40, 80)
        d.add(ellipse(0, 0, 20, 40, fill=d.glow(c, 0.5)),
              poly([(0, -38), (14, -12), (5, -14), (5, 30), (0, 36), (-5, 30), (-5, -14), (-14, -12)],
                   fill=d.lin([(0, WHITE), (1, c)]), stroke=P_DARK, stroke_width=1.5, stroke_linejoin="round"),
              poly([(5, 22), (12, 34), (5, 30)], fill=c), poly([(-5, 22), (-12, 34), (-5, 30)], fill=c))
        save("Art/Bullet/" + name, d, desc, "0.4 x 0.8")

    # seeker ball (system 4)
    for name, c, desc in (("seeker", P_CYAN, "Seeker ball (system 4)"), ("seeker_max", GOLD, "Evolved seeker ball (system 4, level 5)")):
        d = Doc(50, 50)
        d.add(circle(0, 0, 25, fill=d.glow(c, 0.6)),
              path(arc(0, 0, 18, -60, 60), fill="none", stroke=c, stroke_width=2.5, stroke_linecap="round"),
              path(arc(0, 0, 18, 120, 240), fill="none", stroke=c, stroke_width=2.5, stroke_linecap="round"),
              circle(0, 0, 11, fill=d.rad([(0, WHITE), (0.55, c), (1, P_MID)])))
        save("Art/Bullet/" + name, d, desc, "0.5 x 0.5")

    # missile (system 7), nose up
    for name, c, desc in (("missile", P_LIGHT, "Missile (system 7), nose up"), ("missile_max", GOLD, "Evolved missile (system 7, level 5), nose up")):
        d = Doc(24, 60)
        d.add(ellipse(0, 24, 6, 8, fill=d.glow(E_AMBER, 1)),
              path("M0 -29 Q6 -20 5 -12 L5 16 L10 24 L10 27 L-10 27 L-10 24 L-5 16 L-5 -12 Q-6 -20 0 -29 Z",
                   fill=d.lin([(0, WHITE), (1, c)], x1="0%", x2="100%", y1="0%", y2="0%"), stroke=OUTLINE, stroke_width=1.3),
              rect(-5, -8, 10, 4, fill=P_CYAN if name == "missile" else E_RED))
        save("Art/Bullet/" + name, d, desc, "0.24 x 0.6")

    # missile blast (PlayerBullet7_2), scaled by 2 or 4
    d = Doc(50, 50)
    d.add(circle(0, 0, 25, fill=d.rad([(0, WHITE), (0.3, GOLD_L), (0.6, P_CYAN, 0.7), (1, P_CYAN, 0)])),
          poly(star_points(0, 0, 22, 9, 8, rot=-90), fill=WHITE, opacity=0.7))
    save("Art/Bullet/blast", d, "Missile blast (\"PlayerBullet/PlayerBullet7_2\"), scaled 2-4", "0.5 x 0.5")

    # fast shot (system 8)
    for name, c, desc in (("fast", P_CYAN, "Fast shot (system 8), points up"), ("fast_max", GOLD, "Evolved fast shot (system 8, level 5), points up")):
        d = Doc(16, 50)
        d.add(ellipse(0, 4, 8, 22, fill=d.glow(c, 0.55)),
              poly([(0, -24), (5, -8), (2, 24), (-2, 24), (-5, -8)], fill=d.lin([(0, WHITE), (0.5, c), (1, c, 0)])))
        save("Art/Bullet/" + name, d, desc, "0.16 x 0.5")

    # vortex (system 9)
    for name, c, c2, desc in (("vortex", P_CYAN, P_MID, "Vortex (system 9), drifting down"),
                              ("vortex_max", GOLD, L_LIGHT, "Evolved vortex (system 9, level 5)")):
        d = Doc(100, 100)
        arms = []
        for k in range(4):
            arms.append(g([path("M0 0 C12 -4 26 4 28 18 C30 30 18 42 4 44", fill="none", stroke=c, stroke_width=5,
                                stroke_linecap="round", stroke_opacity=0.85)], transform="rotate(%d)" % (90 * k)))
        d.add(circle(0, 0, 50, fill=d.rad([(0, c2, 0.8), (0.6, c2, 0.25), (1, c2, 0)])), arms,
              circle(0, 0, 9, fill=d.rad([(0, WHITE), (1, c)])))
        save("Art/Bullet/" + name, d, desc, "1.0 x 1.0")

    # lightning strike (system 10): bolt from above onto an impact
    for name, c, desc in (("lightning", P_CYAN, "Lightning strike (system 10); the impact is at the centre"),
                          ("lightning_max", GOLD, "Evolved lightning strike (system 10, level 5)")):
        d = Doc(80, 120)
        bolt = [(6, -60), (-10, -26), (2, -22), (-12, 6), (1, 4), (-4, 26), (14, -4), (2, -2), (16, -34), (4, -32), (14, -60)]
        d.add(ellipse(0, 20, 40, 26, fill=d.glow(c, 0.8)),
              poly(bolt, fill=WHITE, stroke=c, stroke_width=3, stroke_linejoin="round"),
              poly(star_points(0, 22, 20, 6, 6), fill=WHITE, opacity=0.9))
        save("Art/Bullet/" + name, d, desc, "0.8 x 1.2")

    # fire patch (system 12) and poison cloud (PlayerButtle13)
    d = Doc(60, 60)
    d.add(circle(0, 4, 28, fill=d.glow(E_ORANGE, 0.7)),
          path("M0 -26 C10 -12 20 -2 16 12 C13 22 -13 22 -16 12 C-20 -2 -8 -8 -6 -18 C-2 -10 2 -14 0 -26 Z",
               fill=d.lin([(0, E_AMBER), (1, E_RED)]), opacity=0.9),
          path("M0 -8 C6 0 9 6 7 12 C5 17 -5 17 -7 12 C-8 6 -3 2 0 -8 Z", fill=E_HOT))
    save("Art/Bullet/fire", d, "Fire patch of the fire trail (system 12); scaled 0.5", "0.6 x 0.6")
    d = Doc(160, 160)
    blobs = [(0, 0, 50), (-36, 10, 34), (34, 14, 36), (-14, -30, 32), (20, -26, 30), (4, 36, 30)]
    d.add(circle(0, 0, 80, fill=d.rad([(0, "#7dff4a", 0.5), (0.7, "#39c23a", 0.25), (1, "#39c23a", 0)])),
          [circle(x, y, r, fill="#6fe04a", opacity=0.32) for x, y, r in blobs],
          [circle(x * 0.6, y * 0.6, r * 0.35, fill="#d8ff8a", opacity=0.5) for x, y, r in blobs[:4]])
    save("Art/Bullet/poison", d, "Poison cloud (\"PlayerBullet/PlayerButtle13\"); scaled 0.5 or 0.75", "1.6 x 1.6")


# ---------------------------------------------------------------- enemies
def _enemy_body(d, c_top=E_ORANGE, c_bot=E_DARK):
    return d.lin([(0, c_top), (1, c_bot)])


def art_enemies():
    # 1001 rammer: spiked arrowhead
    d = Doc(70, 76)
    d.add(flip([ellipse(0, 32, 7, 6, fill=d.glow(E_AMBER, 1)),
                hull(d, [(0, -37), (6, -20), (14, -22), (12, -8), (30, 8), (32, 20), (14, 18), (10, 30), (0, 26)], _enemy_body(d)),
                hull(d, [(0, -37), (5, -18), (7, 10), (0, 22)], d.lin([(0, E_HOT), (1, E_RED)]), sw=1.2),
                circle(0, 4, 5, fill=d.rad([(0, E_HOT), (1, E_ORANGE)]), stroke=OUTLINE, stroke_width=1)]))
    save("Art/Enemy/1001", d, "Enemy 1001, rammer (faces down)", "0.7 x 0.76")

    # 1002 diagonal diver: swept dart (the template turns its icon by +-45 degrees)
    d = Doc(70, 70)
    d.add(flip([ellipse(0, 30, 6, 5, fill=d.glow(E_AMBER, 1)),
                hull(d, [(0, -34), (8, -10), (33, 22), (30, 28), (8, 18), (0, 28)], _enemy_body(d, E_RED, E_DARK)),
                hull(d, [(0, -34), (5, -12), (5, 14), (0, 20)], d.lin([(0, E_AMBER), (1, E_ORANGE)]), sw=1.2),
                poly([(10, 4), (28, 22), (24, 24), (9, 10)], fill=E_AMBER),
                poly([(-10, 4), (-28, 22), (-24, 24), (-9, 10)], fill=E_AMBER)]))
    save("Art/Enemy/1002", d, "Enemy 1002, diagonal diver (faces down)", "0.7 x 0.7")

    # 1003 aimer: saucer with a cannon
    d = Doc(76, 76)
    d.add(flip([rect(-4, -36, 8, 20, 2, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.5),
                circle(0, 2, 30, fill=_enemy_body(d, E_RED, E_DARK), stroke=OUTLINE, stroke_width=2),
                circle(0, 2, 20, fill=E_ORANGE, stroke=OUTLINE, stroke_width=1.5),
                [circle(x, y, 3, fill=E_AMBER) for x, y in ring_points(0, 2, 25, 8, 22.5)],
                circle(0, 0, 9, fill=d.rad([(0, E_HOT), (0.6, E_AMBER), (1, E_RED)]), stroke=OUTLINE, stroke_width=1)]))
    save("Art/Enemy/1003", d, "Enemy 1003, aimer saucer with one cannon (faces down)", "0.76 x 0.76")

    # 1004 laser ship: broad body with an emitter lens at the nose
    d = Doc(84, 80)
    d.add(flip([hull(d, [(0, -30), (14, -34), (18, -20), (38, 0), (40, 16), (22, 20), (18, 34), (0, 30)], _enemy_body(d)),
                rect(-9, -40, 18, 16, 4, fill=B_STEEL2, stroke=OUTLINE, stroke_width=1.5),
                circle(0, -38, 7, fill=d.rad([(0, WHITE), (0.5, E_HOT), (1, E_RED)]), stroke=OUTLINE, stroke_width=1),
                poly([(20, -6), (36, 6), (34, 12), (20, 4)], fill=E_AMBER), poly([(-20, -6), (-36, 6), (-34, 12), (-20, 4)], fill=E_AMBER),
                ellipse(0, 6, 6, 10, fill=E_RED, stroke=OUTLINE, stroke_width=1)]))
    save("Art/Enemy/1004", d, "Enemy 1004, laser ship with a fixed forward laser (faces down)", "0.84 x 0.8")

    # 1005 death ring: round mine-ship with four pods
    d = Doc(72, 72)
    pods = [g([rect(-6, -35, 12, 14, 3, fill=E_AMBER, stroke=OUTLINE, stroke_width=1.5)], transform="rotate(%d)" % (90 * k + 45))
            for k in range(4)]
    d.add(pods, circle(0, 0, 25, fill=_enemy_body(d, E_RED, E_DARK), stroke=OUTLINE, stroke_width=2),
          circle(0, 0, 16, fill="none", stroke=E_AMBER, stroke_width=3),
          circle(0, 0, 8, fill=d.rad([(0, E_HOT), (1, E_ORANGE)])))
    save("Art/Enemy/1005", d, "Enemy 1005, death ring mine-ship (bursts into 4 shots)", "0.72 x 0.72")

    # 1006 spun laser ship: a cross with four emitters
    d = Doc(84, 84)
    arms = [g([rect(-6, -40, 12, 30, 3, fill=E_RED, stroke=OUTLINE, stroke_width=1.5),
               circle(0, -38, 5, fill=d.rad([(0, WHITE), (1, E_AMBER)]), stroke=OUTLINE, stroke_width=1)],
              transform="rotate(%d)" % (90 * k)) for k in range(4)]
    d.add(arms, poly(ring_points(0, 0, 20, 8, 22.5), fill=_enemy_body(d), stroke=OUTLINE, stroke_width=2),
          circle(0, 0, 9, fill=d.rad([(0, E_HOT), (1, E_RED)]), stroke=OUTLINE, stroke_width=1))
    save("Art/Enemy/1006", d, "Enemy 1006, spinning laser cross (lasers along its four arms)", "0.84 x 0.84")

    # 1008 bomb: spiked sphere with warning lights
    d = Doc(64, 64)
    spikes = [g([poly([(-4, -22), (0, -31), (4, -22)], fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.2)],
                transform="rotate(%d)" % (45 * k)) for k in range(8)]
    d.add(spikes, circle(0, 0, 23, fill=d.rad([(0, E_ORANGE), (0.7, E_RED), (1, E_DARK)], cx="40%", cy="35%"),
                         stroke=OUTLINE, stroke_width=2),
          path(arc(0, 0, 16, 200, 250), fill="none", stroke=E_HOT, stroke_width=3, stroke_linecap="round", opacity=0.6),
          circle(0, 0, 7, fill=E_AMBER, stroke=OUTLINE, stroke_width=1.2), circle(0, 0, 3, fill=WHITE))
    save("Art/Enemy/1008", d, "Enemy 1008, bomb (bursts into 12 slow shots)", "0.64 x 0.64")

    # 1009 triple aimer: trident with three cannons
    d = Doc(90, 80)
    d.add(flip([rect(-4, -40, 8, 18, 2, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.2),
                rect(-30, -30, 7, 16, 2, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.2),
                rect(23, -30, 7, 16, 2, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.2),
                hull(d, [(0, -26), (10, -22), (22, -16), (32, -18), (44, 6), (30, 10), (16, 20), (8, 34), (0, 30)], _enemy_body(d)),
                ellipse(0, 0, 9, 14, fill=d.rad([(0, E_HOT), (0.6, E_AMBER), (1, E_RED)]), stroke=OUTLINE, stroke_width=1.2),
                circle(27, -2, 4, fill=E_AMBER), circle(-27, -2, 4, fill=E_AMBER)]))
    save("Art/Enemy/1009", d, "Enemy 1009, triple aimer trident (faces down)", "0.9 x 0.8")

    # kinds of the scene-placed spawner
    d = Doc(90, 90)
    d.add(poly(ring_points(0, 0, 40, 6, 0), fill=_enemy_body(d, E_RED, E_DARK), stroke=OUTLINE, stroke_width=2),
          circle(0, 0, 22, fill=B_STEEL2, stroke=OUTLINE, stroke_width=1.5),
          rect(-5, 0, 10, 40, 2, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.5),
          circle(0, 0, 12, fill=d.rad([(0, E_HOT), (1, E_ORANGE)]), stroke=OUTLINE, stroke_width=1.2),
          [circle(x, y, 3, fill=E_AMBER) for x, y in ring_points(0, 0, 32, 6, 30)])
    save("Art/Enemy/turret", d, "Turret enemy of the scene spawner (barrel points down)", "0.9 x 0.9")
    d = Doc(70, 70)
    d.add(poly(star_points(0, 0, 34, 14, 4, rot=-90), fill=_enemy_body(d), stroke=OUTLINE, stroke_width=2, stroke_linejoin="round"),
          circle(0, 0, 10, fill=d.rad([(0, E_HOT), (1, E_RED)]), stroke=OUTLINE, stroke_width=1.2))
    save("Art/Enemy/diver", d, "Spinning diver enemy of the scene spawner", "0.7 x 0.7")
    d = Doc(90, 70)
    d.add(flip([hull(d, [(0, -24), (20, -30), (42, -10), (40, 10), (16, 24), (0, 20)], _enemy_body(d, E_ORANGE, E_DARK)),
                rect(-8, -34, 16, 14, 4, fill=B_STEEL2, stroke=OUTLINE, stroke_width=1.5),
                circle(0, -32, 6, fill=d.rad([(0, WHITE), (1, E_RED)])),
                poly([(18, -18), (36, -6), (34, 2), (18, -8)], fill=E_AMBER),
                poly([(-18, -18), (-36, -6), (-34, 2), (-18, -8)], fill=E_AMBER)]))
    save("Art/Enemy/laser_carrier", d, "Laser carrier enemy of the scene spawner (faces down)", "0.9 x 0.7")


def _elite_body(d):
    return d.lin([(0, L_LIGHT), (0.5, L_MID), (1, L_DARK)])


def art_elites():
    core = lambda d, x, y, r: circle(x, y, r, fill=d.rad([(0, WHITE), (0.45, L_PINK), (1, L_MID)]), stroke=OUTLINE, stroke_width=1.5)
    # 2001 splitter: hexagon with six pods
    d = Doc(120, 120)
    pods = [circle(x, y, 9, fill=L_PINK, stroke=OUTLINE, stroke_width=1.5) for x, y in ring_points(0, 0, 46, 6, 30)]
    d.add(pods, poly(ring_points(0, 0, 48, 6, 0), fill=_elite_body(d), stroke=OUTLINE, stroke_width=2.5),
          poly(ring_points(0, 0, 30, 6, 0), fill=L_DARK, stroke=L_LIGHT, stroke_width=2), core(d, 0, 0, 14),
          rect(-6, 30, 12, 24, 3, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.5))
    save("Art/Enemy/2001", d, "Elite 2001, splitter (faces down)", "1.2 x 1.2")

    # 2002 bouncer: round hull with bumpers
    d = Doc(120, 120)
    bumpers = [g([rect(-10, -58, 20, 14, 6, fill=L_PINK, stroke=OUTLINE, stroke_width=1.5)], transform="rotate(%d)" % (72 * k))
               for k in range(5)]
    d.add(bumpers, circle(0, 0, 47, fill=_elite_body(d), stroke=OUTLINE, stroke_width=2.5),
          circle(0, 0, 34, fill="none", stroke=L_LIGHT, stroke_width=3, stroke_dasharray="14 8"),
          core(d, 0, 0, 16))
    save("Art/Enemy/2002", d, "Elite 2002, bouncer", "1.2 x 1.2")

    # 2003 charger: sharp wedge with horns
    d = Doc(120, 124)
    d.add(flip([ellipse(-14, 54, 8, 7, fill=d.glow(L_PINK, 1)), ellipse(14, 54, 8, 7, fill=d.glow(L_PINK, 1)),
                hull(d, [(0, -60), (10, -34), (30, -52), (26, -20), (56, 20), (52, 32), (24, 34), (20, 50), (0, 44)], _elite_body(d)),
                hull(d, [(0, -60), (8, -30), (10, 20), (0, 36)], d.lin([(0, WHITE), (1, L_LIGHT)]), sw=1.5),
                poly([(22, 4), (48, 24), (46, 28), (20, 14)], fill=L_PINK), poly([(-22, 4), (-48, 24), (-46, 28), (-20, 14)], fill=L_PINK),
                core(d, 0, 0, 10)]))
    save("Art/Enemy/2003", d, "Elite 2003, charger wedge (faces down)", "1.2 x 1.24")

    # 2004 spread-burst: manta with a row of guns
    d = Doc(124, 100)
    guns = [rect(x - 3, -48, 6, 18, 2, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.2) for x in (-30, -15, 0, 15, 30)]
    d.add(flip([guns, hull(d, [(0, -36), (24, -34), (58, -6), (60, 10), (34, 14), (18, 34), (0, 28)], _elite_body(d)),
                path("M-40 0 Q0 -24 40 0", fill="none", stroke=L_PINK, stroke_width=4, stroke_linecap="round"),
                core(d, 0, 6, 13)]))
    save("Art/Enemy/2004", d, "Elite 2004, spread-burst manta (faces down)", "1.24 x 1.0")

    # 2005 stream-burst: long hull with twin rails
    d = Doc(110, 124)
    d.add(flip([rect(-26, -60, 8, 50, 2, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.5),
                rect(18, -60, 8, 50, 2, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1.5),
                hull(d, [(0, -44), (14, -36), (34, -10), (52, 10), (48, 26), (22, 30), (14, 56), (0, 50)], _elite_body(d)),
                rect(-24, -58, 4, 40, 1, fill=L_PINK), rect(20, -58, 4, 40, 1, fill=L_PINK),
                core(d, 0, 4, 14)]))
    save("Art/Enemy/2005", d, "Elite 2005, stream-burst rail ship (faces down)", "1.1 x 1.24")


def art_bosses():
    # 3001 fan caster: a crimson crab dreadnought with gold trim and a fan of seven emitters
    d = Doc(300, 260)
    body = d.lin([(0, E_ORANGE), (0.5, E_RED), (1, E_DARK)])
    emit = [g([rect(-6, 70, 12, 44, 3, fill=B_STEEL3, stroke=OUTLINE, stroke_width=2),
               circle(0, 114, 6, fill=d.rad([(0, WHITE), (1, E_AMBER)]))], transform="rotate(%d)" % a) for a in (-36, -24, -12, 0, 12, 24, 36)]
    claws = []
    for s in (1, -1):
        claws.append(poly([(s * 90, -40), (s * 146, -10), (s * 140, 60), (s * 118, 104), (s * 110, 56), (s * 84, 30)],
                          fill=body, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"))
        claws.append(poly([(s * 140, 60), (s * 118, 104), (s * 126, 62)], fill=GOLD, stroke=OUTLINE, stroke_width=1.5))
    d.add(emit, claws,
          poly([(0, -126), (60, -110), (104, -60), (110, 20), (70, 80), (0, 96), (-70, 80), (-110, 20), (-104, -60), (-60, -110)],
               fill=body, stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"),
          poly([(0, -100), (44, -86), (74, -46), (78, 12), (48, 56), (0, 68), (-48, 56), (-78, 12), (-74, -46), (-44, -86)],
               fill="none", stroke=GOLD, stroke_width=4, stroke_linejoin="round"),
          path("M-60 -60 L-20 -30 M60 -60 L20 -30 M-70 10 L-30 10 M70 10 L30 10", stroke=E_DARK, stroke_width=5, stroke_linecap="round"),
          circle(0, 6, 34, fill=E_DARK, stroke=GOLD, stroke_width=4),
          circle(0, 6, 22, fill=d.rad([(0, WHITE), (0.4, E_HOT), (0.8, E_ORANGE), (1, E_RED)])),
          [circle(x, y, 6, fill=E_AMBER, stroke=OUTLINE, stroke_width=1.5) for x, y in ((-50, -80), (50, -80), (-84, -24), (84, -24))])
    save("Art/Enemy/3001", d, "Boss 3001, fan caster dreadnought (faces down; muzzle at the bottom centre)", "3.0 x 2.6")

    # 3002 formation and stream: a wide carrier with launch bays, crimson and violet
    d = Doc(300, 240)
    hull3002 = d.lin([(0, "#b8325a"), (0.6, "#6a1438"), (1, "#2c0a1e")])
    bays = [rect(x - 14, 40, 28, 30, 5, fill=L_DARK, stroke=L_PINK, stroke_width=3) for x in (-96, -48, 48, 96)]
    for sx in (1, -1):
        d.add(ellipse(sx * 118, -104, 12, 12, fill=d.glow(L_PINK, 0.9)),
              rect(sx * 118 - 18, -100, 36, 110, 12, fill=d.lin([(0, B_STEEL3), (1, B_STEEL)]), stroke=OUTLINE, stroke_width=3),
              rect(sx * 118 - 10, -92, 20, 8, 3, fill=L_PINK),
              line(sx * 118 - 18, -40, sx * 118 + 18, -40, stroke=OUTLINE, stroke_width=2))
    d.add(poly([(0, -110), (50, -100), (150, -30), (146, 40), (110, 86), (40, 100), (0, 116), (-40, 100), (-110, 86), (-146, 40),
                (-150, -30), (-50, -100)], fill=hull3002, stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"),
          poly([(0, -84), (40, -76), (120, -20), (116, 30), (0, 40), (-116, 30), (-120, -20), (-40, -76)],
               fill=B_STEEL, stroke=L_LIGHT, stroke_width=3, stroke_linejoin="round"),
          bays,
          [circle(x, 55, 6, fill=E_AMBER) for x in (-96, -48, 48, 96)],
          rect(-10, 60, 20, 56, 4, fill=B_STEEL3, stroke=OUTLINE, stroke_width=2),
          circle(0, -20, 30, fill=d.rad([(0, WHITE), (0.35, L_PINK), (0.8, L_MID), (1, L_DARK)]), stroke=GOLD, stroke_width=4),
          path("M-110 -10 L-40 -10 M110 -10 L40 -10", stroke=GOLD, stroke_width=4, stroke_linecap="round"),
          [circle(x, y, 5, fill=L_PINK) for x, y in ((-130, 10), (130, 10), (-80, -50), (80, -50))],
          path("M-100 -40 L-60 -70 M100 -40 L60 -70 M-60 20 L-90 -10 M60 20 L90 -10", stroke=OUTLINE, stroke_width=2.5,
               stroke_opacity=0.7),
          [g([circle(0, 0, 14, fill=B_STEEL2, stroke=OUTLINE, stroke_width=2.5), rect(-4, 0, 8, 22, 2, fill=B_STEEL3, stroke=OUTLINE,
                                                                                      stroke_width=1.5)],
             transform="translate(%d %d)" % (x, 82)) for x in (-70, 70)])
    save("Art/Enemy/3002", d, "Boss 3002, carrier with launch bays (faces down; muzzle at the bottom centre)", "3.0 x 2.4")

    # 3003 beam and drones: a round mothership with a great eye
    d = Doc(280, 280)
    ringc = d.lin([(0, B_STEEL3), (1, B_STEEL)])
    petals = [g([poly([(-22, -132), (22, -132), (34, -92), (-34, -92)], fill=B_STEEL2, stroke=OUTLINE, stroke_width=2.5),
                 rect(-6, -128, 12, 24, 3, fill=E_ORANGE)], transform="rotate(%d)" % (45 * k + 22.5)) for k in range(8)]
    d.add(petals, circle(0, 0, 100, fill=ringc, stroke=OUTLINE, stroke_width=3.5),
          circle(0, 0, 84, fill="none", stroke=E_RED, stroke_width=6, stroke_dasharray="24 10"),
          circle(0, 0, 64, fill=d.rad([(0, "#3b0d2a"), (1, "#1a0614")]), stroke=GOLD, stroke_width=4),
          ellipse(0, 10, 44, 28, fill=d.rad([(0, WHITE), (0.3, L_PINK), (0.7, E_RED), (1, E_DARK)]), stroke=OUTLINE, stroke_width=2),
          ellipse(0, 14, 12, 16, fill=OUTLINE), circle(-4, 8, 4, fill=WHITE),
          [circle(x, y, 6, fill=E_AMBER, stroke=OUTLINE, stroke_width=1.5) for x, y in ring_points(0, 0, 92, 8, 0)])
    save("Art/Enemy/3003", d, "Boss 3003, mothership with a beam eye (beam pivot at the centre)", "2.8 x 2.8")

    # 3003 drone
    d = Doc(50, 50)
    d.add([g([rect(-3, -24, 6, 10, 2, fill=B_STEEL3, stroke=OUTLINE, stroke_width=1)], transform="rotate(%d)" % (60 * k)) for k in range(6)],
          circle(0, 0, 17, fill=d.rad([(0, E_ORANGE), (1, E_DARK)], cx="40%", cy="35%"), stroke=OUTLINE, stroke_width=2),
          circle(0, 0, 7, fill=d.rad([(0, WHITE), (1, L_PINK)])))
    save("Art/Enemy/3003_2", d, "Drone dropped by boss 3003 (bursts into 6 shots)", "0.5 x 0.5")


# ---------------------------------------------------------------- the plane screens' spawner battle
def art_spawner_group():
    # turret boss: the turret's hexagon doubled, heavy steel rim, three barrels and a gold core
    d = Doc(160, 160)
    d.add(poly(ring_points(0, 0, 74, 8, 22.5), fill=d.lin([(0, B_STEEL3), (1, B_STEEL)]), stroke=OUTLINE, stroke_width=3),
          poly(ring_points(0, 0, 58, 6, 0), fill=_enemy_body(d, E_RED, E_DARK), stroke=OUTLINE, stroke_width=2.5),
          [rect(x - 7, 10, 14, 64, 3, fill=B_STEEL3, stroke=OUTLINE, stroke_width=2) for x in (-26, 0, 26)],
          circle(0, 0, 34, fill=B_STEEL2, stroke=OUTLINE, stroke_width=2),
          circle(0, 0, 20, fill=d.rad([(0, GOLD_L), (0.5, GOLD), (1, E_ORANGE)]), stroke=OUTLINE, stroke_width=1.5),
          [circle(x, y, 5, fill=E_AMBER, stroke=OUTLINE, stroke_width=1) for x, y in ring_points(0, 0, 66, 8, 0)])
    save("Art/Enemy/turret_boss", d, "Turret boss of the scene spawner (barrels point down)", "1.6 x 1.6")

    # speech bubbles over turrets: a rounded balloon with a tail, one symbol each
    def bubble(res, symbol, desc):
        d = Doc(96, 80)
        d.add(path("M-40 -30 Q-44 -30 -44 -26 L-44 10 Q-44 14 -40 14 L-14 14 L-22 32 L2 14 L40 14 Q44 14 44 10 "
                   "L44 -26 Q44 -30 40 -30 Z", fill=WHITE, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"),
              symbol)
        save(res, d, desc, "0.96 x 0.8")

    bubble("Art/UI/bubble_alert",
           [rect(-5, -24, 10, 24, 4, fill=E_RED), circle(0, 6, 5, fill=E_RED)],
           "Speech bubble over a turret: alarm (\"UIvoice/voice1\")")
    bubble("Art/UI/bubble_angry",
           [poly([(-6, -26), (8, -26), (0, -10), (10, -10), (-8, 10), (-2, -4), (-12, -4)], fill=E_ORANGE,
                 stroke=OUTLINE, stroke_width=1.5, stroke_linejoin="round")],
           "Speech bubble over a turret: anger (\"UIvoice/voice2\")")
    bubble("Art/UI/bubble_skull",
           [circle(0, -12, 14, fill=B_STEEL2), rect(-8, -2, 16, 10, 3, fill=B_STEEL2),
            circle(-6, -13, 4, fill=WHITE), circle(6, -13, 4, fill=WHITE)],
           "Speech bubble over a turret: threat (\"UIvoice/voice3\")")

    # the plane screens' two currencies
    d = Doc(70, 70)
    d.add(path("M0 26 C-8 18 -30 6 -30 -10 C-30 -22 -20 -28 -12 -28 C-6 -28 -2 -24 0 -20 C2 -24 6 -28 12 -28 "
               "C20 -28 30 -22 30 -10 C30 6 8 18 0 26 Z", fill=d.lin([(0, "#ff8aa0"), (1, E_RED)]), stroke=OUTLINE,
               stroke_width=2.5, stroke_linejoin="round"),
          ellipse(-13, -14, 6, 4, fill=WHITE, opacity=0.7))
    save("Art/UI/icon_heart", d, "Heart, the plane screens' upgrade currency", "0.7 x 0.7")
    d = Doc(70, 70)
    d.add(poly([(-28, -10), (-14, -26), (14, -26), (28, -10), (0, 28)], fill=d.lin([(0, P_ICE), (1, P_CYAN)]),
               stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round"),
          pline([(-28, -10), (28, -10)], stroke=OUTLINE, stroke_width=1.5, fill="none"),
          poly([(-14, -26), (-6, -10), (0, 28), (6, -10), (14, -26)], fill="none", stroke=P_MID, stroke_width=1.5))
    save("Art/UI/icon_diamond", d, "Diamond, the plane screens' appearance currency", "0.7 x 0.7")


# ---------------------------------------------------------------- enemy bullets
def _orb(name, r, c, core=WHITE, desc="", ring=None):
    d = Doc(r * 2, r * 2)
    d.add(circle(0, 0, r, fill=d.glow(c, 0.8)),
          circle(0, 0, r * 0.62, fill=d.rad([(0, core), (0.5, core), (1, c)]), stroke=ring or c, stroke_width=max(1.5, r * 0.12)))
    save("Art/EnemyBullet/" + name, d, desc, "%s x %s" % (u(r * 2), u(r * 2)))


def art_enemy_bullets():
    _orb("1002", 11, E_ORANGE, desc="Shot of 1002 (\"EnemyBullet/EnemyBullet1002\"): small orange orb")
    _orb("1003", 12, E_RED, desc="Aimed shot of 1003: red orb")
    _orb("1005", 12, E_AMBER, desc="Ring shot of 1005: amber orb")
    _orb("1008", 14, "#ff4a8a", desc="Bomb shard of 1008: pink orb")
    _orb("1009", 12, E_RED, E_HOT, desc="Aimed shot of 1009: red orb with a hot core")
    _orb("2001_1", 11, L_PINK, desc="Split shard of the 2001 shell: magenta orb")
    _orb("2002", 14, L_LIGHT, desc="Bouncing shot of 2002: violet orb")
    _orb("2004", 12, L_PINK, desc="Spread shot of 2004: magenta orb")
    _orb("2005", 11, "#ff5ad0", desc="Stream shot of 2005: pink orb")
    _orb("3002_1", 14, E_AMBER, desc="Formation shell of boss 3002: amber orb")
    _orb("3002_2", 12, "#ff4a8a", desc="Stream shot of boss 3002: pink orb")
    _orb("3003_2", 12, E_ORANGE, desc="Shard of the 3003 drone: orange orb")

    # generic shells for the gun component and the preset shot families, pointing up (they fly along their own up)
    for name, c, desc in (("shell", E_ORANGE, "Generic enemy shell (\"preinstall_butlle/shell...\" families), points up"),
                          ("shell_round", E_RED, "Generic round enemy shot (\"preinstall_butlle/rotate/...\" families)")):
        d = Doc(20, 32) if name == "shell" else Doc(22, 22)
        if name == "shell":
            d.add(ellipse(0, 0, 10, 16, fill=d.glow(c, 0.75)),
                  path("M0 -15 Q7 0 0 15 Q-7 0 0 -15 Z", fill=d.lin([(0, WHITE), (0.5, E_HOT), (1, c)])))
        else:
            d.add(circle(0, 0, 11, fill=d.glow(c, 0.8)), circle(0, 0, 6.5, fill=E_HOT, stroke=c, stroke_width=1.5))
        save("Art/EnemyBullet/" + name, d, desc)
    d = Doc(22, 22)
    d.add(circle(0, 0, 11, fill=d.glow(P_CYAN, 0.8)), circle(0, 0, 6, fill=WHITE, stroke=P_CYAN, stroke_width=1.5))
    save("Art/Bullet/round", d, "Generic round player shot (preset shot families)")

    # 2001 splitting shell: big segmented orb
    d = Doc(36, 36)
    d.add(circle(0, 0, 18, fill=d.glow(L_PINK, 0.7)),
          circle(0, 0, 11, fill=d.rad([(0, WHITE), (0.5, L_PINK), (1, L_MID)]), stroke=WHITE, stroke_width=1.5),
          [line(0, 0, x, y, stroke=L_MID, stroke_width=1.5) for x, y in ring_points(0, 0, 11, 6, 30)])
    save("Art/EnemyBullet/2001", d, "Splitting shell of 2001: large magenta orb with six segments", "0.36 x 0.36")

    # boss shells, pointing down (they fly along their own down axis)
    for name, c, w, h, desc in (("3001_1", E_ORANGE, 22, 44, "Aimed shell of boss 3001, points down"),
                                ("3001_2", E_RED, 16, 34, "Fan shot of boss 3001, points down")):
        d = Doc(w, h)
        d.add(ellipse(0, 0, w / 2.0, h / 2.0, fill=d.glow(c, 0.75)),
              path("M0 %s Q%s 0 0 %s Q%s 0 0 %s Z" % (f(h / 2.0), f(w * 0.36), f(-h / 2.0), f(-w * 0.36), f(h / 2.0)),
                   fill=d.lin([(0, c, 0.2), (0.5, c), (1, WHITE)])))
        save("Art/EnemyBullet/" + name, d, desc, "%s x %s" % (u(w), u(h)))

    # lasers and the boss beam: square pictures varying only across, stretched along their length
    for name, c, desc in (("laser", E_RED, "Enemy laser (1004, 1006, laser carrier); stretch vertically"),
                          ("3003_1", L_PINK, "Sweeping beam of boss 3003; stretch vertically")):
        d = Doc(100, 100)
        grad = d.lin([(0, c, 0), (0.22, c, 0.6), (0.4, E_HOT), (0.6, E_HOT), (0.78, c, 0.6), (1, c, 0)],
                     x1="0%", y1="0%", x2="100%", y2="0%")
        d.add(rect(-50, -50, 100, 100, fill=grad))
        save("Art/EnemyBullet/" + name, d, desc, "1.0 x 1.0 (stretched)")


# ---------------------------------------------------------------- pickups and effects
def art_pickups():
    d = Doc(40, 40)
    d.add(circle(0, 0, 20, fill=d.glow(HEAL, 0.7)),
          circle(0, 0, 13, fill=d.rad([(0, WHITE), (1, HEAL_L)]), stroke=HEAL, stroke_width=2),
          poly([(-3, -9), (3, -9), (3, -3), (9, -3), (9, 3), (3, 3), (3, 9), (-3, 9), (-3, 3), (-9, 3), (-9, -3), (-3, -3)],
               fill="#e8344a", stroke="#8a0f20", stroke_width=1))
    save("Art/Pickup/blood", d, "Heal pickup (\"BOX/Blood\"): white capsule with a red cross in a green glow", "0.4 x 0.4")

    d = Doc(32, 32)
    d.add(circle(0, 0, 16, fill=d.glow(GOLD, 0.6)),
          circle(0, 0, 11, fill=d.lin([(0, GOLD_L), (1, GOLD_D)]), stroke=GOLD_D, stroke_width=1.5),
          circle(0, 0, 7, fill="none", stroke=GOLD_L, stroke_width=1.5),
          rect(-1.5, -4.5, 3, 9, fill=GOLD_D))
    save("Art/Pickup/gold", d, "Gold coin (\"BOX/Gold\")", "0.32 x 0.32")

    # classic supply boxes dropped by turrets
    for name, c, glyph, desc in (("box_money", GOLD, "coin", "Money box (\"BOX/BOX_addmoney\")"),
                                 ("box_maxhp", HEAL, "cross", "Life box (\"BOX/BOX_addMaxButtle\")"),
                                 ("box_ammo", P_CYAN, "shot", "Weapon box (\"BOX/BOX_addButtle\")"),
                                 ("box_exp", L_LIGHT, "star", "Experience box (\"BOX/BOX_addjinyan\")")):
        d = Doc(46, 46)
        items = [rect(-23, -23, 46, 46, 8, fill=d.glow(c, 0.35)),
                 rect(-17, -17, 34, 34, 5, fill=d.lin([(0, B_STEEL3), (1, B_STEEL)]), stroke=c, stroke_width=2.5),
                 line(-17, -6, 17, -6, stroke=OUTLINE, stroke_width=1.5)]
        if glyph == "coin":
            items.append(circle(0, 4, 8, fill=GOLD, stroke=GOLD_D, stroke_width=1.5))
        elif glyph == "cross":
            items.append(poly([(-3, -5), (3, -5), (3, 1), (9, 1), (9, 7), (3, 7), (3, 13), (-3, 13), (-3, 7), (-9, 7), (-9, 1), (-3, 1)], fill=c))
        elif glyph == "shot":
            items.append(path("M0 -4 Q5 5 0 14 Q-5 5 0 -4 Z", fill=c))
        else:
            items.append(poly(star_points(0, 5, 10, 4.5), fill=c))
        d.add(items)
        save("Art/Pickup/" + name, d, desc, "0.46 x 0.46")


def art_fx():
    # hit spark ("EnemyHited/EnemyHited"): drawn with random rotation
    d = Doc(40, 40)
    d.add(circle(0, 0, 20, fill=d.glow(E_HOT, 0.8)),
          poly(star_points(0, 0, 19, 4, 4, rot=-90), fill=WHITE),
          poly(star_points(0, 0, 11, 3, 4, rot=-45), fill=E_AMBER))
    save("Art/FX/hit", d, "Hit spark (\"EnemyHited/EnemyHited\"), white-amber star", "0.4 x 0.4")

    # explosion ("EnemyDestory/EnemyDestory"), scaled 1/2/3
    d = Doc(80, 80)
    debris = [g([poly([(-2, -34), (2, -34), (1, -26), (-1, -26)], fill=E_AMBER)], transform="rotate(%d)" % (a)) for a in range(15, 360, 40)]
    d.add(circle(0, 0, 40, fill=d.rad([(0, WHITE), (0.25, E_HOT), (0.5, E_AMBER, 0.9), (0.75, E_ORANGE, 0.5), (1, E_RED, 0)])),
          poly(star_points(0, 0, 30, 14, 9, rot=-90), fill=E_AMBER, opacity=0.85),
          poly(star_points(0, 0, 18, 9, 7, rot=-70), fill=E_HOT), circle(0, 0, 8, fill=WHITE), debris)
    save("Art/FX/explosion", d, "Explosion (\"EnemyDestory/EnemyDestory\"); scaled 2 for elites, 3 for bosses", "0.8 x 0.8")

    d = Doc(80, 80)
    d.add(circle(0, 0, 36, fill="none", stroke=E_AMBER, stroke_width=4, stroke_opacity=0.8),
          circle(0, 0, 30, fill="none", stroke=E_HOT, stroke_width=2, stroke_opacity=0.6))
    save("Art/FX/explosion_ring", d, "Shock ring for the explosion template (second layer)", "0.8 x 0.8")

    # small destruction puff ("Hited/Destoryed")
    d = Doc(60, 60)
    puffs = [(0, 0, 16), (-12, 8, 10), (12, 6, 11), (4, -12, 10)]
    d.add(circle(0, 0, 30, fill=d.glow(E_ORANGE, 0.7)),
          [circle(x, y, r, fill=B_STEEL3, opacity=0.7) for x, y, r in puffs],
          poly(star_points(0, 0, 16, 7, 6), fill=E_HOT))
    save("Art/FX/destroyed", d, "Destruction puff of the spawner kinds (\"Hited/Destoryed\")", "0.6 x 0.6")

    d = Doc(40, 40)
    d.add(circle(0, 0, 20, fill=d.glow(P_CYAN, 0.9)), circle(0, 0, 6, fill=WHITE))
    save("Art/FX/muzzle", d, "Muzzle flash of the ship's guns", "0.4 x 0.4")

    d = Doc(60, 60)
    d.add(circle(0, 0, 28, fill="none", stroke=GOLD_L, stroke_width=4),
          [g([poly([(-3, -30), (3, -30), (0, -20)], fill=GOLD)], transform="rotate(%d)" % (45 * k)) for k in range(8)],
          circle(0, 0, 24, fill=d.glow(GOLD, 0.5)))
    save("Art/FX/levelup", d, "Level-up burst around the ship", "0.6 x 0.6")


# ---------------------------------------------------------------- interface
def _panel(w, h, r=28, header=False, alpha=0.86):
    d = Doc(w, h, (0, 0, w, h))
    d.add(rect(3, 3, w - 6, h - 6, r, fill=d.lin([(0, UI_BG2), (1, UI_BG)]), fill_opacity=alpha, stroke=GOLD, stroke_width=4),
          rect(12, 12, w - 24, h - 24, max(4, r - 9), fill="none", stroke=GOLD_D, stroke_width=1.5, stroke_opacity=0.8))
    c = 34
    for x, y, sx, sy in ((14, 14, 1, 1), (w - 14, 14, -1, 1), (14, h - 14, 1, -1), (w - 14, h - 14, -1, -1)):
        d.add(pline([(x, y + sy * c), (x, y), (x + sx * c, y)], stroke=GOLD_L, stroke_width=4, stroke_linecap="round",
                    stroke_linejoin="round"))
    if header:
        d.add(rect(w * 0.2, -0.0 + 3, w * 0.6, 16, 6, fill=GOLD, opacity=0.9))
    return d


def _button(w, h, c_top, c_bot, rim):
    d = Doc(w, h, (0, 0, w, h))
    r = h / 2.0 - 4
    d.add(rect(4, 8, w - 8, h - 10, r, fill=OUTLINE, opacity=0.6),
          rect(4, 4, w - 8, h - 12, r, fill=d.lin([(0, c_top), (1, c_bot)]), stroke=rim, stroke_width=3),
          rect(18, 10, w - 36, (h - 12) * 0.3, (h - 12) * 0.15, fill=WHITE, opacity=0.22))
    return d


def _icon_button(glyph):
    d = Doc(112, 112, (-56, -56, 112, 112))
    d.add(circle(0, 0, 52, fill=UI_BG, fill_opacity=0.85, stroke=GOLD, stroke_width=4),
          circle(0, 0, 44, fill="none", stroke=GOLD_D, stroke_width=1.5))
    d.add(glyph)
    return d


def art_ui():
    U = "Art/UI/"
    save(U + "panel", _panel(900, 1100), "Large dialog panel (pause, level-up, settlement); dark translucent, gold rim", "900 x 1100 px")
    save(U + "panel_wide", _panel(1000, 600), "Wide panel (popups, detail boxes)", "1000 x 600 px")
    save(U + "panel_small", _panel(700, 400), "Small panel (tips, confirmations)", "700 x 400 px")
    save(U + "panel_header", _panel(900, 160, 24, True), "Header strip for panel titles", "900 x 160 px")
    d = Doc(1080, 200, (0, 0, 1080, 200))
    d.add(rect(0, 0, 1080, 200, fill=d.lin([(0, UI_BG), (1, UI_BG, 0)]), fill_opacity=0.9),
          line(0, 6, 1080, 6, stroke=GOLD_D, stroke_width=3))
    save(U + "top_bar", d, "Top bar behind the HUD counters (fades downward)", "1080 x 200 px")
    d = Doc(600, 90, (0, 0, 600, 90))
    d.add(rect(2, 2, 596, 86, 43, fill=OUTLINE, fill_opacity=0.75, stroke=GOLD_D, stroke_width=2))
    save(U + "tip_bg", d, "Background pill of the two-second tips", "600 x 90 px")

    save(U + "button_gold", _button(360, 130, GOLD_L, GOLD_D, "#5e3f08"), "Main action button, gold", "360 x 130 px")
    save(U + "button_blue", _button(360, 130, P_LIGHT, P_DARK, OUTLINE), "Secondary button, blue", "360 x 130 px")
    save(U + "button_red", _button(360, 130, "#ff6a5a", E_DARK, OUTLINE), "Leave / cancel button, red", "360 x 130 px")
    save(U + "button_green", _button(360, 130, "#7ff09a", "#1f7a3c", OUTLINE), "Confirm / ad reward button, green", "360 x 130 px")
    save(U + "button_gray", _button(360, 130, "#8a93ad", "#3a4058", OUTLINE), "Disabled button, grey", "360 x 130 px")

    save(U + "icon_pause", _icon_button(([rect(-18, -22, 12, 44, 3, fill=GOLD_L), rect(6, -22, 12, 44, 3, fill=GOLD_L)])),
         "Pause button", "112 x 112 px")
    save(U + "icon_play", _icon_button(([poly([(-14, -24), (24, 0), (-14, 24)], fill=GOLD_L, stroke=GOLD_D, stroke_width=2,
                                                 stroke_linejoin="round")])), "Resume button", "112 x 112 px")
    save(U + "icon_close", _icon_button(([path("M-18 -18 L18 18 M18 -18 L-18 18", stroke=GOLD_L, stroke_width=9,
                                                 stroke_linecap="round")])), "Close button", "112 x 112 px")
    save(U + "icon_home", _icon_button(([poly([(0, -26), (26, -2), (17, -2), (17, 22), (-17, 22), (-17, -2), (-26, -2)],
                                                fill=GOLD_L, stroke=GOLD_D, stroke_width=2, stroke_linejoin="round"),
                                           rect(-6, 6, 12, 16, fill=UI_BG)])), "Leave / home button", "112 x 112 px")
    save(U + "icon_plus", _icon_button(([path("M0 -22 L0 22 M-22 0 L22 0", stroke=HEAL, stroke_width=10, stroke_linecap="round")])),
         "Add (+) button, e.g. buy gold or energy", "112 x 112 px")
    save(U + "icon_ad", _icon_button(([rect(-26, -18, 52, 36, 6, fill="none", stroke=GOLD_L, stroke_width=5),
                                         poly([(-8, -10), (12, 0), (-8, 10)], fill=GOLD_L)])), "Watch-a-video badge", "112 x 112 px")
    for name, s in (("arrow_left", -1), ("arrow_right", 1)):
        d = Doc(100, 140, (-50, -70, 100, 140))
        d.add(poly([(-s * 26, -52), (s * 34, 0), (-s * 26, 52), (-s * 26, 26), (-s * 2, 0), (-s * 26, -26)], fill=GOLD,
                   stroke=GOLD_D, stroke_width=4, stroke_linejoin="round"))
        save(U + name, d, "Level arrow, %s" % name.split("_")[1], "100 x 140 px")
    d = Doc(90, 120, (-45, -60, 90, 120))
    d.add(poly([(0, 56), (36, 10), (14, 10), (14, -54), (-14, -54), (-14, 10), (-36, 10)], fill=GOLD_L, stroke=GOLD_D, stroke_width=4,
               stroke_linejoin="round"))
    save(U + "pointer", d, "Pointer hint arrow (points down)", "90 x 120 px")

    # bars: background and fills (the fills are drawn in filled mode)
    d = Doc(600, 44, (0, 0, 600, 44))
    d.add(rect(2, 2, 596, 40, 20, fill=OUTLINE, fill_opacity=0.85, stroke=GOLD_D, stroke_width=3))
    save(U + "bar_bg", d, "Bar background (life, experience)", "600 x 44 px")
    for name, c1, c2, desc in (("bar_life", "#ff6a6a", "#b4141e", "Life bar fill (red)"),
                               ("bar_life_green", "#8dff8a", "#1f9a3a", "Life bar fill (green), for the bar under the ship"),
                               ("bar_exp", P_ICE, P_MID, "Experience bar fill (blue)"),
                               ("bar_gold", GOLD_L, GOLD_D, "Progress fill (gold)")):
        d = Doc(600, 44, (0, 0, 600, 44))
        d.add(rect(6, 6, 588, 32, 16, fill=d.lin([(0, c1), (1, c2)])), rect(16, 9, 568, 8, 4, fill=WHITE, opacity=0.3))
        save(U + name, d, desc, "600 x 44 px")

    # level-up cards
    for name, rim, glow, desc in (("card_attack", P_CYAN, P_MID, "Level-up card frame, attack skill"),
                                  ("card_passive", GOLD, GOLD_D, "Level-up card frame, passive skill"),
                                  ("card_evolve", L_PINK, L_MID, "Level-up card frame, evolved (level 5) attack skill")):
        d = Doc(240, 340, (0, 0, 240, 340))
        d.add(rect(4, 4, 232, 332, 22, fill=d.lin([(0, UI_BG2), (1, UI_BG)]), fill_opacity=0.92, stroke=rim, stroke_width=5),
              rect(30, 26, 180, 150, 16, fill=d.rad([(0, glow, 0.6), (1, glow, 0)])),
              rect(14, 14, 212, 312, 14, fill="none", stroke=rim, stroke_width=1.5, stroke_opacity=0.5),
              line(30, 190, 210, 190, stroke=rim, stroke_width=2, stroke_opacity=0.7),
              poly([(120, 2), (134, 14), (120, 26), (106, 14)], fill=rim, stroke=OUTLINE, stroke_width=2))
        save(U + name, d, desc, "240 x 340 px")
    d = Doc(140, 140, (0, 0, 140, 140))
    d.add(rect(4, 4, 132, 132, 20, fill=UI_BG, fill_opacity=0.85, stroke=GOLD, stroke_width=4))
    save(U + "slot", d, "Square slot frame (owned-skill rows, equipment slots)", "140 x 140 px")
    for name, fill, rim, desc in (("star_on", GOLD, GOLD_D, "Skill level star, lit"), ("star_off", "#2a3150", "#4a5478", "Skill level star, unlit")):
        d = Doc(48, 48)
        d.add(poly(star_points(0, 1, 22, 9.5), fill=fill, stroke=rim, stroke_width=2.5, stroke_linejoin="round"))
        if name == "star_on":
            d.add(poly(star_points(-2, -2, 9, 4), fill=GOLD_L, opacity=0.7))
        save(U + name, d, desc, "48 x 48 px")

    # counters
    d = Doc(80, 80)
    d.add(circle(0, 0, 34, fill=d.lin([(0, GOLD_L), (1, GOLD_D)]), stroke="#5e3f08", stroke_width=3),
          circle(0, 0, 24, fill="none", stroke=GOLD_L, stroke_width=3), rect(-5, -14, 10, 28, 2, fill="#8a5a0c"))
    save(U + "icon_gold", d, "Gold counter icon", "80 x 80 px")
    d = Doc(80, 80)
    d.add(circle(0, 0, 36, fill=d.glow(P_CYAN, 0.5)),
          poly([(8, -34), (-20, 6), (-2, 6), (-10, 34), (20, -8), (2, -8)], fill=P_CYAN, stroke=P_DARK, stroke_width=3,
               stroke_linejoin="round"))
    save(U + "icon_energy", d, "Energy counter icon", "80 x 80 px")
    d = Doc(60, 60)
    d.add(circle(0, 0, 26, fill=HEAL, stroke=OUTLINE, stroke_width=3),
          pline([(-13, 0), (-4, 10), (14, -10)], stroke=WHITE, stroke_width=7, stroke_linecap="round", stroke_linejoin="round"))
    save(U + "icon_check", d, "Equipped / done marker", "60 x 60 px")
    d = Doc(60, 60)
    d.add(path(arc(0, -6, 12, 180, 360), fill="none", stroke=B_STEEL3, stroke_width=6),
          rect(-18, -6, 36, 28, 5, fill=GOLD, stroke=OUTLINE, stroke_width=2.5), circle(0, 6, 4, fill=OUTLINE))
    save(U + "icon_lock", d, "Locked attribute marker", "60 x 60 px")
    d = Doc(60, 60)
    d.add(circle(0, 0, 26, fill=UI_BG, stroke=GOLD, stroke_width=3), pline([(0, -16), (0, 0), (12, 8)], stroke=GOLD_L, stroke_width=5,
                                                                          stroke_linecap="round", stroke_linejoin="round"))
    save(U + "icon_clock", d, "Countdown clock icon", "60 x 60 px")
    d = Doc(100, 100)
    d.add(circle(0, 0, 36, fill="none", stroke=L_PINK, stroke_width=4),
          rect(-20, -12, 40, 24, 4, fill=L_MID, stroke=OUTLINE, stroke_width=2), circle(0, 0, 8, fill=L_PINK))
    save(U + "icon_swap", d, "Merge screen centre badge", "100 x 100 px")

    # chest
    for name, open_ in (("chest_closed", False), ("chest_open", True)):
        d = Doc(220, 200)
        items = []
        if open_:
            items.append(circle(0, -10, 100, fill=d.glow(GOLD_L, 0.7)))
            items.append(poly([(-86, -30), (86, -30), (70, -86), (-70, -86)], fill=d.lin([(0, "#8a5a2c"), (1, "#5a3416")]),
                              stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
            items.append([circle(x, -22, 12, fill=GOLD, stroke=GOLD_D, stroke_width=2) for x in (-40, -14, 12, 38)])
        items.append(rect(-86, -30, 172, 110, 12, fill=d.lin([(0, "#a86a34"), (1, "#5a3416")]), stroke=OUTLINE, stroke_width=4))
        items.append(rect(-86, -30, 172, 18, fill=GOLD, stroke=OUTLINE, stroke_width=3))
        items.append(rect(-14, -30, 28, 110, fill=GOLD, stroke=OUTLINE, stroke_width=3))
        if not open_:
            items.append(path("M-86 -30 L-86 -62 Q0 -100 86 -62 L86 -30 Z", fill=d.lin([(0, "#c07c3c"), (1, "#7a4a20")]),
                              stroke=OUTLINE, stroke_width=4))
            items.append(rect(-14, -86, 28, 56, fill=GOLD, stroke=OUTLINE, stroke_width=3))
        items.append(rect(-12, -6, 24, 28, 4, fill=GOLD_L, stroke=OUTLINE, stroke_width=3))
        d.add(items)
        save(U + name, d, "Chest, %s" % ("ready to open" if open_ else "filling"), "220 x 200 px")

    # joystick
    d = Doc(260, 260)
    d.add(circle(0, 0, 124, fill=UI_BG, fill_opacity=0.45, stroke=GOLD, stroke_width=4, stroke_opacity=0.7),
          [g([poly([(-12, -108), (12, -108), (0, -122)], fill=GOLD_L, opacity=0.7)], transform="rotate(%d)" % (90 * k)) for k in range(4)])
    save(U + "joystick_base", d, "Joystick base", "260 x 260 px")
    d = Doc(110, 110)
    d.add(circle(0, 0, 50, fill=d.rad([(0, GOLD_L), (1, GOLD_D)], cx="40%", cy="35%"), stroke="#5e3f08", stroke_width=4, opacity=0.9))
    save(U + "joystick_knob", d, "Joystick knob", "110 x 110 px")

    # settlement banners and tabs
    for name, c1, c2, desc in (("banner_win", GOLD_L, GOLD_D, "Settlement banner, victory (gold ribbon with stars)"),
                               ("banner_lose", "#8a93ad", "#2a3150", "Settlement banner, defeat (grey ribbon)")):
        d = Doc(800, 220, (0, 0, 800, 220))
        d.add(poly([(0, 80), (90, 80), (90, 190), (40, 190), (60, 135)], fill=c2, stroke=OUTLINE, stroke_width=3),
              poly([(800, 80), (710, 80), (710, 190), (760, 190), (740, 135)], fill=c2, stroke=OUTLINE, stroke_width=3),
              path("M70 60 Q400 10 730 60 L730 170 Q400 120 70 170 Z", fill=d.lin([(0, c1), (1, c2)]), stroke=OUTLINE, stroke_width=4))
        if name == "banner_win":
            d.add([poly(star_points(x, y, r, r * 0.42), fill=GOLD_L, stroke=GOLD_D, stroke_width=3) for x, y, r in
                   ((400, 30, 28), (330, 44, 20), (470, 44, 20))])
        save(U + name, d, desc, "800 x 220 px")
    for name, fill, rim in (("tab_on", GOLD, GOLD_L), ("tab_off", UI_BG2, GOLD_D)):
        d = Doc(300, 120, (0, 0, 300, 120))
        d.add(rect(4, 4, 292, 112, 24, fill=fill, fill_opacity=0.92, stroke=rim, stroke_width=4))
        save(U + name, d, "Page tab, %s" % ("selected" if name == "tab_on" else "not selected"), "300 x 120 px")
    d = Doc(1080, 1920, (0, 0, 1080, 1920))
    d.add(rect(0, 0, 1080, 1920, fill=d.lin([(0, SPACE1), (1, SPACE0)])),
          circle(540, 820, 300, fill=d.glow(P_MID, 0.35)),
          g([hull(d, [(0, -48), (7, -26), (9, -6), (42, 14), (43, 25), (12, 22), (9, 33), (21, 43), (20, 48), (0, 44)], P_LIGHT)],
            transform="translate(540 820) scale(3)"),
          rect(290, 1500, 500, 16, 8, fill=OUTLINE, stroke=GOLD_D, stroke_width=2))
    save(U + "loading_bg", d, "Full-screen loading backdrop with the ship emblem and a bar slot at y 1500", "1080 x 1920 px")


def art_ui_screens():
    U = "Art/UI/"
    # boss warning banner: red stripe with hazard chevrons and warning triangles (the label goes on top)
    d = Doc(1080, 240, (0, 0, 1080, 240))
    d.add(rect(0, 20, 1080, 200, fill=d.lin([(0, E_DARK, 0.2), (0.5, E_RED, 0.75), (1, E_DARK, 0.2)])),
          rect(0, 20, 1080, 14, fill=E_AMBER, opacity=0.9), rect(0, 206, 1080, 14, fill=E_AMBER, opacity=0.9))
    for k in range(-1, 28):
        x = k * 40
        d.add(poly([(x, 20), (x + 20, 20), (x + 34, 34), (x + 14, 34)], fill=OUTLINE, opacity=0.8),
              poly([(x, 206), (x + 20, 206), (x + 34, 220), (x + 14, 220)], fill=OUTLINE, opacity=0.8))
    for cx in (120, 960):
        d.add(poly([(cx, 62), (cx + 58, 170), (cx - 58, 170)], fill=E_AMBER, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"),
              rect(cx - 7, 92, 14, 46, 5, fill=OUTLINE), circle(cx, 154, 8, fill=OUTLINE))
    save(U + "warning_banner", d, "Boss warning banner across the screen (hazard stripes, two warning signs)", "1080 x 240 px")

    # red vignette shown briefly when the ship is hit
    d = Doc(1080, 1920, (0, 0, 1080, 1920))
    d.add(rect(0, 0, 1080, 1920, fill=d.rad([(0, E_RED, 0), (0.6, E_RED, 0), (1, E_RED, 0.55)], r="70%")))
    save(U + "hurt_vignette", d, "Red screen-edge vignette flashed when the ship is hit", "1080 x 1920 px")

    # hub backdrop: deep space, a large planet and the ship silhouette
    rnd = random.Random(77)
    d = Doc(1080, 1920, (0, 0, 1080, 1920))
    d.add(rect(0, 0, 1080, 1920, fill=d.lin([(0, "#0a1436"), (0.6, SPACE1), (1, SPACE0)])),
          ellipse(300, 500, 520, 380, fill=d.glow("#2a2a8a", 0.5)), ellipse(860, 1300, 480, 420, fill=d.glow("#4a1d7a", 0.4)),
          [circle(rnd.uniform(0, 1080), rnd.uniform(0, 1920), rnd.choice([1.2, 1.6, 2.2, 3]), fill=WHITE,
                  opacity=round(rnd.uniform(0.3, 0.9), 2)) for i in range(140)],
          circle(880, 1760, 560, fill=d.rad([(0, "#6fb0ff"), (0.25, "#2f4fa0"), (0.7, "#16224a"), (1, "#0a1030")], cx="30%", cy="20%"),
                 stroke="#6fb0ff", stroke_width=4, stroke_opacity=0.5),
          ellipse(880, 1760, 820, 120, fill="none", stroke=GOLD, stroke_width=6, stroke_opacity=0.35, transform="rotate(-12 880 1760)"))
    save(U + "hub_bg", d, "Hub backdrop: deep space with a large ringed planet at the lower right", "1080 x 1920 px")

    # battle backdrop behind the scrolling tiles (plain dark, in case a tile edge shows)
    d = Doc(100, 100, (0, 0, 100, 100))
    d.add(rect(0, 0, 100, 100, fill=SPACE0))
    save(U + "solid_dark", d, "Plain dark square (backdrops, dimming overlays; tint and stretch it)", "100 x 100 px")
    d = Doc(100, 100, (0, 0, 100, 100))
    d.add(rect(0, 0, 100, 100, fill=WHITE))
    save(U + "solid_white", d, "Plain white square (tint it for flat fills and dividers)", "100 x 100 px")


# ---------------------------------------------------------------- skill icons "EventIcon/{n}"
def _skill_frame(d, kind):
    """kind: 'attack', 'passive' or 'evolved'."""
    if kind == "attack":
        rim, bg1, bg2 = P_CYAN, "#15305e", "#0a1530"
    elif kind == "passive":
        rim, bg1, bg2 = GOLD, "#3a2e12", "#141008"
    else:
        rim, bg1, bg2 = L_PINK, "#4a1a6a", "#140828"
    items = [rect(-60, -60, 120, 120, 22, fill=d.rad([(0, bg1), (1, bg2)]), stroke=rim, stroke_width=5)]
    if kind == "evolved":
        for k in range(12):
            items.append(g([poly([(-5, -54), (5, -54), (0, -30)], fill=GOLD, opacity=0.45)], transform="rotate(%d)" % (30 * k)))
        items.append(rect(-52, -52, 104, 104, 16, fill="none", stroke=GOLD, stroke_width=2.5))
    return items


def _skill_glyph(d, n, c, c2):
    """Glyph of skill n (1-11 attack, 101-111 passive), colours c (main) and c2 (accent), centred, about 80 px."""
    W = WHITE
    if n == 1:  # main gun: ship nose with three shots
        shots = [path("M%d -44 Q%d -30 %d -14 Q%d -30 %d -44 Z" % (x, x + 6, x, x - 6, x), fill=W if x == 0 else c) for x in (-20, 0, 20)]
        return shots + [poly([(0, -8), (9, 12), (36, 26), (36, 32), (12, 32), (0, 44), (-12, 32), (-36, 32), (-36, 26), (-9, 12)],
                             fill=c2, stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round"),
                        ellipse(0, 14, 3.5, 7, fill=W)]
    if n == 2:  # satellites
        return [ellipse(0, 0, 38, 16, fill="none", stroke=c, stroke_width=3, transform="rotate(-20)"),
                circle(0, 0, 12, fill=c2, stroke=OUTLINE, stroke_width=2),
                circle(34, -12, 9, fill=W, stroke=c, stroke_width=3), circle(-34, 12, 9, fill=W, stroke=c, stroke_width=3)]
    if n == 3:  # bouncing arrows
        return [pline([(-30, 34), (-6, -6), (14, 22), (30, -26)], stroke=c, stroke_width=7, stroke_linejoin="round", stroke_linecap="round"),
                poly([(30, -38), (38, -16), (20, -22)], fill=W, stroke=c, stroke_width=2, stroke_linejoin="round")]
    if n == 4:  # seeker ball
        return [path(arc(0, 0, 32, -150, -40), fill="none", stroke=c, stroke_width=5, stroke_linecap="round"),
                path(arc(0, 0, 32, 30, 140), fill="none", stroke=c, stroke_width=5, stroke_linecap="round"),
                circle(0, 0, 16, fill=d.rad([(0, W), (1, c2)])), circle(0, 0, 5, fill=W)]
    if n == 5:  # force field
        return [circle(0, 0, 42, fill=d.rad([(0, c, 0.0), (0.8, c, 0.25), (1, c, 0.6)]), stroke=c, stroke_width=4),
                circle(0, 0, 30, fill="none", stroke=c, stroke_width=2.5, stroke_opacity=0.6, stroke_dasharray="8 6"),
                poly([(0, -20), (8, 2), (20, 12), (0, 10), (-20, 12), (-8, 2)], fill=c2, stroke=OUTLINE, stroke_width=2,
                     stroke_linejoin="round")]
    if n == 6:  # attack ships
        ship = lambda x, y, s: poly([(x, y - 16 * s), (x + 6 * s, y - 2 * s), (x + 16 * s, y + 8 * s), (x, y + 6 * s), (x - 16 * s, y + 8 * s),
                                     (x - 6 * s, y - 2 * s)], fill=c2, stroke=OUTLINE, stroke_width=2, stroke_linejoin="round")
        return [ship(-26, 18, 1.35), ship(26, 18, 1.35), ship(0, -14, 1.7)]
    if n == 7:  # missile
        return [g([path("M0 -38 Q8 -26 7 -14 L7 18 L16 30 L-16 30 L-7 18 L-7 -14 Q-8 -26 0 -38 Z", fill=W, stroke=OUTLINE, stroke_width=2),
                   rect(-7, -10, 14, 6, fill=c2), ellipse(0, 36, 6, 8, fill=E_AMBER)], transform="rotate(30)")]
    if n == 8:  # fast shots
        return [g([poly([(0, -14), (4, 0), (0, 28), (-4, 0)], fill=c if k != 1 else W)], transform="translate(%d %d) rotate(35)" % (x, y))
                for k, (x, y) in enumerate(((-18, 8), (2, -6), (22, -20)))] + \
               [line(-34, 34, -14, 14, stroke=c, stroke_width=3, stroke_linecap="round", stroke_opacity=0.6)]
    if n == 9:  # vortex
        return [g([path("M0 0 C8 -3 16 3 17 12 C18 20 10 28 2 28", fill="none", stroke=c, stroke_width=5, stroke_linecap="round")],
                  transform="rotate(%d) scale(1.25)" % (90 * k)) for k in range(4)] + [circle(0, 0, 7, fill=W)]
    if n == 10:  # lightning
        return [poly([(8, -40), (-16, 4), (0, 4), (-10, 40), (18, -8), (2, -8), (14, -40)], fill=W, stroke=c, stroke_width=3,
                     stroke_linejoin="round")]
    if n == 11:  # beam
        return [rect(-8, -42, 16, 62, 4, fill=d.lin([(0, c, 0.2), (0.5, W), (1, c, 0.2)], x1="0%", x2="100%", y1="0%", y2="0%")),
                poly([(0, 16), (12, 30), (20, 38), (0, 36), (-20, 38), (-12, 30)], fill=c2, stroke=OUTLINE, stroke_width=2)]
    if n == 101:  # experience: rising chevrons
        return [pline([(-24, y + 12), (0, y - 10), (24, y + 12)], stroke=c if i else W, stroke_width=8, stroke_linecap="round",
                      stroke_linejoin="round") for i, y in enumerate((-14, 4, 22))]
    if n == 102:  # attack: sword
        return [g([poly([(0, -40), (6, -32), (6, 14), (-6, 14), (-6, -32)], fill=W, stroke=OUTLINE, stroke_width=2),
                   rect(-18, 14, 36, 7, 3, fill=c2, stroke=OUTLINE, stroke_width=1.5), rect(-4, 21, 8, 16, 2, fill=c),
                   circle(0, 40, 5, fill=c2)], transform="rotate(40)")]
    if n == 103:  # defence: shield
        return [path("M0 -36 L30 -26 Q30 14 0 38 Q-30 14 -30 -26 Z", fill=c, stroke=OUTLINE, stroke_width=2.5),
                path("M0 -24 L18 -18 Q18 8 0 24 Z", fill=W, opacity=0.55)]
    if n == 104:  # maximum life: heart with a plus
        return [path("M0 34 C-40 6 -34 -30 -14 -30 C-6 -30 -2 -24 0 -18 C2 -24 6 -30 14 -30 C34 -30 40 6 0 34 Z", fill="#ff4a5a",
                     stroke=OUTLINE, stroke_width=2.5),
                path("M0 -12 L0 12 M-12 0 L12 0", stroke=W, stroke_width=6, stroke_linecap="round")]
    if n == 105:  # movement speed: wing and speed lines
        return [path("M-30 14 C-10 -30 20 -34 36 -28 C20 -20 14 -14 10 -6 C22 -8 28 -6 32 -2 C16 2 6 10 -30 14 Z", fill=W, stroke=c,
                     stroke_width=2.5, stroke_linejoin="round")] + \
               [line(-36, y, -16, y, stroke=c, stroke_width=4, stroke_linecap="round") for y in (22, 32)]
    if n == 106:  # damage reduction: plate with a down arrow
        return [path("M0 -36 L30 -26 Q30 14 0 38 Q-30 14 -30 -26 Z", fill=B_STEEL3, stroke=OUTLINE, stroke_width=2.5),
                poly([(-7, -20), (7, -20), (7, 2), (16, 2), (0, 22), (-16, 2), (-7, 2)], fill=c)]
    if n == 107:  # gold: coin stack
        return [ellipse(0, y, 28, 9, fill=GOLD, stroke=GOLD_D, stroke_width=2.5) for y in (26, 14, 2)] + \
               [circle(8, -18, 18, fill=GOLD_L, stroke=GOLD_D, stroke_width=3), rect(5, -28, 6, 20, 1, fill=GOLD_D)]
    if n == 108:  # critical chance: crosshair
        return [circle(0, 0, 28, fill="none", stroke=c, stroke_width=5), circle(0, 0, 7, fill="#ff4a5a"),
                path("M0 -40 L0 -16 M0 16 L0 40 M-40 0 L-16 0 M16 0 L40 0", stroke=W, stroke_width=5, stroke_linecap="round")]
    if n == 109:  # weapon duration: hourglass
        return [rect(-24, -38, 48, 8, 3, fill=c2), rect(-24, 30, 48, 8, 3, fill=c2),
                path("M-18 -30 L18 -30 L4 0 L18 30 L-18 30 L-4 0 Z", fill="none", stroke=W, stroke_width=4, stroke_linejoin="round"),
                poly([(-12, -24), (12, -24), (0, -4)], fill=c), poly([(0, 10), (12, 26), (-12, 26)], fill=c)]
    if n == 110:  # critical damage: burst
        return [poly(star_points(0, 0, 40, 16, 8), fill="#ff6a3a", stroke=OUTLINE, stroke_width=2, stroke_linejoin="round"),
                poly(star_points(0, 0, 22, 9, 8, rot=-67.5), fill=GOLD_L), circle(0, 0, 6, fill=W)]
    if n == 111:  # shield bubble
        return [circle(0, 0, 36, fill=d.rad([(0, P_CYAN, 0.1), (0.8, P_CYAN, 0.35), (1, P_ICE, 0.8)]), stroke=P_ICE, stroke_width=3),
                poly(ring_points(0, 0, 14, 6, 30), fill="none", stroke=W, stroke_width=3),
                path(arc(0, 0, 28, 200, 250), fill="none", stroke=W, stroke_width=4, stroke_linecap="round")]
    return [circle(0, 0, 20, fill=c)]


SKILL_NAMES = {1: "main gun", 2: "satellites", 3: "bouncing arrows", 4: "seeker ball", 5: "force field", 6: "attack ships",
               7: "missile", 8: "fast shots", 9: "vortex", 10: "lightning", 11: "beam",
               101: "experience", 102: "attack", 103: "defence", 104: "maximum life", 105: "movement speed",
               106: "damage reduction", 107: "gold", 108: "critical chance", 109: "weapon duration", 110: "critical damage",
               111: "shield"}


def icons_skills():
    for n in list(range(1, 12)) + list(range(101, 112)) + list(range(201, 212)):
        d = Doc(128, 128)
        if n < 100:
            kind, c, c2, base = "attack", P_CYAN, P_LIGHT, n
        elif n < 200:
            kind, c, c2, base = "passive", GOLD, GOLD_L, n
        else:
            kind, c, c2, base = "evolved", GOLD, L_PINK, n - 200
        d.add(_skill_frame(d, kind), _skill_glyph(d, base, c, c2))
        desc = {"attack": "Skill icon: %s (attack skill %d)" % (SKILL_NAMES[base], base),
                "passive": "Skill icon: %s (passive skill %d)" % (SKILL_NAMES[base], base),
                "evolved": "Skill icon: evolved %s (attack skill %d at level 5)" % (SKILL_NAMES[base], base)}[kind]
        save("EventIcon/%d" % n, d, desc, "128 x 128 px")


# ---------------------------------------------------------------- equipment icons "EquipIcon/{EquipID}"
EQUIP_FAMILIES = {1: "cannon (slot 1, attack)", 2: "missile pod (slot 2, attack)", 3: "armour plate (slot 3, defence)",
                  4: "reactor core (slot 4, life)"}
ACCENTS = [P_CYAN, E_ORANGE, HEAL, L_PINK, GOLD, "#ff4a5a", "#7fd8ff", "#c8ff5a"]


def equip_family(eid):
    """Family (1-4, the slot it is drawn for) and variant (0-7) of an equipment icon number."""
    k = (eid % 100) - 1
    return k // 8 % 4 + 1, k % 8


def _equip_glyph(d, fam, v, acc, mk2):
    metal = d.lin([(0, "#c6cde0"), (1, "#5a627e")])
    items = []
    if fam == 1:  # cannon: barrels with a breech
        nb = 1 + v % 3
        for i in range(nb):
            x = (i - (nb - 1) / 2.0) * 16
            items.append(rect(x - 5, -42, 10, 50, 3, fill=metal, stroke=OUTLINE, stroke_width=2))
            items.append(rect(x - 6, -44, 12, 7, 2, fill=acc, stroke=OUTLINE, stroke_width=1.5))
        items.append(rect(-30, 4, 60, 30, 8, fill=d.lin([(0, acc), (1, OUTLINE)]), stroke=OUTLINE, stroke_width=2.5))
        items.append(circle(0, 19, 7 + v % 2 * 3, fill=WHITE, stroke=OUTLINE, stroke_width=1.5))
        if v >= 4:
            items.append(poly([(-30, 8), (-44, 30), (-30, 30)], fill=acc, stroke=OUTLINE, stroke_width=2))
            items.append(poly([(30, 8), (44, 30), (30, 30)], fill=acc, stroke=OUTLINE, stroke_width=2))
    elif fam == 2:  # missile pod
        items.append(rect(-34, -20, 68, 52, 10, fill=d.lin([(0, "#8a93ad"), (1, "#2a3150")]), stroke=OUTLINE, stroke_width=2.5))
        n = 2 + v % 3
        for i in range(n):
            x = (i - (n - 1) / 2.0) * (56.0 / n)
            items.append(path("M%s -40 Q%s -30 %s -22 L%s 12 L%s 12 L%s -22 Q%s -30 %s -40 Z"
                              % (f(x), f(x + 6), f(x + 6), f(x + 6), f(x - 6), f(x - 6), f(x - 6), f(x)),
                              fill=WHITE, stroke=OUTLINE, stroke_width=1.5))
            items.append(rect(x - 6, -26, 12, 5, fill=acc))
        items.append(rect(-34, 14, 68, 10, 2, fill=acc, opacity=0.9))
        if v >= 4:
            items.append(poly(star_points(26, 28, 10, 4), fill=GOLD_L, stroke=OUTLINE, stroke_width=1.5))
    elif fam == 3:  # armour plate
        items.append(path("M0 -42 L36 -28 Q36 16 0 42 Q-36 16 -36 -28 Z", fill=metal, stroke=OUTLINE, stroke_width=3))
        items.append(path("M0 -30 L24 -20 Q24 10 0 30 Q-24 10 -24 -20 Z", fill=d.lin([(0, acc), (1, OUTLINE)]), stroke=OUTLINE,
                          stroke_width=1.5))
        if v % 2:
            items.append(path("M-24 -4 L24 -4", stroke=WHITE, stroke_width=4, stroke_opacity=0.7))
        if v % 4 >= 2:
            items.append(poly(star_points(0, 0, 12, 5), fill=WHITE, stroke=OUTLINE, stroke_width=1.5))
        else:
            items.append(circle(0, 0, 8, fill=WHITE, stroke=OUTLINE, stroke_width=1.5))
        if v >= 4:
            items.append(path("M-36 -28 L-46 -40 M36 -28 L46 -40", stroke=acc, stroke_width=5, stroke_linecap="round"))
    else:  # reactor core
        items.append(circle(0, 0, 40, fill=d.glow(acc, 0.5)))
        items.append(poly(ring_points(0, 0, 34, 6 + v % 3 * 2, 0), fill=metal, stroke=OUTLINE, stroke_width=2.5))
        items.append(circle(0, 0, 22, fill=d.rad([(0, WHITE), (0.5, acc), (1, OUTLINE)]), stroke=OUTLINE, stroke_width=2))
        items.append(path("M0 10 C-14 0 -12 -12 -5 -12 C-2 -12 0 -9 0 -7 C0 -9 2 -12 5 -12 C12 -12 14 0 0 10 Z", fill=WHITE, opacity=0.9))
        if v >= 4:
            items.append([circle(x, y, 4, fill=GOLD_L) for x, y in ring_points(0, 0, 38, 4, 45)])
    if mk2:
        items.append(poly([(34, -46), (46, -46), (46, -34)], fill=GOLD_L))
        items.append(rect(-46, 36, 26, 8, 3, fill=GOLD, stroke=OUTLINE, stroke_width=1.5))
    return items


def icons_equip():
    ids = list(range(101, 133)) + list(range(201, 233))
    for eid in ids:
        fam, v = equip_family(eid)
        acc = ACCENTS[v]
        d = Doc(128, 128)
        d.add(rect(-60, -60, 120, 120, 18, fill=d.rad([(0, "#26335e"), (1, "#0b1226")])),
              _equip_glyph(d, fam, v, acc, eid >= 200))
        save("EquipIcon/%d" % eid, d, "Equipment icon: %s, variant %d%s" % (EQUIP_FAMILIES[fam], v + 1, ", mark II" if eid >= 200 else ""),
             "128 x 128 px")
    # the chest popup's gold row
    d = Doc(128, 128)
    d.add(rect(-60, -60, 120, 120, 18, fill=d.rad([(0, "#3a2e12"), (1, "#0b1226")])),
          [ellipse(x, y, 26, 9, fill=GOLD, stroke=GOLD_D, stroke_width=2.5) for x, y in ((-14, 36), (-14, 26), (-14, 16), (18, 36), (18, 26))],
          circle(6, -12, 26, fill=d.lin([(0, GOLD_L), (1, GOLD_D)]), stroke="#5e3f08", stroke_width=3),
          circle(6, -12, 18, fill="none", stroke=GOLD_L, stroke_width=2.5), rect(2, -25, 8, 26, 2, fill="#8a5a0c"))
    save("EquipIcon/100101", d, "Gold reward row icon of the chest popup (coins)", "128 x 128 px")


def quality_frames():
    for q, c in QUALITY.items():
        d = Doc(140, 140)
        d.add(rect(-66, -66, 132, 132, 20, fill=d.rad([(0, c, 0.0), (0.8, c, 0.12), (1, c, 0.35)]), stroke=c, stroke_width=6),
              rect(-58, -58, 116, 116, 14, fill="none", stroke=c, stroke_width=1.5, stroke_opacity=0.6))
        for k in range(q):
            d.add(poly(star_points(-52 + k * 14, 56, 7, 3), fill=c, stroke=OUTLINE, stroke_width=1))
        save("Quality/EquipQuality/%d" % q, d, "Equipment cell frame, quality %d (draw over the icon)" % q, "140 x 140 px")
        d = Doc(260, 260)
        d.add(rect(-124, -124, 248, 248, 30, fill=d.rad([(0, c, 0.05), (0.75, c, 0.15), (1, c, 0.45)]), stroke=c, stroke_width=8),
              rect(-110, -110, 220, 220, 20, fill="none", stroke=c, stroke_width=2, stroke_opacity=0.6))
        for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            d.add(poly([(sx * 128, sy * 90), (sx * 128, sy * 128), (sx * 90, sy * 128), (sx * 108, sy * 108)], fill=c, stroke=OUTLINE,
                       stroke_width=2))
        save("Quality/EquipDetailQuality/%d" % q, d, "Equipment detail frame, quality %d" % q, "260 x 260 px")


def intensify_icons():
    for t, glyph, desc in ((1, 102, "attack"), (2, 103, "defence"), (3, 104, "hit points")):
        d = Doc(128, 128)
        d.add(circle(0, 0, 60, fill=d.rad([(0, "#3a2e12"), (1, "#0b1226")]), stroke=GOLD, stroke_width=4),
              _skill_glyph(d, glyph, GOLD, GOLD_L))
        save("IntensifyIcon/%d" % t, d, "Talent icon: %s" % desc, "128 x 128 px")


# ---------------------------------------------------------------- damage digits "DamageNum/{set}/{digit}"
# strokes of each digit on a 0..20 x 0..32 grid
DIGITS = {
    0: ["M10 1 C1 1 1 9 1 16 C1 23 1 31 10 31 C19 31 19 23 19 16 C19 9 19 1 10 1 Z"],
    1: ["M5 6 L11 1 L11 31", "M5 31 L17 31"],
    2: ["M2 8 C2 0 18 0 18 8 C18 15 8 19 2 31 L19 31"],
    3: ["M2 4 C6 0 18 0 18 8 C18 14 12 15 8 15 C13 15 19 17 19 23 C19 32 5 32 1 28"],
    4: ["M14 31 L14 1 L1 22 L19 22"],
    5: ["M18 1 L4 1 L2 14 C6 11 19 10 19 21 C19 32 5 32 1 28"],
    6: ["M17 3 C9 -1 1 5 1 18 C1 34 19 33 19 21 C19 11 5 11 2 18"],
    7: ["M1 1 L19 1 L8 31"],
    8: ["M10 15 C3 15 2 11 2 8 C2 2 6 1 10 1 C14 1 18 2 18 8 C18 11 17 15 10 15 C3 15 1 19 1 23 C1 29 5 31 10 31 C15 31 19 29 19 23 C19 19 17 15 10 15 Z"],
    9: ["M18 14 C15 21 1 21 1 11 C1 -1 19 -1 19 14 C19 27 11 33 3 29"],
}
DIGIT_SETS = {"normal": (WHITE, "#6a7392", "Ordinary hit on an enemy: white"),
              "crit": (GOLD_L, "#ff6a1a", "Critical hit: yellow with an orange edge"),
              "hurt": ("#ff8a8a", "#8a0f20", "Damage taken by the ship: red")}


def damage_digits():
    for set_name, (c, edge, desc) in DIGIT_SETS.items():
        for n, strokes in DIGITS.items():
            d = Doc(40, 56, (-5, -6, 30, 44))
            for s in strokes:
                d.add(path(s, fill="none", stroke=OUTLINE, stroke_width=9, stroke_linecap="round", stroke_linejoin="round"))
            for s in strokes:
                d.add(path(s, fill="none", stroke=edge, stroke_width=6, stroke_linecap="round", stroke_linejoin="round"))
            for s in strokes:
                d.add(path(s, fill="none", stroke=c, stroke_width=3.4, stroke_linecap="round", stroke_linejoin="round"))
            save("DamageNum/%s/%d" % (set_name, n), d, "Damage digit %d, set \"%s\" (%s)" % (n, set_name, desc), "40 x 56 px")


# ---------------------------------------------------------------- level backgrounds "Map/{level}"
MAP_W, MAP_H = 600, 1000
THEMES = {
    1: dict(name="deep blue space", base="#070d24", neb=["#1d3a8a", "#12306a"], star="#cfe4ff", feat="asteroids", fc="#2a3458"),
    2: dict(name="violet nebula", base="#0e0820", neb=["#4a1d7a", "#2a1560"], star="#ead6ff", feat="asteroids", fc="#2e2448"),
    3: dict(name="teal debris field", base="#04141a", neb=["#0f4a52", "#0c3440"], star="#c8fff6", feat="asteroids", fc="#1e3a40"),
    4: dict(name="crimson nebula", base="#160610", neb=["#6a1428", "#3a0c24"], star="#ffd6dc", feat="asteroids", fc="#3a1a24"),
    5: dict(name="ice field", base="#081522", neb=["#1f4a6a", "#14324a"], star="#e6f6ff", feat="ice", fc="#6f9ec0"),
    6: dict(name="desert planet surface", base="#1a0f08", neb=["#4a2812", "#2e180a"], star="#ffe6c8", feat="craters", fc="#3a2412"),
    7: dict(name="station hull", base="#0c0f18", neb=["#1c2436", "#141a28"], star="#aab4cc", feat="plates", fc="#1e2638"),
    8: dict(name="violet storm", base="#0a0618", neb=["#3a1a6a", "#5a1a5a"], star="#f0d6ff", feat="streaks", fc="#8a5adf"),
    9: dict(name="golden dust", base="#120e06", neb=["#5a4012", "#3a2a0c"], star="#fff2cc", feat="asteroids", fc="#3a3018"),
    10: dict(name="black hole rim", base="#040208", neb=["#3a0c3a", "#1a0a30"], star="#ffd6f6", feat="arcs", fc="#ff5ad0"),
}


def _wrapped(y, r):
    """The vertical offsets at which an element of radius r at y must be drawn to tile seamlessly."""
    offs = [0]
    if y - r < 0:
        offs.append(MAP_H)
    if y + r > MAP_H:
        offs.append(-MAP_H)
    return offs


def maps():
    for lvl, th in THEMES.items():
        rnd = random.Random(1000 + lvl)
        d = Doc(MAP_W, MAP_H, (0, 0, MAP_W, MAP_H))
        d.add(rect(0, 0, MAP_W, MAP_H, fill=th["base"]))
        # soft nebula blobs
        for i in range(5):
            x, y, r = rnd.uniform(0, MAP_W), rnd.uniform(0, MAP_H), rnd.uniform(160, 300)
            grad = d.glow(th["neb"][i % 2], 0.55)
            for o in _wrapped(y, r):
                d.add(ellipse(x, y + o, r, r * 0.8, fill=grad))
        feat = th["feat"]
        if lvl in (1, 3, 4, 5, 9):  # a distant planet half off one side
            side = -1 if lvl % 2 else 1
            px, py, pr = (MAP_W + 40 if side > 0 else -40), rnd.uniform(250, 750), rnd.uniform(150, 210)
            planet = d.rad([(0, th["star"], 0.55), (0.3, th["neb"][0]), (1, th["base"])], cx="30%" if side < 0 else "20%", cy="30%")
            d.add(circle(px, py, pr * 1.25, fill=d.glow(th["neb"][0], 0.35)),
                  circle(px, py, pr, fill=planet, opacity=0.75))
        if feat in ("asteroids", "ice"):
            for i in range(9):
                x, y, r = rnd.uniform(20, MAP_W - 20), rnd.uniform(0, MAP_H), rnd.uniform(8, 26)
                ptsl = [(math.cos(a) * r * rnd.uniform(0.7, 1.1), math.sin(a) * r * rnd.uniform(0.7, 1.1))
                        for a in [i2 * math.pi * 2 / 8 for i2 in range(8)]]
                for o in _wrapped(y, r):
                    d.add(poly([(x + px, y + o + py) for px, py in ptsl], fill=th["fc"], stroke=th["base"], stroke_width=2,
                               opacity=0.9 if feat == "ice" else 0.85))
                    d.add(circle(x - r * 0.3, y + o - r * 0.3, r * 0.25, fill=th["star"], opacity=0.12))
        elif feat == "craters":
            d.add(rect(0, 0, MAP_W, MAP_H, fill="#2a1a0e", opacity=0.6))
            for i in range(14):
                x, y, r = rnd.uniform(0, MAP_W), rnd.uniform(0, MAP_H), rnd.uniform(14, 60)
                for o in _wrapped(y, r):
                    d.add(ellipse(x, y + o, r, r * 0.8, fill="#140a04", opacity=0.55),
                          path(arc(x, y + o, r * 0.9, 200, 340), fill="none", stroke="#6a4424", stroke_width=3, stroke_opacity=0.5))
        elif feat == "plates":
            for row in range(10):
                y = row * 100
                d.add(line(0, y, MAP_W, y, stroke="#2a3450", stroke_width=3))
                off = (row % 2) * 75
                for col in range(5):
                    x = off + col * 150
                    d.add(line(x, y, x, y + 100, stroke="#2a3450", stroke_width=2))
                    if rnd.random() < 0.35:
                        d.add(rect(x + 20, y + 30, 60, 40, 6, fill="#182036", stroke="#3a4668", stroke_width=1.5))
                    if rnd.random() < 0.3:
                        d.add(circle(x + 110, y + 18, 3.5, fill=rnd.choice([P_CYAN, E_AMBER]), opacity=0.8))
            d.add(rect(280, 0, 40, MAP_H, fill="#101624", opacity=0.8),
                  line(300, 0, 300, MAP_H, stroke=P_CYAN, stroke_width=2, stroke_opacity=0.35, stroke_dasharray="30 70"))
        elif feat == "streaks":
            for i in range(8):
                x, y = rnd.uniform(0, MAP_W), rnd.uniform(0, MAP_H)
                segs = [(x, y)]
                for k in range(4):
                    segs.append((segs[-1][0] + rnd.uniform(-30, 30), segs[-1][1] + rnd.uniform(20, 45)))
                for o in _wrapped(y + 80, 100):
                    d.add(pline([(px, py + o) for px, py in segs], stroke=th["fc"], stroke_width=2, stroke_opacity=0.35,
                                stroke_linejoin="round"))
        elif feat == "arcs":
            for i in range(6):
                x, y, r = rnd.uniform(0, MAP_W), rnd.uniform(0, MAP_H), rnd.uniform(120, 260)
                a0 = rnd.uniform(0, 360)
                for o in _wrapped(y, r):
                    d.add(path(arc(x, y + o, r, a0, a0 + rnd.uniform(40, 90)), fill="none", stroke=th["fc"],
                               stroke_width=rnd.uniform(2, 5), stroke_opacity=0.3, stroke_linecap="round"))
        # stars (the last layer, small so bullets stay readable)
        for i in range(90):
            x, y = rnd.uniform(0, MAP_W), rnd.uniform(0, MAP_H)
            r = rnd.choice([0.9, 1.1, 1.3, 1.6, 2.2])
            d.add(circle(x, y, r, fill=th["star"], opacity=round(rnd.uniform(0.35, 0.9), 2)))
        for i in range(4):
            x, y = rnd.uniform(20, MAP_W - 20), rnd.uniform(10, MAP_H - 10)
            for o in _wrapped(y, 10):
                d.add(poly(star_points(x, y + o, 9, 1.6, 4), fill=th["star"], opacity=0.8))
        save("Map/%d" % lvl, d, "Level %d background: %s; tiles vertically (top edge joins bottom edge)" % (lvl, th["name"]),
             "6.0 x 10.0")


def level_icons():
    for lvl, th in THEMES.items():
        rnd = random.Random(2000 + lvl)
        d = Doc(300, 300)
        planet = d.rad([(0, th["star"]), (0.35, th["neb"][0]), (1, th["base"])], cx="35%", cy="30%", r="75%")
        d.add(rect(-146, -146, 292, 292, 30, fill=th["base"], stroke=GOLD, stroke_width=6),
              [circle(rnd.uniform(-130, 130), rnd.uniform(-130, 130), rnd.choice([1, 1.5, 2]), fill=th["star"], opacity=0.7)
               for i in range(26)],
              circle(0, 0, 110, fill=d.glow(th["neb"][0], 0.6)),
              circle(0, 0, 80, fill=planet, stroke=OUTLINE, stroke_width=3))
        if lvl % 3 != 1:
            d.add(ellipse(0, 0, 124, 26, fill="none", stroke=th["fc"] if th["feat"] in ("arcs", "streaks", "ice") else th["star"],
                          stroke_width=6, stroke_opacity=0.7, transform="rotate(-18)"))
        for k in range(lvl):
            d.add(circle(-126 + 12 + k * 23.5, 124, 7, fill=GOLD, stroke=OUTLINE, stroke_width=1.5))
        save("LevelIcon/%d" % lvl, d, "Level %d picture for the hub: %s planet; gold pips count the level" % (lvl, th["name"]),
             "300 x 300 px")


# ---------------------------------------------------------------- catalogue
GUIDE = """# Art and sound

Every sprite and sound of the game is generated by two scripts of this repository
(standard-library Python 3, deterministic):

    python3 tools/gen_art.py      # all SVG sprites under assets/, and this file
    python3 tools/gen_sounds.py   # all WAV clips under assets/Sound/

Edit the scripts, not the generated files; run both and commit their output.
This file is written by `tools/gen_art.py` (edit the text in its `GUIDE` constant).

## Resource paths

A resource path has no extension: "Art/Enemy/1001" is `assets/Art/Enemy/1001.svg`,
"Sound/shoot" is `assets/Sound/shoot.wav`. The SVG files are sources: the build renders each to
PNG pictures at five densities under `assets/Raster/` (tools/raster_sprites.py, not kept in
git), and the game draws those (docs/rendering.md).

- Sprites the game code loads by path keep the paths the code uses:
  "EventIcon/{n}", "EquipIcon/{EquipID}", "Map/{level}", "DamageNum/{set}/{digit}",
  "LevelIcon/{level}", "IntensifyIcon/{type}", "Quality/EquipQuality/{q}",
  "Quality/EquipDetailQuality/{q}".
- Paths that name object templates ("Enemy/1001", "BOX/Blood", "EnemyHited/EnemyHited",
  "PlayerBullet/Player2Bullet1", "EnemyBullet/EnemyBullet1002", "Hited/DUN", ...) are JSON
  templates made with the battle code; no sprite sits at those paths. Their pictures are under
  "Art/<Category>/<name>" and the templates reference them.
- Sound-playing templates ("BOX/bloodVoice", "BOX/upgradeVoice", "BOX/boxvoice") play the clips
  "Sound/blood", "Sound/upgrade" and "Sound/box".

## Which event plays which sound

Every clip passes the per-clip voice limits of `assets/Settings/Audio.json` (at most 4 voices of
one clip, fewer and a minimum time between starts for rapid ones), so a screen full of weapons
never stacks into noise.

| event | clip | played by |
| --- | --- | --- |
| own main gun and weapon shots (quiet, at most one start per 0.09 s) | "Sound/shoot" | main gun barrels, weapon systems 3, 4, 8 |
| missile launched | "Sound/missile" | weapon system 7 |
| lightning strike | "Sound/zap" | weapon system 10 |
| beams switch on | "Sound/laser" | weapon system 11 |
| a shot hits an enemy | "Sound/hit" | the shot kernel |
| an enemy or a missile blast explodes | "Sound/explosion" | "EnemyDestory/EnemyDestory", "Hited/Destoryed", the missile blast |
| the ship or the turret boss is destroyed | "Sound/explosion_big" | the ship's death, the turret boss |
| the ship takes damage | "Sound/hurt" | `Playerdamage` |
| a shield is raised | "Sound/shield" | "Hited/DUN" |
| the shield takes a hit and breaks | "Sound/shield_hit" | `Playerdamage` |
| heal pickup collected | "Sound/blood" | "BOX/bloodVoice" |
| gold dropped and collected | "Sound/gold" | "BOX/Gold" |
| supply box collected | "Sound/box" | "BOX/boxvoice" |
| battle level gained (the level-up panel opens) | "Sound/levelup" | the HUD's `OpenEventUI` |
| skill card chosen | "Sound/upgrade" | "BOX/upgradeVoice" |
| any button or toggle clicked | "Sound/click" | every button (the "click" setting), "UIvoice/UIananniu" |
| a boss arrives | "Sound/boss_warning" | the wave controller, the spawner's boss voice |
| battle won / lost | "Sound/win" / "Sound/lose" | the HUD's `GameWin` / `GameFail` |
| battle music (looped, paused with the game) | "Sound/music_battle" | the HUD's music source |
| hub music (looped) | "Sound/music_hub" | the hub scenes |

## Sizes, pivot and facing

- The camera shows 10 world units vertically and 5.625 horizontally.
- The SVG width and height of battle sprites are in centi-units: 100 px = 1 world unit, so
  the natural world size of a sprite is width/100 x height/100 (the Size column below).
  Draw a sprite at its natural size unless the table says it is meant to be scaled.
  Intended sizes: ship about 0.9 units wide, regular enemies 0.6-0.9, elites 1.2,
  bosses 2.5-3, bullets 0.1-0.3.
- Interface sprites are sized in pixels of the 1080 x 1920 reference screen.
- The pivot of every sprite is its centre.
- The player's ship, its escorts and its shots face up (+y). Enemy ships face down: their
  nose is at the bottom of the picture, as they fly down the screen. Enemy bullets that fly
  along their own up axis (fired rotated 180 degrees) are round, so their facing does not
  matter; the boss shells "Art/EnemyBullet/3001_1" and "3001_2" point down, along the axis
  they fly on.
- "Art/EnemyBullet/{suffix}" is the picture for the template "EnemyBullet/EnemyBullet{suffix}"
  (for example "Art/EnemyBullet/2001_1" for "EnemyBullet/EnemyBullet2001_1"); "Art/Enemy/{model}"
  is the picture for the template "Enemy/{model}".
- Beams and lasers ("Art/Bullet/beam", "beam_max", "laser", "Art/EnemyBullet/laser",
  "Art/EnemyBullet/3003_1") are square pictures that only vary across their width: stretch
  them along their length with the object's scale.
- Damage digits: "DamageNum/{set}/{digit}" with set "normal" (ordinary hits), "crit"
  (critical hits) and "hurt" (damage taken by the ship), digit 0-9. Each digit is 40 x 56
  canvas pixels; lay the images of a number side by side about 36 px apart.
- Level backgrounds "Map/{level}" (1-10) are 6 x 10 world units and tile vertically: the top
  edge continues the bottom edge, so two tiles stacked 10 units apart scroll seamlessly
  (the ground moves tiles up by 20 units, so use two tiles of 10 units each).

## Style guide

- Clean flat vector shapes, a dark outline (#0a0f1f) on ships, a few soft radial glows.
- Dark space backgrounds with small, dim stars so that shots stay readable.
- The player: cool blue and cyan (#2f6fe0, #6fb0ff, #37e3ff). Evolved (level 5) weapon forms
  turn gold (#f2c240).
- Regular enemies: warm red and orange (#d8323a, #ff7a2a, #ffb83a).
- Elites: purple with magenta cores (#7b35e0, #b07cff, #ff6ae6).
- Bosses: large steel and crimson hulls with gold trim, each with its own silhouette.
- Shots: the player's are cyan-white, the enemies' are orange, red, pink or violet orbs with a
  white core.
- Interface: dark translucent panels (#0b1226 at about 86 % opacity) with gold rims and
  corner marks (#f2c240), gold main buttons, round gold-rimmed icon buttons.
- Skill icons: attack skills in a cyan frame, passive skills in a gold frame, evolved attack
  skills (icon number + 200) in a magenta frame with gold rays.
- Equipment icons "EquipIcon/{id}" for ids 101-132 and 201-232: the family follows
  ((id mod 100) - 1) div 8: 0 cannon (slot 1), 1 missile pod (slot 2), 2 armour plate
  (slot 3), 3 reactor core (slot 4); 2xx ids are the "mark II" look of the same family.
  "EquipIcon/100101" is the gold row of the chest popup. The icons of the equipment templates
  (every EquipID of PlayerData/EquipData) are drawn after what their first attribute does, on a
  background tinted by slot (1 blue, 2 amber, 3 green, 4 crimson); "EquipIcon/unknown" stands in
  for a kind missing from the tables; "Art/UI/equip_worn" marks worn items in the inventory.
- Equipment quality frames use the quality colours of the game's texts: 1 white, 2 green
  (#80c245), 3 blue (#468fd9), 4 purple (#8e3adb), 5 gold (#daa741).

## SVG constraints

The build renders SVG with librsvg, which draws the whole of SVG 1.1; the scripts still keep
to a small subset that any renderer draws the same. No `<text>` (digits are drawn as paths: a
text would take whatever fonts the building machine has), no `<use>`, filters, masks, patterns
or clip paths, gradient coordinates in percent or user space (never bare fractions). Colours
are 6-digit hex with separate `opacity`, `fill-opacity` or `stop-opacity` attributes; no CSS.
The subset: `rect`, `circle`, `ellipse`, `line`, `polyline`, `polygon`,
`path`, `g` with transforms, and linear and radial gradients in `defs`.
"""

# ---------------------------------------------------------------- equipment screens: template icons, markers
SLOT_TINT = {1: ("#1d3f7a", "#0b1226"), 2: ("#6a3414", "#0b1226"), 3: ("#2c4a3a", "#0b1226"), 4: ("#6a1c3a", "#0b1226")}


def _glyph_by_attribute(d, attr, acc):
    """A picture of what the item's first attribute does (None: use the slot family's look)."""
    metal = d.lin([(0, "#d4dbea"), (1, "#5a627e")])
    if attr == 9:  # satellites: a core with two orbiting pods
        return [ellipse(0, 0, 44, 18, fill="none", stroke=acc, stroke_width=4, transform="rotate(-25)"),
                ellipse(0, 0, 44, 18, fill="none", stroke=acc, stroke_width=4, stroke_opacity=0.6, transform="rotate(35)"),
                circle(0, 0, 16, fill=d.rad([(0, WHITE), (1, P_MID)]), stroke=OUTLINE, stroke_width=2),
                circle(36, -20, 9, fill=metal, stroke=OUTLINE, stroke_width=2), circle(-34, 22, 9, fill=metal, stroke=OUTLINE, stroke_width=2)]
    if attr == 19:  # missiles: three rockets leaving a bay
        items = [rect(-38, 18, 76, 24, 6, fill=d.lin([(0, "#8a93ad"), (1, "#2a3150")]), stroke=OUTLINE, stroke_width=2.5)]
        for x, h in ((-22, 44), (0, 56), (22, 44)):
            items += [path("M%d %d Q%d %d %d %d L%d 18 L%d 18 L%d %d Q%d %d %d %d Z" % (x, -h + 10, x + 8, -h + 16, x + 8, -h + 26, x + 8, x - 8,
                                                                                    x - 8, -h + 26, x - 8, -h + 16, x, -h + 10),
                           fill=WHITE, stroke=OUTLINE, stroke_width=1.5),
                      rect(x - 8, -h + 28, 16, 5, fill=acc)]
        return items
    if attr == 25:  # lightning emitter: a rod with a bolt
        return [rect(-8, 6, 16, 36, 4, fill=metal, stroke=OUTLINE, stroke_width=2),
                circle(0, 0, 14, fill=d.glow(P_ICE, 0.9)),
                poly([(6, -46), (-14, -10), (0, -10), (-8, 24), (18, -18), (4, -18), (12, -46)], fill=GOLD_L, stroke=OUTLINE,
                     stroke_width=2, stroke_linejoin="round")]
    if attr == 12:  # bouncing arrows: two arrows glancing off a bar
        return [rect(-42, 30, 84, 8, 3, fill=acc, stroke=OUTLINE, stroke_width=1.5),
                pline([(-34, -34), (-6, 26), (24, -30)], fill="none", stroke=WHITE, stroke_width=5, stroke_linejoin="round"),
                poly([(24, -44), (34, -26), (16, -28)], fill=WHITE, stroke=OUTLINE, stroke_width=1.5),
                pline([(-40, -10), (-18, 26)], stroke=acc, stroke_width=3, stroke_opacity=0.7)]
    if attr == 16:  # force field: a hexagonal bubble around a core
        return [poly(ring_points(0, 0, 44, 6, 30), fill=P_CYAN, fill_opacity=0.18, stroke=P_CYAN, stroke_width=4),
                poly(ring_points(0, 0, 30, 6, 30), fill="none", stroke=P_ICE, stroke_width=2, stroke_opacity=0.7),
                circle(0, 0, 12, fill=WHITE, stroke=OUTLINE, stroke_width=2)]
    if attr == 23:  # vortex engine: a spiral
        pts = [(math.cos(t / 6.0) * t * 1.6, math.sin(t / 6.0) * t * 1.6) for t in range(0, 28)]
        return [circle(0, 0, 44, fill=d.glow(L_LIGHT, 0.5)),
                pline(pts, fill="none", stroke=L_PINK, stroke_width=6, stroke_linecap="round", stroke_linejoin="round"),
                circle(0, 0, 6, fill=WHITE)]
    if attr == 32:  # berserk chip: a chip with a red blade mark
        items = [rect(-30, -30, 60, 60, 6, fill=d.lin([(0, "#3a3f58"), (1, "#161a2c")]), stroke=OUTLINE, stroke_width=2.5)]
        for k in range(4):
            o = -21 + k * 14
            items += [rect(o - 3, -42, 6, 12, fill=GOLD), rect(o - 3, 30, 6, 12, fill=GOLD),
                      rect(-42, o - 3, 12, 6, fill=GOLD), rect(30, o - 3, 12, 6, fill=GOLD)]
        items.append(poly([(-14, 16), (10, -20), (16, -14), (-8, 20)], fill=E_RED, stroke=OUTLINE, stroke_width=1.5))
        return items
    if attr == 36:  # poison armour: a plate under a green cloud
        return [path("M0 -34 L32 -22 Q32 14 0 40 Q-32 14 -32 -22 Z", fill=d.lin([(0, "#8aa48e"), (1, "#2c4a3a")]), stroke=OUTLINE, stroke_width=3),
                [circle(x, y, r, fill=HEAL, opacity=0.85, stroke=OUTLINE, stroke_width=1.5) for x, y, r in
                 ((-16, -24, 14), (4, -32, 16), (22, -20, 12), (0, -14, 12))]]
    if attr == 30:  # flame thruster: a nozzle with a flame
        return [path("M-16 -40 L16 -40 L24 4 L-24 4 Z", fill=metal, stroke=OUTLINE, stroke_width=2.5),
                path("M-20 6 Q0 70 20 6 Z", fill=d.lin([(0, E_HOT), (0.5, E_AMBER), (1, E_RED)]), stroke=OUTLINE, stroke_width=2),
                path("M-9 6 Q0 40 9 6 Z", fill=WHITE, opacity=0.8)]
    if attr == 42:  # reactive shield: a round buckler with a bolt
        return [circle(0, 0, 40, fill=d.rad([(0, "#d4dbea"), (1, "#4a5478")]), stroke=OUTLINE, stroke_width=3),
                circle(0, 0, 28, fill="none", stroke=acc, stroke_width=4),
                poly([(4, -22), (-10, 2), (0, 2), (-4, 22), (12, -4), (2, -4)], fill=GOLD_L, stroke=OUTLINE, stroke_width=1.5)]
    if attr == 43:  # undying core: a core with wings
        return [path("M-8 0 Q-40 -30 -46 -6 Q-30 -4 -34 12 Q-20 4 -8 10 Z", fill=GOLD_L, stroke=OUTLINE, stroke_width=2),
                path("M8 0 Q40 -30 46 -6 Q30 -4 34 12 Q20 4 8 10 Z", fill=GOLD_L, stroke=OUTLINE, stroke_width=2),
                circle(0, 4, 16, fill=d.rad([(0, WHITE), (0.6, E_RED), (1, E_DARK)]), stroke=OUTLINE, stroke_width=2)]
    if attr == 46:  # regeneration core: a core with a green cross
        return [circle(0, 0, 38, fill=d.glow(HEAL, 0.5)),
                circle(0, 0, 28, fill=d.rad([(0, HEAL_L), (1, "#1f7a3c")]), stroke=OUTLINE, stroke_width=2.5),
                path("M0 -16 L0 16 M-16 0 L16 0", stroke=WHITE, stroke_width=9, stroke_linecap="round")]
    if attr == 3:  # focusing core: a faceted crystal
        return [circle(0, 0, 42, fill=d.glow(L_LIGHT, 0.45)),
                poly([(0, -44), (26, -8), (0, 44), (-26, -8)], fill=d.lin([(0, "#e8d8ff"), (1, L_MID)]), stroke=OUTLINE, stroke_width=2.5),
                pline([(-26, -8), (0, 2), (26, -8)], fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.8),
                line(0, 2, 0, 44, stroke=WHITE, stroke_width=1.5, stroke_opacity=0.6)]
    return None


def _template_rows():
    try:
        import json
        with open(os.path.join(ASSETS, "PlayerData", "EquipData.json"), encoding="utf-8") as fh:
            return json.load(fh)
    except (OSError, ValueError):
        return []


def _save_replacing(res, doc, desc, size):
    CATALOGUE[:] = [c for c in CATALOGUE if c[0] != res]
    save(res, doc, desc, size)


def equipment_screens_art():
    """An icon for every equipment template (by what its first attribute does), the placeholder for
    kinds missing from the tables, and the equipped marker of the inventory cells."""
    counts = {}
    for row in _template_rows():
        eid, typ = row.get("EquipID", 0), row.get("Type", 1)
        attrs = row.get("ArmsAttribute") or [0]
        v = counts.get(typ, 0)
        counts[typ] = v + 1
        acc = ACCENTS[(v * 3 + typ) % len(ACCENTS)]
        top, bottom = SLOT_TINT.get(typ, ("#26335e", "#0b1226"))
        d = Doc(128, 128)
        glyph = _glyph_by_attribute(d, attrs[0], acc)
        if glyph is None:
            glyph = _equip_glyph(d, typ if typ in EQUIP_FAMILIES else 1, v % 8, acc, False)
        d.add(rect(-60, -60, 120, 120, 18, fill=d.rad([(0, top), (1, bottom)])),
              rect(-54, -54, 108, 108, 14, fill="none", stroke=top, stroke_width=2, stroke_opacity=0.8), glyph)
        _save_replacing("EquipIcon/%d" % eid, d, "Equipment icon of template %d (%s, slot %d)" % (eid, EQUIP_FAMILIES.get(typ, "?").split(" (")[0], typ),
                        "128 x 128 px")
    d = Doc(128, 128)
    d.add(rect(-60, -60, 120, 120, 18, fill=d.rad([(0, "#2a3150"), (1, "#0b1226")]), stroke="#4a5478", stroke_width=3),
          path("M-18 -16 Q-18 -38 0 -38 Q20 -38 20 -18 Q20 -4 4 4 L4 16", fill="none", stroke="#8a93ad", stroke_width=10,
               stroke_linecap="round", stroke_linejoin="round"),
          circle(4, 34, 7, fill="#8a93ad"))
    _save_replacing("EquipIcon/unknown", d, "Placeholder icon of an owned item whose kind is missing from the tables", "128 x 128 px")
    d = Doc(64, 64)
    d.add(poly([(-30, -30), (30, -30), (-30, 30)], fill=d.lin([(0, GOLD_L), (1, GOLD_D)]), stroke=OUTLINE, stroke_width=2.5,
               stroke_linejoin="round"),
          pline([(-24, -10), (-16, -2), (-2, -20)], fill="none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round",
                stroke_linejoin="round"))
    _save_replacing("Art/UI/equip_worn", d, "Equipped marker: gold corner tab with a check (top-left of an inventory cell)", "64 x 64 px")


def write_catalogue():
    """docs/art.md: the style guide, the SVG constraints and the table of every sprite and sound."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    try:
        import gen_sounds
        sounds = gen_sounds.CATALOGUE
    except Exception:
        sounds = []
    guide = GUIDE
    groups = {}
    for res, desc, size in CATALOGUE:
        top = res.split("/")[0] if not res.startswith("Art/") else "/".join(res.split("/")[:2])
        groups.setdefault(top, []).append((res, desc, size))
    out = [guide.rstrip(), "", "## Sprite catalogue", "",
           "Generated by `tools/gen_art.py`; %d sprites. Sizes: world units (width x height) for battle sprites, "
           "reference-screen pixels for interface sprites." % len(CATALOGUE), ""]
    for top in sorted(groups, key=lambda t: (not t.startswith("Art/"), t)):
        rows = groups[top]
        out += ["### %s" % top, "", "| Resource path | What it shows | Size |", "|---|---|---|"]
        for res, desc, size in rows:
            out.append("| \"%s\" | %s | %s |" % (res, desc, size))
        out.append("")
    if sounds:
        out += ["## Sound catalogue", "", "Generated by `tools/gen_sounds.py` (mono, 22050 Hz, 16-bit WAV).", "",
                "| Resource path | What it is | Length |", "|---|---|---|"]
        for res, desc, length in sounds:
            out.append("| \"%s\" | %s | %s |" % (res, desc, length))
        out.append("")
    write_file(os.path.join(ROOT, "docs", "art.md"), "\n".join(out))


def main():
    art_player()
    art_player_bullets()
    art_enemies()
    art_elites()
    art_bosses()
    art_spawner_group()
    art_enemy_bullets()
    art_pickups()
    art_fx()
    art_ui()
    art_ui_screens()
    icons_skills()
    icons_equip()
    quality_frames()
    intensify_icons()
    damage_digits()
    maps()
    level_icons()
    equipment_screens_art()
    write_catalogue()
    print("wrote %d sprites" % len(CATALOGUE))


if __name__ == "__main__":
    main()
    finish()
