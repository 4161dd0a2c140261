#!/usr/bin/python3
"""Draws the window's three pictures as SVG on the 32302 x 18383 frame.

Everything is laid out in window pixels (the place each picture takes in
the window at 96 dpi), so each dimension of the piece's drawing sits exactly
under its field; one transform maps the pixels onto the frame. Run it after
changing the drawings: /usr/bin/python3 resources/draw_pictures.py
"""
import math
import os

FRAME_W, FRAME_H = 32302, 18383
HERE = os.path.dirname(os.path.abspath(__file__))

THICK, THIN = 1.6, 0.55


class Drawing:
    def __init__(self, left, top, width, height):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.items = []

    def line(self, x1, y1, x2, y2, width=THIN, dash=None):
        d = f' stroke-dasharray="{dash}"' if dash else ''
        self.items.append(
            f'<line x1="{x1:.2f}" y1="{y1:.2f}" x2="{x2:.2f}" y2="{y2:.2f}" '
            f'stroke-width="{width}"{d}/>')

    def polyline(self, points, width=THIN, closed=False):
        tag = 'polygon' if closed else 'polyline'
        pts = ' '.join(f'{x:.2f},{y:.2f}' for x, y in points)
        self.items.append(f'<{tag} points="{pts}" fill="none" stroke-width="{width}"/>')

    def arrow(self, x, y, dx, dy, size=5.0):
        """A filled arrowhead with its tip at (x, y) pointing along (dx, dy)."""
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        bx, by = x - ux * size, y - uy * size
        w = size * 0.32
        pts = [(x, y), (bx - uy * w, by + ux * w), (bx + uy * w, by - ux * w)]
        self.items.append('<polygon points="' + ' '.join(f'{a:.2f},{b:.2f}' for a, b in pts)
                          + '" fill="black" stroke="none"/>')

    def dimension(self, x1, y1, x2, y2, inward=False, extend=0.0):
        """A dimension line between two points with arrowheads at both ends;
        `inward` puts the arrows outside, pointing at the ends."""
        dx, dy = x2 - x1, y2 - y1
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        if inward:
            tail = 12.0
            self.line(x1 - ux * tail, y1 - uy * tail, x2 + ux * (tail + extend), y2 + uy * (tail + extend))
            self.arrow(x1, y1, ux, uy)
            self.arrow(x2, y2, -ux, -uy)
        else:
            self.line(x1, y1, x2, y2)
            self.arrow(x1, y1, -ux, -uy)
            self.arrow(x2, y2, ux, uy)

    def text(self, x, y, s, size=11, serif=False, anchor='middle'):
        family = 'Liberation Serif, DejaVu Serif, serif' if serif else 'Liberation Sans, DejaVu Sans, sans-serif'
        self.items.append(
            f'<text x="{x:.2f}" y="{y:.2f}" font-size="{size}" font-family="{family}" '
            f'text-anchor="{anchor}" dominant-baseline="middle" fill="black" stroke="none">{s}</text>')

    def svg(self):
        sx, sy = FRAME_W / self.width, FRAME_H / self.height
        body = '\n    '.join(self.items)
        return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
                f'width="{FRAME_W}" height="{FRAME_H}" viewBox="0 0 {FRAME_W} {FRAME_H}">\n'
                f'  <g transform="matrix({sx:.6f} 0 0 {sy:.6f} {-self.left * sx:.3f} {-self.top * sy:.3f})" '
                f'stroke="black" stroke-linecap="round" stroke-linejoin="round" fill="none">\n'
                f'    {body}\n  </g>\n</svg>\n')


def piece():
    """The piece: front view above, plan view below (B across, A down)."""
    d = Drawing(-103, 39, 512, 291)
    CENTRE_DASH = '10 3 2 3'
    # Outer (bottom) and inner (top) sections in the plan.
    ox1, ox2, oy1, oy2 = 90, 216, 160, 258
    ix1, ix2, iy1, iy2 = 100, 150, 200, 242
    ocx, ocy = (ox1 + ox2) / 2, (oy1 + oy2) / 2
    icx, icy = (ix1 + ix2) / 2, (iy1 + iy2) / 2
    # Front view: trapezoid, top section shifted left.
    fb, ft = 115, 50
    d.polyline([(ox1, fb), (ox2, fb), (ix2, ft), (ix1, ft)], THICK, closed=True)
    # Height H, left of the front view; EditH sits on its middle.
    d.line(ix1 - 2, ft, 40, ft)
    d.line(ox1 - 2, fb, 40, fb)
    d.dimension(44, ft, 44, fb)
    # Sheet thickness S: an arc at the lower right corner, leader to the right.
    r = 7
    d.items.append(f'<path d="M {ox2 - r:.2f} {fb:.2f} A {r} {r} 0 0 1 {ox2 - r * math.cos(math.radians(68)):.2f} '
                   f'{fb - r * math.sin(math.radians(68)):.2f}" stroke-width="{THIN}"/>')
    d.arrow(ox2 - r, fb, 0, 1, 4)
    d.arrow(ox2 - r * math.cos(math.radians(68)), fb - r * math.sin(math.radians(68)), 1, 0.35, 4)
    d.line(ox2 + 1, fb - 3, 250, 88)
    d.line(250, 88, 207, 88)
    # Centre lines of both sections, through both views.
    d.line(ocx, 42, ocx, oy2 + 8, dash=CENTRE_DASH)
    d.line(icx, 42, icx, iy2 + 8, dash=CENTRE_DASH)
    d.line(ox1 - 10, ocy, 244, ocy, dash=CENTRE_DASH)
    d.line(ix1 - 8, icy, 244, icy, dash=CENTRE_DASH)
    # Shift B3 between the views; EditB3 sits over its right end.
    d.dimension(icx, 147, ocx, 147, inward=True, extend=20)
    # Plan view.
    d.polyline([(ox1, oy1), (ox2, oy1), (ox2, oy2), (ox1, oy2)], THICK, closed=True)
    d.polyline([(ix1, iy1), (ix2, iy1), (ix2, iy2), (ix1, iy2)], THICK, closed=True)
    d.line(ox1, oy1, ix1, iy1, THICK)
    d.line(ox2, oy1, ix2, iy1, THICK)
    d.line(ox2, oy2, ix2, iy2, THICK)
    d.line(ox1, oy2, ix1, iy2, THIN, dash='9 3 2 3')  # the seam
    d.text((ix1 + ix2) / 2 + 16, (oy1 + iy1) / 2, 'I', 12, serif=True)
    d.text((ox1 + ix1) / 2, icy - 8, 'II', 8, serif=True)
    d.text((ix2 + ox2) / 2, icy - 10, 'III', 12, serif=True)
    d.text((ix1 + ix2) / 2 + 18, (iy2 + oy2) / 2, 'IV', 10, serif=True)
    # A1 and, closer in, A2 at the left; A2's leader goes down-left to EditA2.
    d.line(ox1 - 2, oy1, 32, oy1)
    d.line(ox1 - 2, oy2, 32, oy2)
    d.dimension(36, oy1, 36, oy2)
    d.line(ix1 - 2, iy1, 62, iy1)
    d.line(ix1 - 2, iy2, 62, iy2)
    d.dimension(66, iy1, 66, iy2)
    d.line(66, iy2 - 6, 54, 289)
    d.line(54, 289, 6, 289)
    # A3 at the right, between the two horizontal centre lines; leader to EditA3.
    d.dimension(238, ocy, 238, icy, inward=True)
    d.line(238, (ocy + icy) / 2, 252, 190)
    d.line(252, 190, 289, 190)
    # B2 below the plan with a leader down-right to EditB2, and B1 lowest.
    d.line(ix1, iy2 + 2, ix1, 276)
    d.line(ix2, iy2 + 2, ix2, 276)
    d.dimension(ix1, 272, ix2, 272)
    d.line(ix2, 272, 222, 272)
    d.line(222, 272, 236, 323)
    d.line(236, 323, 298, 323)
    d.line(ox1, oy2 + 2, ox1, 314)
    d.line(ox2, oy2 + 2, ox2, 314)
    d.dimension(ox1, 310, ox2, 310)
    return d


# Where the window's fields sit on the piece's picture (their centres, in
# window pixels): the page's picture names each dimension there instead.
FIELD_CENTRES = {'H': (44.5, 82), 'S': (248, 72), 'A1': (36.5, 216), 'A2': (36.5, 274),
                 'B1': (163, 310), 'B2': (267.5, 307), 'A3': (256.5, 176), 'B3': (207, 147)}


def named_piece():
    """The piece with each dimension's name where its field sits, on a white
    patch that breaks the dimension line under it."""
    d = piece()
    for name, (x, y) in FIELD_CENTRES.items():
        d.items.append(f'<rect x="{x - 10:.2f}" y="{y - 7:.2f}" width="20" height="14" fill="white" stroke="none"/>')
        d.text(x, y, name, 12)
    return d


def pattern(left, top, width, height, points, box):
    """A flat pattern: outline, fold lines, face numerals, point labels and
    the blank's two dimension lines meeting at the lower left."""
    d = Drawing(left, top, width, height)
    bx1, by1, bx2, by2 = box
    xs = [p[0] for p in points.values()]
    ys = [p[1] for p in points.values()]
    sx = (bx2 - bx1) / (max(xs) - min(xs))
    sy = (by2 - by1) / (max(ys) - min(ys))
    s = {k: (bx1 + (x - min(xs)) * sx, by2 - (y - min(ys)) * sy) for k, (x, y) in points.items()}
    outline = ['0', '1', '2', 'M2', 'M1', 'M', 'M3', 'M4', '4', '3']
    d.polyline([s[k] for k in outline], 1.0, closed=True)
    for a, b in (('0', 'M'), ('M1', '1'), ('M3', '3')):
        d.line(*s[a], *s[b], THIN, dash='5 3')
    for name, quad in (('I', '0 1 M1 M'), ('II', '1 2 M2 M1'),
                       ('III', '0 3 M3 M'), ('IV', '3 4 M4 M3')):
        q = [s[k] for k in quad.split()]
        d.text(sum(p[0] for p in q) / 4, sum(p[1] for p in q) / 4, name, 12, serif=True)
    cx = sum(p[0] for p in s.values()) / len(s)
    cy = sum(p[1] for p in s.values()) / len(s)
    for k, (x, y) in s.items():
        dx, dy = x - cx, y - cy
        n = math.hypot(dx, dy) or 1
        d.text(x + dx / n * 9, y + dy / n * 8, k, 10)
    # Blank height at the left, blank width along the bottom.
    vx, hy = bx1 - 18, by2 + 12
    top_y = min(p[1] for p in s.values())
    top_x = min(s.values(), key=lambda p: p[1])[0]
    d.line(top_x - 3, top_y, vx - 4, top_y)
    d.line(s['0'][0] - 3, by2, vx - 4, by2)
    d.dimension(vx, top_y, vx, by2)
    left_pt = min(s.values(), key=lambda p: p[0])
    right_pt = max(s.values(), key=lambda p: p[0])
    d.line(left_pt[0], left_pt[1] + 3, left_pt[0], hy + 4)
    d.line(right_pt[0], right_pt[1] + 3, right_pt[0], hy + 4)
    d.dimension(left_pt[0], hy, right_pt[0], hy)
    d.line(vx, by2, vx, hy + 4)
    d.line(vx - 4, hy, left_pt[0], hy)
    return d


# The start-up piece (type 2) and the same piece at H 600 (type 1).
TYPE2 = {'0': (0, 0), '1': (454.74, 390.96), '2': (417.52, 889.26), '3': (-443.34, 230.54),
         '4': (-516.41, 825.77), 'M': (0, 498.52), 'M1': (113.51, 596.11), 'M2': (98.64, 795.25),
         'M3': (-177.17, 590.65), 'M4': (-195.41, 739.23)}
TYPE1 = {'0': (0, 0), '1': (535.14, 270.66), '2': (796.92, 696.30), '3': (-473.52, 159.61),
         '4': (-836.39, 637.06), 'M': (0, 720.09), 'M1': (133.58, 787.65), 'M2': (238.20, 957.75),
         'M3': (-189.23, 783.87), 'M4': (-279.81, 903.05)}

if __name__ == '__main__':
    files = {
        'perexod.svg': piece(),
        'perexod-named.svg': named_piece(),
        # ImageRazv1: the frame fills 437 x 248.7 at (350, 31), proportions kept.
        'razv1.svg': pattern(350, 31.15, 437, 248.7, TYPE1, (430, 62, 775, 258)),
        # ImageRazv2: the frame is stretched over 417 x 253 at (330, 40).
        'razv2.svg': pattern(330, 40, 417, 253, TYPE2, (430, 58, 735, 258)),
    }
    for name, drawing in files.items():
        with open(os.path.join(HERE, name), 'w') as f:
            f.write(drawing.svg())
