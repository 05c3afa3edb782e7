"""The hand-edited level scene (assets/scenes/scene.json), read and written by the scripts here
that patch it in place: each passes its own patch(scene) to patch_level_scene.
"""
import json
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "scene.json")


def patch_level_scene(patch):
    with open(PATH, encoding="utf-8") as f:
        scene = json.load(f)
    patch(scene)
    with open(PATH, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("patched", os.path.normpath(PATH))
