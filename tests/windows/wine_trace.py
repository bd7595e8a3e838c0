"""Wine's trace lines (WINEDEBUG=+channel), read as calls: which thread made
each, on which channel, and its arguments as Wine printed them.

  0024:trace:opengl:glDeleteTextures n 1, textures 0000000000C939F0
  thread     channel function         arguments
"""
import re
from dataclasses import dataclass

LINE = re.compile(r"^([0-9a-f]{4}):trace:(\w+):(\w+) ?(.*)$")
# Wine prints a handle or pointer either way: "0000000024010055" on the
# Windows side, "0x24010055" or "(nil)" on the Unix side.
HANDLE = re.compile(r"\(nil\)|0x[0-9a-fA-F]+|[0-9a-fA-F]{16}")


@dataclass
class Call:
    line: int
    thread: str
    channel: str
    function: str
    arguments: str

    def handles(self):
        """The arguments' handles and pointers as numbers, in order."""
        return [0 if h == "(nil)" else int(h, 16) for h in HANDLE.findall(self.arguments)]

    def __str__(self):
        return f"line {self.line}: {self.thread} {self.function} {self.arguments}"


def read(path):
    calls = []
    with open(path, errors="replace") as f:
        for number, text in enumerate(f, 1):
            m = LINE.match(text.rstrip("\n"))
            if m:
                calls.append(Call(number, *m.groups()))
    return calls
