"""Landscape layouts for the scene generators and patch scripts: a table of object paths and the
values their LandscapeRect (and a grid's LandscapeGrid) hold on the landscape canvas (1920 x 1080).

    top_left(x, y, w, h)   the object's centre x, y from the parent's top-left corner (y down), its
                           size w x h: for children of a full-canvas parent, in canvas pixels
    centred(x, y, w, h)    the centre x, y from the parent's centre (y up), the size w x h
    size(w, h) / hidden()  only the size / hidden in landscape
    grid(...)              a LandscapeGrid's values (columns, cellSize, spacing, padding)
    place(scene, table)    puts each path's components on it (an older copy is replaced), so running
                           a patch again leaves the scene unchanged; a path that is not there fails

Each entry's values are only what differs from the portrait layout.
"""
from scene_tree import find

LANDSCAPE_W, LANDSCAPE_H = 1920, 1080


def top_left(x, y, w, h):
    return {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5], "position": [x, -y], "size": [w, h]}


def centred(x, y, w=None, h=None):
    r = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "position": [x, y]}
    if w is not None:
        r["size"] = [w, h]
    return r


def size(w, h):
    return {"size": [w, h]}


def hidden():
    return {"active": False}


def grid(**values):
    return {"grid": values}


def place(scene, table):
    for path, values in table.items():
        o = find(scene["objects"], path)
        values = dict(values)
        grid_values = values.pop("grid", None)
        kept = [c for c in o.get("components", []) if c["type"] not in ("LandscapeRect", "LandscapeGrid")]
        if values:
            kept.append(dict({"type": "LandscapeRect"}, **values))
        if grid_values:
            kept.append(dict({"type": "LandscapeGrid"}, **grid_values))
        o["components"] = kept
    return scene


def mark_canvas(scene, canvas="Canvas"):
    """The canvas's tree has a landscape layout: a wide window gets the landscape canvas."""
    for c in find(scene["objects"], canvas)["components"]:
        if c["type"] == "Canvas":
            c["landscape"] = True
    return scene
