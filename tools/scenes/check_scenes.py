#!/usr/bin/env python3
"""Fails when a committed scene file is not what its generator writes.

    python3 tools/scenes/check_scenes.py

The generators here are the only source of the files they write: each runs into a temporary folder
and every file it writes is compared, byte for byte, with the one under assets/scenes. A file edited
by hand, or a generator changed without its file being written again, fails with the first lines of
the difference.
"""
import difflib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "scenes"))
# Each generator and the output it is given, inside its own temporary folder (a file or the folder).
GENERATORS = [("make_level_scene.py", "scene.json"), ("make_flow_scenes.py", ""), ("make_demo_scene.py", "Demo.json")]


def compare(script, folder):
    """The problems of one generator's output in `folder`, as lines."""
    written = sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, files in os.walk(folder) for f in files)
    if not written:
        return [f"{script} wrote no file"]
    problems = []
    for rel in written:
        shipped = os.path.join(SCENES, rel)
        with open(os.path.join(folder, rel), "rb") as f:
            made = f.read()
        if not os.path.exists(shipped):
            problems.append(f"{script} writes {rel}, which assets/scenes does not have")
            continue
        with open(shipped, "rb") as f:
            kept = f.read()
        if made == kept:
            continue
        diff = difflib.unified_diff(kept.decode("utf-8").splitlines(), made.decode("utf-8").splitlines(),
                                    f"assets/scenes/{rel}", f"{script} output", lineterm="", n=2)
        problems.append(f"assets/scenes/{rel} is not what {script} writes: change the generator and run "
                        f"python3 tools/scenes/{script}, rather than editing the file")
        problems += ["  " + line for line in list(diff)[:40]]
    return problems


def main():
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        for script, out in GENERATORS:
            folder = os.path.join(tmp, os.path.splitext(script)[0])
            os.makedirs(folder)
            run = subprocess.run([sys.executable, os.path.join(HERE, script), os.path.join(folder, out)],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if run.returncode != 0:
                problems.append(f"{script} failed (exit {run.returncode}):\n{run.stderr}")
                continue
            problems += compare(script, folder)
    for line in problems:
        print(line)
    if not problems:
        print("every generated scene file is what its generator writes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
