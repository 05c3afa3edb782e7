#!/usr/bin/env python3
"""Fails when a committed scene file is not what its generator writes.

    python3 tools/scenes/check_scenes.py

The scene generators are the only source of the files they write: each runs into a temporary folder
and every file it writes is compared, byte for byte, with the one committed. A file edited
by hand, or a generator changed without its file being written again, fails with the first lines of
the difference.
"""
import difflib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
# Each generator (under tools/), the output it is given inside its own temporary folder (a file or
# the folder), and the committed folder that output stands for.
GENERATORS = [("scenes/make_level_scene.py", "scene.json", "assets/scenes"),
              ("scenes/make_flow_scenes.py", "", "assets/scenes"),
              ("scenes/make_demo_scene.py", "Demo.json", "assets/scenes"),
              ("contentpack/make_bonus_scenes.py", "", "")]


def compare(script, folder, committed):
    """The problems of one generator's output in `folder`, as lines; `committed` is the repository
    folder its files belong in."""
    written = sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, files in os.walk(folder) for f in files)
    if not written:
        return [f"{script} wrote no file"]
    problems = []
    for rel in written:
        shipped = os.path.join(ROOT, committed, rel)
        shown = os.path.normpath(os.path.join(committed, rel))
        with open(os.path.join(folder, rel), "rb") as f:
            made = f.read()
        if not os.path.exists(shipped):
            problems.append(f"{script} writes {shown}, which is not committed")
            continue
        with open(shipped, "rb") as f:
            kept = f.read()
        if made == kept:
            continue
        diff = difflib.unified_diff(kept.decode("utf-8").splitlines(), made.decode("utf-8").splitlines(),
                                    shown, f"{script} output", lineterm="", n=2)
        problems.append(f"{shown} is not what {script} writes: change the generator and run "
                        f"python3 tools/{script}, rather than editing the file")
        problems += ["  " + line for line in list(diff)[:40]]
    return problems


def main():
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        for script, out, committed in GENERATORS:
            folder = os.path.join(tmp, os.path.splitext(os.path.basename(script))[0])
            os.makedirs(folder)
            run = subprocess.run([sys.executable, os.path.join(HERE, "..", script), os.path.join(folder, out)],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                problems.append(f"{script} failed (exit {run.returncode}):\n{run.stderr}")
                continue
            problems += compare(script, folder, committed)
    for line in problems:
        print(line)
    if not problems:
        print("every generated scene file is what its generator writes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
