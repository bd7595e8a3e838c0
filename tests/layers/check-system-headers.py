#!/usr/bin/env python3
"""The headers no include setting can hide: Qt, X11, xcb, EGL and GLX sit in the
compiler's own folders, where every target finds them, and so do windows.h and
the other Win32 headers in MinGW-w64's. Each file of app/, gl/ and image/ is
preprocessed with its own build command, and every header it pulls in,
directly or through another, is checked against that list. Nor may their
libraries call into those libraries by a declaration of their own: the
symbols they leave undefined are checked too.

  check-system-headers.py [--windows] [--nm NM] COMPILE_COMMANDS SOURCE_ROOT PROBE LIBRARY...

--windows checks a Windows build: the Win32 headers and calls are refused as
well. NM is the nm that reads the libraries (the cross-build's own for a
Windows build). PROBE is a file that includes a forbidden header: it must be
refused, so that a check that has stopped seeing anything cannot pass.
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
# The Win32 headers, by name, outside the source tree: windows.h and what it
# gathers, the API sets (fileapi.h, ...), the dialogs', shell's and COM's, and
# WGL's. The C run-time's (stdio.h, process.h, ...) and GL's stay allowed.
WIN32_HEADER = re.compile(
    r"^(windows|windowsx|win[a-z0-9_]*|minwin[a-z]*|[a-z0-9]*api(set)?[a-z0-9]*|basetsd|guiddef|"
    r"wtypes(base)?|commdlg|commctrl|cderr|dlgs|shellapi|shl[a-z]*|sh[a-z]*idl|shtypes|knownfolders|"
    r"ole[a-z0-9]*|objbase|objidl(base)?|unknwn(base)?|rpc[a-z]*|mmsystem|timeapi|dwmapi|uxtheme|"
    r"imm|dde(ml)?|psapi|tlhelp32|dbghelp|wgl[a-z]*)\.h$")
# Their calls, as nm spells them undemangled: a C name, imported or declared
# by hand (GetDC, __imp_GetDC), and WGL's; of the imports only GL's own are
# allowed, as the system's GL header declares them. The seam's own functions
# of the same names are C++ and mangled.
WIN32_SYMBOL = re.compile(r"^(__imp_(?!gl[A-Z])|[A-Z][A-Za-z0-9]*$|wgl[A-Z])")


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


def Forbidden(header, root, windows):
    path = os.path.realpath(header)
    if FORBIDDEN.search(path) or FORBIDDEN.search(header):
        return True
    inside = os.path.commonpath([path, root]) == root
    return windows and not inside and WIN32_HEADER.search(os.path.basename(path)) is not None


def Refused(entry, source, root, windows):
    headers, error = Dependencies(entry, source)
    if headers is None:
        return ["cannot preprocess: " + error.strip()]
    return sorted({h for h in headers if Forbidden(h, root, windows)})


def Undefined(nm, library, demangled):
    """The symbols the library leaves undefined, or None if nm read none."""
    result = subprocess.run([nm, "-u"] + (["-C"] if demangled else []) + [library],
                            capture_output=True, text=True)
    symbols = [s for s in (line.strip()[2:].strip() for line in result.stdout.splitlines()
                           if line.strip().startswith("U ")) if s]
    if result.returncode != 0 or not symbols:
        print(f"FAILED: no undefined symbols read from {library}: {result.stderr.strip()}")
        return None
    return symbols


def main():
    args = sys.argv[1:]
    windows, nm = False, "nm"
    while args and args[0].startswith("--"):
        option = args.pop(0)
        if option == "--windows":
            windows = True
        elif option == "--nm":
            nm = args.pop(0)
        else:
            print(f"FAILED: unknown option {option}")
            return 2
    commands, root, probe = args[0], os.path.realpath(args[1]), os.path.abspath(args[2])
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
        for header in Refused(entry, source, root, windows):
            print(f"FAILED: {os.path.relpath(source, root)} pulls in {header}")
            failures += 1
    if checked == 0:
        print("FAILED: no file of app/, gl/ or image/ in " + commands)
        return 1
    # The probe, built as a layer's own file is, must be refused.
    headers, error = Dependencies(template, probe)
    if headers is None or not any(Forbidden(h, root, windows) for h in headers):
        print(error.strip())
        print(f"FAILED: the probe {probe} that includes a window-system header was not refused")
        failures += 1
    for library in args[3:]:
        rules = [(True, FORBIDDEN_SYMBOL)] + ([(False, WIN32_SYMBOL)] if windows else [])
        for demangled, rule in rules:
            symbols = Undefined(nm, library, demangled)
            if symbols is None:
                failures += 1
                continue
            for symbol in symbols:
                if rule.search(symbol):
                    print(f"FAILED: {os.path.basename(library)} calls {symbol}")
                    failures += 1
    print(f"{checked} files of app/, gl/ and image/ checked")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
