"""The level screen on the landscape canvas (1920 x 1080): the grid fills the left part, the goal,
the level number, the shades, Undo / Redo / Clear and Menu stand in a column on the right, the goal
larger than in portrait. A layer of make_level_scene.py, laid on last.

Each placed object gets a LandscapeRect (replacing an older one) with its landscape position and
size; the portrait values stay as they are. Canvas/GridPlace, shown in landscape only, carries the
CameraPlace that draws the grid's cameras into the left part. The tutorial's progress bar and Skip
stand under the grid. The canvas says it has a landscape layout.
"""
import landscape as land
from scene_tree import find

W, H = 1920, 1080
SPLIT = 1200              # the grid's part ends here, the column starts
PAD = 20
COL_X0, COL_X1 = SPLIT + PAD, W - PAD
COL_W, COL_CX = COL_X1 - COL_X0, (COL_X0 + COL_X1) / 2
GRID_BOTTOM = 980         # the hint's strip below it
GOAL = (COL_CX, 420, COL_W, 500)   # centre x, centre y, width, height (portrait: 790 x 360)
# The enlarged goal over the grid's part, above the hint: the camera draws under the interface, so
# nothing shown may lie inside it (portrait: 1000 x 980).
ZOOMED = (SPLIT / 2, (GRID_BOTTOM - 20) / 2 + 20, SPLIT - 80, GRID_BOTTOM - 40)
BORDER = 6
# The grid's block in world units: 10 columns of 0.866, 10 lines of 0.5 and the tips half a line
# above and below; it sits at the world's origin.
GRID_BLOCK = [8.660254, 5.5]


def r2(v):
    return round(v, 2)


def at(cx, cy, w, h):
    """A top-left-anchored object's landscape values for a centre and size in canvas pixels."""
    return {"position": [r2(cx), r2(-cy)], "size": [r2(w), r2(h)]}


def set_landscape(obj, values):
    comps = [c for c in obj.get("components", []) if c["type"] != "LandscapeRect"]
    obj["components"] = comps + [dict({"type": "LandscapeRect"}, **values)]


def frame_sides(frame, w, h):
    """The four borders of a frame of w x h, anchored at its top-left corner as in portrait."""
    sides = {"T": (w / 2, BORDER / 2, w, BORDER), "B": (w / 2, h - BORDER / 2, w, BORDER),
             "L": (BORDER / 2, h / 2, BORDER, h), "R": (w - BORDER / 2, h / 2, BORDER, h)}
    for name, (cx, cy, sw, sh) in sides.items():
        set_landscape(find(frame["children"], name), at(cx, cy, sw, sh))


def framed(canvas, place_path, frame_path, box):
    cx, cy, w, h = box
    set_landscape(find(canvas, place_path), at(cx, cy, w, h))
    frame = find(canvas, frame_path)
    set_landscape(frame, at(cx, cy, w + 2 * BORDER, h + 2 * BORDER))
    frame_sides(frame, w + 2 * BORDER, h + 2 * BORDER)


def row(count, width):
    """Centres of `count` items `width` wide spread over the column, the ends at its edges."""
    gap = (COL_W - count * width) / (count - 1)
    return [COL_X0 + width / 2 + k * (width + gap) for k in range(count)]


def patch(scene):
    objects = scene["objects"]
    canvas_obj = find(objects, "Canvas")
    for c in canvas_obj["components"]:
        if c["type"] == "Canvas":
            c["landscape"] = True
    canvas = canvas_obj["children"]

    # The background around the goal, over the column; the fifth band masks the grid under the hint.
    gx, gy, gw, gh = GOAL
    top, bottom = gy - gh / 2, gy + gh / 2
    bands = {"TopLeft": ((SPLIT + W) / 2, top / 2, W - SPLIT, top),
             "TopRight": ((SPLIT + COL_X0) / 2, gy, PAD, gh),
             "AbovePreview": ((COL_X1 + W) / 2, gy, PAD, gh),
             "Bottom": ((SPLIT + W) / 2, (bottom + H) / 2, W - SPLIT, H - bottom),
             "BelowPreview": (SPLIT / 2, (GRID_BOTTOM + H) / 2, SPLIT, H - GRID_BOTTOM)}
    for name, box in bands.items():
        set_landscape(find(canvas, "Bands/" + name), at(*box))

    # Menu, level number and the goal's caption in one row above the goal.
    row_cy = top / 2 + 5
    set_landscape(find(canvas, "TopBar/MenuButton"), at(COL_X0 + 105, row_cy, 210, 140))
    set_landscape(find(canvas, "TopBar/LevelLabel"), at(COL_CX, row_cy, 220, 70))
    set_landscape(find(canvas, "PreviewPanel/Caption"), at(COL_X1 - 105, row_cy, 210, 50))
    framed(canvas, "PreviewPanel/Place", "PreviewPanel/Frame", GOAL)

    # The four shade buttons in a row below the goal, their names under the first three.
    shade_cy, shade = 775, 150
    xs = row(4, shade)
    for name, x in zip(["TopButton", "LeftButton", "RightButton", "ClearButton"], xs):
        set_landscape(find(canvas, "Shades/" + name), at(x, shade_cy, shade, shade))
    for name, x in zip(["Top", "Left", "Right"], xs):
        set_landscape(find(canvas, "Shades/Names/" + name), at(x, shade_cy + shade / 2 + 27, 170, 40))

    # Undo, Redo and Clear along the bottom of the column.
    tool_w, tool_h = 213, 120
    for name, x in zip(["UndoButton", "RedoButton", "GridClearButton"], row(3, tool_w)):
        set_landscape(find(canvas, "Tools/" + name), at(x, H - PAD - 10 - tool_h / 2, tool_w, tool_h))

    # The hint under the grid.
    for name in ["Hint", "FreeLabel"]:
        set_landscape(find(canvas, name), at(SPLIT / 2, (GRID_BOTTOM + H) / 2, 960, 80))

    # The enlarged goal, dimmed all round: the column and the hint too.
    zx, zy, zw, zh = ZOOMED
    zl, zr, zt, zb = zx - zw / 2, zx + zw / 2, zy - zh / 2, zy + zh / 2
    dims = {"Above": (W / 2, zt / 2, W, zt), "Below": (W / 2, (zb + H) / 2, W, H - zb),
            "LeftOf": (zl / 2, zy, zl, zh), "RightOf": ((zr + W) / 2, zy, W - zr, zh)}
    for name, box in dims.items():
        set_landscape(find(canvas, "GoalZoom/" + name), at(*box))
    framed(canvas, "GoalZoom/Place", "GoalZoom/Frame", ZOOMED)

    # The win and end panels: the box over the column's side, the column's controls dimmed.
    for panel in ["WinPanel", "CompletePanel"]:
        set_landscape(find(canvas, panel + "/Dim"), at((SPLIT + W) / 2, H / 2, W - SPLIT, H))
        set_landscape(find(canvas, panel + "/Box"), {"position": [W / 2 - PAD - 500, 0]})

    # The grid's cameras draw into the left part.
    place = {"name": "GridPlace", "active": False,
             "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5], "position": [540, -960],
                      "size": [1080, 1920]},
             "components": [
                 dict({"type": "LandscapeRect", "active": True}, **at(SPLIT / 2, GRID_BOTTOM / 2, SPLIT, GRID_BOTTOM)),
                 {"type": "CameraPlace", "cameras": [{"object": "GridCamera"}, {"object": "LatticeCamera"}],
                  "frame": GRID_BLOCK, "center": [0, 0], "margin": 0.04}]}
    canvas[:] = [place] + [o for o in canvas if o["name"] != "GridPlace"]

    # The tutorial's progress bar and Skip under the grid, above the hint.
    land.place(scene, {"Canvas/TutorialLayer/Progress": land.top_left(520, 915, 760, 20),
                       "Canvas/TutorialLayer/SkipButton": land.top_left(1070, 915, 220, 100)})
    return scene
