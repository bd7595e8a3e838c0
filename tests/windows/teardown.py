#!/usr/bin/env python3
"""The program's teardown as Wine's trace shows it (WINEDEBUG=+opengl,+win):
after the last frame, picture 2's texture and then picture 1's are deleted
while the window's context is still current, then no context is made
current, the context is deleted and the device context is released, all on
the thread that made the context; no GL call follows, and the shader program
is never deleted.

  teardown.py TRACE TEXTURES   status 0 when it is so; TEXTURES is 2 after a
                               full start-up, 0 when start-up stopped early

A texture is known by the address of its name, which Wine prints: the first
name made is picture 1's (built-in picture 129 loads first), the second
picture 2's, and every later load of a side reuses its address.
"""
import sys

import wine_trace


def show(handles):
    return " ".join(map(hex, handles))


def steps(calls, dc):
    """What the teardown consists of, in the order the program made it."""
    kept = []
    for c in calls:
        if c.function in ("glDeleteTextures", "wglMakeCurrent", "wglDeleteContext", "glClear"):
            kept.append(c)
        elif c.function == "release_dc" and c.handles()[1:] == [dc]:
            kept.append(c)
    return kept


def check(calls, textures):
    problems = []
    created = [c for c in calls if c.function == "wglCreateContext"]
    if len(created) != 1:
        return [f"one context made, saw {len(created)}"]
    thread, dc = created[0].thread, created[0].handles()[0]
    mine = [c for c in calls if c.thread == thread]
    current = [c for c in mine if c.function == "wglMakeCurrent"]
    if len(current) != 2 or current[0].handles()[0] != dc or current[1].handles() != [0, 0]:
        problems.append("the context made current once on its device and released once: saw "
                        + "; ".join(map(str, current)))
        return problems
    context = current[0].handles()[1]
    names = [c.handles()[0] for c in mine if c.function == "glGenTextures"]
    if textures and len(names) < 2:
        return [f"two pictures' texture names made, saw {len(names)}"]
    if not textures and names:
        return [f"no texture made after an early stop, saw {len(names)}"]
    expected = [("glDeleteTextures", [names[1]]), ("glDeleteTextures", [names[0]])] if textures else []
    expected += [("wglMakeCurrent", [0, 0]), ("wglDeleteContext", [context]), ("release_dc", [dc])]

    # From the last frame on, or from the start when none was drawn.
    tail = [c for c in steps(mine, dc) if c.line > current[0].line]
    frames = [i for i, c in enumerate(tail) if c.function == "glClear"]
    tail = tail[frames[-1] + 1:] if frames else tail
    # Wine releases the window's own device after painting it, as often as it
    # likes; only the program releases it once the context is gone.
    deleted = next((i for i, c in enumerate(tail) if c.function == "wglDeleteContext"), len(tail))
    tail = [c for i, c in enumerate(tail) if c.function != "release_dc" or i > deleted]
    seen = [(c.function, c.handles()[1:] if c.function == "release_dc" else c.handles()) for c in tail]
    if seen != expected:
        problems.append("after the last frame: " + ", ".join(f"{f} {show(h)}" for f, h in expected)
                        + "; saw:\n  " + "\n  ".join(map(str, tail)))

    released = current[1].line
    late = [c for c in mine if c.line > released and c.channel == "opengl" and
            c.function.startswith("gl")]
    if late:
        problems.append("no GL call without a context; saw " + "; ".join(map(str, late)))
    program = [c for c in calls if c.function in ("glDeleteObjectARB", "glDeleteProgram")]
    if program:
        problems.append("the shader program kept to the end; saw " + "; ".join(map(str, program)))
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    problems = check(wine_trace.read(argv[1]), int(argv[2]))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
