"""A screen reader's hand on the program's slider, through AT-SPI.

  atspi_mix.py APP_NAME COMMAND...   commands: value | set N | increase | announced
Prints one line per command: the slider's value after it; for announced, the
value the last change announced on the bus since the command before (waited
for), or "none".
"""
import sys
import time

import pyatspi
from gi.repository import GLib

# Generous: a sanitizer build on two busy cores.
BOUND = 60


def application(name, timeout=BOUND):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"no application named {name} on the accessibility bus")


def main():
    app = application(sys.argv[1])
    bar = pyatspi.findDescendant(app, lambda n: n.getRoleName() == "scroll bar")
    if bar is None:
        sys.exit("no scroll bar")
    value = bar.queryValue()
    announced = []

    def on_change(event):
        if event.source is not None and event.source.getRoleName() == "scroll bar":
            announced.append(int(event.source.queryValue().currentValue))

    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-value")
    context = GLib.MainContext.default()
    args = sys.argv[2:]
    while args:
        command = args.pop(0)
        if command == "announced":
            end = time.time() + BOUND
            while not announced and time.time() < end:
                context.iteration(False) or time.sleep(0.02)
            print(announced[-1] if announced else "none")
            continue
        while context.iteration(False):
            pass
        announced.clear()
        if command == "set":
            value.currentValue = float(args.pop(0))
        elif command == "increase":
            actions = bar.queryAction()
            names = [actions.getName(i) for i in range(actions.nActions)]
            actions.doAction(names.index("Increase"))
        print(int(value.currentValue))


main()
