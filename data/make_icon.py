#!/usr/bin/env python3
"""Draws Numora's 32 x 32, 16-colour icon: "1+2" on a rounded orange tile.

Writes numora.xpm (the program's compiled-in icon) and numora.png (the icon for
desktop menus) beside this script.
Run it again after changing the picture: python3 data/make_icon.py
"""
import os
import struct
import zlib

SIZE = 32
# Palette: at most 16 entries, one character each.
PALETTE = {
    ' ': 'None',      # outside the tile
    'o': '#1F3A93',   # outline, dark blue
    't': '#FF9F1C',   # tile
    'h': '#FFC766',   # tile highlight (top-left)
    's': '#E07B00',   # tile shade (bottom-right)
    'w': '#FFFFFF',   # figures
    'd': '#7A3E00',   # figure shadow
}

# Figures on a 3 x 5 grid, drawn at scale 2 with a one-pixel shadow.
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


def rounded_tile():
    grid = [[' '] * SIZE for _ in range(SIZE)]
    r = 6
    for y in range(1, SIZE - 1):
        for x in range(1, SIZE - 1):
            # distance outside the rounded corner
            cx = min(max(x, 1 + r), SIZE - 2 - r)
            cy = min(max(y, 1 + r), SIZE - 2 - r)
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if d2 > r * r:
                continue
            edge = d2 > (r - 1) ** 2 or x in (1, SIZE - 2) or y in (1, SIZE - 2)
            if edge and (x == cx or y == cy or d2 > (r - 1) ** 2):
                grid[y][x] = 'o'
            elif x + y < 22:
                grid[y][x] = 'h'
            elif x + y > 42:
                grid[y][x] = 's'
            else:
                grid[y][x] = 't'
    return grid


def draw_text(grid, text, scale, top):
    gap = scale
    width = len(text) * GLYPH_WIDTH * scale + (len(text) - 1) * gap
    left = (SIZE - width) // 2
    for i, ch in enumerate(text):
        glyph = GLYPHS[ch]
        gx = left + i * (GLYPH_WIDTH * scale + gap)
        for pass_colour, off in (('d', 1), ('w', 0)):
            for gy, row in enumerate(glyph):
                for gxx, cell in enumerate(row):
                    if cell != 'w':
                        continue
                    for sy in range(scale):
                        for sx in range(scale):
                            x = gx + gxx * scale + sx + off
                            y = top + gy * scale + sy + off
                            if 0 <= x < SIZE and 0 <= y < SIZE and grid[y][x] not in (' ', 'o'):
                                grid[y][x] = pass_colour


def write_png(path, grid):
    def rgba(ch):
        colour = PALETTE[ch]
        if colour == 'None':
            return b'\x00\x00\x00\x00'
        return bytes.fromhex(colour[1:]) + b'\xff'

    raw = b''.join(b'\x00' + b''.join(rgba(ch) for ch in row) for row in grid)

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        f.write(chunk(b'IEND', b''))


def main():
    grid = rounded_tile()
    draw_text(grid, "1+2", 2, 11)
    here = os.path.dirname(os.path.abspath(__file__))
    lines = ['/* XPM */', 'static const char *numora[] = {',
             f'"{SIZE} {SIZE} {len(PALETTE)} 1",']
    lines += [f'"{k} c {v}",' for k, v in PALETTE.items()]
    lines += [f'"{"".join(row)}",' for row in grid]
    lines[-1] = lines[-1].rstrip(',')
    lines.append('};')
    with open(os.path.join(here, 'numora.xpm'), 'w') as f:
        f.write('\n'.join(lines) + '\n')
    write_png(os.path.join(here, 'numora.png'), grid)


if __name__ == '__main__':
    main()
