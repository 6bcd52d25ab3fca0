#!/usr/bin/env python3
"""Draws the app icons (icon-192.png, icon-512.png) with nothing but the standard library.

Run from this folder after changing the picture; the PNGs are committed so the build needs
no Python. The picture keeps to the middle 80 % so launchers may mask it to a circle."""
import struct
import zlib

BACKGROUND = (20, 23, 40)
ROWS = [(230, 60, 60), (240, 160, 30), (240, 220, 40), (60, 200, 90), (50, 170, 230)]


def pixel(u, v):
    """Colour at (u, v), both 0..1 from the top-left."""
    # bricks: five rows of four
    if 0.18 <= v < 0.48:
        row = int((v - 0.18) / 0.06)
        cu, cv = (u - 0.14) / 0.18, (v - 0.18) / 0.06 - row
        if 0.14 <= u < 0.86 and 0.08 < cu % 1.0 < 0.94 and 0.12 < cv < 0.88:
            return ROWS[row]
    # ball
    if (u - 0.58) ** 2 + (v - 0.63) ** 2 < 0.045 ** 2:
        return (255, 255, 255)
    # racket
    if 0.30 <= u < 0.70 and 0.76 <= v < 0.81:
        return (200, 212, 232)
    return BACKGROUND


def png(size, path):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            # 2x2 supersampling keeps the ball round at 192 pixels
            acc = [0, 0, 0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    c = pixel((x + sx) / size, (y + sy) / size)
                    acc = [a + b for a, b in zip(acc, c)]
            raw.extend(bytes(a // 4 for a in acc))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    png(192, "icon-192.png")
    png(512, "icon-512.png")
