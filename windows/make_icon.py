#!/usr/bin/env python3
"""Draws the game's icon, the puzzle's board, and writes it as a Windows icon file or, for the
web page's app manifest, as a PNG image of one size.

Usage: make_icon.py OUTPUT.ico
       make_icon.py --png SIZE OUTPUT.png

The same bytes on every run: the board is drawn from the numbers below, nothing else goes in.
The icon file has three sizes, each a 32-bit bitmap with its transparency mask: 16 and 32 pixels
for lists and the taskbar, 48 for the Explorer's tiles. The tiles carry the letters a to h in a 3x5
pixel font from 32 pixels on; the blank is the cell at the bottom right, as in the goal.
"""

import struct
import sys
import zlib

SIZES = (16, 32, 48)

FRAME = (0x3A, 0x3F, 0x47, 0xFF)  # dark slate: the board around and between the tiles
TILE = (0xF2, 0xD0, 0x8A, 0xFF)   # light wood
TILE_EDGE = (0xC8, 0x9B, 0x4E, 0xFF)
LETTER = (0x4A, 0x2C, 0x0C, 0xFF)
CLEAR = (0, 0, 0, 0)

GLYPHS = {
    "a": ["000", "011", "101", "101", "011"],
    "b": ["100", "110", "101", "101", "110"],
    "c": ["000", "011", "100", "100", "011"],
    "d": ["001", "011", "101", "101", "011"],
    "e": ["010", "101", "111", "100", "011"],
    "f": ["001", "010", "111", "010", "010"],
    "g": ["011", "101", "011", "001", "110"],
    "h": ["100", "100", "110", "101", "101"],
}
GOAL = "abcdefgh "


def draw(size):
    """Rows of RGBA pixels, top row first."""
    pixels = [[CLEAR] * size for _ in range(size)]
    margin = max(1, size // 16)
    gap = max(1, size // 32)
    tile = (size - 2 * margin - 4 * gap) // 3
    board = 3 * tile + 4 * gap
    start = (size - board) // 2
    for y in range(start, start + board):
        for x in range(start, start + board):
            pixels[y][x] = FRAME
    scale = tile // 6  # the glyph and a pixel's space around it fit the tile
    for cell, letter in enumerate(GOAL):
        if letter == " ":
            continue
        left = start + gap + (cell % 3) * (tile + gap)
        top = start + gap + (cell // 3) * (tile + gap)
        for y in range(tile):
            for x in range(tile):
                edge = y == tile - 1 or x == tile - 1  # a shadow at the bottom and the right
                pixels[top + y][left + x] = TILE_EDGE if edge else TILE
        if scale == 0:
            continue
        glyph_left = left + (tile - 1 - 3 * scale) // 2
        glyph_top = top + (tile - 1 - 5 * scale) // 2
        for row, bits in enumerate(GLYPHS[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            pixels[glyph_top + row * scale + dy][glyph_left + column * scale + dx] = LETTER
    return pixels


def bitmap(pixels):
    """The icon directory's image: a bitmap header of twice the height, colours, then the mask."""
    size = len(pixels)
    colours = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for (r, g, b, a) in row)
    mask_row_bytes = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for x, (_, _, _, alpha) in enumerate(row):
            if alpha == 0:
                bits |= 1 << (mask_row_bytes * 8 - 1 - x)
        mask += bits.to_bytes(mask_row_bytes, "big")
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    return header + colours + mask


def icon_file():
    images = [bitmap(draw(size)) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, image in zip(SIZES, images):
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def png_file(size):
    """The board at one size as an 8-bit RGBA PNG, each row unfiltered, compressed at level 9."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in draw(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    if sys.argv[1] == "--png":
        image, path = png_file(int(sys.argv[2])), sys.argv[3]
    else:
        image, path = icon_file(), sys.argv[1]
    with open(path, "wb") as output:
        output.write(image)
