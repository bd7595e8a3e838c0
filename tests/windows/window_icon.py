#!/usr/bin/env python3
"""The window's icon as Wine hands it to the window manager (_NET_WM_ICON,
what stands for the window when it is minimized, in task lists and window
switchers) against the program's icon file: the big and the small icon are
the icon group's true-colour images of those sizes, pixel for pixel, with
the mask's pixels see-through.

  xprop -id WINDOW -notype -f _NET_WM_ICON 32c _NET_WM_ICON |
    window_icon.py ICON.ico SIZE...     status 0 when the window carries the
                                        images of exactly these sizes
"""
import struct
import sys

TRUE_COLOUR = 24


def icon_images(path):
    """Each true-colour image of the icon file, by side, as ARGB values."""
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack_from("<H", data, 4)[0]
    images = {}
    for i in range(count):
        offset = struct.unpack_from("<I", data, 6 + 16 * i + 12)[0]
        header, side, _, _, bits = struct.unpack_from("<IiiHH", data, offset)
        if bits != TRUE_COLOUR:
            continue
        stride, mask_stride = (side * 3 + 3) // 4 * 4, (side + 31) // 32 * 4
        colours = offset + header
        mask = colours + stride * side
        pixels = []
        for y in range(side):
            row = side - 1 - y  # rows are stored bottom-up
            for x in range(side):
                b, g, r = data[colours + row * stride + 3 * x:][:3]
                masked = data[mask + row * mask_stride + x // 8] >> (7 - x % 8) & 1
                pixels.append(0 if masked else 0xFF000000 | r << 16 | g << 8 | b)
        images[side] = pixels
    return images


def window_images(text):
    if "=" not in text:
        return {}
    values = [int(v) for v in text.split("=", 1)[1].replace("\n", " ").split(",")]
    images, i = {}, 0
    while i + 2 <= len(values):
        width, height = values[i], values[i + 1]
        images[(width, height)] = values[i + 2:i + 2 + width * height]
        i += 2 + width * height
    return images


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    expected = icon_images(argv[1])
    shown = window_images(sys.stdin.read())
    sizes = [int(s) for s in argv[2:]]
    problems = []
    if sorted(shown) != sorted((s, s) for s in sizes):
        problems.append(f"images of {sizes} pixels; the window carries {sorted(shown) or 'none'}")
    for (width, height), pixels in sorted(shown.items()):
        want = expected.get(width) if width == height else None
        if want is None:
            continue
        wrong = [i for i, (a, b) in enumerate(zip(pixels, want)) if a != b]
        if wrong or len(pixels) != len(want):
            i = wrong[0] if wrong else min(len(pixels), len(want))
            problems.append(f"{width}x{height}: {len(wrong)} pixels differ from the icon file's, "
                            f"the first at {i % width},{i // width}")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
