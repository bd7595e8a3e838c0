#!/usr/bin/env python3
"""The busy pointer as Wine's trace shows it (WINEDEBUG=+cursor,+opengl,+msgbox):
each time the program sets the system's wait cursor (IDC_WAIT, which Wine
loads as resource #7f02) over another one, what happened before it set a
cursor other than that again, and whether that other one is the cursor it
replaced.

  busy_pointer.py TRACE KIND...   status 0 when the busy spans are, in order,
                                  these KINDs: "upload" (a picture went to
                                  its texture), "message" (a message box
                                  showed, no picture went), "refused" (a
                                  picture went and a message showed) or
                                  "nothing"; "none" for no span at all

Every span must end with the cursor it began over.
"""
import sys

import wine_trace

WAIT_RESOURCE = "#7f02"
GL_TEXTURE_2D = 3553  # not the size check's proxy


def spans(calls):
    found = []
    current, wait, span = None, None, None
    loaded = {}  # each thread's last cursor resource loaded since it last set one
    for c in calls:
        if c.function == "LoadCursorW":
            loaded[c.thread] = c.arguments
        elif c.function == "NtUserSetCursor":
            handle = c.handles()[0]
            loaded_wait = WAIT_RESOURCE in loaded.pop(c.thread, "")
            if span is None and loaded_wait and handle != current:
                wait = handle
                span = {"start": c, "over": current, "upload": False, "message": False}
            elif span is not None and handle != wait:
                span["end"], span["back"] = c, handle
                found.append(span)
                span = None
            current = handle
        elif span is not None and c.function == "glTexImage2D" and \
                c.arguments.startswith(f"target {GL_TEXTURE_2D},"):
            span["upload"] = True
        elif span is not None and c.function == "MSGBOX_OnInit":
            span["message"] = True
    if span is not None:
        span["end"], span["back"] = None, None
        found.append(span)
    return found


def kind(span):
    if span["upload"] and not span["message"]:
        return "upload"
    if span["message"] and not span["upload"]:
        return "message"
    return "refused" if span["upload"] else "nothing"


def describe(span):
    end = f"back to {hex(span['back'])} at line {span['end'].line}" if span["end"] else "never back"
    over = hex(span["over"]) if span["over"] is not None else "none"
    return f"{kind(span)}: busy from line {span['start'].line} over {over}, {end}"


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    wanted = [] if argv[2:] == ["none"] else argv[2:]
    found = spans(wine_trace.read(argv[1]))
    ok = [kind(s) for s in found] == wanted and all(
        s["end"] and s["back"] == s["over"] for s in found)
    if not ok:
        print(f"busy spans {wanted or 'none'}, each back to the cursor it began over; saw: "
              + ("; ".join(map(describe, found)) or "none"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
