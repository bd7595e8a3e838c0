#!/usr/bin/env python3
"""The pointer's shape as the X server shows it now, read through the XFixes
extension, on one line: the cursor's serial, its size and hot spot, its name
when it has one, and a digest of its pixels.

  shown_cursor.py      on $DISPLAY, with $XAUTHORITY's cookie when there is one

Speaks the X protocol itself: the suite needs no X library for Python.
"""
import hashlib
import os
import socket
import struct
import sys

XFIXES_QUERY_VERSION = 0
XFIXES_GET_CURSOR_IMAGE_AND_NAME = 25


def cookie(number):
    path = os.environ.get("XAUTHORITY") or os.path.expanduser("~/.Xauthority")
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return b"", b""
    pos = 0

    def field():
        nonlocal pos
        (length,) = struct.unpack_from(">H", data, pos)
        pos += 2 + length
        return data[pos - length:pos]

    while pos + 2 <= len(data):
        pos += 2  # family
        field()  # address
        entry_number, name, value = field(), field(), field()
        if entry_number in (number.encode(), b"") and name == b"MIT-MAGIC-COOKIE-1":
            return name, value
    return b"", b""


def pad(n):
    return (4 - n % 4) % 4


class Connection:
    def __init__(self, display):
        number = display.split(":", 1)[1].split(".")[0]
        self.sock = socket.socket(socket.AF_UNIX)
        self.sock.connect(f"/tmp/.X11-unix/X{number}")
        name, value = cookie(number)
        self.sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, len(name), len(value))
                          + name + b"\0" * pad(len(name)) + value + b"\0" * pad(len(value)))
        status, _, _, _, extra = struct.unpack("<BBHHH", self.read(8))
        setup = self.read(extra * 4)
        if status != 1:
            raise SystemExit(f"the X server refused the connection: {setup[:status or 64]!r}")

    def read(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise SystemExit("the X server closed the connection")
            data += chunk
        return data

    def request(self, opcode, minor, body=b""):
        length = (4 + len(body) + 3) // 4
        self.sock.sendall(struct.pack("<BBH", opcode, minor, length) + body + b"\0" * pad(len(body)))
        while True:
            head = self.read(32)
            if head[0] == 1:
                (extra,) = struct.unpack_from("<I", head, 4)
                return head + self.read(extra * 4)
            if head[0] == 0:
                raise SystemExit(f"X error {head[1]} for request {opcode}.{minor}")
            # An event: none was asked for.

    def extension(self, name):
        body = struct.pack("<H2x", len(name)) + name.encode()
        reply = self.request(98, 0, body)  # QueryExtension
        present, opcode = reply[8], reply[9]
        if not present:
            raise SystemExit(f"the X server has no {name}")
        return opcode


def shown(x, xfixes):
    reply = x.request(xfixes, XFIXES_GET_CURSOR_IMAGE_AND_NAME)
    _, _, width, height, xhot, yhot, serial, _, name_length = struct.unpack_from(
        "<hhHHHHIIH", reply, 8)
    pixels = reply[32:32 + width * height * 4]
    name = reply[32 + width * height * 4:][:name_length].decode(errors="replace")
    digest = hashlib.sha1(pixels).hexdigest()[:12]
    return f"serial {serial} {width}x{height} hot {xhot},{yhot} name {name or '-'} pixels {digest}"


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    x = Connection(os.environ["DISPLAY"])
    xfixes = x.extension("XFIXES")
    x.request(xfixes, XFIXES_QUERY_VERSION, struct.pack("<II", 5, 0))
    print(shown(x, xfixes))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
