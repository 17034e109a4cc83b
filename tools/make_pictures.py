#!/usr/bin/python3
"""Writes the SVG source of every Quindle picture into tools/art/.

tools/make_pictures.sh runs this and then renders each SVG to content/pictures/<stem>.png with
rsvg-convert. Everything here is written out by hand: no randomness, no clock, no network, so the
same script always writes the same files. Letter widths for the wordmark come from the DejaVu Sans
Bold font file through PIL, the same face rsvg-convert draws the text with.

Style rules (kept in one place so every picture agrees; content/pictures/STYLE.md repeats them):
  - ink outline 6 px on every shape that has one (4 px on details and on pictures of 128 px or less);
  - corner radius 48 on panels, 40 on buttons and tiles, 24 on small plaques;
  - soft shading = a top-to-bottom gradient from a light tone to the base tone, a darker "lip"
    under raised things, and one white gloss band at 25 percent opacity.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "art")
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# ---------------------------------------------------------------------------------------------
# Palette (STYLE.md lists the same values).

INK = "#1d3557"  # outlines, text, dark panels
INK_DARK = "#14243b"  # shadows under ink, troughs
INK_LIGHT = "#2f4d78"  # raised parts of ink panels
INK_SOFT = "#5a7090"  # lost/disabled accents
CREAM = "#fdf3e1"  # screen background, card faces
CREAM_DEEP = "#f3dfbb"  # card lips, inset wells
CREAM_LIGHT = "#fffaf0"
WHITE = "#ffffff"
RED = "#e63946"
RED_DARK = "#b52633"
RED_LIGHT = "#ff6f78"
YELLOW = "#ffd166"
GOLD = "#f4a81d"
GOLD_DARK = "#c97f0a"
YELLOW_LIGHT = "#ffe8a6"
TEAL = "#2a9d8f"
TEAL_DARK = "#1c7368"
TEAL_LIGHT = "#5cc8b8"
ORANGE = "#f4845f"
ORANGE_DARK = "#cf5f3b"
SKY = "#8ecdf2"
SKY_LIGHT = "#c4e6f8"
SKY_DARK = "#5aa9d6"
PURPLE = "#7b5ea7"
PURPLE_DARK = "#5a4182"
PURPLE_LIGHT = "#a58bcc"
GREEN = "#6cbf4b"
GREEN_DARK = "#4a9332"
WOOD = "#c98a4b"
WOOD_DARK = "#9a6230"
WOOD_LIGHT = "#e0ab6e"
GREY = "#b9c2cc"
GREY_DARK = "#8a96a3"
GREY_LIGHT = "#e4e9ee"

LINE = 6
FINE = 4

# First line of the SVG of a picture that make_pictures.sh quantises to a palette (pngquant).
INDEXED_MARK = "<!-- quindle: indexed -->"


def fmt(v):
    """Numbers without float noise, so the SVG text is stable and readable."""
    if isinstance(v, float):
        r = round(v, 2)
        if r == int(r):
            return str(int(r))
        return ("%.2f" % r).rstrip("0").rstrip(".")
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, fmt(v)))
    return " ".join(out)


class Svg:
    """One picture: a canvas size, shared definitions (gradients, clips, filters) and a body."""

    def __init__(self, w, h, indexed=False):
        self.w, self.h = w, h
        # indexed: make_pictures.sh stores the picture with a palette of at most 256 colours
        self.indexed = indexed
        self.defs = []
        self.body = []
        self.ids = {}

    def add(self, s):
        self.body.append(s)

    def _id(self, key, make):
        if key not in self.ids:
            nid = "d%d" % len(self.ids)
            self.ids[key] = nid
            self.defs.append(make(nid))
        return "url(#%s)" % self.ids[key]

    def vgrad(self, top, bottom, y1=0, y2=1):
        """A vertical gradient over each shape's own box."""
        return self._id(
            ("v", top, bottom, y1, y2),
            lambda i: '<linearGradient id="%s" x1="0" y1="%s" x2="0" y2="%s">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (i, fmt(y1), fmt(y2), top, bottom),
        )

    def hgrad(self, stops):
        key = ("h",) + tuple(stops)

        def make(i):
            s = "".join('<stop offset="%s" stop-color="%s"/>' % (fmt(o), c) for o, c in stops)
            return '<linearGradient id="%s" x1="0" y1="0" x2="1" y2="0">%s</linearGradient>' % (i, s)

        return self._id(key, make)

    def rgrad(self, inner, outer, cx=0.5, cy=0.5, r=0.5, inner_op=1, outer_op=1):
        return self._id(
            ("r", inner, outer, cx, cy, r, inner_op, outer_op),
            lambda i: '<radialGradient id="%s" cx="%s" cy="%s" r="%s">'
            '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>'
            % (i, fmt(cx), fmt(cy), fmt(r), inner, fmt(inner_op), outer, fmt(outer_op)),
        )

    def blur(self, sd):
        return self._id(
            ("b", sd),
            lambda i: '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, fmt(sd)),
        )

    def clip(self, shape_svg):
        return self._id(("c", shape_svg), lambda i: '<clipPath id="%s">%s</clipPath>' % (i, shape_svg))

    def text(self):
        d = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        mark = INDEXED_MARK + "\n" if self.indexed else ""
        return (
            '%s<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "%s\n%s\n</svg>\n" % (mark, self.w, self.h, self.w, self.h, d, "\n".join(self.body))
        )


# ---------------------------------------------------------------------------------------------
# Shape helpers: each returns SVG text.


def rect(x, y, w, h, r=0, **kw):
    return "<rect %s/>" % attrs(x=x, y=y, width=w, height=h, rx=r if r else None, **kw)


def circle(cx, cy, r, **kw):
    return "<circle %s/>" % attrs(cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return "<ellipse %s/>" % attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def path(d, **kw):
    return "<path %s/>" % attrs(d=d, **kw)


def line(x1, y1, x2, y2, **kw):
    kw.setdefault("stroke_linecap", "round")
    return "<line %s/>" % attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def poly(points, **kw):
    pts = " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)
    return "<polygon %s/>" % attrs(points=pts, **kw)


def group(content, **kw):
    if isinstance(content, (list, tuple)):
        content = "".join(content)
    return "<g %s>%s</g>" % (attrs(**kw), content)


def text(x, y, s, size, fill=WHITE, stroke=None, sw=0, anchor="middle", weight="bold", **kw):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    base = dict(
        x=x,
        y=y,
        font_family="DejaVu Sans",
        font_weight=weight,
        font_size=size,
        text_anchor=anchor,
        fill=fill,
    )
    base.update(kw)
    if stroke:
        base.update(stroke=stroke, stroke_width=sw, stroke_linejoin="round", paint_order="stroke")
    return "<text %s>%s</text>" % (attrs(**base), s)


def star_points(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        a = math.radians(rot + k * 180.0 / n)
        rad = R if k % 2 == 0 else r
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts


def pts_path(pts, close=True):
    d = "M" + " L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts)
    return d + (" Z" if close else "")


def arc_pt(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


# ---------------------------------------------------------------------------------------------
# Reusable parts.


def ball(s, cx, cy, r, base=RED, band=YELLOW, sw=LINE):
    """The game's throwing ball: a red ball with a curved yellow band and a gloss."""
    out = [circle(cx, cy, r, fill=s.rgrad(RED_LIGHT, base, 0.35, 0.3, 0.75), stroke=INK, stroke_width=sw)]
    clip = s.clip(circle(cx, cy, r - sw / 2))
    bw = r * 0.28
    out.append(
        group(
            path(
                "M%s %s Q%s %s %s %s"
                % (
                    fmt(cx - r * 1.1),
                    fmt(cy - r * 0.15),
                    fmt(cx),
                    fmt(cy + r * 0.75),
                    fmt(cx + r * 1.1),
                    fmt(cy - r * 0.15),
                ),
                fill="none",
                stroke=band,
                stroke_width=bw,
            ),
            clip_path=clip,
        )
    )
    out.append(ellipse(cx - r * 0.35, cy - r * 0.42, r * 0.3, r * 0.18, fill=WHITE, opacity=0.55,
                       transform="rotate(-30 %s %s)" % (fmt(cx - r * 0.35), fmt(cy - r * 0.42))))
    out.append(circle(cx, cy, r, fill="none", stroke=INK, stroke_width=sw))
    return "".join(out)


def coin(s, cx, cy, r, sw=LINE):
    """A game-bucks coin: gold disc, inner ring and an embossed star."""
    out = [
        circle(cx, cy + r * 0.1, r, fill=GOLD_DARK, stroke=INK, stroke_width=sw),
        circle(cx, cy, r, fill=s.vgrad(YELLOW_LIGHT, GOLD), stroke=INK, stroke_width=sw),
        circle(cx, cy, r * 0.72, fill="none", stroke=GOLD_DARK, stroke_width=max(2, r * 0.07), opacity=0.7),
        poly(star_points(cx, cy + r * 0.03, r * 0.5, r * 0.22), fill=GOLD_DARK, opacity=0.85,
             stroke=GOLD_DARK, stroke_width=max(2, r * 0.06), stroke_linejoin="round"),
        poly(star_points(cx, cy - r * 0.02, r * 0.46, r * 0.2), fill=YELLOW_LIGHT,
             stroke=YELLOW_LIGHT, stroke_width=max(1, r * 0.03), stroke_linejoin="round"),
        ellipse(cx - r * 0.4, cy - r * 0.5, r * 0.22, r * 0.12, fill=WHITE, opacity=0.6,
                transform="rotate(-35 %s %s)" % (fmt(cx - r * 0.4), fmt(cy - r * 0.5))),
    ]
    return "".join(out)


def star_shape(s, cx, cy, R, filled=True, sw=LINE):
    pts = star_points(cx, cy, R, R * 0.5)
    d = pts_path(pts)
    if not filled:
        return path(d, fill="#e7dcc8", stroke=INK, stroke_width=sw, stroke_linejoin="round") + path(
            pts_path(star_points(cx, cy + R * 0.06, R * 0.62, R * 0.31)), fill="#d8cab0", stroke="none"
        )
    clip = s.clip(path(d))
    return "".join(
        [
            path(d, fill=s.vgrad(YELLOW_LIGHT, YELLOW, 0, 0.6)),
            group(rect(cx - R, cy + R * 0.12, 2 * R, R, fill=GOLD), clip_path=clip),
            path(pts_path(star_points(cx - R * 0.12, cy - R * 0.2, R * 0.32, R * 0.14)), fill=WHITE, opacity=0.55),
            path(d, fill="none", stroke=INK, stroke_width=sw, stroke_linejoin="round"),
        ]
    )


def raised_rrect(s, x, y, w, h, r, face_top, face, lip, lip_h=14, ink=INK, sw=LINE, gloss=True):
    """A raised rounded plate: ink outline, darker lip underneath, gradient face, gloss band."""
    out = [
        rect(x, y, w, h, r, fill=ink),
        rect(x + sw, y + sw, w - 2 * sw, h - 2 * sw, r - sw, fill=lip),
        rect(x + sw, y + sw, w - 2 * sw, h - 2 * sw - lip_h, r - sw, fill=s.vgrad(face_top, face)),
    ]
    if gloss:
        gh = (h - 2 * sw - lip_h) * 0.4
        out.append(rect(x + sw + 12, y + sw + 8, w - 2 * sw - 24, gh, min(r - sw - 8, gh / 2), fill=WHITE, opacity=0.25))
    return "".join(out)


def raised_circle(s, cx, cy, r, face_top, face, lip, lip_h=8, sw=LINE, gloss=True):
    """A raised round button face inside a canvas: the lip shows below the face."""
    out = [
        circle(cx, cy + lip_h / 2, r + sw, fill=INK),
        circle(cx, cy - lip_h / 2, r + sw, fill=INK),
        circle(cx, cy + lip_h / 2, r, fill=lip),
        circle(cx, cy - lip_h / 2, r, fill=s.vgrad(face_top, face)),
    ]
    if gloss:
        out.append(ellipse(cx, cy - lip_h / 2 - r * 0.5, r * 0.62, r * 0.3, fill=WHITE, opacity=0.25))
    return "".join(out)


TONES = {
    "red": (RED_LIGHT, RED, RED_DARK),
    "teal": (TEAL_LIGHT, TEAL, TEAL_DARK),
    "yellow": (YELLOW_LIGHT, YELLOW, GOLD),
    "navy": ("#46699a", "#2b4b78", INK_DARK),
    "orange": ("#ffa987", ORANGE, ORANGE_DARK),
    "purple": (PURPLE_LIGHT, PURPLE, PURPLE_DARK),
    "grey": (GREY_LIGHT, GREY, GREY_DARK),
}


# ---------------------------------------------------------------------------------------------
# Pictures. Each function returns an Svg; PICTURES maps file stems to them.

PICTURES = {}


def picture(stem):
    def reg(fn):
        PICTURES[stem] = fn
        return fn

    return reg


def font_advance(ch, size):
    from PIL import ImageFont

    return ImageFont.truetype(FONT_BOLD, size).getlength(ch)


# --- Brand --------------------------------------------------------------------------------------

LOGO_COLOURS = [RED, YELLOW, TEAL, ORANGE, RED, YELLOW, TEAL]
LOGO_LIGHT = [RED_LIGHT, YELLOW_LIGHT, TEAL_LIGHT, "#ffa987", RED_LIGHT, YELLOW_LIGHT, TEAL_LIGHT]


def wordmark(s, x0, baseline, size, centre=None):
    """"Quindle" letter by letter: a dotless i carries the ball as its dot."""
    letters = "Quındle"
    adv = [font_advance(c, size) for c in letters]
    track = -size * 0.02
    total = sum(adv) + track * (len(letters) - 1)
    if centre is not None:
        x0 = centre - total / 2
    xs = []
    x = x0
    for a in adv:
        xs.append(x)
        x += a + track
    tilt = [-6, 4, -3, 5, -4, 3, -5]
    bob = [0, -size * 0.03, size * 0.01, -size * 0.04, 0, -size * 0.02, size * 0.01]
    layers = {"ext": [], "line": [], "fill": [], "gloss": []}
    for i, c in enumerate(letters):
        cx = xs[i] + adv[i] / 2
        cy = baseline - size * 0.35
        tr = "rotate(%s %s %s)" % (tilt[i], fmt(cx), fmt(cy))
        y = baseline + bob[i]
        layers["ext"].append(text(cx, y + size * 0.06, c, size, fill=INK_DARK, stroke=INK_DARK, sw=size * 0.13, transform=tr))
        layers["line"].append(text(cx, y, c, size, fill=INK, stroke=INK, sw=size * 0.11, transform=tr))
        layers["fill"].append(text(cx, y, c, size, fill=s.vgrad(LOGO_LIGHT[i], LOGO_COLOURS[i], 0.2, 0.9), transform=tr))
    # the ball over the dotless i
    i = 2
    bx = xs[i] + adv[i] / 2 + size * 0.02
    by = baseline + bob[i] - size * 0.86
    balls = ball(s, bx, by, size * 0.17, sw=size * 0.045)
    trail = "".join(
        circle(bx - size * (0.3 + 0.2 * k), by + size * (0.07 + 0.08 * k), size * (0.065 - 0.015 * k), fill=WHITE,
               stroke=INK, stroke_width=size * 0.02)
        for k in range(3)
    )
    return "".join(layers["ext"] + layers["line"] + layers["fill"]) + trail + balls, total


def sparkle(cx, cy, r, fill=WHITE, sw=FINE):
    # four points joined by curves pulled in towards the centre
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx), fmt(cy - r),
        fmt(cx + r * 0.15), fmt(cy - r * 0.15), fmt(cx + r), fmt(cy),
        fmt(cx + r * 0.15), fmt(cy + r * 0.15), fmt(cx), fmt(cy + r),
        fmt(cx - r * 0.15), fmt(cy + r * 0.15), fmt(cx - r), fmt(cy),
        fmt(cx - r * 0.15), fmt(cy - r * 0.15), fmt(cx), fmt(cy - r),
    )
    return path(d, fill=fill, stroke=INK, stroke_width=sw, stroke_linejoin="round")


@picture("logo")
def logo():
    s = Svg(1040, 400)
    body, _ = wordmark(s, 0, 300, 220, centre=520)
    s.add(body)
    s.add(sparkle(70, 110, 34, YELLOW))
    s.add(sparkle(975, 90, 28, YELLOW))
    s.add(sparkle(1000, 330, 18, WHITE))
    return s


def sunburst(s, cx, cy, r, n, c1, c2, clip=None):
    rays = []
    for k in range(n):
        a0 = 360.0 * k / n
        a1 = 360.0 * (k + 0.5) / n
        p0 = arc_pt(cx, cy, r, a0)
        p1 = arc_pt(cx, cy, r, a1)
        rays.append(poly([(cx, cy), p0, p1], fill=c2))
    body = rect(cx - r, cy - r, 2 * r, 2 * r, fill=c1) + "".join(rays)
    return group(body, clip_path=clip) if clip else body


@picture("icon")
def icon():
    s = Svg(256, 256)
    card = rect(4, 4, 248, 248, 56)
    clip = s.clip(card)
    s.add(rect(4, 4, 248, 248, 56, fill=TEAL))
    s.add(sunburst(s, 128, 140, 200, 16, TEAL, TEAL_LIGHT, clip))
    s.add(group(circle(128, 140, 120, fill=s.rgrad(WHITE, WHITE, 0.5, 0.5, 0.5, 0.35, 0)), clip_path=clip))
    # the ball flying up and to the right, with speed lines behind it
    for dx, dy, ln in ((-40, -40, 46), (0, 0, 74), (40, 40, 46)):
        x0, y0 = 76 + dx * 0.7, 180 + dy * 0.7
        x1, y1 = x0 - ln * 0.7, y0 + ln * 0.7
        s.add(group(line(x0, y0, x1, y1, stroke=INK, stroke_width=26) + line(x0, y0, x1, y1, stroke=WHITE, stroke_width=14),
                    clip_path=clip))
    s.add(ball(s, 142, 112, 72))
    s.add(sparkle(206, 54, 20, YELLOW))
    s.add(sparkle(212, 204, 14, WHITE))
    s.add(rect(4, 4, 248, 248, 56, fill="none", stroke=INK, stroke_width=LINE))
    return s


def bunting(x0, y0, x1, y1, sag, n, colours, flag_h, sw=FINE):
    """A string of pennants hanging between two points."""
    out = []
    mx2, my2 = (x0 + x1) / 2, (y0 + y1) / 2 + 2 * sag
    out.append(path("M%s %s Q%s %s %s %s" % (fmt(x0), fmt(y0), fmt(mx2), fmt(my2), fmt(x1), fmt(y1)),
                    fill="none", stroke=INK, stroke_width=sw))

    def on(t):
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx2 + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my2 + t * t * y1
        return x, y

    for k in range(n):
        ta = (k + 0.15) / n
        tb = (k + 0.85) / n
        a = on(ta)
        b = on(tb)
        c = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + flag_h)
        out.append(poly([a, b, c], fill=colours[k % len(colours)], stroke=INK, stroke_width=sw, stroke_linejoin="round"))
    return "".join(out)


def tent(s, cx, base_y, w, h, sw=LINE):
    """A striped carnival tent: cone roof, scalloped eave, striped walls, dark doorway."""
    out = []
    roof_h = h * 0.42
    wall_top = base_y - h + roof_h
    x0, x1 = cx - w / 2, cx + w / 2
    # walls
    walls = rect(x0 + w * 0.06, wall_top, w * 0.88, base_y - wall_top)
    wclip = s.clip(walls)
    stripes = [rect(x0, wall_top, w, base_y - wall_top, fill=CREAM)]
    n = 7
    sw_w = w * 0.88 / n
    for k in range(n):
        stripes.append(rect(x0 + w * 0.06 + k * sw_w, wall_top, sw_w + 1, base_y - wall_top, fill=RED if k % 2 == 0 else CREAM))
    out.append(group(stripes, clip_path=wclip))
    dw = w * 0.13
    dtop = wall_top + (base_y - wall_top) * 0.3
    out.append(path("M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z" % (
        fmt(cx - dw), fmt(base_y), fmt(cx - dw), fmt(dtop + dw), fmt(dw), fmt(dw), fmt(cx + dw), fmt(dtop + dw),
        fmt(cx + dw), fmt(base_y)), fill=INK_DARK, stroke=INK, stroke_width=sw, stroke_linejoin="round"))
    out.append(rect(x0 + w * 0.06, wall_top, w * 0.88, base_y - wall_top, fill="none", stroke=INK, stroke_width=sw))
    # roof
    top = (cx, base_y - h)
    roof = path("M%s %s L%s %s L%s %s Z" % (fmt(top[0]), fmt(top[1]), fmt(x1), fmt(wall_top), fmt(x0), fmt(wall_top)))
    rclip = s.clip(roof)
    rs = [rect(x0, top[1], w, wall_top - top[1] + 4, fill=RED)]  # under the stripes, so no seams
    m = 8
    for k in range(m):
        xa = x0 + w * k / m
        xb = x0 + w * (k + 1) / m
        rs.append(poly([top, (xa, wall_top + 2), (xb, wall_top + 2)], fill=YELLOW if k % 2 == 0 else RED))
    out.append(group(rs, clip_path=rclip))
    out.append(path("M%s %s L%s %s L%s %s Z" % (fmt(top[0]), fmt(top[1]), fmt(x1), fmt(wall_top), fmt(x0), fmt(wall_top)),
                    fill="none", stroke=INK, stroke_width=sw, stroke_linejoin="round"))
    # scalloped eave
    k = 8
    sc = w / k
    d = "M%s %s" % (fmt(x0), fmt(wall_top))
    for j in range(k):
        d += " Q%s %s %s %s" % (fmt(x0 + sc * (j + 0.5)), fmt(wall_top + sc * 0.9), fmt(x0 + sc * (j + 1)), fmt(wall_top))
    d += " Z"
    out.append(path(d, fill=RED, stroke=INK, stroke_width=sw, stroke_linejoin="round"))
    # pennant on top
    out.append(line(top[0], top[1], top[0], top[1] - h * 0.16, stroke=INK, stroke_width=sw))
    out.append(poly([(top[0], top[1] - h * 0.16), (top[0] + h * 0.14, top[1] - h * 0.12), (top[0], top[1] - h * 0.08)],
                    fill=TEAL, stroke=INK, stroke_width=FINE, stroke_linejoin="round"))
    return "".join(out)


@picture("splash_art")
def splash_art():
    s = Svg(512, 512)
    disc = circle(256, 256, 246)
    clip = s.clip(disc)
    s.add(circle(256, 256, 246, fill=s.vgrad(SKY_LIGHT, SKY)))
    s.add(group(sunburst(s, 256, 330, 360, 20, "none", WHITE), clip_path=clip, opacity=0.18))
    inner = []
    inner.append(ellipse(256, 560, 360, 190, fill=GREEN, stroke=INK, stroke_width=LINE))
    inner.append(ellipse(256, 560, 330, 170, fill="none", stroke=GREEN_DARK, stroke_width=FINE, opacity=0.4))
    inner.append(bunting(-10, 40, 522, 40, 40, 9, [RED, YELLOW, TEAL, ORANGE], 34))
    s.add(group(inner, clip_path=clip))
    s.add(tent(s, 256, 420, 300, 250))
    # the ball arcing past the tent
    s.add(path("M64 392 Q120 170 352 196", fill="none", stroke=WHITE, stroke_width=8, stroke_dasharray="2 18",
               stroke_linecap="round"))
    s.add(ball(s, 398, 206, 44))
    s.add(sparkle(104, 150, 20, YELLOW))
    s.add(sparkle(452, 300, 14, WHITE))
    s.add(circle(256, 256, 246, fill="none", stroke=INK, stroke_width=LINE + 2))
    return s


# --- Buttons ------------------------------------------------------------------------------------

BUTTON_SIZES = {"wide": (720, 180), "medium": (480, 150)}
BUTTON_LIP = 14


def plate_button(tone, w, h):
    s = Svg(w, h)
    top, face, lip = TONES[tone]
    s.add(raised_rrect(s, 0, 0, w, h, 40, top, face, lip, lip_h=BUTTON_LIP))
    # a thin inner rim to make the face read as a pressed-in tile
    s.add(rect(LINE + 6, LINE + 6, w - 2 * LINE - 12, h - 2 * LINE - BUTTON_LIP - 12, 28, fill="none",
               stroke=WHITE, stroke_width=3, opacity=0.35))
    return s


def round_face(tone, size):
    """Canvas and centre of the face of a round button of the given size."""
    s = Svg(size, size)
    top, face, lip = TONES[tone]
    lip_h = 8 if size >= 160 else 6
    r = (size - lip_h) / 2 - LINE
    c = size / 2
    s.add(raised_circle(s, c, c, r, top, face, lip, lip_h=lip_h))
    s.add(circle(c, c - lip_h / 2, r - 8, fill="none", stroke=WHITE, stroke_width=3, opacity=0.3))
    return s, c, c - lip_h / 2, r


for _tone, _kind in (("red", "primary"), ("teal", "secondary")):
    for _size, (_w, _h) in BUTTON_SIZES.items():
        PICTURES["button_%s_%s" % (_kind, _size)] = (lambda t=_tone, w=_w, h=_h: plate_button(t, w, h))
    PICTURES["button_%s_round" % _kind] = (lambda t=_tone: round_face(t, 180)[0])


# Glyphs are drawn in a 100 x 100 box centred on the origin, white with an ink outline.
G_W = 20  # stroke width of line glyphs
G_O = 9  # outline added around line glyphs


def g_lines(d, fg=WHITE, w=G_W):
    return path(d, fill="none", stroke=INK, stroke_width=w + 2 * G_O * 0.5 * 1.2, stroke_linecap="round",
                stroke_linejoin="round") + path(d, fill="none", stroke=fg, stroke_width=w, stroke_linecap="round",
                                                stroke_linejoin="round")


def g_fill(d, fg=WHITE, sw=6):
    return path(d, fill=fg, stroke=INK, stroke_width=sw, stroke_linejoin="round")


def glyph_trophy(fg=YELLOW):
    cup = "M-30 -34 L30 -34 L28 -6 Q24 16 0 18 Q-24 16 -28 -6 Z"
    return "".join([
        g_lines("M-30 -24 Q-46 -24 -44 -10 Q-42 4 -24 6", fg=fg, w=9),
        g_lines("M30 -24 Q46 -24 44 -10 Q42 4 24 6", fg=fg, w=9),
        g_fill("M-8 16 L8 16 L10 28 L-10 28 Z", fg=GOLD if fg == YELLOW else fg),
        g_fill("M-22 28 L22 28 Q24 28 24 31 L24 40 L-24 40 L-24 31 Q-24 28 -22 28 Z", fg=fg),
        g_fill(cup, fg=fg),
        path("M-18 -26 L-17 -8", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.7),
    ])


def glyph_star(fg=YELLOW):
    return g_fill(pts_path(star_points(0, 3, 44, 21)), fg=fg) + path(
        pts_path(star_points(-6, -6, 13, 6)), fill=WHITE, opacity=0.6)


def glyph_replay():
    r, cy = 30, 4
    a0, a1 = -60, -160  # clockwise from the top right round to the upper left
    p0, p1 = arc_pt(0, cy, r, a0), arc_pt(0, cy, r, a1)
    arc = "M%s %s A%s %s 0 1 1 %s %s" % (fmt(p0[0]), fmt(p0[1]), r, r, fmt(p1[0]), fmt(p1[1]))
    t = math.radians(a1)
    tx, ty = -math.sin(t), math.cos(t)  # direction of travel at the end of the arc
    nx, ny = -ty, tx
    tip = (p1[0] + tx * 22, p1[1] + ty * 22)
    b1 = (p1[0] + nx * 20 - tx * 4, p1[1] + ny * 20 - ty * 4)
    b2 = (p1[0] - nx * 20 - tx * 4, p1[1] - ny * 20 - ty * 4)
    head = pts_path([tip, b1, b2])
    return (path(arc, fill="none", stroke=INK, stroke_width=G_W + 11, stroke_linecap="round")
            + path(head, fill=INK, stroke=INK, stroke_width=11, stroke_linejoin="round")
            + path(arc, fill="none", stroke=WHITE, stroke_width=G_W, stroke_linecap="round")
            + path(head, fill=WHITE, stroke=WHITE, stroke_width=1, stroke_linejoin="round"))


def glyph_speaker():
    return g_fill("M-40 -14 L-22 -14 L0 -34 L0 34 L-22 14 L-40 14 Z")


GLYPHS = {
    "close": lambda: g_lines("M-26 -26 L26 26 M26 -26 L-26 26", w=22),
    "pause": lambda: g_fill("M-30 -34 L-8 -34 L-8 34 L-30 34 Z") + g_fill("M8 -34 L30 -34 L30 34 L8 34 Z"),
    "play": lambda: g_fill("M-22 -36 L38 0 L-22 36 Z", sw=8),
    "home": lambda: g_fill("M0 -40 L42 -2 L30 -2 L30 36 L10 36 L10 12 L-10 12 L-10 36 L-30 36 L-30 -2 L-42 -2 Z"),
    "replay": lambda: glyph_replay(),
    "next": lambda: g_fill("M-36 -12 L2 -12 L2 -34 L40 0 L2 34 L2 12 L-36 12 Z"),
    "back": lambda: g_fill("M36 -12 L-2 -12 L-2 -34 L-40 0 L-2 34 L-2 12 L36 12 Z"),
    "left": lambda: g_lines("M12 -30 L-16 0 L12 30", w=24),
    "right": lambda: g_lines("M-12 -30 L16 0 L-12 30", w=24),
    "sound_on": lambda: glyph_speaker() + g_lines("M14 -16 Q22 0 14 16", w=10) + g_lines("M26 -30 Q42 0 26 30", w=10),
    "sound_off": lambda: glyph_speaker() + g_lines("M16 -16 L42 14 M42 -16 L16 14", w=11),
    "leaderboard": lambda: glyph_trophy(),
    "more_games": lambda: "".join(
        rect(x, y, 34, 34, 9, fill=c, stroke=INK, stroke_width=6)
        for x, y, c in ((-38, -38, WHITE), (4, -38, YELLOW), (-38, 4, TEAL_LIGHT), (4, 4, WHITE))),
    "rate": lambda: glyph_star(),
    "shop": lambda: g_lines("M-16 -10 L-16 -22 Q-16 -38 0 -38 Q16 -38 16 -22 L16 -10", w=9)
    + g_fill("M-34 -14 L34 -14 L30 38 L-30 38 Z")
    + circle(-16, -2, 5, fill=INK) + circle(16, -2, 5, fill=INK),
    "language": lambda: "".join([
        circle(0, 0, 38, fill=SKY_LIGHT, stroke=INK, stroke_width=6),
        path("M-6 -36 Q-20 -26 -14 -14 Q-6 -6 -18 4 Q-28 12 -34 6 A38 38 0 0 1 -6 -36 Z", fill=GREEN, stroke=INK,
             stroke_width=3),
        path("M12 -10 Q26 -14 32 0 Q36 18 20 30 Q10 22 14 10 Q4 2 12 -10 Z", fill=GREEN, stroke=INK, stroke_width=3),
        ellipse(0, 0, 16, 38, fill="none", stroke=INK, stroke_width=4),
        line(-38, 0, 38, 0, stroke=INK, stroke_width=4),
        path("M-33 -18 Q0 -12 33 -18 M-33 18 Q0 12 33 18", fill="none", stroke=INK, stroke_width=4),
        circle(0, 0, 38, fill="none", stroke=INK, stroke_width=6),
    ]),
}

ICON_BUTTONS = {
    # stem: (glyph, tone, size)
    "btn_close": ("close", "red", 140),
    "btn_pause": ("pause", "teal", 180),
    "btn_play": ("play", "red", 180),
    "btn_home": ("home", "teal", 180),
    "btn_replay": ("replay", "teal", 180),
    "btn_next": ("next", "red", 180),
    "btn_back": ("back", "teal", 180),
    "btn_left": ("left", "teal", 180),
    "btn_right": ("right", "teal", 180),
    "btn_sound_on": ("sound_on", "navy", 180),
    "btn_sound_off": ("sound_off", "navy", 180),
    "btn_leaderboard": ("leaderboard", "navy", 180),
    "btn_more_games": ("more_games", "purple", 180),
    "btn_rate": ("rate", "navy", 180),
    "btn_shop": ("shop", "orange", 180),
    "btn_language": ("language", "navy", 180),
}


def icon_button(glyph, tone, size):
    s, cx, cy, r = round_face(tone, size)
    k = r / 72.0
    g = GLYPHS[glyph]()
    s.add(group(g, transform="translate(%s %s) scale(%s)" % (fmt(cx), fmt(cy), fmt(k))))
    return s


for _stem, (_g, _t, _sz) in ICON_BUTTONS.items():
    PICTURES[_stem] = (lambda g=_g, t=_t, sz=_sz: icon_button(g, t, sz))


# --- Level ladder -------------------------------------------------------------------------------

RUNG_W, RUNG_H, RUNG_PAD = 760, 128, 12
# Tiers climb from teal through orange and red to gold at the top prize.
RUNG_TIERS = ["teal", "teal", "teal", "orange", "orange", "orange", "red", "red", "red", "gold"]


def rung_plate(s, tone_top, tone, tone_lip, medal_fill, well_fill, well_line):
    x, y = RUNG_PAD, RUNG_PAD
    w, h = RUNG_W - 2 * RUNG_PAD, RUNG_H - 2 * RUNG_PAD
    s.add(raised_rrect(s, x, y, w, h, 24, tone_top, tone, tone_lip, lip_h=10, gloss=False))
    # the well where the amount is written
    s.add(rect(x + 118, y + 18, w - 140, h - 46, 18, fill=well_fill, stroke=well_line, stroke_width=FINE))
    s.add(rect(x + 126, y + 22, w - 156, 14, 7, fill=WHITE, opacity=0.35))
    # the medallion where the rung number sits
    mx, my, mr = x + 60, y + h / 2 - 5, 44
    s.add(circle(mx, my + 4, mr, fill=INK))
    s.add(circle(mx, my, mr, fill=medal_fill, stroke=INK, stroke_width=LINE))
    return mx, my, mr


@picture("ladder_rung_current")
def ladder_rung_current():
    s = Svg(RUNG_W, RUNG_H)
    s.add(rect(RUNG_PAD - 4, RUNG_PAD - 4, RUNG_W - 2 * RUNG_PAD + 8, RUNG_H - 2 * RUNG_PAD + 8, 30, fill=YELLOW,
               filter=s.blur(6), opacity=0.9))
    mx, my, mr = rung_plate(s, YELLOW_LIGHT, YELLOW, GOLD, RED, WHITE, INK)
    s.add(star_shape(s, mx, my + 2, 34, sw=FINE))
    s.add(sparkle(mx + 42, my - 34, 14, WHITE))
    return s


def ladder_rung(n):
    s = Svg(RUNG_W, RUNG_H)
    tier = RUNG_TIERS[n - 1]
    if tier == "gold":
        top, face, lip = YELLOW_LIGHT, GOLD, GOLD_DARK
        medal = RED
    else:
        top, face, lip = TONES[tier]
        medal = INK
    mx, my, mr = rung_plate(s, top, face, lip, medal, CREAM_LIGHT, INK)
    num = str(n)
    size = 56 if n < 10 else 48
    s.add(text(mx, my + size * 0.36, num, size, fill=WHITE))
    if tier == "gold":
        s.add(sparkle(mx + 42, my - 34, 14, WHITE))
    return s


for _n in range(1, 11):
    PICTURES["ladder_rung_%02d" % _n] = (lambda n=_n: ladder_rung(n))


# --- In-game display ----------------------------------------------------------------------------

COUNTDOWN = {"3": "red", "2": "orange", "1": "yellow", "go": "teal"}


def countdown(label):
    s = Svg(400, 400)
    tone = COUNTDOWN[label]
    top, face, lip = TONES[tone]
    # a starburst ring behind the disc
    s.add(poly(star_points(200, 200, 196, 170, n=16), fill=WHITE, stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    s.add(raised_circle(s, 200, 200, 150, top, face, lip, lip_h=14))
    s.add(circle(200, 193, 134, fill="none", stroke=WHITE, stroke_width=5, opacity=0.35))
    if label == "go":
        # language-free "go": the ball launched upwards
        s.add(g_arrow_up(200, 246))
        s.add(ball(s, 200, 112, 44))
    else:
        s.add(text(200, 275, label, 230, fill=INK_DARK, stroke=INK_DARK, sw=30, transform="translate(0 8)"))
        s.add(text(200, 275, label, 230, fill=WHITE if tone != "yellow" else WHITE, stroke=INK, sw=26))
    return s


def g_arrow_up(cx, cy):
    d = "M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        fmt(cx), fmt(cy - 74), fmt(cx + 70), fmt(cy), fmt(cx + 30), fmt(cy), fmt(cx + 30), fmt(cy + 74),
        fmt(cx - 30), fmt(cy + 74), fmt(cx - 30), fmt(cy), fmt(cx - 70), fmt(cy))
    return path(d, fill=INK_DARK, stroke=INK_DARK, stroke_width=26, stroke_linejoin="round", transform="translate(0 8)") + \
        path(d, fill=WHITE, stroke=INK, stroke_width=LINE * 2, stroke_linejoin="round")


for _c in COUNTDOWN:
    PICTURES["countdown_" + _c] = (lambda c=_c: countdown(c))

CLOCK_W, CLOCK_H = 720, 72
CLOCK_IN = (20, 16, 680, 40)  # where clock_bar_fill goes inside clock_bar_frame


@picture("clock_bar_frame")
def clock_bar_frame():
    s = Svg(CLOCK_W, CLOCK_H)
    s.add(rect(0, 0, CLOCK_W, CLOCK_H, 36, fill=INK))
    s.add(rect(LINE, LINE, CLOCK_W - 2 * LINE, CLOCK_H - 2 * LINE, 30, fill=s.vgrad(INK_LIGHT, INK)))
    x, y, w, h = CLOCK_IN
    s.add(rect(x - 2, y - 2, w + 4, h + 4, (h + 4) / 2, fill=INK_DARK))
    # tick marks every tenth of the run
    for k in range(1, 10):
        tx = x + w * k / 10
        s.add(line(tx, y + 6, tx, y + h - 6, stroke=INK_LIGHT, stroke_width=3, opacity=0.9))
    s.add(rect(14, 7, CLOCK_W - 28, 8, 4, fill=WHITE, opacity=0.18))
    return s


@picture("clock_bar_fill")
def clock_bar_fill():
    x, y, w, h = CLOCK_IN
    s = Svg(w, h)
    g = s.hgrad([(0, TEAL_LIGHT), (0.45, YELLOW), (0.75, ORANGE), (1, RED)])
    s.add(rect(0, 0, w, h, h / 2, fill=g))
    s.add(rect(10, 5, w - 20, 10, 5, fill=WHITE, opacity=0.4))
    s.add(rect(0, h - 10, w, 10, 5, fill=INK, opacity=0.12))
    return s


@picture("clock_icon")
def clock_icon():
    s = Svg(120, 120)
    s.add(rect(50, 4, 20, 16, 5, fill=YELLOW, stroke=INK, stroke_width=FINE))
    s.add(line(94, 22, 102, 14, stroke=INK, stroke_width=12))
    s.add(line(94, 22, 102, 14, stroke=YELLOW, stroke_width=5))
    s.add(circle(60, 68, 48, fill=INK))
    s.add(circle(60, 66, 46, fill=s.vgrad(WHITE, CREAM), stroke=INK, stroke_width=FINE))
    s.add(path("M60 66 L60 30 A36 36 0 0 1 94 58 Z", fill=RED_LIGHT, opacity=0.8))
    for k in range(12):
        p0 = arc_pt(60, 66, 38, k * 30)
        p1 = arc_pt(60, 66, 33 if k % 3 else 30, k * 30)
        s.add(line(p0[0], p0[1], p1[0], p1[1], stroke=INK, stroke_width=3))
    s.add(line(60, 66, 60, 38, stroke=INK, stroke_width=6))
    s.add(line(60, 66, 78, 74, stroke=INK, stroke_width=6))
    s.add(circle(60, 66, 6, fill=RED, stroke=INK, stroke_width=3))
    return s


def bullseye(s, cx, cy, r, sw=LINE):
    out = [circle(cx, cy + r * 0.06, r, fill=INK)]
    cols = [RED, WHITE, RED, WHITE, RED]
    for k, c in enumerate(cols):
        rr = r * (1 - k * 0.19)
        out.append(circle(cx, cy, rr, fill=c, stroke=INK, stroke_width=sw if k == 0 else FINE * 0.75))
    out.append(circle(cx, cy, r * 0.16, fill=YELLOW, stroke=INK, stroke_width=FINE * 0.75))
    out.append(ellipse(cx - r * 0.38, cy - r * 0.48, r * 0.3, r * 0.14, fill=WHITE, opacity=0.35,
                       transform="rotate(-35 %s %s)" % (fmt(cx - r * 0.38), fmt(cy - r * 0.48))))
    return "".join(out)


@picture("target_badge")
def target_badge():
    s = Svg(160, 160)
    s.add(bullseye(s, 80, 76, 70))
    # a dart stuck in the middle
    s.add(line(80, 76, 132, 24, stroke=INK, stroke_width=12))
    s.add(line(80, 76, 132, 24, stroke=GREY_LIGHT, stroke_width=5))
    s.add(poly([(124, 18), (150, 8), (142, 36), (132, 30)], fill=TEAL, stroke=INK, stroke_width=FINE, stroke_linejoin="round"))
    return s


@picture("target_reached")
def target_reached():
    s = Svg(200, 200)
    s.add(poly(star_points(100, 104, 94, 78, n=14), fill=INK, stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    s.add(poly(star_points(100, 98, 94, 78, n=14), fill=s.vgrad(TEAL_LIGHT, TEAL), stroke=INK, stroke_width=LINE,
               stroke_linejoin="round"))
    s.add(circle(100, 98, 62, fill="none", stroke=WHITE, stroke_width=4, opacity=0.4))
    d = "M62 100 L90 126 L140 70"
    s.add(path(d, fill="none", stroke=INK, stroke_width=34, stroke_linecap="round", stroke_linejoin="round"))
    s.add(path(d, fill="none", stroke=WHITE, stroke_width=20, stroke_linecap="round", stroke_linejoin="round"))
    return s


@picture("score_panel")
def score_panel():
    """Score or target box: a title band on top (small text), the number below (big text)."""
    s = Svg(480, 220)
    s.add(rect(0, 8, 480, 212, 40, fill=INK_DARK))
    s.add(rect(0, 0, 480, 212, 40, fill=INK))
    s.add(rect(LINE, LINE, 480 - 2 * LINE, 200, 34, fill=s.vgrad(INK_LIGHT, INK)))
    s.add(rect(24, 70, 432, 124, 26, fill=INK_DARK, stroke=INK_LIGHT, stroke_width=3))
    s.add(rect(36, 78, 408, 16, 8, fill=WHITE, opacity=0.06))
    s.add(rect(120, 14, 240, 48, 24, fill=YELLOW, stroke=INK, stroke_width=FINE))
    s.add(rect(132, 20, 216, 12, 6, fill=WHITE, opacity=0.35))
    return s


@picture("amount_panel")
def amount_panel():
    """Ladder amount or bucks total: a pill with a coin at the left end, text to its right."""
    s = Svg(460, 110)
    s.add(rect(40, 14, 412, 88, 44, fill=INK_DARK))
    s.add(rect(40, 8, 412, 88, 44, fill=YELLOW, stroke=INK, stroke_width=LINE))
    s.add(rect(110, 16, 320, 14, 7, fill=WHITE, opacity=0.35))
    s.add(coin(s, 52, 52, 44))
    return s


# --- End panels ---------------------------------------------------------------------------------


def ribbon(s, w, h, band, band_top, fold, tail, droop):
    """A banner ribbon with folded tails; the band's middle is left clear for a text overlay."""
    bx0, bx1 = 120, w - 120
    top, bot = 70, 190
    sag = 14
    # tails behind the band, lower by `droop`
    for side in (-1, 1):
        if side < 0:
            ox, ix = 14, bx0 + 40
        else:
            ox, ix = w - 14, bx1 - 40
        ty0, ty1 = top + 44 + droop, bot + 44 + droop
        notch = ox + (44 if side < 0 else -44)
        s.add(poly([(ix, ty0 - droop * 0.5), (ox, ty0), (notch, (ty0 + ty1) / 2), (ox, ty1), (ix, ty1 - droop * 0.5)],
                   fill=tail, stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
        fx = bx0 if side < 0 else bx1
        s.add(poly([(fx, bot - 2), (fx + (40 if side < 0 else -40), bot + 44 - droop * 0.5), (fx + (40 if side < 0 else -40), bot - 2)],
                   fill=fold, stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    d = "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        bx0, top, w / 2, top - sag * 2, bx1, top, bx1, bot, w / 2, bot - sag * 2, bx0, bot)
    s.add(path(d, fill=s.vgrad(band_top, band), stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    # stitched edges
    inner = "M%s %s Q%s %s %s %s M%s %s Q%s %s %s %s" % (
        bx0 + 14, top + 14, w / 2, top + 14 - sag * 2, bx1 - 14, top + 14,
        bx0 + 14, bot - 14, w / 2, bot - 14 - sag * 2, bx1 - 14, bot - 14)
    s.add(path(inner, fill="none", stroke=WHITE, stroke_width=3, stroke_dasharray="12 10", opacity=0.55))


@picture("banner_win")
def banner_win():
    s = Svg(900, 280)
    ribbon(s, 900, 280, RED, RED_LIGHT, "#8a1c26", RED_DARK, 0)
    s.add(star_shape(s, 450, 36, 34))
    s.add(star_shape(s, 372, 48, 24))
    s.add(star_shape(s, 528, 48, 24))
    for x, y, c, a in ((70, 40, YELLOW, 20), (830, 36, TEAL, -25), (200, 20, TEAL, 40), (700, 18, YELLOW, -10),
                       (40, 250, ORANGE, 30), (860, 250, YELLOW, -40)):
        s.add(rect(x - 9, y - 5, 18, 10, 3, fill=c, stroke=INK, stroke_width=3,
                   transform="rotate(%d %d %d)" % (a, x, y)))
    return s


@picture("banner_lose")
def banner_lose():
    s = Svg(900, 280)
    ribbon(s, 900, 280, INK_SOFT, "#7c90ad", INK_DARK, "#3f5574", 24)
    return s


def card(s, x, y, w, h, r=48, face=CREAM, lip=CREAM_DEEP, lip_h=18):
    s.add(rect(x, y, w, h, r, fill=INK))
    s.add(rect(x + LINE, y + LINE, w - 2 * LINE, h - 2 * LINE, r - LINE, fill=lip))
    s.add(rect(x + LINE, y + LINE, w - 2 * LINE, h - 2 * LINE - lip_h, r - LINE, fill=face))
    s.add(rect(x + 22, y + 22, w - 44, h - 44 - lip_h, r - 20, fill="none", stroke=CREAM_DEEP, stroke_width=FINE))


@picture("panel_card")
def panel_card():
    s = Svg(960, 1200)
    card(s, 0, 0, 960, 1200)
    return s


@picture("panel_card_small")
def panel_card_small():
    s = Svg(840, 600)
    card(s, 0, 0, 840, 600)
    return s


@picture("panel_header")
def panel_header():
    """A navy title tab that sits across the top edge of a card; the title is a text overlay."""
    s = Svg(640, 140)
    s.add(rect(0, 10, 640, 130, 40, fill=INK_DARK))
    s.add(rect(0, 0, 640, 128, 40, fill=INK))
    s.add(rect(LINE, LINE, 640 - 2 * LINE, 116, 34, fill=s.vgrad("#46699a", "#2b4b78")))
    s.add(rect(24, 14, 592, 30, 15, fill=WHITE, opacity=0.15))
    return s


def awning(s, x, y, w, h, n, c1=RED, c2=CREAM_LIGHT):
    """A striped stall awning with a scalloped lower edge."""
    sw_ = w / n
    top = rect(x, y, w, h - sw_ * 0.4, 24)
    clip = s.clip(top)
    stripes = [rect(x + k * sw_, y, sw_ + 1, h, fill=c1 if k % 2 == 0 else c2) for k in range(n)]  # +1: no seams
    s.add(group(stripes, clip_path=clip))
    s.add(rect(x, y, w, h - sw_ * 0.4, 24, fill="none", stroke=INK, stroke_width=LINE))
    ey = y + h - sw_ * 0.4
    for k in range(n):
        cx = x + (k + 0.5) * sw_
        s.add(path("M%s %s A%s %s 0 0 0 %s %s Z" % (fmt(cx - sw_ / 2), fmt(ey), fmt(sw_ / 2), fmt(sw_ / 2),
                                                    fmt(cx + sw_ / 2), fmt(ey)),
                   fill=c1 if k % 2 == 0 else c2, stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    s.add(rect(x + 16, y + 10, w - 32, 14, 7, fill=WHITE, opacity=0.3))


def stall_panel(w, h):
    s = Svg(w, h)
    card(s, 24, 110, w - 48, h - 110)
    awning(s, 0, 0, w, 200, 10)
    return s


@picture("panel_practice")
def panel_practice():
    return stall_panel(960, 1500)


@picture("panel_end_practice")
def panel_end_practice():
    return stall_panel(900, 1000)


def stars_row(n):
    s = Svg(600, 220)
    pos = [(120, 128, 80), (300, 104, 96), (480, 128, 80)]
    for k, (x, y, r) in enumerate(pos):
        s.add(star_shape(s, x, y, r, filled=k < n))
    return s


for _n in range(4):
    PICTURES["stars_%d" % _n] = (lambda n=_n: stars_row(n))


@picture("star_full")
def star_full():
    s = Svg(180, 180)
    s.add(star_shape(s, 90, 96, 82))
    return s


@picture("star_empty")
def star_empty():
    s = Svg(180, 180)
    s.add(star_shape(s, 90, 96, 82, filled=False))
    return s


@picture("badge_new_best")
def badge_new_best():
    """A rosette for a new best score: decorative only, the words are a text overlay beside it."""
    s = Svg(280, 280)
    for side, c in ((-1, RED_DARK), (1, RED)):
        x = 140 + side * 44
        s.add(poly([(x - 30, 150), (x + 30, 150), (x + 34 + side * 14, 268), (x + side * 8, 246), (x - 26 + side * 14, 268)],
                   fill=c, stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    s.add(poly(star_points(140, 120, 112, 96, n=18), fill=INK, stroke=INK, stroke_width=LINE, stroke_linejoin="round",
               transform="translate(0 6)"))
    s.add(poly(star_points(140, 120, 112, 96, n=18), fill=s.vgrad(TEAL_LIGHT, TEAL), stroke=INK, stroke_width=LINE,
               stroke_linejoin="round"))
    s.add(circle(140, 120, 80, fill=s.vgrad(YELLOW_LIGHT, GOLD), stroke=INK, stroke_width=LINE))
    s.add(circle(140, 120, 66, fill="none", stroke=WHITE, stroke_width=4, opacity=0.5, stroke_dasharray="8 8"))
    # an upward arrow: a score that went up
    d = "M140 64 L184 112 L158 112 L158 168 L122 168 L122 112 L96 112 Z"
    s.add(path(d, fill=INK_DARK, stroke=INK_DARK, stroke_width=10, stroke_linejoin="round", transform="translate(0 6)"))
    s.add(path(d, fill=WHITE, stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    s.add(sparkle(232, 40, 18, YELLOW))
    s.add(sparkle(44, 60, 12, WHITE))
    return s


@picture("icon_reward_video")
def icon_reward_video():
    """Watch a video to play again: a screen with a play mark and a replay coin."""
    s = Svg(200, 200)
    s.add(rect(14, 38, 172, 124, 24, fill=INK))
    s.add(rect(14, 30, 172, 124, 24, fill=s.vgrad(INK_LIGHT, INK), stroke=INK, stroke_width=LINE))
    s.add(rect(28, 44, 144, 96, 14, fill=s.vgrad(SKY_LIGHT, SKY), stroke=INK, stroke_width=FINE))
    s.add(path("M82 66 L124 92 L82 118 Z", fill=WHITE, stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    s.add(rect(76, 160, 48, 18, 6, fill=INK))
    s.add(rect(56, 174, 88, 14, 7, fill=INK))
    s.add(circle(160, 156, 34, fill=INK))
    s.add(circle(160, 150, 34, fill=s.vgrad(TEAL_LIGHT, TEAL), stroke=INK, stroke_width=LINE))
    s.add(group(glyph_replay(), transform="translate(160 150) scale(0.42)"))
    return s


@picture("spinner")
def spinner():
    """Loading ring; the scene turns the image. The dots fade so the turn reads as motion."""
    s = Svg(160, 160)
    n = 10
    for k in range(n):
        a = -90 + k * 360.0 / n
        x, y = arc_pt(80, 80, 58, a)
        r = 8 + 8 * k / (n - 1)
        c = [TEAL, YELLOW, RED][k % 3]
        s.add(circle(x, y, r, fill=c, stroke=INK, stroke_width=FINE, opacity=0.35 + 0.65 * k / (n - 1)))
    return s


# --- Shop bits, generic panels ------------------------------------------------------------------


@picture("coin")
def coin_pic():
    s = Svg(128, 128)
    s.add(coin(s, 64, 60, 54, sw=FINE + 1))
    return s


@picture("badge_owned")
def badge_owned():
    s = Svg(96, 96)
    s.add(circle(48, 52, 42, fill=INK))
    s.add(circle(48, 48, 42, fill=s.vgrad(TEAL_LIGHT, TEAL), stroke=INK, stroke_width=FINE + 1))
    d = "M28 50 L43 64 L68 36"
    s.add(path(d, fill="none", stroke=INK, stroke_width=18, stroke_linecap="round", stroke_linejoin="round"))
    s.add(path(d, fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round", stroke_linejoin="round"))
    return s


@picture("backdrop_dim")
def backdrop_dim():
    """Stretched over the whole screen behind a modal panel."""
    s = Svg(32, 32)
    s.add(rect(0, 0, 32, 32, fill=INK_DARK, opacity=0.72))
    return s


@picture("banner_ad_strip")
def banner_ad_strip():
    """Bottom strip the banner ad sits on (1080 x 168 is a 320 x 50 banner at the reference scale)."""
    s = Svg(1080, 168)
    s.add(rect(0, 0, 1080, 168, fill=INK))
    for k in range(0, 1080, 60):
        s.add(poly([(k, 168), (k + 30, 168), (k + 90, 12), (k + 60, 12)], fill=INK_LIGHT, opacity=0.35))
    s.add(rect(0, 0, 1080, 12, fill=YELLOW))
    s.add(rect(0, 12, 1080, 4, fill=INK_DARK))
    return s


# --- Language panel -----------------------------------------------------------------------------

FLAG = 160


def flag_en(s, x, y, w, h):
    cx, cy = x + w / 2, y + h / 2
    out = [rect(x, y, w, h, fill="#012169")]
    d = "M%s %s L%s %s M%s %s L%s %s" % (x, y, x + w, y + h, x + w, y, x, y + h)
    out.append(path(d, stroke=WHITE, stroke_width=h * 0.2))
    out.append(path(d, stroke="#c8102e", stroke_width=h * 0.07))
    out.append(rect(cx - h * 0.17, y, h * 0.34, h, fill=WHITE))
    out.append(rect(x, cy - h * 0.17, w, h * 0.34, fill=WHITE))
    out.append(rect(cx - h * 0.1, y, h * 0.2, h, fill="#c8102e"))
    out.append(rect(x, cy - h * 0.1, w, h * 0.2, fill="#c8102e"))
    return "".join(out)


def flag_tr(s, x, y, w, h):
    cx, cy = x + w / 2, y + h / 2
    out = [rect(x, y, w, h, fill="#e30a17")]
    r1 = h * 0.25
    out.append(circle(cx - h * 0.12, cy, r1, fill=WHITE))
    out.append(circle(cx - h * 0.12 + r1 * 0.25, cy, r1 * 0.8, fill="#e30a17"))
    out.append(poly(star_points(cx + h * 0.2, cy, h * 0.125, h * 0.05, rot=180), fill=WHITE))
    return "".join(out)


def flag_es(s, x, y, w, h):
    out = [rect(x, y, w, h, fill="#aa151b"), rect(x, y + h * 0.25, w, h * 0.5, fill="#f1bf00")]
    # a simple shield in the yellow band, towards the hoist
    sx, sy = x + w * 0.34, y + h * 0.5
    out.append(path("M%s %s L%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(sx - 11), fmt(sy - 13), fmt(sx + 11), fmt(sy - 13), fmt(sx + 11), fmt(sy + 3),
        fmt(sx + 11), fmt(sy + 14), fmt(sx), fmt(sy + 16), fmt(sx - 11), fmt(sy + 14), fmt(sx - 11), fmt(sy + 3)),
        fill="#aa151b", stroke="#8a6a00", stroke_width=2))
    out.append(rect(sx - 6, sy - 6, 12, 12, 2, fill="#f1bf00"))
    return "".join(out)


def flag_gr(s, x, y, w, h):
    blue = "#0d5eaf"
    out = [rect(x, y, w, h, fill=WHITE)]
    sh = h / 9
    for k in range(0, 9, 2):
        out.append(rect(x, y + k * sh, w, sh, fill=blue))
    cw = sh * 5
    out.append(rect(x, y, cw, cw, fill=blue))
    out.append(rect(x + cw / 2 - sh / 2, y, sh, cw, fill=WHITE))
    out.append(rect(x, y + cw / 2 - sh / 2, cw, sh, fill=WHITE))
    return "".join(out)


def flag_ro(s, x, y, w, h):
    t = w / 3
    return rect(x, y, t, h, fill="#002b7f") + rect(x + t, y, t, h, fill="#fcd116") + rect(x + 2 * t, y, t + 1, h,
                                                                                           fill="#ce1126")


FLAGS = {"en": flag_en, "tr": flag_tr, "es": flag_es, "gr": flag_gr, "ro": flag_ro}


def round_flag(code):
    s = Svg(FLAG, FLAG)
    c, r = FLAG / 2, FLAG / 2 - LINE
    s.add(circle(c, c + 4, r + LINE / 2, fill=INK))
    clip = s.clip(circle(c, c, r))
    # the flag is drawn 3:2 and centred so the round crop keeps its middle
    h = 2 * r
    w = h * 1.5
    if code == "ro":
        w = h  # equal thirds read better in a circle
    s.add(group(FLAGS[code](s, c - w / 2 if code != "gr" else c - r, c - r, w, h), clip_path=clip))
    s.add(group(ellipse(c - r * 0.15, c - r * 0.55, r * 0.75, r * 0.35, fill=WHITE, opacity=0.22), clip_path=clip))
    s.add(circle(c, c, r, fill="none", stroke=INK, stroke_width=LINE))
    return s


for _code in FLAGS:
    PICTURES["flag_" + _code] = (lambda c=_code: round_flag(c))


@picture("lang_button_off")
def lang_button_off():
    """Language button, not chosen: a soft ring round the 160 px flag, which sits in its middle."""
    s = Svg(200, 200)
    s.add(circle(100, 104, 94, fill=INK))
    s.add(circle(100, 100, 92, fill=CREAM_LIGHT, stroke=INK, stroke_width=LINE))
    s.add(circle(100, 100, 84, fill="none", stroke=CREAM_DEEP, stroke_width=8))
    return s


@picture("lang_button_on")
def lang_button_on():
    """Language button, chosen: a glowing gold ring and sparkles in the corners, clear of the flag."""
    s = Svg(200, 200)
    s.add(circle(100, 100, 94, fill=YELLOW, filter=s.blur(4)))
    s.add(circle(100, 104, 94, fill=INK))
    s.add(circle(100, 100, 92, fill=s.vgrad(YELLOW_LIGHT, GOLD), stroke=INK, stroke_width=LINE))
    s.add(circle(100, 100, 83, fill=WHITE, stroke=INK, stroke_width=FINE))
    s.add(sparkle(26, 26, 18, YELLOW))
    s.add(sparkle(176, 172, 14, WHITE))
    s.add(sparkle(178, 24, 10, WHITE))
    return s


# --- Screen backgrounds and the winner's trophy -------------------------------------------------


def lcg(seed):
    """A fixed sequence of numbers in [0, 1) for scattering confetti the same way every time."""
    x = seed
    while True:
        x = (1103515245 * x + 12345) % 2147483648
        yield x / 2147483648.0


def confetti(s, x0, y0, w, h, n, seed, colours=(RED, YELLOW, TEAL, ORANGE, WHITE, PURPLE_LIGHT), size=1.0):
    g = lcg(seed)
    out = []
    for _ in range(n):
        x = x0 + next(g) * w
        y = y0 + next(g) * h
        a = int(next(g) * 180)
        c = colours[int(next(g) * len(colours))]
        kind = next(g)
        if kind < 0.6:
            out.append(rect(x - 12 * size, y - 6 * size, 24 * size, 12 * size, 3, fill=c, stroke=INK, stroke_width=3,
                            transform="rotate(%d %s %s)" % (a, fmt(x), fmt(y))))
        elif kind < 0.85:
            out.append(circle(x, y, 8 * size, fill=c, stroke=INK, stroke_width=3))
        else:
            out.append(path("M%s %s q8 -10 16 0 t16 0" % (fmt(x - 16 * size), fmt(y)), fill="none", stroke=c,
                            stroke_width=7 * size, stroke_linecap="round", transform="rotate(%d %s %s)" % (a, fmt(x), fmt(y))))
    return "".join(out)


def far_tent(cx, base, w, h, c1, c2):
    n = 6
    out = []
    top = (cx, base - h)
    for k in range(n):
        xa = cx - w / 2 + w * k / n
        xb = cx - w / 2 + w * (k + 1) / n
        out.append(poly([top, (xa, base - h * 0.45), (xb, base - h * 0.45)], fill=c1 if k % 2 == 0 else c2))
        out.append(rect(xa, base - h * 0.45, w / n + 0.5, h * 0.45, fill=c1 if k % 2 == 0 else c2))
    out.append(path("M%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        fmt(top[0]), fmt(top[1]), fmt(cx + w / 2), fmt(base - h * 0.45), fmt(cx + w / 2), fmt(base),
        fmt(cx - w / 2), fmt(base), fmt(cx - w / 2), fmt(base - h * 0.45)), fill="none", stroke=INK, stroke_width=LINE,
        stroke_linejoin="round"))
    out.append(line(top[0], top[1], top[0], top[1] - 40, stroke=INK, stroke_width=LINE))
    out.append(poly([(top[0], top[1] - 40), (top[0] + 34, top[1] - 30), (top[0], top[1] - 20)], fill=YELLOW, stroke=INK,
                    stroke_width=FINE, stroke_linejoin="round"))
    return "".join(out)


@picture("bg_menu")
def bg_menu():
    s = Svg(1080, 1920)
    s.add(rect(0, 0, 1080, 1920, fill=s.vgrad(SKY_LIGHT, CREAM, 0, 0.7)))
    s.add(group(sunburst(s, 540, 760, 1500, 28, "none", WHITE), opacity=0.35))
    s.add(circle(540, 760, 520, fill=s.rgrad(WHITE, WHITE, 0.5, 0.5, 0.5, 0.6, 0)))
    s.add(bunting(-20, 40, 1100, 40, 70, 13, [RED, YELLOW, TEAL, ORANGE], 60, sw=LINE))
    s.add(bunting(-20, 180, 1100, 150, 60, 12, [TEAL, RED, YELLOW, PURPLE_LIGHT], 52, sw=LINE))
    # the fairground along the bottom
    s.add(far_tent(170, 1640, 300, 330, RED, CREAM_LIGHT))
    s.add(far_tent(910, 1640, 320, 360, TEAL, CREAM_LIGHT))
    s.add(far_tent(540, 1660, 260, 260, YELLOW, CREAM_LIGHT))
    s.add(path("M0 1620 Q540 1560 1080 1620 L1080 1920 L0 1920 Z", fill=GREEN, stroke=INK, stroke_width=LINE))
    s.add(path("M0 1700 Q540 1650 1080 1700 L1080 1920 L0 1920 Z", fill=GREEN_DARK, opacity=0.35))
    return s


@picture("bg_winner")
def bg_winner():
    s = Svg(1080, 1920)
    s.add(rect(0, 0, 1080, 1920, fill=s.vgrad("#2b4b78", INK_DARK)))
    s.add(group(sunburst(s, 540, 820, 1500, 24, "none", "#46699a"), opacity=0.45))
    s.add(circle(540, 820, 600, fill=s.rgrad(YELLOW, YELLOW, 0.5, 0.5, 0.5, 0.45, 0)))
    s.add(confetti(s, 0, 0, 1080, 1920, 90, 20240601, size=1.3))
    return s


@picture("winner_trophy")
def winner_trophy():
    s = Svg(600, 600)
    s.add(circle(300, 270, 250, fill=s.rgrad(YELLOW_LIGHT, YELLOW, 0.5, 0.5, 0.5, 0.8, 0)))
    # laurels: leaves along two arcs that open upwards round the cup
    for side in (-1, 1):
        s.add(path("M%s %s A230 230 0 0 %d %s %s" % (
            fmt(arc_pt(300, 300, 230, 90 + side * -22)[0]), fmt(arc_pt(300, 300, 230, 90 + side * -22)[1]),
            1 if side < 0 else 0,
            fmt(arc_pt(300, 300, 230, 90 + side * -125)[0]), fmt(arc_pt(300, 300, 230, 90 + side * -125)[1])),
            fill="none", stroke=INK, stroke_width=8, stroke_linecap="round"))
        for k in range(7):
            a = 90 - side * (30 + k * 15)
            x, y = arc_pt(300, 300, 230, a)
            rot = a + 90 + side * 30
            s.add(ellipse(x, y, 16, 34, fill=GREEN if k % 2 else GREEN_DARK, stroke=INK, stroke_width=FINE,
                          transform="rotate(%s %s %s)" % (fmt(rot), fmt(x), fmt(y))))
    # handles, cup, stem, base
    for side in (-1, 1):
        d = "M%d 150 Q%d 150 %d 220 Q%d 300 %d 320" % (300 + side * 110, 300 + side * 190, 300 + side * 180,
                                                      300 + side * 170, 300 + side * 90)
        s.add(path(d, fill="none", stroke=INK, stroke_width=34, stroke_linecap="round"))
        s.add(path(d, fill="none", stroke=GOLD, stroke_width=20, stroke_linecap="round"))
    cup = "M170 120 L430 120 L420 250 Q400 370 300 380 Q200 370 180 250 Z"
    s.add(path(cup, fill=s.vgrad(YELLOW_LIGHT, GOLD), stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    s.add(path("M214 140 L226 260 Q238 330 280 350", fill="none", stroke=WHITE, stroke_width=14, stroke_linecap="round",
               opacity=0.55))
    s.add(ellipse(300, 120, 130, 20, fill=GOLD_DARK, stroke=INK, stroke_width=LINE))
    s.add(path("M270 378 L330 378 L340 440 L260 440 Z", fill=GOLD, stroke=INK, stroke_width=LINE, stroke_linejoin="round"))
    s.add(rect(200, 436, 200, 40, 12, fill=s.vgrad(YELLOW, GOLD), stroke=INK, stroke_width=LINE))
    s.add(rect(170, 472, 260, 70, 16, fill=s.vgrad(RED_LIGHT, RED), stroke=INK, stroke_width=LINE))
    s.add(rect(190, 482, 220, 14, 7, fill=WHITE, opacity=0.3))
    s.add(star_shape(s, 300, 240, 66))
    s.add(sparkle(110, 120, 30, WHITE))
    s.add(sparkle(500, 90, 24, WHITE))
    s.add(sparkle(520, 400, 18, YELLOW_LIGHT))
    return s


# --- Shop items ---------------------------------------------------------------------------------

PINK = "#f59ac0"
PINK_LIGHT = "#ffc7dd"
BROWN = "#a86a3d"
BROWN_LIGHT = "#d49a68"
SILVER = "#cfd8e3"


def o(**kw):
    """Ink outline attributes."""
    kw.setdefault("stroke", INK)
    kw.setdefault("stroke_width", LINE)
    kw.setdefault("stroke_linejoin", "round")
    return kw


def item_popcorn(s):
    out = []
    for x, y, r in ((96, 96, 26), (128, 82, 30), (162, 96, 26), (80, 118, 22), (176, 118, 22), (112, 108, 24),
                    (146, 106, 26), (128, 118, 22)):
        out.append(circle(x, y, r, **o(fill=s.vgrad(CREAM_LIGHT, YELLOW_LIGHT), stroke_width=FINE)))
        out.append(circle(x - r * 0.3, y - r * 0.3, r * 0.25, fill=WHITE, opacity=0.8))
    box = "M66 124 L190 124 L172 222 L84 222 Z"
    clip = s.clip(path(box))
    out.append(path(box, fill=WHITE))
    stripes = [poly([(60 + k * 30, 120), (78 + k * 30, 120), (86 + k * 26, 226), (72 + k * 26, 226)], fill=RED)
               for k in range(5)]
    out.append(group(stripes, clip_path=clip))
    out.append(path(box, **o(fill="none")))
    out.append(rect(60, 118, 136, 16, 6, **o(fill=RED, stroke_width=FINE)))
    return out


def item_cotton_candy(s):
    cone = "M128 236 L100 136 L156 136 Z"
    cclip = s.clip(path(cone))
    out = [path(cone, fill=s.vgrad(WHITE, CREAM_DEEP)),
           group([line(90, 170, 170, 140, stroke=TEAL, stroke_width=9), line(90, 206, 170, 176, stroke=TEAL, stroke_width=9)],
                 clip_path=cclip),
           path(cone, **o(fill="none"))]
    for x, y, r in ((90, 110, 34), (166, 110, 34), (128, 70, 40), (104, 76, 30), (152, 80, 32), (128, 118, 38)):
        out.append(circle(x, y, r, **o(fill=s.vgrad(PINK_LIGHT, PINK))))
    for x, y, r in ((90, 110, 28), (166, 110, 28), (128, 70, 34), (104, 76, 24), (152, 80, 26), (128, 118, 32)):
        out.append(circle(x, y, r, fill=s.vgrad(PINK_LIGHT, PINK)))
    out.append(ellipse(108, 62, 16, 9, fill=WHITE, opacity=0.6))
    return out


def item_balloons(s):
    out = []
    bubbles = [(86, 98, RED, RED_LIGHT, -14), (170, 92, TEAL, TEAL_LIGHT, 12), (128, 74, YELLOW, YELLOW_LIGHT, 0)]
    for x, y, c, l, a in bubbles:
        out.append(path("M%d %d Q%d %d 128 214" % (x, y + 50, x + (128 - x) * 0.3 + 10, y + 110), fill="none", stroke=INK,
                        stroke_width=3))
    for x, y, c, l, a in bubbles:
        g = group([
            ellipse(x, y, 38, 46, **o(fill=s.vgrad(l, c))),
            poly([(x - 7, y + 52), (x + 7, y + 52), (x, y + 44)], **o(fill=c, stroke_width=FINE)),
            ellipse(x - 14, y - 18, 9, 14, fill=WHITE, opacity=0.6, transform="rotate(25 %d %d)" % (x - 14, y - 18)),
        ], transform="rotate(%d %d %d)" % (a, x, y + 50))
        out.append(g)
    out.append(path("M120 214 L136 214 L132 226 L124 226 Z", **o(fill=RED, stroke_width=FINE)))
    return out


def item_teddy(s):
    b = dict(fill=s.vgrad(BROWN_LIGHT, BROWN))
    out = [
        ellipse(128, 182, 58, 48, **o(**b)),
        ellipse(128, 190, 32, 28, fill=CREAM_DEEP),
        ellipse(78, 206, 22, 18, **o(**b)), ellipse(178, 206, 22, 18, **o(**b)),
        circle(82, 66, 24, **o(**b)), circle(174, 66, 24, **o(**b)),
        circle(82, 66, 11, fill=CREAM_DEEP), circle(174, 66, 11, fill=CREAM_DEEP),
        circle(128, 104, 58, **o(**b)),
        ellipse(128, 124, 26, 20, **o(fill=CREAM, stroke_width=FINE)),
        ellipse(128, 114, 10, 7, fill=INK),
        path("M128 121 L128 130 M118 132 Q128 140 138 132", fill="none", stroke=INK, stroke_width=4,
             stroke_linecap="round"),
        circle(104, 94, 7, fill=INK), circle(152, 94, 7, fill=INK),
        circle(106, 92, 2.5, fill=WHITE), circle(154, 92, 2.5, fill=WHITE),
        ellipse(96, 112, 9, 5, fill=PINK, opacity=0.7), ellipse(160, 112, 9, 5, fill=PINK, opacity=0.7),
        poly([(128, 160), (100, 146), (100, 174)], **o(fill=RED, stroke_width=FINE)),
        poly([(128, 160), (156, 146), (156, 174)], **o(fill=RED, stroke_width=FINE)),
        circle(128, 160, 8, **o(fill=RED_DARK, stroke_width=FINE)),
    ]
    return out


def item_headphones(s):
    out = [
        path("M60 150 Q60 52 128 52 Q196 52 196 150", fill="none", stroke=INK, stroke_width=30, stroke_linecap="round"),
        path("M60 150 Q60 52 128 52 Q196 52 196 150", fill="none", stroke=PURPLE, stroke_width=18, stroke_linecap="round"),
        path("M84 72 Q104 60 128 60", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.5),
    ]
    for x in (66, 190):
        out.append(rect(x - 28, 124, 56, 92, 24, **o(fill=s.vgrad(PURPLE_LIGHT, PURPLE))))
        out.append(rect(x - 16 if x < 128 else x - 4, 136, 20, 68, 10, fill=INK_DARK, opacity=0.5))
        out.append(circle(x, 170, 12, **o(fill=YELLOW, stroke_width=FINE)))
    return out


def item_skateboard(s):
    g = [
        rect(28, 112, 200, 40, 20, **o(fill=s.vgrad(ORANGE, ORANGE_DARK))),
        rect(44, 118, 168, 10, 5, fill=WHITE, opacity=0.35),
        poly([(96, 122), (120, 122), (112, 144), (88, 144)], fill=YELLOW),
        poly([(136, 122), (160, 122), (152, 144), (128, 144)], fill=TEAL_LIGHT),
        rect(62, 150, 30, 12, 4, **o(fill=GREY, stroke_width=FINE)),
        rect(164, 150, 30, 12, 4, **o(fill=GREY, stroke_width=FINE)),
        circle(62, 172, 16, **o(fill=YELLOW)), circle(94, 172, 16, **o(fill=YELLOW)),
        circle(162, 172, 16, **o(fill=YELLOW)), circle(194, 172, 16, **o(fill=YELLOW)),
    ]
    for x in (62, 94, 162, 194):
        g.append(circle(x, 172, 5, fill=INK))
    return [group(g, transform="rotate(-18 128 142)")]


def item_guitar(s):
    body = "M128 236 Q70 236 74 186 Q78 156 100 150 Q92 126 110 110 Q128 98 146 110 Q164 126 156 150 Q178 156 182 186 Q186 236 128 236 Z"
    g = [
        rect(118, 24, 20, 100, 6, **o(fill=WOOD_DARK)),
        rect(112, 10, 32, 34, 8, **o(fill=INK_LIGHT)),
        circle(108, 20, 5, **o(fill=SILVER, stroke_width=3)), circle(148, 20, 5, **o(fill=SILVER, stroke_width=3)),
        circle(108, 36, 5, **o(fill=SILVER, stroke_width=3)), circle(148, 36, 5, **o(fill=SILVER, stroke_width=3)),
        path(body, **o(fill=s.vgrad(WOOD_LIGHT, ORANGE_DARK))),
        circle(128, 168, 20, **o(fill=INK_DARK, stroke_width=FINE)),
        rect(106, 206, 44, 10, 4, **o(fill=WOOD_DARK, stroke_width=FINE)),
        line(122, 44, 122, 210, stroke=WHITE, stroke_width=2), line(128, 44, 128, 210, stroke=WHITE, stroke_width=2),
        line(134, 44, 134, 210, stroke=WHITE, stroke_width=2),
        path("M92 176 Q90 150 104 146", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.45),
    ]
    return [group(g, transform="rotate(28 128 128)")]


def item_bicycle(s):
    out = []
    for x in (70, 186):
        out.append(circle(x, 164, 44, fill="none", stroke=INK, stroke_width=16))
        out.append(circle(x, 164, 44, fill="none", stroke=INK_LIGHT, stroke_width=8))
        for k in range(6):
            p = arc_pt(x, 164, 40, k * 30)
            q = arc_pt(x, 164, 40, k * 30 + 180)
            out.append(line(p[0], p[1], q[0], q[1], stroke=GREY_DARK, stroke_width=2))
        out.append(circle(x, 164, 7, **o(fill=GREY, stroke_width=3)))
    frame = "M70 164 L112 104 L176 104 L128 164 Z M128 164 L112 104 M176 104 L186 164 M170 80 L176 104"
    out.append(path(frame, fill="none", stroke=INK, stroke_width=16, stroke_linecap="round", stroke_linejoin="round"))
    out.append(path(frame, fill="none", stroke=RED, stroke_width=8, stroke_linecap="round", stroke_linejoin="round"))
    out.append(path("M96 92 L130 92", stroke=INK, stroke_width=14, stroke_linecap="round"))
    out.append(path("M160 78 L186 74", stroke=INK, stroke_width=12, stroke_linecap="round"))
    out.append(circle(128, 164, 12, **o(fill=YELLOW, stroke_width=FINE)))
    return out


def item_watch(s):
    out = [
        rect(100, 20, 56, 216, 18, **o(fill=s.hgrad([(0, BROWN), (0.5, BROWN_LIGHT), (1, BROWN)]))),
        line(110, 36, 146, 36, stroke=INK, stroke_width=3, opacity=0.4),
        line(110, 220, 146, 220, stroke=INK, stroke_width=3, opacity=0.4),
        rect(196, 118, 16, 20, 4, **o(fill=GOLD, stroke_width=FINE)),
        circle(128, 128, 72, **o(fill=s.vgrad(YELLOW_LIGHT, GOLD))),
        circle(128, 128, 56, **o(fill=s.vgrad(WHITE, CREAM), stroke_width=FINE)),
    ]
    for k in range(12):
        p0 = arc_pt(128, 128, 50, k * 30)
        p1 = arc_pt(128, 128, 43 if k % 3 else 38, k * 30)
        out.append(line(p0[0], p0[1], p1[0], p1[1], stroke=INK, stroke_width=4 if k % 3 == 0 else 2))
    out += [line(128, 128, 128, 92, stroke=INK, stroke_width=6), line(128, 128, 154, 140, stroke=INK, stroke_width=6),
            line(128, 128, 100, 150, stroke=RED, stroke_width=3), circle(128, 128, 6, **o(fill=RED, stroke_width=3)),
            path("M84 96 Q96 76 118 70", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.7),
            sparkle(198, 60, 16, WHITE)]
    return out


def item_scooter(s):
    out = [
        circle(66, 186, 30, **o(fill=INK_DARK)), circle(66, 186, 12, **o(fill=SILVER, stroke_width=FINE)),
        circle(192, 186, 30, **o(fill=INK_DARK)), circle(192, 186, 12, **o(fill=SILVER, stroke_width=FINE)),
        path("M40 172 Q44 120 100 124 L150 124 L150 176 L60 176 Z", **o(fill=s.vgrad(TEAL_LIGHT, TEAL))),
        path("M150 176 L150 130 L176 72 L190 76 L176 176 Z", **o(fill=s.vgrad(TEAL_LIGHT, TEAL))),
        path("M170 176 Q192 150 216 176", fill="none", stroke=INK, stroke_width=LINE),
        rect(70, 108, 66, 20, 10, **o(fill=INK_LIGHT)),
        line(162, 60, 200, 54, stroke=INK, stroke_width=12),
        circle(186, 84, 11, **o(fill=YELLOW, stroke_width=FINE)),
        path("M56 140 Q70 128 96 130", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round", opacity=0.5),
    ]
    return out


def item_sports_car(s):
    body = ("M20 176 Q18 150 46 142 L80 134 Q104 100 140 100 Q172 100 196 132 L222 140 Q240 146 238 176 Z")
    out = [
        path(body, **o(fill=s.vgrad(RED_LIGHT, RED))),
        path("M92 136 Q110 110 138 110 L140 136 Z", **o(fill=SKY_LIGHT, stroke_width=FINE)),
        path("M150 110 Q172 112 184 136 L150 136 Z", **o(fill=SKY_LIGHT, stroke_width=FINE)),
        line(30, 158, 226, 158, stroke=RED_DARK, stroke_width=5),
        rect(214, 146, 18, 10, 4, **o(fill=YELLOW, stroke_width=3)),
        circle(72, 178, 26, **o(fill=INK_DARK)), circle(72, 178, 11, **o(fill=SILVER, stroke_width=FINE)),
        circle(186, 178, 26, **o(fill=INK_DARK)), circle(186, 178, 11, **o(fill=SILVER, stroke_width=FINE)),
        path("M48 146 Q80 138 104 140", fill="none", stroke=WHITE, stroke_width=5, stroke_linecap="round", opacity=0.5),
        line(10, 120, 40, 120, stroke=INK, stroke_width=5, opacity=0.5), line(4, 136, 26, 136, stroke=INK, stroke_width=5, opacity=0.5),
    ]
    return out


def item_hot_air_balloon(s):
    env = "M128 18 Q206 18 206 96 Q206 140 152 178 L104 178 Q50 140 50 96 Q50 18 128 18 Z"
    clip = s.clip(path(env))
    stripes = []
    cols = [RED, YELLOW, TEAL, YELLOW, RED]
    for k in range(5):
        x0 = 50 + k * 31.2
        stripes.append(rect(x0, 10, 31.4, 180, fill=cols[k]))
    out = [group(stripes, clip_path=clip), path(env, **o(fill="none"))]
    out.append(path("M88 40 Q104 24 122 22", fill="none", stroke=WHITE, stroke_width=7, stroke_linecap="round", opacity=0.6))
    out += [line(106, 178, 108, 204, stroke=INK, stroke_width=4), line(150, 178, 148, 204, stroke=INK, stroke_width=4),
            rect(100, 200, 56, 38, 8, **o(fill=s.vgrad(WOOD_LIGHT, WOOD))),
            line(104, 214, 152, 214, stroke=WOOD_DARK, stroke_width=3)]
    return out


def item_yacht(s):
    out = [
        poly([(132, 30), (132, 160), (206, 160)], **o(fill=s.vgrad(WHITE, GREY_LIGHT))),
        poly([(122, 52), (122, 160), (64, 160)], **o(fill=s.vgrad(WHITE, SKY_LIGHT))),
        line(127, 24, 127, 166, stroke=INK, stroke_width=8),
        poly([(127, 24), (156, 32), (127, 40)], **o(fill=RED, stroke_width=FINE)),
        path("M36 166 L222 166 Q210 206 180 208 L76 208 Q50 204 36 166 Z", **o(fill=s.vgrad(WHITE, SILVER))),
        line(52, 184, 206, 184, stroke=INK_LIGHT, stroke_width=6),
        circle(96, 176, 4, fill=INK), circle(116, 176, 4, fill=INK), circle(136, 176, 4, fill=INK),
        path("M14 222 q16 -12 32 0 t32 0 t32 0 t32 0 t32 0 t32 0 t32 0 L242 246 L14 246 Z", **o(fill=SKY_DARK)),
    ]
    return out


def item_jet(s):
    g = [
        path("M118 150 L72 214 L96 214 L160 150 Z", **o(fill=s.vgrad(GREY_LIGHT, GREY))),
        path("M118 106 L72 42 L96 42 L160 106 Z", **o(fill=s.vgrad(GREY_LIGHT, GREY))),
        path("M26 128 Q26 108 56 106 L200 106 Q240 110 246 128 Q240 146 200 150 L56 150 Q26 148 26 128 Z",
             **o(fill=s.vgrad(WHITE, SILVER))),
        path("M30 118 L16 84 L40 84 L66 108 Z", **o(fill=RED)),
        path("M204 112 Q226 114 236 126 L204 126 Z", **o(fill=SKY_LIGHT, stroke_width=FINE)),
        line(60, 136, 196, 136, stroke=RED, stroke_width=6),
    ]
    for x in range(86, 190, 22):
        g.append(circle(x, 122, 6, **o(fill=SKY_LIGHT, stroke_width=3)))
    return [group(g, transform="rotate(-20 128 128)")]


def item_ferris_wheel(s):
    cx, cy, r = 128, 112, 84
    out = [
        path("M128 112 L74 234 M128 112 L182 234", fill="none", stroke=INK, stroke_width=14, stroke_linecap="round"),
        path("M128 112 L74 234 M128 112 L182 234", fill="none", stroke=WOOD, stroke_width=6, stroke_linecap="round"),
        circle(cx, cy, r, fill="none", stroke=INK, stroke_width=14),
        circle(cx, cy, r, fill="none", stroke=RED, stroke_width=6),
        circle(cx, cy, r * 0.6, fill="none", stroke=INK, stroke_width=4),
    ]
    for k in range(8):
        p = arc_pt(cx, cy, r, k * 45)
        out.append(line(cx, cy, p[0], p[1], stroke=INK, stroke_width=4))
    cols = [RED, YELLOW, TEAL, ORANGE, PURPLE_LIGHT, YELLOW, TEAL, RED]
    for k in range(8):
        x, y = arc_pt(cx, cy, r, k * 45 + 22.5)
        out.append(line(x, y, x, y + 8, stroke=INK, stroke_width=3))
        out.append(path("M%s %s L%s %s Q%s %s %s %s Z" % (fmt(x - 13), fmt(y + 6), fmt(x + 13), fmt(y + 6), fmt(x),
                                                          fmt(y + 34), fmt(x - 13), fmt(y + 6)),
                        **o(fill=cols[k], stroke_width=FINE)))
    out.append(circle(cx, cy, 12, **o(fill=YELLOW, stroke_width=FINE)))
    out.append(rect(56, 228, 144, 14, 7, **o(fill=GREEN, stroke_width=FINE)))
    return out


SHOP_ITEMS = [
    ("popcorn", item_popcorn, "teal"),
    ("cotton_candy", item_cotton_candy, "teal"),
    ("balloons", item_balloons, "teal"),
    ("teddy_bear", item_teddy, "teal"),
    ("headphones", item_headphones, "teal"),
    ("skateboard", item_skateboard, "sky"),
    ("guitar", item_guitar, "sky"),
    ("bicycle", item_bicycle, "sky"),
    ("gold_watch", item_watch, "sky"),
    ("scooter", item_scooter, "sky"),
    ("sports_car", item_sports_car, "gold"),
    ("hot_air_balloon", item_hot_air_balloon, "gold"),
    ("yacht", item_yacht, "gold"),
    ("private_jet", item_jet, "gold"),
    ("ferris_wheel", item_ferris_wheel, "gold"),
]
SHOP_BACKS = {"teal": ("#d9f1ec", "#bfe6df"), "sky": ("#dcefff", "#c2e2f7"), "gold": ("#fff0c2", "#ffe08a")}


def shop_item(k):
    name, draw, tier = SHOP_ITEMS[k]
    s = Svg(256, 256)
    c1, c2 = SHOP_BACKS[tier]
    s.add(rect(0, 0, 256, 256, 40, fill=INK))
    s.add(rect(LINE, LINE, 256 - 2 * LINE, 256 - 2 * LINE, 34, fill=CREAM_DEEP))
    face = rect(LINE, LINE, 256 - 2 * LINE, 256 - 2 * LINE - 10, 34)
    clip = s.clip(face)
    s.add(rect(LINE, LINE, 256 - 2 * LINE, 256 - 2 * LINE - 10, 34, fill=c1))
    s.add(group(sunburst(s, 128, 124, 200, 14, "none", c2), clip_path=clip))
    s.add(group(draw(s), transform="translate(128 122) scale(0.82) translate(-128 -128)"))
    return s


for _k, (_name, _d, _t) in enumerate(SHOP_ITEMS):
    PICTURES["shop_item_%02d_%s" % (_k, _name)] = (lambda k=_k: shop_item(k))


# --- Avatars ------------------------------------------------------------------------------------
# Fifty player pictures for the online screens, content/pictures/Char/avatar/avatar_NN.png. Each is
# a fairground mascot on a round badge: ten kinds of head (nine animals and a child) in five
# variants that change the fur or skin, the hat, the face and the badge colour. Avatar n is kind
# n % 10 and variant n // 10, so neighbours on a screen differ in kind.

AV = 200


def mix(a, b, t):
    """The colour t of the way from a to b (hex colours)."""
    ca = [int(a[k:k + 2], 16) for k in (1, 3, 5)]
    cb = [int(b[k:k + 2], 16) for k in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.25):
    return mix(c, "#000000", t)


AV_BADGES = [  # badge disc colours: light, base
    (TEAL_LIGHT, TEAL), (YELLOW_LIGHT, YELLOW), (RED_LIGHT, RED), (SKY_LIGHT, SKY), (PURPLE_LIGHT, PURPLE),
    ("#ffa987", ORANGE), ("#9fdc84", GREEN),
]
AV_SHIRTS = [RED, TEAL, YELLOW, PURPLE, ORANGE, SKY_DARK, GREEN, "#2b4b78"]

AV_FUR = {
    "bear": ["#a86a3d", "#d9964a", "#efe6d6", "#8d8f99", "#6b4a34"],
    "cat": ["#f0954a", "#9aa3ad", "#4a4f5c", "#f3e0c2", "#d9b38c"],
    "fox": ["#ee7b30", "#d85a2a", "#eef1f5", "#c98a4b", "#8c95a6"],
    "rabbit": ["#f7f3ee", "#b8b2ad", "#b5835a", "#f4b6c8", "#5a5a68"],
    "frog": ["#6cbf4b", "#a3d65a", "#3fb59b", "#e9c73a", "#5aa9d6"],
    "pig": ["#f59ac0", "#f7b7a3", "#e98a9f", "#f2c6b4", "#c97f6e"],
    "lion": ["#e8a93c", "#d98c3a", "#f2c46b", "#efe6d4", "#c77a3e"],
    "panda": ["#fbfbf8", "#fbfbf8", "#f6efe4", "#fbfbf8", "#f6efe4"],
    "monkey": ["#8a5a3b", "#a8744f", "#6d4c3d", "#b88a5a", "#d39a4a"],
    "kid": ["#f6d3b3", "#e0ac7e", "#c68642", "#8d5524", "#f1c27d"],
}
AV_KINDS = ["bear", "cat", "fox", "rabbit", "frog", "pig", "lion", "panda", "monkey", "kid"]
PANDA_PATCH = [INK_DARK, "#6b4a34", "#3b3f4a", INK_DARK, "#7a4a2c"]
LION_MANE = ["#b8641f", "#8a4a1c", "#d98c3a", "#c9a27a", "#7a3f1a"]
KID_HAIR = [("#3b2a20", "short"), ("#c4512b", "curly"), ("#e8b64a", "pigtails"), ("#1d1d28", "bob"),
            ("#7b5ea7", "spiky")]
AV_FACES = [("dot", "smile"), ("happy", "grin"), ("wink", "tongue"), ("big", "o"), ("dot", "grin")]
AV_HATS = ["none", "top_hat", "party", "cap", "bow", "crown", "beanie", "flower", "boater"]

AV_CX, AV_CY, AV_R = 100, 114, 48  # the head


def ink(**kw):
    kw.setdefault("stroke", INK)
    kw.setdefault("stroke_width", FINE)
    kw.setdefault("stroke_linejoin", "round")
    return kw


def av_eye(style, x, y, on_dark=False):
    """One eye: style dot, happy (closed arc), big (white with pupil)."""
    line_c = WHITE if on_dark else INK
    if style == "happy":
        return path("M%s %s Q%s %s %s %s" % (fmt(x - 8), fmt(y + 3), fmt(x), fmt(y - 8), fmt(x + 8), fmt(y + 3)),
                    fill="none", stroke=line_c, stroke_width=4.5, stroke_linecap="round")
    if style == "big" or on_dark:
        r = 10 if style == "big" else 8
        return (circle(x, y, r, fill=WHITE, stroke=INK, stroke_width=3) + circle(x + 1, y + 1, r * 0.55, fill=INK)
                + circle(x - 1, y - 2, r * 0.22, fill=WHITE))
    return circle(x, y, 7, fill=INK) + circle(x - 2, y - 2.5, 2.4, fill=WHITE)


def av_eyes(style, cx, y, dx, on_dark=False):
    if style == "wink":
        return av_eye("dot", cx - dx, y, on_dark) + av_eye("happy", cx + dx, y, on_dark)
    return av_eye(style, cx - dx, y, on_dark) + av_eye(style, cx + dx, y, on_dark)


def av_mouth(s, style, cx, y, w=13):
    if style == "smile":
        return path("M%s %s Q%s %s %s %s" % (fmt(cx - w), fmt(y), fmt(cx), fmt(y + w), fmt(cx + w), fmt(y)),
                    fill="none", stroke=INK, stroke_width=4, stroke_linecap="round")
    if style == "grin":
        d = "M%s %s Q%s %s %s %s Z" % (fmt(cx - w - 2), fmt(y), fmt(cx), fmt(y + w * 1.7), fmt(cx + w + 2), fmt(y))
        clip = s.clip(path(d))
        return (path(d, fill="#7a1e2a") + group(ellipse(cx, y + w * 1.2, w * 0.8, w * 0.5, fill="#ff7b8a"), clip_path=clip)
                + path(d, fill="none", **ink()))
    if style == "tongue":
        t = path("M%s %s L%s %s Q%s %s %s %s L%s %s Z" % (fmt(cx - 6), fmt(y + 4), fmt(cx - 6), fmt(y + 12),
                                                          fmt(cx), fmt(y + 20), fmt(cx + 6), fmt(y + 12), fmt(cx + 6), fmt(y + 4)),
                 fill="#ff7b8a", **ink(stroke_width=3))
        return t + av_mouth(s, "smile", cx, y, w)
    # "o": a surprised little mouth
    return ellipse(cx, y + 6, 6, 8, fill="#7a1e2a", **ink(stroke_width=3))


def av_cheeks(cx, y, dx, colour=PINK):
    return ellipse(cx - dx, y, 8, 5, fill=colour, opacity=0.6) + ellipse(cx + dx, y, 8, 5, fill=colour, opacity=0.6)


def head_fill(s, c):
    return s.vgrad(lighter(c, 0.3), c)


def av_head(s, kind, fur, v):
    """The head of one kind; returns the svg, where the hat sits (x, y, scale) and the face layout."""
    cx, cy, R = AV_CX, AV_CY, AV_R
    out = []
    face = dict(eye_y=cy - 4, eye_dx=18, mouth_y=cy + 16, cheeks=True, on_dark=False, mouth_w=12)
    hat = (cx, cy - R + 6, 1.0)
    light = lighter(fur, 0.55)
    if kind == "bear":
        for sx in (-1, 1):
            out.append(circle(cx + sx * 36, cy - 36, 17, fill=fur, **ink()))
            out.append(circle(cx + sx * 36, cy - 36, 9, fill=light))
        out.append(circle(cx, cy, R, fill=head_fill(s, fur), **ink(stroke_width=LINE)))
        out.append(ellipse(cx, cy + 18, 24, 18, fill=light, **ink(stroke_width=3)))
        out.append(ellipse(cx, cy + 8, 9, 6, fill=INK))
        face.update(mouth_y=cy + 17, mouth_w=9)
    elif kind == "cat":
        for sx in (-1, 1):
            out.append(poly([(cx + sx * 46, cy - 12), (cx + sx * 40, cy - 66), (cx + sx * 10, cy - 42)], fill=fur,
                            **ink()))
            out.append(poly([(cx + sx * 38, cy - 24), (cx + sx * 36, cy - 54), (cx + sx * 20, cy - 40)], fill=PINK))
        out.append(ellipse(cx, cy, R + 3, R - 2, fill=head_fill(s, fur), **ink(stroke_width=LINE)))
        if v % 2:  # tabby stripes on the brow
            for dx in (-10, 0, 10):
                out.append(line(cx + dx, cy - R + 4, cx + dx * 0.8, cy - R + 16, stroke=darker(fur, 0.2), stroke_width=5))
        for sy in (-1, 1):
            for sx in (-1, 1):
                out.append(line(cx + sx * 24, cy + 12 + sy * 3, cx + sx * 52, cy + 8 + sy * 9, stroke=INK, stroke_width=2.5))
        out.append(poly([(cx - 6, cy + 6), (cx + 6, cy + 6), (cx, cy + 13)], fill=PINK, **ink(stroke_width=2.5)))
        face.update(mouth_y=cy + 16, mouth_w=10)
    elif kind == "fox":
        for sx in (-1, 1):
            out.append(poly([(cx + sx * 48, cy - 6), (cx + sx * 44, cy - 72), (cx + sx * 8, cy - 40)], fill=fur, **ink()))
            out.append(poly([(cx + sx * 40, cy - 20), (cx + sx * 40, cy - 58), (cx + sx * 20, cy - 38)], fill=INK_DARK,
                            opacity=0.75))
        hd = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(cx - R - 6), fmt(cy + 8), fmt(cx - R), fmt(cy - R), fmt(cx), fmt(cy - R),
            fmt(cx + R), fmt(cy - R), fmt(cx + R + 6), fmt(cy + 8), fmt(cx + R * 0.6), fmt(cy + R), fmt(cx), fmt(cy + R),
            fmt(cx - R * 0.6), fmt(cy + R), fmt(cx - R - 6), fmt(cy + 8))
        clip = s.clip(path(hd))
        mask = WHITE if fur != "#eef1f5" else "#ffffff"
        out.append(path(hd, fill=head_fill(s, fur)))
        out.append(group(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            fmt(cx - R - 8), fmt(cy + 4), fmt(cx - 12), fmt(cy + 2), fmt(cx), fmt(cy + 20), fmt(cx + 12), fmt(cy + 2),
            fmt(cx + R + 8), fmt(cy + 4)) + " M%s %s L%s %s L%s %s L%s %s Z" % (
            fmt(cx - R - 8), fmt(cy + 4), fmt(cx + R + 8), fmt(cy + 4), fmt(cx + R), fmt(cy + R + 10), fmt(cx - R), fmt(cy + R + 10)),
            fill=mask if fur != "#eef1f5" else "#dde3ea"), clip_path=clip))
        out.append(path(hd, fill="none", **ink(stroke_width=LINE)))
        out.append(ellipse(cx, cy + 22, 7, 5, fill=INK))
        face.update(eye_y=cy - 8, mouth_y=cy + 28, mouth_w=9)
    elif kind == "rabbit":
        for sx in (-1, 1):
            tr = "rotate(%d %s %s)" % (sx * 12, fmt(cx + sx * 20), fmt(cy - 40))
            out.append(ellipse(cx + sx * 20, cy - 66, 13, 34, fill=fur, transform=tr, **ink()))
            out.append(ellipse(cx + sx * 20, cy - 64, 6, 24, fill=PINK, transform=tr))
        out.append(ellipse(cx, cy + 2, R, R - 4, fill=head_fill(s, fur), **ink(stroke_width=LINE)))
        out.append(ellipse(cx, cy + 10, 7, 5, fill=PINK, **ink(stroke_width=2.5)))
        out.append(rect(cx - 7, cy + 22, 14, 11, 3, fill=WHITE, **ink(stroke_width=2.5)))
        out.append(line(cx, cy + 22, cx, cy + 32, stroke=INK, stroke_width=2))
        face.update(mouth_y=cy + 15, mouth_w=10)
        hat = (cx, cy - R + 10, 0.8)
    elif kind == "frog":
        for sx in (-1, 1):
            out.append(circle(cx + sx * 26, cy - 34, 21, fill=fur, **ink(stroke_width=LINE)))
        out.append(ellipse(cx, cy + 4, R + 10, R - 6, fill=head_fill(s, fur), **ink(stroke_width=LINE)))
        for sx in (-1, 1):  # the bumps' lower rim hidden by the head
            out.append(circle(cx + sx * 26, cy - 34, 16, fill=lighter(fur, 0.3)))
        out.append(circle(cx - 6, cy + 2, 2.5, fill=INK) + circle(cx + 6, cy + 2, 2.5, fill=INK))
        face.update(eye_y=cy - 34, eye_dx=26, mouth_y=cy + 12, mouth_w=22)
        hat = (cx, cy - 50, 0.85)
    elif kind == "pig":
        for sx in (-1, 1):
            out.append(poly([(cx + sx * 22, cy - 42), (cx + sx * 52, cy - 52), (cx + sx * 44, cy - 18)], fill=fur,
                            **ink()))
        out.append(circle(cx, cy, R, fill=head_fill(s, fur), **ink(stroke_width=LINE)))
        out.append(ellipse(cx, cy + 12, 20, 14, fill=darker(fur, 0.08), **ink(stroke_width=3)))
        out.append(ellipse(cx - 7, cy + 12, 3.5, 5, fill=INK) + ellipse(cx + 7, cy + 12, 3.5, 5, fill=INK))
        face.update(eye_y=cy - 12, eye_dx=20, mouth_y=cy + 30, mouth_w=9, cheeks=False)
    elif kind == "lion":
        mane = LION_MANE[v]
        out.append(poly(star_points(cx, cy, R + 26, R + 12, n=14), fill=mane, **ink(stroke_width=LINE)))
        for sx in (-1, 1):
            out.append(circle(cx + sx * 34, cy - 36, 12, fill=fur, **ink()))
        out.append(circle(cx, cy + 2, R - 4, fill=head_fill(s, fur), **ink(stroke_width=LINE)))
        out.append(ellipse(cx - 10, cy + 20, 14, 11, fill=lighter(fur, 0.6)) + ellipse(cx + 10, cy + 20, 14, 11,
                                                                                      fill=lighter(fur, 0.6)))
        out.append(poly([(cx - 8, cy + 8), (cx + 8, cy + 8), (cx, cy + 17)], fill="#7a3f1a", **ink(stroke_width=2.5)))
        face.update(eye_y=cy - 6, mouth_y=cy + 24, mouth_w=9, cheeks=False)
        hat = (cx, cy - R - 12, 0.95)
    elif kind == "panda":
        patch = PANDA_PATCH[v]
        for sx in (-1, 1):
            out.append(circle(cx + sx * 36, cy - 36, 16, fill=patch, **ink()))
        out.append(circle(cx, cy, R, fill=head_fill(s, fur), **ink(stroke_width=LINE)))
        for sx in (-1, 1):
            out.append(ellipse(cx + sx * 19, cy - 2, 13, 17, fill=patch,
                               transform="rotate(%d %s %s)" % (sx * -25, fmt(cx + sx * 19), fmt(cy - 2))))
        out.append(ellipse(cx, cy + 14, 8, 5.5, fill=INK))
        face.update(eye_y=cy - 4, eye_dx=19, mouth_y=cy + 20, mouth_w=9, on_dark=True)
    elif kind == "monkey":
        for sx in (-1, 1):
            out.append(circle(cx + sx * 50, cy + 2, 15, fill=fur, **ink()))
            out.append(circle(cx + sx * 50, cy + 2, 8, fill=lighter(fur, 0.5)))
        out.append(circle(cx, cy, R, fill=head_fill(s, fur), **ink(stroke_width=LINE)))
        skin = "#f2d2b0"
        out.append(circle(cx - 15, cy - 6, 18, fill=skin) + circle(cx + 15, cy - 6, 18, fill=skin)
                   + ellipse(cx, cy + 17, 32, 22, fill=skin))
        out.append(path("M%s %s Q%s %s %s %s" % (fmt(cx - 30), fmt(cy - 22), fmt(cx), fmt(cy - 34), fmt(cx + 30),
                                                 fmt(cy - 22)), fill="none", stroke=darker(fur, 0.2), stroke_width=4,
                        stroke_linecap="round"))
        out.append(circle(cx - 4, cy + 8, 2.5, fill=INK) + circle(cx + 4, cy + 8, 2.5, fill=INK))
        face.update(eye_y=cy - 6, eye_dx=15, mouth_y=cy + 17, mouth_w=14)
    else:  # kid
        hair, style = KID_HAIR[v]
        if style == "bob":
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
                fmt(cx - R - 8), fmt(cy + 26), fmt(cx - R - 12), fmt(cy - R - 8), fmt(cx), fmt(cy - R - 8),
                fmt(cx + R + 12), fmt(cy - R - 8), fmt(cx + R + 8), fmt(cy + 26), fmt(cx - R - 8), fmt(cy + 26)),
                fill=hair, **ink()))
        if style == "pigtails":
            for sx in (-1, 1):
                out.append(circle(cx + sx * 52, cy - 18, 17, fill=hair, **ink()))
                out.append(circle(cx + sx * 40, cy - 26, 6, fill=RED, **ink(stroke_width=2.5)))
        for sx in (-1, 1):
            out.append(circle(cx + sx * R, cy + 4, 9, fill=fur, **ink()))
        out.append(circle(cx, cy, R, fill=head_fill(s, fur), **ink(stroke_width=LINE)))
        clip = s.clip(circle(cx, cy, R + 2))
        if style == "curly":
            curls = "".join(circle(cx + dx, cy - R + dy, 13, fill=hair, **ink(stroke_width=3))
                            for dx, dy in ((-38, 22), (-26, 6), (-10, -2), (8, -2), (24, 4), (38, 20)))
            out.append(curls)
        elif style == "spiky":
            pts = [(cx - R - 2, cy - 6)]
            for k in range(7):
                x = cx - R + (k + 0.5) * (2 * R / 7)
                pts.append((x, cy - R - 14 + (k % 2) * 4))
                pts.append((x + R / 7, cy - R + 14))
            pts[-1] = (cx + R + 2, cy - 6)
            out.append(poly(pts, fill=hair, **ink(stroke_width=3)))
        else:
            fringe = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                fmt(cx - R - 4), fmt(cy - 2), fmt(cx - R - 4), fmt(cy - R - 6), fmt(cx), fmt(cy - R - 6),
                fmt(cx + R + 4), fmt(cy - R - 6), fmt(cx + R + 4), fmt(cy - 2),
                fmt(cx + 20), fmt(cy - 30), fmt(cx - 4), fmt(cy - 24), fmt(cx - 28), fmt(cy - 30), fmt(cx - R - 4), fmt(cy - 2))
            out.append(group(path(fringe, fill=hair), clip_path=clip))
            out.append(path(fringe, fill="none", **ink(stroke_width=3)))
        out.append(path("M%s %s Q%s %s %s %s" % (fmt(cx - 3), fmt(cy + 4), fmt(cx + 3), fmt(cy + 10), fmt(cx - 3),
                                                 fmt(cy + 12)), fill="none", stroke=darker(fur, 0.3), stroke_width=3,
                        stroke_linecap="round"))
        face.update(eye_y=cy - 2, eye_dx=17, mouth_y=cy + 20, mouth_w=12)
        hat = (cx, cy - R + {"short": 2, "bob": 2, "spiky": -2}.get(style, -6), 1.0)
    return "".join(out), hat, face


def av_hat(s, name, x, y, k, tilt, colour):
    """A hat whose brim sits at (x, y); k scales it."""
    out = []
    if name == "top_hat":
        out += [rect(x - 22, y - 46, 44, 44, 6, fill=s.vgrad("#46699a", "#2b4b78"), **ink()),
                rect(x - 22, y - 16, 44, 9, fill=colour, **ink(stroke_width=3)),
                ellipse(x, y - 2, 36, 8, fill=INK_LIGHT, **ink())]
    elif name == "party":
        cone = [(x - 24, y), (x + 24, y), (x + 4, y - 58)]
        clip = s.clip(poly(cone))
        stripes = [poly(cone, fill=colour)] + [
            rect(x - 30, y - 58 + j * 16, 60, 8, fill=WHITE, transform="rotate(-18 %s %s)" % (fmt(x), fmt(y - 30)))
            for j in range(4)]
        out += [group(stripes, clip_path=clip), poly(cone, fill="none", **ink()),
                circle(x + 4, y - 60, 8, fill=YELLOW, **ink(stroke_width=3))]
    elif name == "cap":
        out += [path("M%s %s A40 32 0 0 1 %s %s Z" % (fmt(x - 40), fmt(y + 4), fmt(x + 40), fmt(y + 4)),
                     fill=s.vgrad(lighter(colour, 0.3), colour), **ink()),
                path("M%s %s Q%s %s %s %s L%s %s Z" % (fmt(x + 20), fmt(y + 4), fmt(x + 56), fmt(y - 2), fmt(x + 66),
                                                       fmt(y + 8), fmt(x + 20), fmt(y + 10)), fill=darker(colour, 0.15), **ink()),
                path("M%s %s L%s %s" % (fmt(x), fmt(y - 28), fmt(x), fmt(y + 2)), stroke=darker(colour, 0.25), stroke_width=3),
                circle(x, y - 28, 5, fill=WHITE, **ink(stroke_width=2.5))]
    elif name == "bow":
        bx, by = x + 28, y + 8
        out += [poly([(bx, by), (bx - 24, by - 16), (bx - 24, by + 16)], fill=colour, **ink()),
                poly([(bx, by), (bx + 24, by - 16), (bx + 24, by + 16)], fill=colour, **ink()),
                circle(bx, by, 7, fill=darker(colour, 0.15), **ink(stroke_width=3))]
    elif name == "crown":
        pts = [(x - 26, y), (x - 30, y - 32), (x - 15, y - 18), (x, y - 38), (x + 15, y - 18), (x + 30, y - 32), (x + 26, y)]
        out += [poly(pts, fill=s.vgrad(YELLOW_LIGHT, GOLD), **ink()),
                circle(x, y - 10, 5, fill=RED, **ink(stroke_width=2.5)),
                circle(x - 16, y - 8, 3.5, fill=TEAL_LIGHT, **ink(stroke_width=2)),
                circle(x + 16, y - 8, 3.5, fill=TEAL_LIGHT, **ink(stroke_width=2))]
    elif name == "beanie":
        out += [path("M%s %s A40 38 0 0 1 %s %s Z" % (fmt(x - 40), fmt(y + 6), fmt(x + 40), fmt(y + 6)),
                     fill=s.vgrad(lighter(colour, 0.3), colour), **ink()),
                rect(x - 42, y - 4, 84, 14, 6, fill=darker(colour, 0.15), **ink(stroke_width=3)),
                circle(x, y - 36, 9, fill=WHITE, **ink(stroke_width=3))]
    elif name == "flower":
        fx, fy = x - 30, y + 8
        out += [circle(fx + 10 * math.cos(math.radians(a)), fy + 10 * math.sin(math.radians(a)), 8, fill=colour,
                       **ink(stroke_width=2.5)) for a in range(-90, 270, 72)]
        out.append(circle(fx, fy, 6, fill=YELLOW, **ink(stroke_width=2.5)))
    elif name == "boater":
        out += [rect(x - 28, y - 22, 56, 22, 5, fill=s.vgrad("#f4d9a8", WOOD_LIGHT), **ink()),
                rect(x - 28, y - 12, 56, 8, fill=colour, **ink(stroke_width=2.5)),
                ellipse(x, y, 46, 9, fill="#f4d9a8", **ink())]
    if not out:
        return ""
    return group(out, transform="rotate(%s %s %s) translate(%s %s) scale(%s) translate(%s %s)" % (
        fmt(tilt), fmt(x), fmt(y), fmt(x), fmt(y), fmt(k), fmt(-x), fmt(-y)))


def avatar(n):
    kind_i, v = n % 10, n // 10
    kind = AV_KINDS[kind_i]
    fur = AV_FUR[kind][v]
    s = Svg(AV, AV, indexed=True)
    top, base = AV_BADGES[(kind_i * 2 + v * 3) % len(AV_BADGES)]
    c, R = AV / 2, AV / 2 - LINE - 2
    disc = circle(c, c, R)
    clip = s.clip(disc)
    s.add(circle(c, c + 4, R + LINE / 2, fill=INK))
    s.add(circle(c, c, R, fill=s.vgrad(top, base)))
    s.add(group(sunburst(s, c, AV_CY, 160, 12, "none", WHITE), clip_path=clip, opacity=0.2))
    inner = []
    shirt = AV_SHIRTS[(kind_i * 3 + v * 5 + 1) % len(AV_SHIRTS)]
    if shirt == base:
        shirt = AV_SHIRTS[(AV_SHIRTS.index(shirt) + 1) % len(AV_SHIRTS)]
    inner.append(ellipse(c, 212, 66, 52, fill=s.vgrad(lighter(shirt, 0.2), shirt), **ink(stroke_width=LINE)))
    inner.append(path("M%s 162 L%s 180 L%s 162 Z" % (fmt(c - 16), fmt(c), fmt(c + 16)), fill=CREAM_LIGHT, **ink(stroke_width=3)))
    head, (hx, hy, hk), face = av_head(s, kind, fur, v)
    inner.append(head)
    eyes, mouth = AV_FACES[(v + kind_i) % len(AV_FACES)]
    if face["cheeks"]:
        inner.append(av_cheeks(AV_CX, face["mouth_y"] - 2, face["eye_dx"] + 14))
    inner.append(av_eyes(eyes, AV_CX, face["eye_y"], face["eye_dx"], face["on_dark"]))
    inner.append(av_mouth(s, mouth, AV_CX, face["mouth_y"], face["mouth_w"]))
    hat = AV_HATS[(kind_i * 3 + v * 2) % len(AV_HATS)]
    hat_colour = [RED, TEAL, PURPLE, ORANGE, YELLOW, SKY_DARK][(kind_i + v * 2) % 6]
    if hat_colour == base:
        hat_colour = RED if base != RED else TEAL
    tilt = [-10, 8, -4, 12, -14][(kind_i + v) % 5]
    inner.append(av_hat(s, hat, hx, hy, hk, tilt, hat_colour))
    s.add(group(inner, clip_path=clip))
    s.add(ellipse(c - 38, c - 58, 30, 14, fill=WHITE, opacity=0.18, transform="rotate(-30 %s %s)" % (fmt(c - 38), fmt(c - 58))))
    s.add(circle(c, c, R, fill="none", stroke=INK, stroke_width=LINE))
    return s


for _n in range(50):
    PICTURES["Char/avatar/avatar_%02d" % _n] = (lambda n=_n: avatar(n))



# --- Online screens -----------------------------------------------------------------------------
# Match kinds by index (0 bronze, 1 silver, 2 gold, 3 all-star, 4 friendly): tones light, base, dark.
KIND_TONES = [
    ("#eab584", "#c98145", "#8f5424"),
    ("#f4f7fa", "#c3ccd6", "#8a96a3"),
    (YELLOW_LIGHT, GOLD, GOLD_DARK),
    (PURPLE_LIGHT, PURPLE, PURPLE_DARK),
    (TEAL_LIGHT, TEAL, TEAL_DARK),
]
KIND_NAMES = ["bronze", "silver", "gold", "allstar", "friendly"]
# Team colours of the team-flag events (the row tints of the event leaderboard are the same hues).
TEAM_TONES = {1: ("#7fa3f0", "#3b6fe0", "#2550b0"), 2: ("#ff8a6a", "#f0532e", "#c23a1a"), 0: (WHITE, GREY_LIGHT, GREY)}


def heart_path(cx, cy, r):
    return "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        fmt(cx), fmt(cy + r * 0.9), fmt(cx - r * 1.5), fmt(cy - r * 0.1), fmt(cx - r * 0.7), fmt(cy - r * 1.25),
        fmt(cx), fmt(cy - r * 0.45), fmt(cx + r * 0.7), fmt(cy - r * 1.25), fmt(cx + r * 1.5), fmt(cy - r * 0.1),
        fmt(cx), fmt(cy + r * 0.9))


def heart(cx, cy, r, fill=RED, sw=FINE):
    return (path(heart_path(cx, cy, r), fill=fill, stroke=INK, stroke_width=sw, stroke_linejoin="round")
            + ellipse(cx - r * 0.5, cy - r * 0.45, r * 0.22, r * 0.14, fill=WHITE, opacity=0.6,
                      transform="rotate(-35 %s %s)" % (fmt(cx - r * 0.5), fmt(cy - r * 0.45))))


def kind_emblem(s, k, cx, cy, r):
    """The mark of match kind k inside a disc of radius r: one to three stars, a big star, a heart."""
    if k < 3:
        n = k + 1
        rr = r * (0.62, 0.46, 0.4)[k]
        xs = {1: [0], 2: [-0.42, 0.42], 3: [-0.6, 0, 0.6]}[n]
        ys = {1: [0], 2: [0.06, 0.06], 3: [0.16, -0.14, 0.16]}[n]
        return "".join(star_shape(s, cx + x * r, cy + y * r, rr, sw=FINE) for x, y in zip(xs, ys))
    if k == 3:
        return star_shape(s, cx, cy + r * 0.04, r * 0.72, sw=FINE) + sparkle(cx + r * 0.62, cy - r * 0.58, r * 0.22,
                                                                            WHITE, sw=3)
    return heart(cx, cy + r * 0.04, r * 0.5, RED)


def kind_logo(k):
    s = Svg(160, 160, indexed=True)
    top, base, dark = KIND_TONES[k]
    s.add(poly(star_points(80, 84, 74, 64, n=16), fill=INK, stroke=INK, stroke_width=FINE, stroke_linejoin="round"))
    s.add(poly(star_points(80, 80, 74, 64, n=16), fill=s.vgrad(top, base), stroke=INK, stroke_width=FINE,
               stroke_linejoin="round"))
    s.add(circle(80, 80, 52, fill=s.vgrad(lighter(base, 0.15), dark), stroke=INK, stroke_width=FINE))
    s.add(circle(80, 80, 44, fill="none", stroke=WHITE, stroke_width=3, stroke_dasharray="6 6", opacity=0.5))
    s.add(kind_emblem(s, k, 80, 80, 44))
    return s


def trophy_cup(s, k, cx, top, w, emblem=True):
    """A cup of match kind k, w wide, its rim at `top`; base included (height about 1.05 w)."""
    t_light, t_base, t_dark = KIND_TONES[k]
    u = w / 100.0
    out = []
    for side in (-1, 1):
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s" % (
            fmt(cx + side * 34 * u), fmt(top + 10 * u), fmt(cx + side * 52 * u), fmt(top + 8 * u),
            fmt(cx + side * 50 * u), fmt(top + 28 * u), fmt(cx + side * 46 * u), fmt(top + 46 * u),
            fmt(cx + side * 24 * u), fmt(top + 56 * u))
        out.append(path(d, fill="none", stroke=INK, stroke_width=13 * u, stroke_linecap="round"))
        out.append(path(d, fill="none", stroke=t_base, stroke_width=6 * u, stroke_linecap="round"))
    body = "M%s %s L%s %s L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        fmt(cx - 40 * u), fmt(top), fmt(cx + 40 * u), fmt(top), fmt(cx + 37 * u), fmt(top + 34 * u),
        fmt(cx + 32 * u), fmt(top + 64 * u), fmt(cx), fmt(top + 66 * u), fmt(cx - 32 * u), fmt(top + 64 * u),
        fmt(cx - 37 * u), fmt(top + 34 * u))
    out.append(path(body, fill=s.vgrad(t_light, t_base), stroke=INK, stroke_width=FINE, stroke_linejoin="round"))
    out.append(path("M%s %s L%s %s Q%s %s %s %s" % (fmt(cx - 28 * u), fmt(top + 8 * u), fmt(cx - 26 * u),
                                                    fmt(top + 36 * u), fmt(cx - 22 * u), fmt(top + 52 * u),
                                                    fmt(cx - 10 * u), fmt(top + 58 * u)),
                    fill="none", stroke=WHITE, stroke_width=5 * u, stroke_linecap="round", opacity=0.55))
    out.append(ellipse(cx, top, 40 * u, 7 * u, fill=t_dark, stroke=INK, stroke_width=FINE))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (fmt(cx - 9 * u), fmt(top + 65 * u), fmt(cx + 9 * u),
                                                       fmt(top + 65 * u), fmt(cx + 13 * u), fmt(top + 80 * u),
                                                       fmt(cx - 13 * u), fmt(top + 80 * u)),
                    fill=t_base, stroke=INK, stroke_width=FINE, stroke_linejoin="round"))
    out.append(rect(cx - 30 * u, top + 78 * u, 60 * u, 22 * u, 6 * u, fill=s.vgrad("#46699a", "#2b4b78"), stroke=INK,
                    stroke_width=FINE))
    out.append(rect(cx - 16 * u, top + 85 * u, 32 * u, 8 * u, 3 * u, fill=t_base, stroke=INK, stroke_width=2))
    if emblem:
        out.append(kind_emblem(s, k, cx, top + 32 * u, 24 * u))
    return "".join(out)


def kind_cup(k):
    s = Svg(160, 160, indexed=True)
    s.add(circle(80, 74, 70, fill=s.rgrad(WHITE, WHITE, 0.5, 0.5, 0.5, 0.7, 0)))
    s.add(trophy_cup(s, k, 80, 28, 118))
    if k >= 2:
        s.add(sparkle(26, 30, 12, YELLOW if k == 2 else WHITE, sw=3))
        s.add(sparkle(138, 60, 9, WHITE, sw=3))
    return s


for _k, _name in enumerate(KIND_NAMES):
    PICTURES["logo_" + _name] = (lambda k=_k: kind_logo(k))
    PICTURES["cup_" + _name] = (lambda k=_k: kind_cup(k))


@picture("cup_event")
def cup_event():
    """The winners' cup of an event: a gold cup flying the two team pennants."""
    s = Svg(160, 160, indexed=True)
    s.add(circle(80, 78, 70, fill=s.rgrad(YELLOW_LIGHT, YELLOW, 0.5, 0.5, 0.5, 0.8, 0)))
    for side, team in ((-1, 1), (1, 2)):
        x = 80 + side * 30
        s.add(line(x, 44, x + side * 16, 8, stroke=INK, stroke_width=FINE))
        tip = (x + side * 16, 8)
        s.add(poly([tip, (tip[0] - side * 30, 20), (x + side * 10, 24)], fill=TEAM_TONES[team][1], stroke=INK,
                   stroke_width=3, stroke_linejoin="round"))
    s.add(trophy_cup(s, 2, 80, 40, 104, emblem=False))
    s.add(star_shape(s, 80, 74, 17, sw=3))
    s.add(sparkle(22, 120, 10, WHITE, sw=3))
    s.add(sparkle(140, 112, 8, WHITE, sw=3))
    return s


@picture("title_total_points")
def title_total_points():
    """Title plate over the total points: a star medallion at the left; the words are text (box in STYLE.md)."""
    s = Svg(720, 150, indexed=True)
    s.add(raised_rrect(s, 40, 14, 670, 122, 40, "#46699a", "#2b4b78", INK_DARK, lip_h=12))
    s.add(rect(52, 26, 646, 86, 30, fill="none", stroke=YELLOW, stroke_width=3, opacity=0.7))
    s.add(circle(76, 79, 66, fill=INK))
    s.add(circle(76, 75, 62, fill=s.vgrad(YELLOW_LIGHT, GOLD), stroke=INK, stroke_width=LINE))
    s.add(circle(76, 75, 50, fill="none", stroke=GOLD_DARK, stroke_width=4, opacity=0.6))
    s.add(star_shape(s, 76, 77, 38, sw=FINE))
    return s


# Status pictures of a match, by its result: 0 waiting, 1 won, 2 lost, 3 draw, 4 expired.
def status_badge(s, tone):
    top, base, dark = TONES[tone]
    s.add(circle(60, 63, 54, fill=INK))
    s.add(circle(60, 59, 52, fill=s.vgrad(top, base), stroke=INK, stroke_width=FINE))
    s.add(ellipse(60, 34, 32, 14, fill=WHITE, opacity=0.22))


def hourglass(cx, cy, k, sand=YELLOW):
    u = k
    frame = "M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
        fmt(cx - 22 * u), fmt(cy - 30 * u), fmt(cx + 22 * u), fmt(cy - 30 * u), fmt(cx + 4 * u), fmt(cy),
        fmt(cx + 22 * u), fmt(cy + 30 * u), fmt(cx - 22 * u), fmt(cy + 30 * u), fmt(cx - 4 * u), fmt(cy))
    return "".join([
        path(frame, fill=WHITE, stroke=INK, stroke_width=FINE, stroke_linejoin="round"),
        poly([(cx - 12 * u, cy - 18 * u), (cx + 12 * u, cy - 18 * u), (cx, cy - 4 * u)], fill=sand),
        poly([(cx, cy + 8 * u), (cx + 16 * u, cy + 26 * u), (cx - 16 * u, cy + 26 * u)], fill=sand),
        line(cx, cy - 4 * u, cx, cy + 10 * u, stroke=sand, stroke_width=3 * u),
        rect(cx - 28 * u, cy - 38 * u, 56 * u, 9 * u, 4 * u, fill=WOOD, stroke=INK, stroke_width=FINE),
        rect(cx - 28 * u, cy + 29 * u, 56 * u, 9 * u, 4 * u, fill=WOOD, stroke=INK, stroke_width=FINE),
    ])


def clock_face(cx, cy, r, hands=True):
    out = [circle(cx, cy, r, fill=WHITE, stroke=INK, stroke_width=FINE)]
    for k in range(12):
        a, b = arc_pt(cx, cy, r - 4, k * 30), arc_pt(cx, cy, r - (10 if k % 3 == 0 else 7), k * 30)
        out.append(line(a[0], a[1], b[0], b[1], stroke=INK, stroke_width=3 if k % 3 == 0 else 2))
    if hands:
        out.append(line(cx, cy, cx, cy - r * 0.62, stroke=INK, stroke_width=FINE))
        out.append(line(cx, cy, cx + r * 0.45, cy + r * 0.1, stroke=INK, stroke_width=FINE))
        out.append(circle(cx, cy, 4, fill=RED, stroke=INK, stroke_width=2))
    return "".join(out)


STATUS = {
    "waiting": ("navy", lambda s: hourglass(60, 60, 1.0)),
    "won": ("red", lambda s: group(glyph_trophy(), transform="translate(60 60) scale(0.78)")),
    "lost": ("grey", lambda s: g_lines("M40 40 L80 80 M80 40 L40 80", fg=WHITE, w=14)),
    "draw": ("orange", lambda s: g_fill("M34 42 L86 42 L86 54 L34 54 Z", sw=4) + g_fill("M34 66 L86 66 L86 78 L34 78 Z",
                                                                                     sw=4)),
    "expired": ("purple", lambda s: clock_face(60, 60, 32) + g_lines("M34 86 L86 34", fg=RED, w=9)),
}
TONES["slate"] = ("#7c90ad", INK_SOFT, "#3f5574")


def status_picture(name):
    s = Svg(120, 120, indexed=True)
    tone, glyph = STATUS[name]
    status_badge(s, "slate" if name == "lost" else tone)
    s.add(glyph(s))
    return s


for _name in STATUS:
    PICTURES["status_" + _name] = (lambda n=_name: status_picture(n))


def match_bg(win):
    """Backgrounds of the match result panel (1000 x 360): festive red for a win, slate for a loss."""
    s = Svg(1000, 360, indexed=True)
    shape = rect(LINE, LINE, 1000 - 2 * LINE, 360 - 2 * LINE - 14, 42)
    clip = s.clip(shape)
    s.add(rect(0, 0, 1000, 360, 48, fill=INK))
    if win:
        s.add(rect(LINE, LINE, 1000 - 2 * LINE, 360 - 2 * LINE, 42, fill=RED_DARK))
        s.add(rect(LINE, LINE, 1000 - 2 * LINE, 360 - 2 * LINE - 14, 42, fill=s.vgrad(RED_LIGHT, RED)))
        s.add(group(sunburst(s, 500, 400, 900, 24, "none", YELLOW), clip_path=clip, opacity=0.14))
        s.add(group(circle(500, 300, 320, fill=s.rgrad(YELLOW_LIGHT, YELLOW, 0.5, 0.5, 0.5, 0.55, 0)), clip_path=clip))
        s.add(group(confetti(s, 20, 20, 960, 300, 24, 424242, colours=(YELLOW, WHITE, TEAL_LIGHT, ORANGE)),
                    clip_path=clip))
        s.add(group(bunting(-10, 10, 1010, 10, 18, 14, [YELLOW, TEAL, WHITE, ORANGE], 34), clip_path=clip))
    else:
        s.add(rect(LINE, LINE, 1000 - 2 * LINE, 360 - 2 * LINE, 42, fill="#3f5574"))
        s.add(rect(LINE, LINE, 1000 - 2 * LINE, 360 - 2 * LINE - 14, 42, fill=s.vgrad("#7c90ad", INK_SOFT)))
        s.add(group(sunburst(s, 500, 420, 900, 18, "none", WHITE), clip_path=clip, opacity=0.08))
        g = lcg(777)
        drops = []
        for _ in range(22):
            x, y = 30 + next(g) * 940, 30 + next(g) * 280
            drops.append(path("M%s %s q-7 12 0 16 q7 -4 0 -16 Z" % (fmt(x), fmt(y)), fill=SKY_LIGHT, opacity=0.35))
        s.add(group(drops, clip_path=clip))
        s.add(group(bunting(-10, 10, 1010, 10, 30, 14, ["#a9b7ca", "#8193ab", "#c4cfdc"], 30), clip_path=clip))
    s.add(rect(LINE + 14, LINE + 12, 1000 - 2 * LINE - 28, 18, 9, fill=WHITE, opacity=0.2))
    return s


PICTURES["bg_match_win"] = lambda: match_bg(True)
PICTURES["bg_match_lose"] = lambda: match_bg(False)


@picture("waiting_rival")
def waiting_rival():
    """Stands in for the rival's avatar (same badge and size) until somebody joins."""
    s = Svg(AV, AV, indexed=True)
    c, R = AV / 2, AV / 2 - LINE - 2
    clip = s.clip(circle(c, c, R))
    s.add(circle(c, c + 4, R + LINE / 2, fill=INK))
    s.add(circle(c, c, R, fill=s.vgrad(GREY_LIGHT, GREY)))
    s.add(group(sunburst(s, c, AV_CY, 160, 12, "none", WHITE), clip_path=clip, opacity=0.3))
    s.add(group([ellipse(c, 212, 66, 52, fill=GREY_DARK, **ink(stroke_width=LINE)),
                 circle(AV_CX, AV_CY, AV_R, fill=GREY_DARK, **ink(stroke_width=LINE))], clip_path=clip))
    s.add(text(AV_CX, AV_CY + 26, "?", 76, fill=WHITE, stroke=INK, sw=8))
    s.add(circle(c, c, R - 10, fill="none", stroke=WHITE, stroke_width=4, stroke_dasharray="10 10", opacity=0.7))
    s.add(circle(152, 150, 30, fill=INK))
    s.add(circle(152, 146, 30, fill=s.vgrad(YELLOW_LIGHT, YELLOW), stroke=INK, stroke_width=FINE))
    s.add(hourglass(152, 146, 0.6, sand=ORANGE))
    s.add(circle(c, c, R, fill="none", stroke=INK, stroke_width=LINE))
    return s


# Tabs (my games) and board buttons (cup leaderboards): "on" is primary red with a gold rim, "off"
# secondary teal. A label or a cup is laid over the face, 7 px above the centre (the lip).
TAB_W, TAB_H = 360, 130
BOARD = 200


def tab_button(on, w, h):
    s = Svg(w, h, indexed=True)
    top, face, lip = TONES["red" if on else "teal"]
    s.add(raised_rrect(s, 0, 0, w, h, 40, top, face, lip, lip_h=BUTTON_LIP))
    rim = YELLOW if on else WHITE
    s.add(rect(LINE + 6, LINE + 6, w - 2 * LINE - 12, h - 2 * LINE - BUTTON_LIP - 12, 28, fill="none", stroke=rim,
               stroke_width=4 if on else 3, opacity=0.9 if on else 0.35))
    return s


PICTURES["tab_off"] = lambda: tab_button(False, TAB_W, TAB_H)
PICTURES["tab_on"] = lambda: tab_button(True, TAB_W, TAB_H)
PICTURES["board_off"] = lambda: tab_button(False, BOARD, BOARD)
PICTURES["board_on"] = lambda: tab_button(True, BOARD, BOARD)


def tile(s, w, h, light, base):
    clip = s.clip(rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE - 18, 34))
    s.add(rect(0, 0, w, h, 40, fill=INK))
    s.add(rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE, 34, fill=CREAM_DEEP))
    s.add(rect(LINE, LINE, w - 2 * LINE, h - 2 * LINE - 18, 34, fill=s.vgrad(light, base)))
    return clip


def mini_head(s, n, x, y, k):
    """The head of avatar n, drawn at (x, y) scaled by k."""
    kind_i, v = n % 10, n // 10
    kind = AV_KINDS[kind_i]
    head, _hat, face = av_head(s, kind, AV_FUR[kind][v], v)
    eyes, mouth = AV_FACES[(v + kind_i) % len(AV_FACES)]
    body = head + av_cheeks(AV_CX, face["mouth_y"] - 2, face["eye_dx"] + 14) * face["cheeks"] + av_eyes(
        eyes, AV_CX, face["eye_y"], face["eye_dx"], face["on_dark"]) + av_mouth(s, mouth, AV_CX, face["mouth_y"],
                                                                               face["mouth_w"])
    return group(body, transform="translate(%s %s) scale(%s) translate(%s %s)" % (
        fmt(x), fmt(y), fmt(k), -AV_CX, -AV_CY))


@picture("newgame_random")
def newgame_random():
    """New game against anyone: three strangers, one of them a question mark, and a thrown ball."""
    s = Svg(400, 300, indexed=True)
    clip = tile(s, 400, 300, SKY_LIGHT, SKY)
    s.add(group(sunburst(s, 200, 170, 400, 16, "none", WHITE), clip_path=clip, opacity=0.3))
    for x, y in ((100, 160), (300, 160)):
        s.add(group([circle(x, y, 40, fill=GREY_DARK, **ink(stroke_width=LINE)),
                     text(x, y + 22, "?", 64, fill=WHITE, stroke=INK, sw=7)]))
    s.add(circle(200, 150, 64, fill=s.vgrad(TEAL_LIGHT, TEAL), **ink(stroke_width=LINE)))
    s.add(text(200, 180, "?", 88, fill=YELLOW, stroke=INK, sw=9))
    s.add(group(rect(30, 222, 340, 40, 20, fill=WHITE, opacity=0.35), clip_path=clip))
    s.add(path("M70 250 Q200 200 318 96", fill="none", stroke=WHITE, stroke_width=7, stroke_dasharray="2 16",
               stroke_linecap="round"))
    s.add(ball(s, 330, 80, 30, sw=FINE))
    s.add(sparkle(48, 52, 16, YELLOW))
    return s


@picture("newgame_friendly")
def newgame_friendly():
    """New game against a friend: two mascots side by side and a heart."""
    s = Svg(400, 300, indexed=True)
    clip = tile(s, 400, 300, "#ffd9c7", "#ffb59a")
    s.add(group(sunburst(s, 200, 170, 400, 16, "none", WHITE), clip_path=clip, opacity=0.3))
    s.add(group([mini_head(s, 0, 118, 168, 1.2), mini_head(s, 11, 282, 168, 1.2)], clip_path=clip))
    s.add(heart(200, 78, 34, RED))
    s.add(sparkle(152, 52, 12, WHITE))
    s.add(sparkle(254, 44, 10, YELLOW))
    return s


# More round buttons for the online screens (glyphs in the 100 x 100 box).
def glyph_person(dx=0, dy=0, fg=WHITE):
    return (g_fill("M%s %s A24 20 0 0 1 %s %s Z" % (fmt(dx - 24), fmt(dy + 36), fmt(dx + 24), fmt(dy + 36)), fg=fg)
            + circle(dx, dy - 8, 16, fill=fg, stroke=INK, stroke_width=6))


def glyph_refresh():
    out = []
    for a0, a1 in ((-150, 10), (30, 190)):
        r = 32
        p0, p1 = arc_pt(0, 0, r, a0), arc_pt(0, 0, r, a1)
        arc = "M%s %s A%s %s 0 0 1 %s %s" % (fmt(p0[0]), fmt(p0[1]), r, r, fmt(p1[0]), fmt(p1[1]))
        t = math.radians(a1)
        tx, ty = -math.sin(t), math.cos(t)
        nx, ny = -ty, tx
        tip = (p1[0] + tx * 20, p1[1] + ty * 20)
        b1 = (p1[0] + nx * 18 - tx * 3, p1[1] + ny * 18 - ty * 3)
        b2 = (p1[0] - nx * 18 - tx * 3, p1[1] - ny * 18 - ty * 3)
        out.append((arc, pts_path([tip, b1, b2])))
    ink_ = "".join(path(a, fill="none", stroke=INK, stroke_width=G_W + 9, stroke_linecap="round")
                   + path(h, fill=INK, stroke=INK, stroke_width=9, stroke_linejoin="round") for a, h in out)
    fg = "".join(path(a, fill="none", stroke=WHITE, stroke_width=G_W - 4, stroke_linecap="round")
                 + path(h, fill=WHITE, stroke=WHITE, stroke_width=1, stroke_linejoin="round") for a, h in out)
    return ink_ + fg


def glyph_pennant(fg=WHITE):
    return (g_lines("M-26 40 L-26 -40", fg=fg, w=9)
            + g_fill("M-22 -38 L38 -22 L-22 -2 Z", fg=RED if fg == WHITE else fg)
            + path(pts_path(star_points(-2, -20, 9, 4)), fill=YELLOW, stroke=INK, stroke_width=2))


GLYPHS.update({
    "refresh": glyph_refresh,
    "friends": lambda: glyph_person(18, -6, fg=TEAL_LIGHT) + glyph_person(-14, 4),
    "add_friend": lambda: glyph_person(-10, 0) + g_lines("M30 -30 L30 2 M14 -14 L46 -14", fg=YELLOW, w=11),
    "remove_friend": lambda: glyph_person(-10, 0) + g_lines("M14 -14 L46 -14", fg=YELLOW, w=11),
    "invite_friend": lambda: "".join([
        g_fill("M-40 -26 L40 -26 L40 30 L-40 30 Z", fg=WHITE),
        path("M-40 -26 L0 6 L40 -26", fill="none", stroke=INK, stroke_width=6, stroke_linejoin="round"),
        circle(30, 26, 18, fill=RED, stroke=INK, stroke_width=6),
    ]),
    "event": lambda: glyph_pennant(),
    "locked": lambda: g_lines("M-20 -6 L-20 -24 Q-20 -44 0 -44 Q20 -44 20 -24 L20 -6", fg=GREY_LIGHT, w=11)
    + g_fill("M-34 -10 L34 -10 L34 40 L-34 40 Z", fg=YELLOW) + circle(0, 12, 8, fill=INK) + rect(-3, 14, 6, 16, fill=INK),
})


ICON_BUTTONS_ONLINE = {
    "btn_refresh": ("refresh", "teal", 180),
    "btn_friends": ("friends", "navy", 180),
    "btn_add_friend": ("add_friend", "teal", 140),
    "btn_remove_friend": ("remove_friend", "red", 140),
    "btn_invite_friend": ("invite_friend", "orange", 140),
    "btn_event_off": ("event", "navy", 180),
}
for _stem, (_g, _t, _sz) in ICON_BUTTONS_ONLINE.items():
    PICTURES[_stem] = (lambda g=_g, t=_t, sz=_sz: icon_button(g, t, sz))


@picture("btn_event_on")
def btn_event_on():
    """The event button while an event runs: gold, glowing, with a sparkle."""
    s, cx, cy, r = round_face("yellow", 180)
    s.body.insert(0, circle(90, 90, 84, fill=YELLOW, filter=s.blur(5), opacity=0.9))
    s.add(group(GLYPHS["event"](), transform="translate(%s %s) scale(%s)" % (fmt(cx), fmt(cy), fmt(r / 72.0))))
    s.add(sparkle(150, 30, 16, WHITE))
    s.add(sparkle(30, 150, 11, WHITE))
    return s


def wide_action(tone, glyph):
    """A wide plate with a glyph medallion at its left; the label sits in 160, 16, 540, 134."""
    w, h = BUTTON_SIZES["wide"]
    s = plate_button(tone, w, h)
    s.indexed = True
    mt, mb, ml = TONES["navy"]
    s.add(circle(88, 80, 54, fill=INK))
    s.add(circle(88, 76, 54, fill=s.vgrad(mt, mb), stroke=INK, stroke_width=LINE))
    s.add(group(GLYPHS[glyph](), transform="translate(88 76) scale(0.72)"))
    return s


PICTURES["btn_playable"] = lambda: wide_action("red", "play")
PICTURES["btn_locked"] = lambda: wide_action("grey", "locked")


# List rows (friends, leaderboards, matches): 860 x 150, content over the face.
ROW_W, ROW_H = 860, 150
ROWS = {"row_plain": (CREAM_LIGHT, CREAM, CREAM_DEEP), "row_second": (CREAM_DEEP, "#ecd2a6", "#d9b984"),
        "row_disabled": (GREY_LIGHT, GREY, GREY_DARK)}


def row_picture(stem):
    s = Svg(ROW_W, ROW_H, indexed=True)
    top, face, lip = ROWS[stem]
    s.add(raised_rrect(s, 0, 0, ROW_W, ROW_H, 40, top, face, lip, lip_h=10, sw=FINE, gloss=False))
    s.add(rect(FINE + 14, FINE + 8, ROW_W - 2 * FINE - 28, 10, 5, fill=WHITE, opacity=0.4))
    return s


for _stem in ROWS:
    PICTURES[_stem] = (lambda st=_stem: row_picture(st))


@picture("panel_popup")
def panel_popup():
    """The popup card: a small card under a strip of bunting; text and buttons in 48, 96, 744, 456."""
    s = Svg(840, 600, indexed=True)
    card(s, 0, 0, 840, 600)
    clip = s.clip(rect(LINE, LINE, 840 - 2 * LINE, 600 - 2 * LINE - 18, 42))
    s.add(group(bunting(-10, 8, 850, 8, 14, 12, [RED, YELLOW, TEAL, ORANGE], 44), clip_path=clip))
    return s


@picture("field_frame")
def field_frame():
    """A text field: an inset cream well; the text sits in 32, 18, 656, 84."""
    s = Svg(720, 120, indexed=True)
    s.add(rect(0, 0, 720, 120, 30, fill=INK))
    s.add(rect(LINE, LINE, 720 - 2 * LINE, 120 - 2 * LINE, 24, fill=WHITE))
    s.add(rect(LINE, LINE, 720 - 2 * LINE, 22, 12, fill=CREAM_DEEP, opacity=0.7))
    s.add(rect(LINE, LINE + 10, 720 - 2 * LINE, 120 - 2 * LINE - 10, 24, fill=WHITE))
    s.add(rect(LINE, LINE, 720 - 2 * LINE, 120 - 2 * LINE, 24, fill="none", stroke=CREAM_DEEP, stroke_width=3))
    return s


# --- Team-flag events ---------------------------------------------------------------------------


def team_flag(team):
    """A team's flag on a pole (0: no team, a plain white flag)."""
    s = Svg(120, 120, indexed=True)
    light, base, dark = TEAM_TONES[team]
    wave = "M30 18 Q52 8 72 18 Q92 28 108 18 L108 70 Q92 80 72 70 Q52 60 30 70 Z"
    s.add(path(wave, fill=INK, transform="translate(0 4)"))
    s.add(path(wave, fill=s.vgrad(light, base), stroke=INK, stroke_width=FINE, stroke_linejoin="round"))
    s.add(path("M30 58 Q52 48 72 58 Q92 68 108 58 L108 70 Q92 80 72 70 Q52 60 30 70 Z", fill=dark, opacity=0.45))
    if team:
        s.add(star_shape(s, 68, 42, 16, sw=3))
    else:
        s.add(path("M52 34 L86 54 M86 34 L52 54", stroke=GREY_DARK, stroke_width=5, stroke_linecap="round"))
    s.add(rect(20, 8, 12, 106, 6, fill=WOOD, stroke=INK, stroke_width=FINE))
    s.add(circle(26, 10, 9, fill=YELLOW, stroke=INK, stroke_width=FINE))
    return s


for _t, _name in ((1, "team1"), (2, "team2"), (0, "none")):
    PICTURES["flag_" + _name] = (lambda t=_t: team_flag(t))


def event_card(team):
    """Event card background by the player's team (0 none yet): a cream card under a band in the team's
    colour with bunting; content in 48, 240, 864, 894."""
    s = Svg(960, 1200, indexed=True)
    card(s, 0, 0, 960, 1200)
    light, base, dark = TEAM_TONES[team] if team else TONES["teal"]
    clip = s.clip(rect(LINE, LINE, 960 - 2 * LINE, 1200 - 2 * LINE - 18, 42))
    s.add(group([rect(0, 0, 960, 170, fill=s.vgrad(light, base)),
                 group(sunburst(s, 480, 170, 700, 20, "none", WHITE), opacity=0.15),
                 rect(0, 164, 960, 12, fill=dark),
                 line(0, 176, 960, 176, stroke=INK, stroke_width=LINE)], clip_path=clip))
    colours = {0: [RED, YELLOW, TEAL_LIGHT, ORANGE], 1: [WHITE, YELLOW, "#7fa3f0"], 2: [WHITE, YELLOW, "#ff8a6a"]}[team]
    s.add(group(bunting(-10, 182, 970, 182, 18, 16, colours, 40), clip_path=clip))
    s.add(group(confetti(s, 30, 20, 900, 120, 16, 99 + team, colours=(WHITE, YELLOW)), clip_path=clip, opacity=0.6))
    s.add(rect(0, 0, 960, 1200, 48, fill="none", stroke=INK, stroke_width=LINE))
    return s


for _t in range(3):
    PICTURES["card_flag%d" % _t] = (lambda t=_t: event_card(t))


@picture("winners_ribbon")
def winners_ribbon():
    """The winners' ribbon of an ended event (gold, laurel stars); the word is text, as on banner_win."""
    s = Svg(900, 280, indexed=True)
    ribbon(s, 900, 280, GOLD, YELLOW, GOLD_DARK, "#e0901a", 0)
    s.add(star_shape(s, 450, 36, 34))
    for x in (372, 528):
        s.add(star_shape(s, x, 48, 24))
    s.add(sparkle(80, 46, 20, WHITE))
    s.add(sparkle(820, 40, 16, WHITE))
    return s



# ---------------------------------------------------------------------------------------------


def main(argv):
    """Writes every picture's SVG (or only the stems named on the command line)."""
    os.makedirs(ART, exist_ok=True)
    wanted = set(argv[1:])
    unknown = wanted - set(PICTURES)
    if unknown:
        print("make_pictures: no picture named %s" % ", ".join(sorted(unknown)), file=sys.stderr)
        return 1
    if not wanted:
        # a full run owns the folder: sources of pictures that no longer exist go
        for folder, _dirs, names in os.walk(ART):
            for name in names:
                stem = os.path.relpath(os.path.join(folder, name), ART)[:-4].replace(os.sep, "/")
                if name.endswith(".svg") and stem not in PICTURES:
                    os.remove(os.path.join(folder, name))
    for stem in sorted(PICTURES):
        if wanted and stem not in wanted:
            continue
        svg = PICTURES[stem]()
        # a stem may name a subfolder ("Char/avatar/avatar_00"), kept the same under content/pictures
        target = os.path.join(ART, *stem.split("/")) + ".svg"
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(svg.text())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
