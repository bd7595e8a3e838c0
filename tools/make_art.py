#!/usr/bin/env python3
"""Writes the built-in pictures and the main icon into res/.

Both pictures are deliberately asymmetric (left/right and top/bottom), so that a
mirrored, flipped or turned picture is obvious at a glance.
Run from the repository root: python3 tools/make_art.py
"""
import math
import struct
import zlib


def clamp(v):
    return max(0, min(255, int(round(v))))


def mix(a, b, t):
    return tuple(clamp(x + (y - x) * t) for x, y in zip(a, b))


def bmp_bytes(width, height, pixel):
    """A 24-bit BMP with a 40-byte info header; pixel(x, y) with y = 0 at the top."""
    row = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - width * 3)
        rows += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + bytes(rows)


def dawn(x, y):
    """480 x 316: a warm sky, a sun up and to the left, hills rising to the right."""
    w, h = 480, 316
    sky = mix((255, 214, 140), (196, 60, 90), y / h)
    sx, sy, sr = 120, 90, 46
    d = math.hypot(x - sx, y - sy)
    if d < sr:
        sky = (255, 246, 200)
    elif d < sr + 30:
        sky = mix((255, 236, 170), sky, (d - sr) / 30)
    hill = h - 60 - x * 0.32 + 18 * math.sin(x / 37.0)
    if y > hill:
        sky = mix((92, 40, 70), (40, 18, 40), (y - hill) / max(1, h - hill))
    if 330 < x < 350 and hill - 70 < y <= hill:  # a tree trunk on the slope
        sky = (30, 16, 24)
    if math.hypot(x - 340, y - (hill - 90)) < 34:  # its crown
        sky = (54, 96, 48)
    return sky


def tide(x, y):
    """500 x 361: cool stripes falling to the right, a lime disc low on the left, a
    magenta triangle in the upper right."""
    w, h = 500, 361
    band = int((x + 2 * y) / 40) % 2
    base = mix((20, 60, 130), (24, 150, 170), y / h)
    if band:
        base = mix(base, (250, 250, 255), 0.18)
    if math.hypot(x - 130, y - 250) < 70:
        base = (170, 230, 40)
    if x > 300 and y < 160 and (x - 300) > (y * 1.1):
        base = (220, 40, 170)
    if 20 < x < 200 and 30 < y < 46:  # a bar near the top left
        base = (255, 200, 0)
    return base


# Icon: a rounded tile, warm at the top left fading into cool at the bottom right.
def icon_pixel(x, y, size):
    u, v = (x + 0.5) / size, (y + 0.5) / size
    r = 0.18
    cx, cy = min(max(u, r), 1 - r), min(max(v, r), 1 - r)
    if math.hypot(u - cx, v - cy) > r:
        return None  # transparent
    t = min(1.0, max(0.0, (u + v) / 2))
    colour = mix((255, 140, 40), (20, 140, 190), t)
    if math.hypot(u - 0.36, v - 0.38) < 0.16:
        colour = (255, 240, 190)
    return colour


VGA16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
         (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
CUBE = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
CUBE += [(i * 6, i * 6, i * 6) for i in range(1, 41)]


def nearest(palette, c):
    return min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], c)))


def icon_image(size, bits):
    pixels = [[icon_pixel(x, y, size) for x in range(size)] for y in range(size)]
    palette = {4: VGA16, 8: CUBE}.get(bits, [])
    xor_row = ((size * bits + 31) // 32) * 4
    and_row = ((size + 31) // 32) * 4
    xor, mask = bytearray(), bytearray()
    for y in range(size - 1, -1, -1):
        line, acc, nbits = bytearray(), 0, 0
        mline = bytearray(and_row)
        for x in range(size):
            c = pixels[y][x]
            if c is None:
                mline[x // 8] |= 0x80 >> (x % 8)
                c = (0, 0, 0)
            if bits == 24:
                line += bytes((c[2], c[1], c[0]))
            else:
                acc = (acc << bits) | nearest(palette, c)
                nbits += bits
                if nbits == 8:
                    line.append(acc)
                    acc, nbits = 0, 0
        line += b"\0" * (xor_row - len(line))
        xor += line
        mask += mline
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, len(xor) + len(mask),
                       0, 0, len(palette), 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return info + pal + bytes(xor) + bytes(mask), len(palette)


def ico_bytes():
    images = [(s, b) for s in (48, 32, 16) for b in (4, 8, 24)]
    blobs = [icon_image(s, b) for s, b in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, bits), (blob, colours) in zip(images, blobs):
        out += struct.pack("<BBBBHHII", size, size, colours if colours < 256 else 0, 0, 1, bits,
                           len(blob), offset)
        offset += len(blob)
    return out + b"".join(blob for blob, _ in blobs)


def png_bytes(size):
    """The icon's art as an RGBA PNG, for desktops that look for hicolor icons."""
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            # A little supersampling keeps the larger sizes' rounded edge smooth.
            samples = [icon_pixel(x + (dx - 2) / 4, y + (dy - 2) / 4, size) for dx in (0.5, 1.5, 2.5, 3.5)
                       for dy in (0.5, 1.5, 2.5, 3.5)]
            inside = [c for c in samples if c is not None]
            if not inside:
                raw += bytes(4)
                continue
            colour = [sum(c[i] for c in inside) // len(inside) for i in range(3)]
            raw += bytes(colour) + bytes((255 * len(inside) // len(samples),))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def svg_text():
    """The icon's art as the scalable icon: the same tile, gradient and sun."""
    side = 256
    hexc = lambda c: "#%02x%02x%02x" % c
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" viewBox="0 0 {side} {side}">
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="{hexc((255, 140, 40))}"/>
      <stop offset="1" stop-color="{hexc((20, 140, 190))}"/>
    </linearGradient>
  </defs>
  <rect width="{side}" height="{side}" rx="{0.18 * side:g}" fill="url(#tile)"/>
  <circle cx="{0.36 * side:g}" cy="{0.38 * side:g}" r="{0.16 * side:g}" fill="{hexc((255, 240, 190))}"/>
</svg>
"""


if __name__ == "__main__":
    with open("res/picture1.bmp", "wb") as f:
        f.write(bmp_bytes(480, 316, dawn))
    with open("res/picture2.bmp", "wb") as f:
        f.write(bmp_bytes(500, 361, tide))
    with open("res/velmora.ico", "wb") as f:
        f.write(ico_bytes())
    for size in (16, 32, 48, 256):
        with open(f"res/icons/{size}.png", "wb") as f:
            f.write(png_bytes(size))
    with open("res/icons/scalable.svg", "w") as f:
        f.write(svg_text())
