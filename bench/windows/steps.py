"""Where velmora.exe's start-up goes under Wine, step by step, against the same
step of the floor where it has one: the median over the runs of each step's
time, from the marks that velmora_marks.exe and win32_gl_floor_marks.exe wrote
(a line "run" before each run's marks).

  steps.py VELMORA_MARKS FLOOR_MARKS
"""
import statistics
import sys

# (label, mark that ends the step, mark that begins it, whether the floor has it)
STEPS = [
    ("process start to the run-time (Wine's loader, the DLLs)", "statics", None, True),
    ("the run-time's start, to wWinMain", "wWinMain", "statics", True),
    ("resources and templates (application, icon)", "dialog", "wWinMain", False),
    ("the dialog and its controls", "init-dialog", "dialog", False),
    ("window menu and icons", "surface", "init-dialog", False),
    ("the three above (floor: its window and controls)", "surface", "wWinMain", True),
    ("the GL surface and context", "context", "surface", True),
    ("entry points and shader", "shader", "context", True),
    ("pictures", "pictures", "shader", True),
    ("shown, to the first frame", "frame", "timer", True),
    ("first frame drawn and presented", "presented", "frame", True),
    ("exec to the first frame presented", "presented", None, True),
]


def runs(path):
    found = []
    with open(path) as f:
        for line in f:
            words = line.split()
            if words == ["run"]:
                found.append({})
            elif len(words) == 2 and found:
                found[-1][words[0]] = float(words[1])
    return found


def median(marks, end, begin):
    values = [r[end] - (r[begin] if begin else 0.0) for r in marks if end in r and (not begin or begin in r)]
    return statistics.median(values) if values else None


def main():
    ours, floor = runs(sys.argv[1]), runs(sys.argv[2])
    complete = sum("presented" in r for r in ours)
    print(f"start-up steps under Wine, median ms of {complete} runs of velmora_marks.exe "
          f"(floor: the same step of win32-gl-floor)")
    for label, end, begin, floorHas in STEPS:
        value = median(ours, end, begin)
        line = f"  {label:<56} {value:6.1f}" if value is not None else f"  {label:<56}      -"
        if floorHas:
            base = median(floor, end, begin)
            if base is not None:
                line += f"   floor {base:6.1f}"
        print(line)


if __name__ == "__main__":
    main()
