"""Writes the level scene, assets/scenes/scene.json, whole: nothing in that file is edited by hand.

    python3 tools/scenes/make_level_scene.py [OUT]

It takes the grid and logic pieces of LevelTest.json and builds the portrait screen, then lays on
the service windows the menu shares (service_windows.py) and the landscape layout
(landscape_level.py). The ctest scene_generators (check_scenes.py) fails when the committed file
and this script's output differ: change the script and run it rather than editing the file.
"""
import json, copy, os, sys
import landscape_level, service_windows
SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'scenes')
SRC = os.path.join(SCENES, 'LevelTest.json')
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SCENES, 'scene.json')
base = json.load(open(SRC))

BG, PANEL, BORDER, ACCENT, DARK = '#1E2530', '#2A3340', '#3A4656', '#E9B44C', '#1E2530'
SECOND, TEXT, DIM = '#33404F', '#F4EFE6', '#9AA6B2'
TOP, LEFT, RIGHT, CLEAR, LATTICE = '#F3EADA', '#C08A5B', '#705E9C', '#181D25', '#3A4350'
SHADE = '#000000B4'

def rect(x, y, w, h, anchor=(0, 1)):
    # x, y: the centre in canvas pixels from the top-left corner
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "position": [x - anchor[0] * 1080, -(y - (1 - anchor[1]) * 1920)], "size": [w, h]}
FILL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}

def conn(target, comp, call, arg=None):
    c = {"target": target, "component": comp, "call": call}
    if arg is not None: c["arg"] = arg
    return c

def img(color, ray=False):
    return {"type": "Image", "color": color, "raycastTarget": ray}

def label(key, size, color=TEXT, bold=False, r=None, name="Label", align="MiddleCenter", wrap=True):
    return {"name": name, "rect": r or FILL, "components": [
        {"type": "Text", "text": "", "fontSize": size, "bold": bold, "alignment": align, "color": color,
         "raycastTarget": False, "bestFit": True, "minFontSize": 18, "wrap": wrap},
        {"type": "LabelWordSelector", "key": key}]}

def number(text, size, color, r):
    return {"name": "Key", "rect": r, "components": [
        {"type": "Text", "text": text, "fontSize": size, "alignment": "MiddleCenter", "color": color, "raycastTarget": False}]}

def framed(name, x, y, w, h, fill, border=BORDER, ray=False, children=(), comps=(), active=True, anchor=(0, 1)):
    # A panel: a lighter border rectangle behind a slightly smaller fill.
    o = {"name": name, "rect": rect(x, y, w, h, anchor), "components": [img(border, ray)] + list(comps),
         "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-8, -8]},
                       "components": [img(fill)]}] + list(children)}
    if not active: o["active"] = False
    return o

def button(name, x, y, w, h, key, onclick, primary=False, size=52, anchor=(0, 1), wrap=True):
    fill, tcol = (ACCENT, DARK) if primary else (SECOND, TEXT)
    return {"name": name, "rect": rect(x, y, w, h, anchor), "components": [
        img(BORDER if not primary else '#F3C96A', True), {"type": "Button", "onClick": onclick}],
        "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-8, -8]},
                      "components": [img(fill)]},
                     label(key, size, tcol, True, {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -30]}, wrap=wrap)]}

TAP = conn("Sounds/Tap", "OneShot", "PlaySound")

# ---- materials and templates -------------------------------------------------------------
# border: the goal preview's empty cells, in the empty cells' colour (the preview is a small grid);
# shade: a painting lesson's cover over the other cells; glow: a painted cell's flash; cursor: the
# keyboard cursor's frame and fill; markDark / markLight: the colour-blind marks on the left and
# right shades.
materials = {"top": {"color": TOP}, "left": {"color": LEFT}, "right": {"color": RIGHT}, "clear": {"color": CLEAR},
             "lattice": {"color": LATTICE}, "border": {"color": CLEAR}, "shade": {"color": SHADE},
             "previewLattice": {"color": "#56626F"}, "glow": {"color": "#FFFFFF80"}, "cursor": {"color": ACCENT},
             "cursorFill": {"color": ACCENT + "40"}, "markDark": {"color": DARK}, "markLight": {"color": TEXT}}

def edges(layer, width, material, order=None):
    # a cell's three sides as thin quads over its triangle (the lattice, the preview's, the cursor's)
    def edge(name, pos, angle):
        mr = {"type": "MeshRenderer", "mesh": "quad", "material": {"material": material}}
        if order is not None: mr["sortingOrder"] = order
        return {"name": name, "layer": layer, "transform": {"position": pos, "rotation": [0, 0, angle], "scale": [1, width, 1]},
                "components": [mr]}
    return [edge("EdgeVertical", [-0.4330127, 0, 0], 90), edge("EdgeLower", [0, -0.25, 0], 30),
            edge("EdgeUpper", [0, 0.25, 0], 150)]

def shade_marks(layer, order):
    # the colour-blind marks: a dot on a left-shade cell, a bar on a right-shade one (ShadePattern)
    def mark(name, transform, material):
        return {"name": name, "active": False, "layer": layer, "transform": transform, "components": [
            {"type": "MeshRenderer", "mesh": "quad", "material": {"material": material}, "sortingOrder": order}]}
    return [mark("MarkLeft", {"position": [-0.1443376, 0, 0], "rotation": [0, 0, 45], "scale": [0.17, 0.17, 1]}, "markDark"),
            mark("MarkRight", {"position": [-0.1443376, 0, 0], "scale": [0.32, 0.08, 1]}, "markLight")]

def overlay(name, material):
    return {"name": name, "active": False, "layer": 1, "components": [
        {"type": "MeshRenderer", "mesh": "triangle", "material": {"material": material}}]}

templates = copy.deepcopy(base["templates"])
# A grid cell's overlays on the lattice layer: a lesson's shade over the other cells and the flash.
tri = templates["Cell"]["children"][0]
tri["components"][0].update({"shade": {"object": "Tri/Shade"}, "glow": {"object": "Tri/Glow"}})
tri["children"] = [overlay("Shade", "shade"), overlay("Glow", "glow")] + shade_marks(1, 1)
# The goal preview draws its own lattice over every cell.
templates["PreviewCell"]["children"][0]["children"] = edges(2, 0.03, "previewLattice", 1) + shade_marks(2, 2)
templates["SoundPlayer"] = {"name": "SoundPlayer", "components": [
    {"type": "AudioSource", "playOnAwake": False},
    {"type": "SoundPlayer", "followToTarget": {"object": "SoundPool/SoundPlayer"}, "autoDestroy": {"object": "SoundPool/SoundPlayer"}},
    {"type": "FollowToTarget"}, {"type": "AutoDestroy"}]}

objs = {o["name"]: o for o in base["objects"]}
grid_cam = copy.deepcopy(objs["GridCamera"])
grid_cam["components"][0].update({"clear": "SolidColor", "background": BG})
lattice_cam = copy.deepcopy(objs["LatticeCamera"])
# The share button's picture of the solved figure, framed on the grid as its cameras see it from
# (0, -2); off on screen, it only draws into the picture's own target.
share_cam = {"name": "ShareCamera", "transform": {"position": [0, 0, 0]}, "components": [
    {"type": "Camera", "orthographicSize": 3.6, "cullingMask": 3, "depth": -1, "clear": "SolidColor", "background": BG},
    {"type": "ScreenshotRenderer", "drawsOnScreen": False}]}
# The goal preview's box in canvas pixels: the free width beside the menu button, below the top edge.
PV = dict(x0=260, x1=1050, y0=30, y1=390)
pvw, pvh = PV["x1"] - PV["x0"], PV["y1"] - PV["y0"]
preview = copy.deepcopy(objs["PreviewRoot"])
# GoalView frames the whole figure in the box and enlarges it over the grid on a tap (or G); the
# panels it hides while enlarged would cut through it.
preview["components"].append({"type": "GoalView", "camera": {"object": "PreviewRoot/PreviewCamera"},
    "cells": {"object": "PreviewRoot/Preview"}, "place": {"object": "Canvas/PreviewPanel/Place"},
    "enlargedPlace": {"object": "Canvas/GoalZoom/Place"}, "enlargedLayer": {"object": "Canvas/GoalZoom"},
    "hidden": [{"object": "Canvas/" + n} for n in ("Bands", "TopBar", "PreviewPanel/Frame", "PreviewPanel/Caption")]})
preview["children"][0]["components"][0].update({"background": CLEAR, "viewport": [
    round(PV["x0"] / 1080, 6), round(1 - PV["y1"] / 1920, 6), round(pvw / 1080, 6), round(pvh / 1920, 6)]})
grid = copy.deepcopy(objs["Grid"])
grid["components"][1]["createEvent"] += [conn("Logic", "DrawingStore", "Restore"), conn("Tutorial", "TutorialMain", "SetMatrix"),
                                         conn("Logic", "CellGlow", "SetMatrix"), conn("Logic", "KeyboardCursor", "SetMatrix")]
# The keyboard's cell cursor: a tinted triangle with thick sides, over the grid's cells.
key_cursor = {"name": "KeyCursor", "active": False, "layer": 1, "components": [
    {"type": "MeshRenderer", "mesh": "triangle", "material": {"material": "cursorFill"}, "sortingOrder": 2}],
    "children": edges(1, 0.08, "cursor", 3)}

logic = copy.deepcopy(objs["Logic"])
L = {c["type"]: c for c in logic["components"]}
L["SetColor"]["borderButtons"] = [{"object": "Canvas/Shades/%sButton/Mark" % n} for n in ("Top", "Left", "Right", "Clear")]
L["SetColor"]["selectTransformEvent"] = [conn("Tutorial", "TutorialMain", "DrawTriangle"), conn("Sounds/Paint", "OneShot", "PlaySound"),
                                         conn("Logic", "CellGlow", "Flash")]
L["TriangleState"].update({"undoGroup": {"object": "Canvas/Tools/UndoButton"}, "redoGroup": {"object": "Canvas/Tools/RedoButton"},
                           "changeEvent": [conn("Logic", "DrawingStore", "Store")]})
ts = L["TouchState"]
ts["moveEvent"].append(conn("Tutorial", "TutorialMain", "Move"))
ts["zoomEvent"].append(conn("Tutorial", "TutorialMain", "Zoom"))
ws = L["WinState"]
# A win shrinks an enlarged goal, drops the kept drawing and celebrates before its panel opens.
ws["winEvent"] = [conn("PreviewRoot", "GoalView", "Shrink"), conn("Logic", "DrawingStore", "Drop"), conn("Logic", "SaveProgress", "Save"),
                  conn("Logic", "CellGlow", "Celebrate", "winPanel"), conn("Sounds/Win", "OneShot", "PlaySound")]
ws["completeGameEvent"] = [conn("PreviewRoot", "GoalView", "Shrink"), conn("Logic", "DrawingStore", "Drop"),
                           conn("Logic", "SaveProgress", "Save"), conn("Logic", "CellGlow", "Celebrate", "completePanel"),
                           conn("Sounds/Fanfare", "OneShot", "PlaySound")]

def insert_after(components, kind, component):
    at = next(i for i, c in enumerate(components) if c["type"] == kind) + 1
    components.insert(at, component)
# A level's drawing and undo history kept in the prefs as it is painted, given back when it opens.
insert_after(logic["components"], "TriangleState", {"type": "DrawingStore", "triangleState": {"object": "Logic"},
    "topMaterial": {"material": "top"}, "leftMaterial": {"material": "left"}, "rightMaterial": {"material": "right"},
    "clearMaterial": {"material": "clear"}, "tutorialStart": {"object": "Tutorial"}, "numberLevel": 1})
# The painted cell's flash and the solved figure's sweep, the cover taking taps until the panel opens.
insert_after(logic["components"], "WinState", {"type": "CellGlow", "clearMaterial": {"material": "clear"},
    "cover": {"object": "Canvas/Celebration"}, "doneEvent": [conn("Canvas", "PanelMain", "Active")]})
logic["components"] += [
    {"type": "DesktopControls", "touchState": {"object": "Logic"},
     "undoButton": {"object": "Canvas/Tools/UndoButton"}, "redoButton": {"object": "Canvas/Tools/RedoButton"},
     "colorButtons": [{"object": "Canvas/Shades/%sButton" % n} for n in ("Top", "Left", "Right", "Clear")],
     # add_blockers (service_windows.py) adds the service windows that are not listed here
     "blockers": [{"object": "Canvas/WinPanel"}, {"object": "Canvas/CompletePanel"}, {"object": "Canvas/NoInternet/Window"},
                  {"object": "Canvas/Celebration"}],
     "moveEvent": [conn("Logic", "GridMove", "SetDelta"), conn("Tutorial", "TutorialMain", "Move")],
     "zoomEvent": [conn("Logic", "GridZoom", "SetDelta"), conn("Tutorial", "TutorialMain", "Zoom")],
     "goalButton": {"object": "Canvas/PreviewPanel/Place"}},
    # the arrows move a cursor over the cells, Space or Return paints as a tap would
    {"type": "KeyboardCursor", "cursor": {"object": "KeyCursor"}, "controls": {"object": "Logic"}, "touchState": {"object": "Logic"},
     "runDrawEvent": [conn("Logic", "TriangleState", "ActiveSaveState")], "selectTransformEvent": [conn("Logic", "SetColor", "Set")],
     "endDrawEvent": [conn("Logic", "TriangleState", "DeactiveSaveState"), conn("Logic", "WinState", "Check")]},
    {"type": "EscapeMain"},
    {"type": "Escape", "priority": 0, "button": {"object": "Canvas/TopBar/MenuButton"}},
    {"type": "Share", "screenshotRenderer": {"object": "ShareCamera"}, "wordKey": "share_text"},
]

# ---- sounds (a pool and music of their own: the first of each in the run wins) ------------
def oneshot(name, clip):
    return {"name": name, "components": [{"type": "OneShot", "clip": "Sounds/" + clip,
            "soundPlayerTemplate": {"object": "SoundPool/SoundPlayer"}, "audioMixerGroup": {"mixer": "Sounds/Mixer", "group": "Effects"}}]}
sounds = {"name": "Sounds", "children": [oneshot("Paint", "paint"), oneshot("Undo", "undo"), oneshot("Redo", "redo"),
                                         oneshot("Tap", "tap"), oneshot("Win", "win"), oneshot("Fanfare", "fanfare")]}
# The player template is a child of the pool, so it lives as long as the pool that survives the scene.
pool = {"name": "SoundPool", "components": [
    {"type": "SoundPool", "listTemplates": [{"template": {"object": "SoundPool/SoundPlayer"}, "initCount": 4}]}, {"type": "ApplicationPause"}],
    "children": [dict(copy.deepcopy(templates["SoundPlayer"]), name="SoundPlayer", active=False)]}
music = {"name": "Music", "components": [
    {"type": "AudioSource", "clip": "Sounds/music", "loop": True, "playOnAwake": True,
     "outputAudioMixerGroup": {"mixer": "Sounds/Mixer", "group": "Music"}}, {"type": "MusicPlayer"}]}

# ---- canvas --------------------------------------------------------------------------------
def border_frame(name, x0, y0, x1, y1, t=6, color=BORDER):
    w, h = x1 - x0, y1 - y0
    return {"name": name, "rect": rect((x0 + x1) / 2, (y0 + y1) / 2, w + 2 * t, h + 2 * t), "children": [
        {"name": "T", "rect": rect(w / 2 + t, t / 2, w + 2 * t, t), "components": [img(color)]},
        {"name": "B", "rect": rect(w / 2 + t, h + 1.5 * t, w + 2 * t, t), "components": [img(color)]},
        {"name": "L", "rect": rect(t / 2, h / 2 + t, t, h + 2 * t), "components": [img(color)]},
        {"name": "R", "rect": rect(w + 1.5 * t, h / 2 + t, t, h + 2 * t), "components": [img(color)]}]}

def surround(color, x0, y0, x1, y1):
    # four rectangles covering the canvas around a hole
    def part(n, a, b, c, d):
        return {"name": n, "rect": rect((a + c) / 2, (b + d) / 2, c - a, d - b), "components": [img(color)]}
    return [part("Above", 0, 0, 1080, y0), part("Below", 0, y1, 1080, 1920), part("LeftOf", 0, y0, x0, y1),
            part("RightOf", x1, y0, 1080, y1)]

level_label = label("level_n", 40, TEXT, True, rect(125, 240, 220, 70), "LevelLabel", wrap=False)
level_label["components"].append({"type": "LevelNumberText", "levelRun": {"object": "Logic"},
                                  "numberEvent": [conn("Canvas/TopBar/LevelLabel", "LabelWordSelector", "SetArg")]})
topbar = {"name": "TopBar", "rect": FILL, "children": [
    # one word: shrunk to fit rather than broken ("メニュー")
    button("MenuButton", 125, 100, 210, 140, "menu", [TAP, conn("Logic", "Loading", "LoadMenu")], size=46, wrap=False),
    level_label,
]}
preview_panel = {"name": "PreviewPanel", "rect": FILL, "components": [
    {"type": "Panel", "activeName": "previewOn", "deactiveName": "previewOn"},
    {"type": "PanelItem", "panel": {"object": "Canvas/PreviewPanel"}, "key": "previewPanel"}],
    "children": [border_frame("Frame", PV["x0"], PV["y0"], PV["x1"], PV["y1"]),
                 # under the level number, beside the box it names
                 label("goal", 32, DIM, False, rect(125, 330, 210, 50), "Caption"),
                 # a tap on the goal enlarges it
                 {"name": "Place", "rect": rect((PV["x0"] + PV["x1"]) / 2, (PV["y0"] + PV["y1"]) / 2, pvw, pvh),
                  "components": [img('#00000000', True), {"type": "Button", "onClick": [conn("PreviewRoot", "GoalView", "Toggle"), TAP]}]}]}
# The enlarged goal over the grid, the rest dimmed; a tap anywhere or Escape shrinks it.
ZOOM = (40, 60, 1040, 1040)
goal_zoom = {"name": "GoalZoom", "active": False, "rect": FILL,
             "components": [{"type": "Escape", "priority": 5, "button": {"object": "Canvas/GoalZoom/Cover"}}],
             "children": surround('#0B0F14E0', *ZOOM) + [border_frame("Frame", *ZOOM),
                 {"name": "Place", "rect": rect((ZOOM[0] + ZOOM[2]) / 2, (ZOOM[1] + ZOOM[3]) / 2, ZOOM[2] - ZOOM[0], ZOOM[3] - ZOOM[1])},
                 {"name": "Cover", "rect": FILL, "components": [
                     img('#00000000', True), {"type": "Button", "onClick": [conn("PreviewRoot", "GoalView", "Shrink"), TAP]}]}]}

hint = {"name": "Hint", "rect": rect(540, 1105, 960, 80), "components": [{"type": "CanvasGroup"}],
        "children": [label("level_goal", 44, DIM, False, FILL)]}
free = {"name": "FreeLabel", "rect": rect(540, 1105, 960, 80), "children": [label("free_paint_hint", 44, DIM, False, FILL)]}

def edge_bars(names, width, color):
    # a frame of four bars along its parent's edges, at any size
    sides = [([0, 1], [1, 1], [0.5, 1], [0, width]), ([0, 0], [1, 0], [0.5, 0], [0, width]),
             ([0, 0], [0, 1], [0, 0.5], [width, 0]), ([1, 0], [1, 1], [1, 0.5], [width, 0])]
    return [{"name": name, "rect": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot, "position": [0, 0], "size": size},
             "components": [img(color)]} for name, (amin, amax, pivot, size) in zip(names, sides)]

def centred(size):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "position": [0, 0], "size": list(size)}

PATTERNS = {"Left": ([40, 40], DARK), "Right": ([76, 18], TEXT)}
SHADE_Y, SHADE_S = 1290, 200
shade_x = [150, 410, 670, 930]
def shade(n, k, x, mat, color, mode, key_label, step):
    # SelectColorButton attaches its own SelectColor to the click when it starts
    onclick = [conn("Logic", "SetColor", "ActiveBorder", {"object": "Canvas/Shades/%sButton/Mark" % n}), TAP]
    if step is not None: onclick.append(conn("Tutorial", "TutorialMain", "InitStep%d" % step))
    children = [
        {"name": "Mark", "active": n == "Top", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [28, 28]},
         "children": edge_bars("TBLR", 10, ACCENT)},
        {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-8, -8]}, "components": [img(color)]},
        number(str(k), 30, {"Top": DARK, "Left": DARK, "Right": TEXT}.get(n, DIM), {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "position": [-12, -8], "size": [36, 40]}),
    ]
    # the colour-blind mark of the shade (ShadePalette shows it): a dark dot, a light bar
    if n in PATTERNS:
        size, pattern_color = PATTERNS[n]
        children.append({"name": "Pattern", "active": False, "rect": centred(size), "components": [img(pattern_color)]})
    # the eraser's word clear of its key digit in the corner
    if key_label: children.append(label(key_label, 38, TEXT, True, {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-30, -100]}))
    return {"name": "%sButton" % n, "rect": rect(x, SHADE_Y, SHADE_S, SHADE_S), "components": [
        img(BORDER, True), {"type": "Button", "onClick": onclick},
        {"type": "SelectColorButton", "faceMaterial": {"material": mat}, "mode": mode,
         "selectColorEvent": [conn("Logic", "SetColor", "SelectMaterial")]}], "children": children}
shades = {"name": "Shades", "rect": FILL, "children": [
    shade("Top", 1, shade_x[0], "top", TOP, "Draw", None, 0),
    shade("Left", 2, shade_x[1], "left", LEFT, "Draw", None, 1),
    shade("Right", 3, shade_x[2], "right", RIGHT, "Draw", None, 2),
    shade("Clear", 4, shade_x[3], "clear", CLEAR, "Clear", "eraser", None)]}
shade_names = {"Top": "color_top", "Left": "color_left", "Right": "color_right"}
shades["children"].append({"name": "Names", "rect": FILL, "children": [
    label(shade_names[n], 32, DIM, False, rect(shade_x[i], SHADE_Y + 140, 240, 50), n) for i, n in enumerate(("Top", "Left", "Right"))]})

TOOL_Y = 1640
tools = {"name": "Tools", "rect": FILL, "children": [
    button("UndoButton", 190, TOOL_Y, 300, 150, "undo", [conn("Logic", "TriangleState", "PrevState"), conn("Sounds/Undo", "OneShot", "PlaySound")]),
    button("RedoButton", 540, TOOL_Y, 300, 150, "redo", [conn("Logic", "TriangleState", "NextState"), conn("Sounds/Redo", "OneShot", "PlaySound")]),
    button("GridClearButton", 890, TOOL_Y, 300, 150, "clear", [conn("Logic", "GridClear", "Clear"), TAP]),
]}
# Undo and Redo fade while there is nothing to undo or redo (TriangleState's groups).
for b in tools["children"][:2]:
    b["components"].append({"type": "CanvasGroup"})

def cube_icon(name, x, y, s=36):
    # the menu's isometric cube (tools/icons): a small mark that bobs beside a panel's title
    return {"name": name, "rect": rect(x, y, 2 * s, 2 * s), "components": [
        {"type": "Image", "color": "#FFFFFF", "sprite": "Image/cube", "preserveAspect": True, "raycastTarget": False}]}

def end_panel(name, key, title, text, primary, focus):
    box_children = [
        label(title, 84, TEXT, True, rect(410, 120, 540, 130), "Title"),
        cube_icon("Deco0", 75, 120), cube_icon("Deco1", 745, 120),
    ]
    if text: box_children.append(label(text, 44, DIM, False, rect(410, 250, 700, 110), "Text"))
    box_children += primary
    # As wide as the row of shade buttons behind it, which would otherwise show at its sides; the
    # content keeps its 820-pixel column in the middle.
    BOX_W = 1000
    for c in box_children:
        if c["rect"].get("anchorMin") == [0, 1]: c["rect"]["position"][0] += (BOX_W - 820) / 2
    box = framed("Box", 540, 960, BOX_W, 640, PANEL, children=box_children, anchor=(0.5, 0.5),
                 comps=[{"type": "CanvasGroup"}])
    # below the level's hint line, which it would otherwise cut through
    box["rect"] = {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "position": [0, -525], "size": [BOX_W, 640]}
    return {"name": name, "rect": FILL, "components": [
        {"type": "Panel", "activeName": key + "On", "deactiveName": key + "On"},
        {"type": "PanelItem", "panel": {"object": "Canvas/" + name}, "key": key + "Panel"},
        {"type": "AnimManager", "elem_0": {"object": "Canvas/%s/Box/Deco0" % name}, "elem_1": {"object": "Canvas/%s/Box/Deco1" % name}},
        # Tab, the arrows and Enter over the buttons, a frame around the focused one
        {"type": "KeyboardMenu", "focusFrame": {"object": "Canvas/%s/Focus" % name},
         "items": [{"object": "Canvas/%s/Box/%s" % (name, b)} for b in focus]}],
        # The solved figure stays in view above the panel: a clear cover takes the input everywhere and
        # only the lower part, where the panel stands, is dimmed.
        "children": [{"name": "Cover", "rect": FILL, "components": [img('#00000000', True)]},
                     {"name": "Dim", "rect": rect(540, 1500, 1080, 840), "components": [img('#0B0F14C8')]}, box,
                     {"name": "Focus", "active": False, "rect": centred([100, 100]),
                      "children": edge_bars(["Top", "Bottom", "Left", "Right"], 8, TEXT)}]}

def glow_button(name, x, y, key, onclick):
    # tall enough for a label that wraps to two lines at full size ("Следующий уровень")
    b = button(name, x, y, 460, 170, key, onclick, primary=True)
    glow = {"name": "Glow", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [36, 36]},
            "components": [img('#E9B44C66'), {"type": "EffectButton"}]}
    return [dict(glow, name=name + "Glow", rect=rect(x, y, 496, 206)), b]

win = end_panel("WinPanel", "win", "level_complete", None,
                glow_button("NextButton", 410, 360, "next_level", [TAP, conn("Logic", "Loading", "LoadNextLevel")]) +
                # Menu and Share side by side; Share hands the solved figure (ShareCamera's picture) on
                [button("MenuButton", 270, 556, 360, 130, "menu", [TAP, conn("Logic", "Loading", "LoadMenu")]),
                 button("ShareButton", 600, 556, 260, 130, "share", [TAP, conn("Logic", "Share", "ShareScreenshotWithText")])],
                ["NextButton", "MenuButton", "ShareButton"])
complete = end_panel("CompletePanel", "complete", "all_complete_title", "all_complete",
                     glow_button("MenuButton", 410, 480, "menu", [TAP, conn("Logic", "Loading", "LoadMenu")]), ["MenuButton"])

# ---- tutorial layer ------------------------------------------------------------------------
HAND = "\u261d"  # a pointing hand, drawn as a glyph (a picture, not a word)
def glyph(name, x, y, size=150, color=TEXT):
    return {"name": name, "rect": rect(x, y, size, size), "components": [
        {"type": "Text", "text": HAND, "fontSize": size - 20, "alignment": "MiddleCenter", "color": color, "raycastTarget": False}]}

# The masks, the hands and the prompt strips are laid out from the live rectangles while the
# tutorial runs (TutorialSpot), so they find the shade buttons, the level's cells and the hint
# wherever the layout puts them; the portrait values here are only where they start.
LAYER = "Canvas/TutorialLayer"
def ref(path):
    return {"object": path}
def tutorial_spot(**values):
    return dict({"type": "TutorialSpot"}, **values)
# An anchor for a hand: the shown mask puts it at its hole's bottom centre, a gesture over the cube.
SPOT = {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5], "position": [0, 0], "size": [0, 0]}

def strip_over_hint(path, key=None):
    # a strip of background over the hint, so the hint does not show through; the prompt fills it,
    # cut where the hint lies at the canvas's edge
    name = path.rsplit("/", 1)[1]
    strip = {"name": name, "rect": rect(540, 1100, 1080, 130), "components": [
        img(BG), tutorial_spot(target=ref("Canvas/Hint"), padding=[60, 25], frame=ref(path), frameWidth=0)]}
    if key:
        strip["children"] = [label(key, 52, TEXT, True, {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                         "position": [0, 0], "size": [-80, -20]}, "Prompt")]
    return strip

def mask(name, hole, key, **follows):
    # `follows`: what the hole is laid around, a shade button (target) or a lesson's cells (step)
    x0, y0, x1, y1 = hole
    path = f"{LAYER}/Masks/{name}"
    spot = tutorial_spot(above=ref(path + "/Above"), below=ref(path + "/Below"), leftOf=ref(path + "/LeftOf"),
                         rightOf=ref(path + "/RightOf"), frame=ref(path + "/Frame"), frameWidth=6,
                         hand=ref(f"{LAYER}/Hand/Spot"), **follows)
    frame = {"name": "Frame", "rect": rect((x0 + x1) / 2, (y0 + y1) / 2, x1 - x0 + 12, y1 - y0 + 12),
             "children": edge_bars("TBLR", 6, ACCENT)}
    return {"name": name, "active": False, "rect": FILL, "components": [{"type": "CanvasGroup", "blocksRaycasts": False}, spot],
            "children": surround(SHADE, *hole) + [frame, strip_over_hint(path + "/PromptStrip", key)]}

def button_hole(k):
    return (shade_x[k] - 115, SHADE_Y - 115, shade_x[k] + 115, SHADE_Y + 115)
BUTTON_PADDING = [15, 15]   # the hole of a 200-pixel button is 230 across
CELL_PADDING = [12, 12]
# Each painting lesson opens just the face it asks for (x0, y0, x1, y1 around the level-1 cube's
# cells as the grid first lays them out), the hand pointing up into it.
FACES = {1: (522, 630, 748, 768), 2: (530, 690, 648, 878), 3: (634, 690, 752, 878)}
masks = {"name": "Masks", "rect": FILL, "components": [], "children": [
    mask("MaskButton1", button_hole(0), "tut_pick_color", target=ref("Canvas/Shades/TopButton"), padding=BUTTON_PADDING),
    mask("MaskButton2", button_hole(1), "tut_pick_color", target=ref("Canvas/Shades/LeftButton"), padding=BUTTON_PADDING),
    mask("MaskButton3", button_hole(2), "tut_pick_color", target=ref("Canvas/Shades/RightButton"), padding=BUTTON_PADDING),
    mask("MaskGridTop", FACES[1], "tut_paint_top", tutorialMain=ref("Tutorial"), step=0, padding=CELL_PADDING),
    mask("MaskGridLeft", FACES[2], "tut_paint_left", tutorialMain=ref("Tutorial"), step=1, padding=CELL_PADDING),
    mask("MaskGridRight", FACES[3], "tut_paint_right", tutorialMain=ref("Tutorial"), step=2, padding=CELL_PADDING),
]}
mask_names = ["MaskButton1", "MaskButton2", "MaskButton3", "MaskGridTop", "MaskGridLeft", "MaskGridRight"]
mask_params = {"MaskButton1": "ButtonMask_1", "MaskButton2": "ButtonMask_2", "MaskButton3": "ButtonMask_3",
               "MaskGridTop": "GridMask_Top", "MaskGridLeft": "GridMask_Left", "MaskGridRight": "GridMask_Right"}

def shows(only, names, fade=True):
    tr = [{"path": n, "property": "active", "to": n == only, "at": "start"} for n in names]
    if only and fade: tr.append({"path": only, "property": "opacity", "from": 0, "to": 1})
    return tr

# The masks follow the lessons as a chain in step order. The last painted cell of a step repeats the
# earlier steps' calls (ButtonMask_2 and _3 come back on at the very end), so a state is left only
# for the next step's mask, and the end of the painting (GridMask_Right off) is final.
chain = ["MaskButton1", "MaskGridTop", "MaskButton2", "MaskGridLeft", "MaskButton3", "MaskGridRight"]
mstates = {"Off": {"tracks": shows(None, mask_names)}}
for n in mask_names:
    mstates[n] = {"duration": 0.3, "ease": "OutQuad", "tracks": shows(n, mask_names)}
mstates["Done"] = {"tracks": shows(None, mask_names)}
mtrans = []
prev = "Off"
for n in chain:
    mtrans.append({"from": prev, "to": n, "when": {mask_params[n]: True}})
    prev = n
mtrans.append({"from": "MaskGridRight", "to": "Done", "when": {"GridMask_Right": False}})
masks["components"].append({"type": "Animator", "controller": {
    "parameters": {p: False for p in mask_params.values()}, "default": "Off", "states": mstates, "transitions": mtrans}})

# Pointing hand: its glyph bobs below whichever hole shows (Hand/Spot, which the shown mask places),
# the glyph's centre this far below the hole's bottom edge, low and high in its bob.
HAND_BOB = {"B": (70, 30), "G": (100, 60)}   # B: below a shade button, G: below a lesson's face
hstates = {"Hidden": {"tracks": [{"path": "Spot/Glyph", "property": "active", "to": False, "at": "start"}]}}
htrans = []
seq = [("B1", {"button_1_move": True}), ("G1", {"button_1_move": False}), ("B2", {"button_2_move": True}),
       ("G2", {"button_2_move": False}), ("B3", {"button_3_move": True}), ("G3", {"button_3_move": False})]
for g, _ in seq:
    low, high = HAND_BOB[g[0]]
    lo, hi = [0, -low], [0, -high]
    hstates[g + "a"] = {"duration": 0.45, "ease": "InOutQuad", "tracks": [{"path": "Spot/Glyph", "property": "active", "to": True, "at": "start"},
                        {"path": "Spot/Glyph", "property": "position", "from": lo, "to": hi}]}
    hstates[g + "b"] = {"duration": 0.45, "ease": "InOutQuad", "tracks": [{"path": "Spot/Glyph", "property": "position", "from": hi, "to": lo}]}
hstates["Done"] = {"tracks": [{"path": "Spot/Glyph", "property": "active", "to": False, "at": "start"}]}
for s_ in list(hstates):
    if s_ not in ("Hidden", "Done"): htrans.append({"from": s_, "to": "Done", "when": {"end": True}})
prev = ["Hidden"]
for g, cond in seq:  # like the masks, a chain: each group is entered only from the one before
    for p in prev: htrans.append({"from": p, "to": g + "a", "when": cond})
    htrans += [{"from": g + "a", "to": g + "b", "exitTime": True}, {"from": g + "b", "to": g + "a", "exitTime": True}]
    prev = [g + "a", g + "b"]
hand = {"name": "Hand", "rect": FILL, "components": [{"type": "Animator", "controller": {
    "parameters": {"button_1_move": False, "button_2_move": False, "button_3_move": False, "end": False},
    "default": "Hidden", "states": hstates, "transitions": htrans}}],
    "children": [{"name": "Spot", "rect": SPOT, "children": [dict(glyph("Glyph", 0, 0), rect=centred([150, 150]), active=False)]}]}

def gesture_hand(name, key, fingers, moves):
    # `moves`: (state A tracks, state B tracks) of the fingers, looping while "active" is on; the
    # fingers stand over the level's cube
    path = f"{LAYER}/{name}"
    return {"name": name, "active": False, "rect": FILL, "components": [{"type": "Animator", "controller": {
        "parameters": {"active": False}, "default": "Idle",
        "states": {"Idle": {}, "A": {"duration": 0.7, "ease": "InOutQuad", "tracks": moves[0]},
                   "B": {"duration": 0.7, "ease": "InOutQuad", "tracks": moves[1]}},
        "transitions": [{"from": "Idle", "to": "A", "when": {"active": True}}, {"from": "A", "to": "B", "exitTime": True},
                        {"from": "B", "to": "A", "exitTime": True}]}},
        tutorial_spot(tutorialMain=ref("Tutorial"), step=3, hand=ref(path + "/Spot"), handPoint=[0.5, 0.5])],
        "children": [strip_over_hint(path + "/Shade"), strip_over_hint(path + "/PromptStrip", key),
                     {"name": "Spot", "rect": SPOT, "children": [
                         {"name": "Fingers", "rect": centred([600, 200]), "children": fingers}]}]}
# the two fingers slide back and forth about the cube
move_hand = gesture_hand("MoveHand", "tut_move", [glyph("F0", 240, 100), glyph("F1", 360, 100)],
                         ([{"path": "Spot/Fingers", "property": "position", "from": [-130, 0], "to": [130, 0]}],
                          [{"path": "Spot/Fingers", "property": "position", "from": [130, 0], "to": [-130, 0]}]))
# ... or apart and together
zoom_hand = gesture_hand("ZoomHand", "tut_zoom", [glyph("F0", 240, 100), glyph("F1", 360, 100)],
                         ([{"path": "Spot/Fingers/F0", "property": "position", "from": [240, -100], "to": [90, -100]},
                           {"path": "Spot/Fingers/F1", "property": "position", "from": [360, -100], "to": [510, -100]}],
                          [{"path": "Spot/Fingers/F0", "property": "position", "from": [90, -100], "to": [240, -100]},
                           {"path": "Spot/Fingers/F1", "property": "position", "from": [510, -100], "to": [360, -100]}]))
# While the tutorial runs: Skip (the back key presses it) and each lesson's progress below the tools.
skip = {"name": "SkipButton", "active": False, "rect": rect(930, 1830, 260, 130), "components": [
    img(ACCENT, True), {"type": "Button", "onClick": [TAP, conn("Tutorial", "TutorialMain", "Skip")]},
    {"type": "Escape", "priority": 1, "button": {"object": "Canvas/TutorialLayer/SkipButton"}}], "children": [
    {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-8, -8]}, "components": [img(SECOND)]},
    label("tut_skip", 46, TEXT, True, {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-30, -30]}, wrap=False)]}
progress = {"name": "Progress", "active": False, "rect": rect(400, 1830, 660, 20), "components": [img(PANEL)], "children": [
    {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-6, -6]},
     "components": [dict(img(ACCENT), fillMethod="Horizontal", fillAmount=0)]}]}
tutorial_layer = {"name": "TutorialLayer", "rect": FILL, "children": [masks, hand, move_hand, zoom_hand, skip, progress]}

tutorial = {"name": "Tutorial", "components": [
    {"type": "TutorialMain", "winState": {"object": "Logic"}, "touchState": {"object": "Logic"},
     "colorButton_1": {"object": "Canvas/Shades/TopButton"}, "colorButton_2": {"object": "Canvas/Shades/LeftButton"},
     "colorButton_3": {"object": "Canvas/Shades/RightButton"},
     "tutorialAnimator": {"object": "Tutorial"}, "tutorialControllerUI": {"object": "Tutorial"},
     # level 1 is one cube at lines 4-6, columns 5-6: the cells with its own orientation
     "topTriangles": [[4, 5], [4, 6]],
     "leftTriangles": [[5, 5], [6, 5]],
     "rightTriangles": [[5, 6], [6, 6]],
     "endTutorial": [conn("PreviewRoot", "GoalView", "Shrink"), conn("Logic", "DrawingStore", "Drop"),
                     conn("Tutorial", "TutorialCompleteState", "Complete"), conn("Logic", "SaveProgress", "Save"),
                     conn("Logic", "CellGlow", "Celebrate", "winPanel"), conn("Sounds/Win", "OneShot", "PlaySound")],
     # a skip stores the tutorial as complete and goes on as a normal level
     "skipButton": {"object": "Canvas/TutorialLayer/SkipButton"}, "progressBar": {"object": "Canvas/TutorialLayer/Progress"},
     "progressFill": {"object": "Canvas/TutorialLayer/Progress/Fill"},
     "skipEvent": [conn("Tutorial", "TutorialCompleteState", "Complete")]},
    {"type": "TutorialControllerUI",
     "buttonsBlock": [{"object": "Canvas/Shades/%sButton" % n} for n in ("Top", "Left", "Right", "Clear")] +
                     [{"object": "Canvas/Tools/%s" % n} for n in ("UndoButton", "RedoButton", "GridClearButton")],
     "colorButton1": {"object": "Canvas/Shades/TopButton"}, "colorButton2": {"object": "Canvas/Shades/LeftButton"},
     "colorButton3": {"object": "Canvas/Shades/RightButton"}, "touchState": {"object": "Logic"}},
    {"type": "TutorialAnimator", "tutorialAnimator": {"object": "Canvas/TutorialLayer/Masks"},
     "handAnimator": {"object": "Canvas/TutorialLayer/Hand"}, "moveHandAnimator": {"object": "Canvas/TutorialLayer/MoveHand"},
     "zoomHandAnimator": {"object": "Canvas/TutorialLayer/ZoomHand"}},
    {"type": "TutorialStart", "tutorialMain": {"object": "Tutorial"}, "animationName": "Playing",
     "tutorialCompleteState": {"object": "Tutorial"}},
    {"type": "TutorialCompleteState"}]}

# ---- the canvas' screen animations -----------------------------------------------------------
canvas_ctrl = copy.deepcopy([c for c in objs["Canvas"]["components"] if c["type"] == "Animator"][0]["controller"])
st = canvas_ctrl["states"]
st["Idle"]["tracks"] = [{"path": "WinPanel", "property": "active", "to": False, "at": "start"},
                        {"path": "CompletePanel", "property": "active", "to": False, "at": "start"},
                        {"path": "FreeLabel", "property": "active", "to": False, "at": "start"}]
st["LevelStart"] = {"duration": 0.4, "ease": "OutQuad", "tracks": [{"path": "Hint", "property": "opacity", "from": 0, "to": 1}]}
st["FreePlay"] = {"tracks": [{"path": "FreeLabel", "property": "active", "to": True, "at": "start"},
                             {"path": "Hint", "property": "active", "to": False, "at": "start"},
                             {"path": "PreviewPanel", "property": "active", "to": False, "at": "start"}]}
for s, p in (("Won", "WinPanel"), ("Complete", "CompletePanel")):
    st[s] = {"duration": 0.35, "ease": "OutBack", "tracks": [{"path": p, "property": "active", "to": True, "at": "start"},
             {"path": p + "/Box", "property": "scale", "from": 0.85, "to": 1},
             {"path": p + "/Box", "property": "opacity", "from": 0, "to": 1, "ease": "OutQuad"}]}
# The background around the grid's area, over the world: a grid zoomed or moved past its area
# shows, and takes taps, only inside it. The goal preview's viewport is left open.
def band(name, x0, y0, x1, y1):
    return {"name": name, "rect": rect((x0 + x1) / 2, (y0 + y1) / 2, x1 - x0, y1 - y0), "components": [img(BG, True)]}
bands = {"name": "Bands", "rect": FILL, "children": [
    band("TopLeft", 0, 0, PV["x0"], 400), band("TopRight", PV["x1"], 0, 1080, 400),
    band("AbovePreview", PV["x0"], 0, PV["x1"], PV["y0"]), band("BelowPreview", PV["x0"], PV["y1"], PV["x1"], 400),
    band("Bottom", 0, 1050, 1080, 1920)]}

# While a solved figure celebrates, a clear cover takes taps, the back key, Return and Space, each
# skipping to the panel.
celebration = {"name": "Celebration", "active": False, "rect": FILL, "components": [
    img('#00000000', True), {"type": "Button", "onClick": [conn("Logic", "CellGlow", "Skip")]},
    {"type": "Escape", "priority": 5, "button": {"object": "Canvas/Celebration"}}]}
# Told once when the progress store can be read but not written.
notice_label = label("progress_read_only", 44, r={"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-60, -30]})
del notice_label["components"][0]["bold"]
store_notice = {"name": "StoreNotice", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "components": [
    {"type": "StoreNotice", "panel": {"object": "Canvas/StoreNotice/Panel"}, "label": {"object": "Canvas/StoreNotice/Panel/Label"}}],
    "children": [{"name": "Panel", "active": False, "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                             "position": [0, -230], "size": [-80, 150]},
                  "components": [img('#2B2F36')], "children": [notice_label]}]}

canvas = {"name": "Canvas", "rect": {}, "components": [
    {"type": "Canvas"},
    {"type": "Animator", "controller": canvas_ctrl,
     "stateStarted": [conn("Canvas", "CanvasAnimator", "RunAnimation")], "stateEnded": [conn("Canvas", "CanvasAnimator", "EndAnimation")]},
    {"type": "CanvasAnimator", "runAnimation": [conn("Logic", "InteractableState", "Deactive"), conn("Tutorial", "TutorialStart", "Run")],
     "endAnimation": [conn("Logic", "InteractableState", "Active"), conn("Tutorial", "TutorialStart", "Run")]},
    {"type": "PanelMain", "list": [{"object": "Canvas/PreviewPanel"}, {"object": "Canvas/WinPanel"}, {"object": "Canvas/CompletePanel"}]}],
    "children": [bands, topbar, preview_panel, hint, free, shades, tools, tutorial_layer, goal_zoom, celebration, win, complete,
                 store_notice]}

del templates["SoundPlayer"]
# With the colour-blind choice on, the shades and their buttons take the safe palette.
palette = {"name": "Palette", "components": [{"type": "ShadePalette", "top": {"material": "top"},
           "left": {"material": "left"}, "right": {"material": "right"},
           "fills": [{"object": "Canvas/Shades/%sButton/Fill" % n} for n in ("Top", "Left", "Right")],
           "patterns": [{"object": "Canvas/Shades/%sButton/Pattern" % n} for n in PATTERNS]},
           # ... and the left and right shades' cells on the grid and the goal wear their marks
           {"type": "ShadePattern", "roots": [{"object": "Grid"}, {"object": "PreviewRoot/Preview"}],
            "left": {"material": "left"}, "right": {"material": "right"}}]}
# A level keeps 60 frames a second and the screen awake.
device = {"name": "Device", "components": [{"type": "FpsManager", "targetFrameRate": 60, "isShow": False}, {"type": "NeverSleep"}]}
scene = {"materials": materials, "templates": templates,
         "objects": [grid_cam, lattice_cam, share_cam, preview, grid, key_cursor, logic, tutorial, sounds, pool, music, canvas, palette, device]}
for layer in (service_windows.level_scene_windows, landscape_level.patch):
    layer(scene)
with open(OUT, "w", encoding="utf-8") as f:
    json.dump(scene, f, indent=1, ensure_ascii=False)
    f.write("\n")
print("wrote", OUT)
