#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws Numora's icon, "1+2" on a rounded orange tile, from one description of the
picture, and writes it in every form the program and the desktop use:

  numora.xpm              the 32 x 32, 16-colour picture compiled into the program
                          (the window icon and the about box at 1 x)
  icons/numora.svg        the scalable icon
  icons/numora-<n>.png    the icon at 16, 24, 32, 48, 64, 128 and 256 pixels

The picture is drawn on a 32 x 32 grid. Every size scales it, with its lengths
snapped to whole pixels (the tile's margin, its outline, the cells of the
figures), so that small sizes stay sharp. Up to 32 pixels a pixel takes the
colour of the topmost shape that holds the circle inscribed in it: no blending,
only the palette's colours, and at 32 exactly the hand-made 16-colour picture.
From 48 pixels on, shapes are blended at their edges (8 x 8 samples a pixel).

Run it again after changing the picture: python3 data/make_icon.py
(--out DIR writes the files into DIR instead of beside this script.)
"""
import argparse
import math
import os
import struct
import zlib

DESIGN = 32
SIZES = (16, 24, 32, 48, 64, 128, 256)
SHARP_UP_TO = 32

# Palette: at most 16 entries, one character each (the XPM's colour keys).
PALETTE = {
    ' ': 'None',      # outside the tile
    'o': '#1F3A93',   # outline, dark blue
    't': '#FF9F1C',   # tile
    'h': '#FFC766',   # tile highlight (top-left)
    's': '#E07B00',   # tile shade (bottom-right)
    'w': '#FFFFFF',   # figures
    'd': '#7A3E00',   # figure shadow
}

# The picture, in units of the 32 grid.
MARGIN = 1          # clear border around the tile
RADIUS = 6.5        # corner radius of the tile's outer edge
OUTLINE = 1         # width of the tile's outline
HIGHLIGHT = 23      # the highlight covers the tile where x + y <= HIGHLIGHT
SHADE = 43          # the shade covers the tile where x + y >= SHADE
TEXT = "1+2"
CELL = 2            # side of one cell of a figure; figures are a cell apart
SHADOW = 1          # offset of the figures' shadow, right and down

# Figures on a 3 x 5 grid of cells.
GLYPHS = {
    '1': [".w.",
          "ww.",
          ".w.",
          ".w.",
          "www"],
    '+': ["...",
          ".w.",
          "www",
          ".w.",
          "..."],
    '2': ["ww.",
          "..w",
          ".w.",
          "w..",
          "www"],
}
GLYPH_WIDTH = 3
GLYPH_HEIGHT = 5

# Hand-hinting of the smallest sizes, in pixels: the tile fills the whole square
# and its corners are tighter, so that the figures fit inside the outline with
# cells of whole pixels.
HINTS = {
    16: {'margin': 0, 'radius': 3, 'cell': 1, 'gap': 1},
    24: {'margin': 0, 'radius': 4.5, 'cell': 2, 'gap': 1},
}


class Layout:
    """The picture at one size, in pixels, snapped to the pixel grid."""

    def __init__(self, size):
        s = size / DESIGN
        hint = HINTS.get(size, {})
        self.size = size
        self.centre = size / 2
        half = size / 2 - hint.get('margin', max(1, round(MARGIN * s)))  # outer half-width of the tile
        self.radius = hint.get('radius', RADIUS * s)       # outer corner radius
        self.core = half - self.radius                    # half-width of the square the corners round
        self.inner_radius = self.radius - max(1, round(OUTLINE * s))
        self.highlight = HIGHLIGHT * s
        self.shade = SHADE * s
        cell = hint.get('cell', max(1, math.floor(CELL * s)))
        gap = hint.get('gap', cell)
        shadow = max(1, round(SHADOW * s))
        width = len(TEXT) * GLYPH_WIDTH * cell + (len(TEXT) - 1) * gap
        left = (size - width) // 2
        top = (size - GLYPH_HEIGHT * cell) // 2
        # The figures' squares (left, top, side) in painting order: shadow, then figures.
        self.figures = []
        for colour, offset in (('d', shadow), ('w', 0)):
            for i, ch in enumerate(TEXT):
                gx = left + i * (GLYPH_WIDTH * cell + gap)
                for gy, row in enumerate(GLYPHS[ch]):
                    for gxx, c in enumerate(row):
                        if c == 'w':
                            self.figures.append((colour, gx + gxx * cell + offset,
                                                 top + gy * cell + offset, cell))

    def distance(self, x, y):
        """How far a point lies outside the square whose corners the tile rounds."""
        dx = max(abs(x - self.centre) - self.core, 0.0)
        dy = max(abs(y - self.centre) - self.core, 0.0)
        return math.hypot(dx, dy)

    def colour(self, x, y, inset=0.0):
        """The palette key of the topmost shape at (x, y) that holds the point with
        a margin of `inset` all round."""
        d = self.distance(x, y)
        if d > self.radius - inset:
            return ' '
        if d > self.inner_radius - inset:
            return 'o'
        # Inside the outline: figures over highlight and shade over the tile.
        for colour, fx, fy, side in reversed(self.figures):
            if fx + inset <= x <= fx + side - inset and fy + inset <= y <= fy + side - inset:
                return colour
        diagonal = inset * math.sqrt(2)
        if x + y <= self.highlight - diagonal:
            return 'h'
        if x + y >= self.shade + diagonal:
            return 's'
        return 't'


def sharp_grid(size):
    """Pixel keys: each pixel takes the topmost shape that holds its inscribed circle."""
    lay = Layout(size)
    return [[lay.colour(x + 0.5, y + 0.5, 0.5) for x in range(size)] for y in range(size)]


def rgba(key):
    colour = PALETTE[key]
    if colour == 'None':
        return (0, 0, 0, 0)
    return tuple(bytes.fromhex(colour[1:])) + (255,)


def smooth_pixels(size, samples=8):
    """RGBA rows: each pixel blends the shapes under samples x samples points."""
    lay = Layout(size)
    offsets = [(i + 0.5) / samples for i in range(samples)]
    n = samples * samples
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # Away from every edge one point tells the colour of the whole pixel.
            cx, cy = x + 0.5, y + 0.5
            d = lay.distance(cx, cy)
            near_edge = (abs(d - lay.radius) < 0.75 or abs(d - lay.inner_radius) < 0.75
                         or abs(cx + cy - lay.highlight) < 1.0 or abs(cx + cy - lay.shade) < 1.0)
            if not near_edge:
                row.append(rgba(lay.colour(cx, cy)))
                continue
            r = g = b = a = 0
            for oy in offsets:
                for ox in offsets:
                    pr, pg, pb, pa = rgba(lay.colour(x + ox, y + oy))
                    r += pr * pa
                    g += pg * pa
                    b += pb * pa
                    a += pa
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / a), round(g / a), round(b / a), round(a / n)))
        rows.append(row)
    return rows


def png_bytes(rows):
    size = len(rows)
    raw = b''.join(b'\x00' + b''.join(bytes(px) for px in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9))
            + chunk(b'IEND', b''))


def xpm_text(grid):
    size = len(grid)
    lines = ['/* XPM */', 'static const char *numora[] = {',
             f'"{size} {size} {len(PALETTE)} 1",']
    lines += [f'"{k} c {v}",' for k, v in PALETTE.items()]
    lines += [f'"{"".join(row)}",' for row in grid]
    lines[-1] = lines[-1].rstrip(',')
    lines.append('};')
    return '\n'.join(lines) + '\n'


def svg_text():
    """The picture as drawn, in units of the 32 grid."""
    def num(v):
        return f'{v:g}'

    outer = MARGIN
    inner = MARGIN + OUTLINE
    inner_radius = RADIUS - OUTLINE
    lay = Layout(DESIGN)
    figures = {'d': [], 'w': []}
    for colour, fx, fy, side in lay.figures:
        figures[colour].append(f'M{num(fx)} {num(fy)}h{num(side)}v{num(side)}h-{num(side)}z')
    end = DESIGN
    return '\n'.join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{end}" height="{end}" viewBox="0 0 {end} {end}">',
        '  <title>Numora</title>',
        '  <defs>',
        '    <clipPath id="inside">',
        f'      <rect x="{num(inner)}" y="{num(inner)}" width="{num(end - 2 * inner)}" '
        f'height="{num(end - 2 * inner)}" rx="{num(inner_radius)}"/>',
        '    </clipPath>',
        '  </defs>',
        f'  <rect x="{num(outer)}" y="{num(outer)}" width="{num(end - 2 * outer)}" '
        f'height="{num(end - 2 * outer)}" rx="{num(RADIUS)}" fill="{PALETTE["o"]}"/>',
        '  <g clip-path="url(#inside)">',
        f'    <rect width="{end}" height="{end}" fill="{PALETTE["t"]}"/>',
        f'    <path d="M0 0H{num(HIGHLIGHT)}L0 {num(HIGHLIGHT)}z" fill="{PALETTE["h"]}"/>',
        f'    <path d="M{end} {num(SHADE - end)}V{end}H{num(SHADE - end)}z" fill="{PALETTE["s"]}"/>',
        f'    <path d="{"".join(figures["d"])}" fill="{PALETTE["d"]}"/>',
        f'    <path d="{"".join(figures["w"])}" fill="{PALETTE["w"]}"/>',
        '  </g>',
        '</svg>',
        ''])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=here, help='folder to write into (default: beside this script)')
    out = parser.parse_args().out
    os.makedirs(os.path.join(out, 'icons'), exist_ok=True)

    with open(os.path.join(out, 'numora.xpm'), 'w') as f:
        f.write(xpm_text(sharp_grid(DESIGN)))
    with open(os.path.join(out, 'icons', 'numora.svg'), 'w') as f:
        f.write(svg_text())
    for size in SIZES:
        if size <= SHARP_UP_TO:
            rows = [[rgba(key) for key in row] for row in sharp_grid(size)]
        else:
            rows = smooth_pixels(size)
        with open(os.path.join(out, 'icons', f'numora-{size}.png'), 'wb') as f:
            f.write(png_bytes(rows))


if __name__ == '__main__':
    main()
