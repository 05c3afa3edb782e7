"""The level scene's device settings: the target frame rate and the screen kept awake while a
level is played.

    python3 tools/scenes/device_objects.py      # patches assets/scenes/scene.json

Adds (or replaces, by name) the root object "Device" with FpsManager (60 frames a second, no
counter shown) and NeverSleep.
"""
import json
import os

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes")


def patch(scene):
    device = {"name": "Device", "components": [
        {"type": "FpsManager", "targetFrameRate": 60, "isShow": False},
        {"type": "NeverSleep"}]}
    scene["objects"] = [o for o in scene["objects"] if o["name"] != "Device"] + [device]
    return scene


if __name__ == "__main__":
    path = os.path.join(SCENES, "scene.json")
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    patch(scene)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("patched", os.path.normpath(path))
