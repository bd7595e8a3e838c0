#!/usr/bin/env python3
"""The headers no include setting can hide: Qt, X11, xcb, EGL and GLX sit in the
compiler's own folders, where every target finds them. Each file of app/, gl/
and image/ is preprocessed with its own build command, and every header it
pulls in, directly or through another, is checked against that list. Nor may
their libraries call into those libraries by a declaration of their own: the
symbols they leave undefined are checked too.

  check-system-headers.py COMPILE_COMMANDS SOURCE_ROOT PROBE LIBRARY...

PROBE is a file that includes a forbidden header: it must be refused, so that
a check that has stopped seeing anything cannot pass.
"""
import json
import os
import re
import shlex
import subprocess
import sys

LAYERS = ("app", "gl", "image")
# Folders of the headers a layer must not see, as they appear in a path.
FORBIDDEN = re.compile(r"/(Qt[A-Za-z]*|qt6|X11|xcb|EGL|GL/glx[^/]*\.h|GL/glxext\.h)(/|$)")
# Their symbols, as nm spells them demangled.
FORBIDDEN_SYMBOL = re.compile(r"^(xcb_|X[A-Z]|egl[A-Z]|glX[A-Z]|qt_|Q[A-Z][A-Za-z0-9]*::)")


def Dependencies(entry, source):
    """The headers the file pulls in, with the build's own flags."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif word in ("-c", "-MD", "-MMD") or word == entry["file"]:
            continue
        else:
            kept.append(word)
    result = subprocess.run(kept + ["-M", "-MF", "-", source], cwd=entry["directory"],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return None, result.stderr
    return result.stdout.replace("\\\n", " ").split()[1:], ""


def Refused(entry, source):
    headers, error = Dependencies(entry, source)
    if headers is None:
        return ["cannot preprocess: " + error.strip()]
    return sorted({h for h in headers if FORBIDDEN.search(os.path.realpath(h)) or FORBIDDEN.search(h)})


def main():
    commands, root, probe = sys.argv[1], os.path.realpath(sys.argv[2]), os.path.abspath(sys.argv[3])
    with open(commands) as f:
        entries = json.load(f)
    checked, failures = 0, 0
    template = None
    for entry in entries:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        layer = os.path.relpath(source, root).split(os.sep)[0]
        if layer not in LAYERS:
            continue
        template = template or entry
        checked += 1
        for header in Refused(entry, source):
            print(f"FAILED: {os.path.relpath(source, root)} pulls in {header}")
            failures += 1
    if checked == 0:
        print("FAILED: no file of app/, gl/ or image/ in " + commands)
        return 1
    # The probe, built as a layer's own file is, must be refused.
    headers, error = Dependencies(template, probe)
    if headers is None or not any(FORBIDDEN.search(h) for h in headers):
        print(error.strip())
        print(f"FAILED: the probe {probe} that includes a window-system header was not refused")
        failures += 1
    for library in sys.argv[4:]:
        result = subprocess.run(["nm", "-uC", library], capture_output=True, text=True)
        symbols = [s for s in (line.strip()[2:].strip() for line in result.stdout.splitlines()
                               if line.strip().startswith("U ")) if s]
        if result.returncode != 0 or not symbols:
            print(f"FAILED: no undefined symbols read from {library}: {result.stderr.strip()}")
            failures += 1
        for symbol in symbols:
            if FORBIDDEN_SYMBOL.search(symbol):
                print(f"FAILED: {os.path.basename(library)} calls {symbol}")
                failures += 1
    print(f"{checked} files of app/, gl/ and image/ checked")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
