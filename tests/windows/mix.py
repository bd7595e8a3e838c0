#!/usr/bin/env python3
"""What the drawing surface shows, read from a screenshot, against the mix the
two pictures should give there.

  mix.py check SHOT.ppm F PICTURE1.bmp PICTURE2.bmp   status 0 when it is the mix at F
  mix.py exact SHOT.ppm F PICTURE1.bmp PICTURE2.bmp   the same, to the nearest level
  mix.py plain SHOT.ppm                                status 0 when it is one colour

SHOT is the surface alone. The surface shows each picture stretched over it,
upright; F is the share of the second picture. A point passes when each
channel lies within the range the pictures give around the point (their
texels are filtered), widened by a small tolerance. "exact" allows only the rounding to 8 bits: with
a black and a white picture it tells the mix at 1/256 from the mix at 0.
"""
import struct
import sys

TOLERANCE = 10
ROUNDING = 0.5
NEIGHBOURHOOD = 3  # texels around the point, each way
POINTS = [(0.25, 0.5), (0.5, 0.5), (0.75, 0.5), (0.5, 0.25)]


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    assert fields[0] == b"P6" and fields[3] == b"255", "an 8-bit binary PPM"
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:pos + width * height * 3]


def pixel(shot, x, y):
    width, _, rgb = shot
    i = (y * width + x) * 3
    return tuple(rgb[i:i + 3])


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    assert bits == 24, path + ": a 24-bit BMP"
    stride = (width * 3 + 3) // 4 * 4
    return width, height, stride, data[offset:]


def texel(picture, s, t):
    """RGB at texture coordinate (s, t), t from the bottom row up."""
    width, height, stride, rows = picture
    x = min(max(int(s * width), 0), width - 1)
    y = min(max(int(t * height), 0), height - 1)
    i = y * stride + x * 3
    b, g, r = rows[i:i + 3]
    return r, g, b


def expected_range(pictures, f, fx, fy):
    lows, highs = [255] * 3, [0] * 3
    p1, p2 = pictures
    for dx in range(-NEIGHBOURHOOD, NEIGHBOURHOOD + 1):
        for dy in range(-NEIGHBOURHOOD, NEIGHBOURHOOD + 1):
            s1, t1 = fx + dx / p1[0], 1 - fy + dy / p1[1]
            s2, t2 = fx + dx / p2[0], 1 - fy + dy / p2[1]
            a, b = texel(p1, s1, t1), texel(p2, s2, t2)
            for c in range(3):
                v = a[c] * (1 - f) + b[c] * f
                lows[c], highs[c] = min(lows[c], v), max(highs[c], v)
    return lows, highs


def at(shot, fx, fy):
    width, height, _ = shot
    return pixel(shot, int(fx * (width - 1)), int(fy * (height - 1)))


def check(shot, f, pictures, tolerance):
    ok = True
    for fx, fy in POINTS:
        seen = at(shot, fx, fy)
        lows, highs = expected_range(pictures, f, fx, fy)
        if any(not (lows[c] - tolerance <= seen[c] <= highs[c] + tolerance) for c in range(3)):
            ok = False
            want = ",".join(f"{lows[c]:g}-{highs[c]:g}" for c in range(3))
            print(f"at ({fx}, {fy}) of the surface: saw {seen}, the mix at {f:.4f} gives {want}")
    return ok


def plain(shot):
    seen = {at(shot, fx, fy) for fx, fy in POINTS}
    if len(seen) != 1:
        print(f"not one colour: {sorted(seen)}")
    return len(seen) == 1


def main(argv):
    if argv[1] in ("check", "exact"):
        tolerance = TOLERANCE if argv[1] == "check" else ROUNDING
        pictures = [read_bmp(argv[4]), read_bmp(argv[5])]
        return 0 if check(read_ppm(argv[2]), float(argv[3]), pictures, tolerance) else 1
    if argv[1] == "plain":
        return 0 if plain(read_ppm(argv[2])) else 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
