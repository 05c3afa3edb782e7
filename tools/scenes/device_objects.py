"""The level scene's device settings: the target frame rate and the screen kept awake while a
level is played.

    python3 tools/scenes/device_objects.py      # patches assets/scenes/scene.json

Adds (or replaces, by name) the root object "Device" with FpsManager (60 frames a second, no
counter shown) and NeverSleep.
"""
from level_scene_file import patch_level_scene



def patch(scene):
    device = {"name": "Device", "components": [
        {"type": "FpsManager", "targetFrameRate": 60, "isShow": False},
        {"type": "NeverSleep"}]}
    scene["objects"] = [o for o in scene["objects"] if o["name"] != "Device"] + [device]
    return scene


if __name__ == "__main__":
    patch_level_scene(patch)
