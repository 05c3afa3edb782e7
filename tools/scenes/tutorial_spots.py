"""The tutorial's spotlights laid out from the live rectangles (TutorialSpot) instead of fixed
portrait coordinates, so the masks, the pointing hand, the gesture hands and the prompt strips find
the shade buttons, the level's cells and the hint wherever the layout puts them. A layer of
make_level_scene.py, over the portrait tutorial it builds.

Each mask's hole follows its shade button or its lesson's cells; its four shades and its frame are
set around the hole every frame. The pointing hand's glyph bobs below whichever hole shows (its
animation now moves it relative to Hand/Spot, which the shown mask places); the move and zoom
hands' fingers stand over the level's cube; every prompt strip lies over the hint, its prompt
filling it. On the landscape canvas the progress bar and Skip stand under the grid, above the
hint.
"""
import landscape as land
from scene_tree import find

LAYER = "Canvas/TutorialLayer"
BUTTONS = {"MaskButton1": "TopButton", "MaskButton2": "LeftButton", "MaskButton3": "RightButton"}
CELLS = {"MaskGridTop": 0, "MaskGridLeft": 1, "MaskGridRight": 2}
BUTTON_PADDING = [15, 15]   # the hole of a 200-pixel button is 230 across
CELL_PADDING = [12, 12]
# The pointing glyph's centre below the hole's bottom edge (canvas pixels), low and high in its bob.
HAND_BOB = {"B": (70, 30), "G": (100, 60)}
STRIP_PADDING = [60, 25]    # the 960 x 80 hint under a 1080 x 130 strip


def child(o, name):
    return next(c for c in o.get("children", []) if c["name"] == name)


def ref(path):
    return {"object": path}


def centred(size):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "position": [0, 0],
            "size": list(size)}


def set_spot(o, spot):
    o["components"] = [c for c in o.get("components", []) if c["type"] != "TutorialSpot"] + [
        dict({"type": "TutorialSpot"}, **spot)]


def bar(name, amin, amax, pivot, size):
    return {"name": name, "rect": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot, "position": [0, 0],
                                   "size": size}}


def stretch_frame(frame, width):
    """The frame's four bars along its edges, so it can take any size."""
    bars = {"T": ([0, 1], [1, 1], [0.5, 1], [0, width]), "B": ([0, 0], [1, 0], [0.5, 0], [0, width]),
            "L": ([0, 0], [0, 1], [0, 0.5], [width, 0]), "R": ([1, 0], [1, 1], [1, 0.5], [width, 0])}
    for c in frame["children"]:
        c["rect"] = bar(c["name"], *bars[c["name"]])["rect"]


def strip_over_hint(strip):
    set_spot(strip, {"target": ref("Canvas/Hint"), "padding": STRIP_PADDING, "frame": ref(strip["path"]),
                     "frameWidth": 0})
    del strip["path"]
    # The prompt fills the strip, which is cut where the hint lies at the canvas's edge.
    for c in strip.get("children", []):
        if c["name"] == "Prompt":
            c["rect"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "position": [0, 0],
                         "size": [-80, -20]}


def patch(scene):
    objects = scene["objects"]
    layer = find(objects, LAYER)
    masks = child(layer, "Masks")
    hand = child(layer, "Hand")

    # The hand's glyph under Hand/Spot, which the shown mask places at its hole's bottom centre.
    if not any(c["name"] == "Spot" for c in hand["children"]):
        glyph = child(hand, "Glyph")
        hand["children"] = [c for c in hand["children"] if c["name"] != "Glyph"] + [
            {"name": "Spot", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
                                      "position": [0, 0], "size": [0, 0]}, "children": [glyph]}]
    glyph = child(child(hand, "Spot"), "Glyph")
    glyph["rect"] = centred(glyph["rect"]["size"])
    controller = next(c for c in hand["components"] if c["type"] == "Animator")["controller"]
    for state, body in controller["states"].items():
        for track in body.get("tracks", []):
            if track["path"] in ("Glyph", "Spot/Glyph"):
                track["path"] = "Spot/Glyph"
                if track["property"] == "position":
                    low, high = HAND_BOB[state[0]]
                    lo, hi = [0, -low], [0, -high]
                    track["from"], track["to"] = (lo, hi) if state.endswith("a") else (hi, lo)
    spot_hand = ref(f"{LAYER}/Hand/Spot")

    for mask in masks["children"]:
        name = mask["name"]
        base = f"{LAYER}/Masks/{name}"
        spot = {"above": ref(f"{base}/Above"), "below": ref(f"{base}/Below"), "leftOf": ref(f"{base}/LeftOf"),
                "rightOf": ref(f"{base}/RightOf"), "frame": ref(f"{base}/Frame"), "frameWidth": 6, "hand": spot_hand}
        if name in BUTTONS:
            spot.update(target=ref(f"Canvas/Shades/{BUTTONS[name]}"), padding=BUTTON_PADDING)
        else:
            spot.update(tutorialMain=ref("Tutorial"), step=CELLS[name], padding=CELL_PADDING)
        set_spot(mask, spot)
        stretch_frame(child(mask, "Frame"), 6)
        strip = child(mask, "PromptStrip")
        strip["path"] = f"{base}/PromptStrip"
        strip_over_hint(strip)

    # The gesture hands: their fingers over the level's cube, their strips over the hint.
    for name, moves in (("MoveHand", True), ("ZoomHand", False)):
        gesture = child(layer, name)
        base = f"{LAYER}/{name}"
        if not any(c["name"] == "Spot" for c in gesture["children"]):
            fingers = child(gesture, "Fingers")
            gesture["children"] = [c for c in gesture["children"] if c["name"] != "Fingers"] + [
                {"name": "Spot", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
                                          "position": [0, 0], "size": [0, 0]}, "children": [fingers]}]
        fingers = child(child(gesture, "Spot"), "Fingers")
        fingers["rect"] = centred(fingers["rect"]["size"])
        set_spot(gesture, {"tutorialMain": ref("Tutorial"), "step": 3, "hand": ref(f"{base}/Spot"),
                           "handPoint": [0.5, 0.5]})
        controller = next(c for c in gesture["components"] if c["type"] == "Animator")["controller"]
        for state in ("A", "B"):
            for track in controller["states"][state]["tracks"]:
                if track["path"].startswith("Fingers"):
                    track["path"] = "Spot/" + track["path"]
                if moves and track["path"] == "Spot/Fingers":
                    a, b = [-130, 0], [130, 0]  # the two fingers slide back and forth about the cube
                    track["from"], track["to"] = (a, b) if state == "A" else (b, a)
        for part in ("Shade", "PromptStrip"):
            strip = child(gesture, part)
            strip["path"] = f"{base}/{part}"
            strip_over_hint(strip)
    land.place(scene, {f"{LAYER}/Progress": land.top_left(520, 915, 760, 20),
                       f"{LAYER}/SkipButton": land.top_left(1070, 915, 220, 100)})
    return scene
