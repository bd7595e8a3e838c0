"""A screen reader's hand on the program's slider, through AT-SPI.

  atspi_mix.py APP_NAME COMMAND...   commands: value | set N | increase
Prints one line per command: the slider's value after it.
"""
import sys
import time

import pyatspi


def application(name, timeout=20):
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
    args = sys.argv[2:]
    while args:
        command = args.pop(0)
        if command == "set":
            value.currentValue = float(args.pop(0))
        elif command == "increase":
            actions = bar.queryAction()
            names = [actions.getName(i) for i in range(actions.nActions)]
            actions.doAction(names.index("Increase"))
        time.sleep(0.2)
        print(int(value.currentValue))


main()
