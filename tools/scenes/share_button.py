"""The win panel's share button: the solved figure, drawn by a camera of its own into a landscape
picture, shared with a line of text in the player's language. A layer of make_level_scene.py.

Adds (or replaces, by name) Canvas/WinPanel/Box/ShareButton beside the menu button, the camera
ShareCamera (switched off on screen: it only draws into the picture's own target) with its
ScreenshotRenderer, and the Share component on Logic.
"""
import copy
from scene_tree import find

TAP = {"target": "Sounds/Tap", "component": "OneShot", "call": "PlaySound"}


def replace_child(parent, child):
    kids = [c for c in parent.get("children", []) if c["name"] != child["name"]]
    parent["children"] = kids + [child]


def patch(scene):
    objects = scene["objects"]
    box = find(objects, "Canvas/WinPanel/Box")
    menu = find(box["children"], "MenuButton")
    share = copy.deepcopy(menu)
    share["name"] = "ShareButton"
    # The menu button's row, the pair centred in the 1000-pixel box: menu 360 wide, a 20-pixel gap,
    # share 260 wide.
    menu["rect"]["position"][0] = 180 + 360 / 2
    share["rect"]["position"][0] = 180 + 360 + 20 + 260 / 2
    share["rect"]["size"] = [260, menu["rect"]["size"][1]]
    for c in share["components"]:
        if c["type"] == "Button":
            c["onClick"] = [TAP, {"target": "Logic", "component": "Share", "call": "ShareScreenshotWithText"}]
    for c in find(share["children"], "Label")["components"]:
        if c["type"] == "LabelWordSelector":
            c["key"] = "share"
    replace_child(box, share)

    # Framed on the grid: the grid's cameras look from (0, -2) with the grid above the centre.
    camera = {"name": "ShareCamera", "transform": {"position": [0, 0, 0]}, "components": [
        {"type": "Camera", "orthographicSize": 3.6, "cullingMask": 3, "depth": -1, "clear": "SolidColor",
         "background": "#1E2530"},
        {"type": "ScreenshotRenderer", "drawsOnScreen": False}]}
    scene["objects"] = [o for o in objects if o["name"] != "ShareCamera"]
    at = next(i for i, o in enumerate(scene["objects"]) if o["name"] == "LatticeCamera") + 1
    scene["objects"].insert(at, camera)

    logic = find(scene["objects"], "Logic")
    logic["components"] = [c for c in logic["components"] if c["type"] != "Share"] + [
        {"type": "Share", "screenshotRenderer": {"object": "ShareCamera"}, "wordKey": "share_text"}]
    return scene
