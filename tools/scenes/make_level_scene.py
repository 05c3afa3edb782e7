# Writes assets/scenes/scene.json (the level scene) from LevelTest.json's grid and logic pieces.
import json, copy, os, sys
SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'scenes')
SRC = os.path.join(SCENES, 'LevelTest.json')
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(SCENES, 'scene.json')
base = json.load(open(SRC))

BG, PANEL, BORDER, ACCENT, DARK = '#1E2530', '#2A3340', '#3A4656', '#E9B44C', '#1E2530'
SECOND, TEXT, DIM = '#33404F', '#F4EFE6', '#9AA6B2'
TOP, LEFT, RIGHT, CLEAR, LATTICE = '#F3EADA', '#C08A5B', '#705E9C', '#181D25', '#3A4350'
DONE, LOCKED = '#6FAE7C', '#3A4350'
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
materials = {"top": {"color": TOP}, "left": {"color": LEFT}, "right": {"color": RIGHT}, "clear": {"color": CLEAR},
             "lattice": {"color": LATTICE}, "border": {"color": PANEL}}
templates = copy.deepcopy(base["templates"])
templates["SoundPlayer"] = {"name": "SoundPlayer", "components": [
    {"type": "AudioSource", "playOnAwake": False},
    {"type": "SoundPlayer", "followToTarget": {"object": "SoundPool/SoundPlayer"}, "autoDestroy": {"object": "SoundPool/SoundPlayer"}},
    {"type": "FollowToTarget"}, {"type": "AutoDestroy"}]}

objs = {o["name"]: o for o in base["objects"]}
grid_cam = copy.deepcopy(objs["GridCamera"])
grid_cam["components"][0].update({"clear": "SolidColor", "background": BG})
lattice_cam = copy.deepcopy(objs["LatticeCamera"])
preview = copy.deepcopy(objs["PreviewRoot"])
preview["children"][0]["components"][0].update({"background": PANEL, "viewport": [0.25, 0.80, 0.5, 0.17]})
grid = copy.deepcopy(objs["Grid"])
grid["components"][1]["createEvent"].append(conn("Tutorial", "TutorialMain", "SetMatrix"))

logic = copy.deepcopy(objs["Logic"])
L = {c["type"]: c for c in logic["components"]}
L["SetColor"]["borderButtons"] = [{"object": "Canvas/Shades/%sButton/Mark" % n} for n in ("Top", "Left", "Right", "Clear")]
L["SetColor"]["selectTransformEvent"] = [conn("Tutorial", "TutorialMain", "DrawTriangle"), conn("Sounds/Paint", "OneShot", "PlaySound")]
ts = L["TouchState"]
ts["moveEvent"].append(conn("Tutorial", "TutorialMain", "Move"))
ts["zoomEvent"].append(conn("Tutorial", "TutorialMain", "Zoom"))
ws = L["WinState"]
ws["winEvent"] = [conn("Logic", "SaveProgress", "Save"), conn("Canvas", "PanelMain", "Active", "winPanel"),
                  conn("Sounds/Win", "OneShot", "PlaySound")]
ws["completeGameEvent"] = [conn("Logic", "SaveProgress", "Save"), conn("Canvas", "PanelMain", "Active", "completePanel"),
                           conn("Sounds/Fanfare", "OneShot", "PlaySound")]
logic["components"] += [
    {"type": "DesktopControls", "touchState": {"object": "Logic"},
     "undoButton": {"object": "Canvas/Tools/UndoButton"}, "redoButton": {"object": "Canvas/Tools/RedoButton"},
     "colorButtons": [{"object": "Canvas/Shades/%sButton" % n} for n in ("Top", "Left", "Right", "Clear")],
     "blockers": [{"object": "Canvas/WinPanel"}, {"object": "Canvas/CompletePanel"}],
     "moveEvent": [conn("Logic", "GridMove", "SetDelta"), conn("Tutorial", "TutorialMain", "Move")],
     "zoomEvent": [conn("Logic", "GridZoom", "SetDelta"), conn("Tutorial", "TutorialMain", "Zoom")]},
    {"type": "EscapeMain"},
    {"type": "Escape", "priority": 0, "button": {"object": "Canvas/TopBar/MenuButton"}},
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
# Preview viewport: x 270..810, y 326..653 from the top? (viewport y from the bottom: 0.80..0.97)
PV = dict(x0=270, x1=810, y0=round(1920 * (1 - 0.97)), y1=round(1920 * (1 - 0.80)))
pvw, pvh = PV["x1"] - PV["x0"], PV["y1"] - PV["y0"]
def border_frame(name, x0, y0, x1, y1, t=6, color=BORDER):
    w, h = x1 - x0, y1 - y0
    return {"name": name, "rect": rect((x0 + x1) / 2, (y0 + y1) / 2, w + 2 * t, h + 2 * t), "children": [
        {"name": "T", "rect": rect(w / 2 + t, t / 2, w + 2 * t, t), "components": [img(color)]},
        {"name": "B", "rect": rect(w / 2 + t, h + 1.5 * t, w + 2 * t, t), "components": [img(color)]},
        {"name": "L", "rect": rect(t / 2, h / 2 + t, t, h + 2 * t), "components": [img(color)]},
        {"name": "R", "rect": rect(w + 1.5 * t, h / 2 + t, t, h + 2 * t), "components": [img(color)]}]}

topbar = {"name": "TopBar", "rect": FILL, "children": [
    # one word: shrunk to fit rather than broken ("メニュー")
    button("MenuButton", 125, 100, 210, 140, "menu", [TAP, conn("Logic", "Loading", "LoadMenu")], size=46, wrap=False),
]}
preview_panel = {"name": "PreviewPanel", "rect": FILL, "components": [
    {"type": "Panel", "activeName": "previewOn", "deactiveName": "previewOn"},
    {"type": "PanelItem", "panel": {"object": "Canvas/PreviewPanel"}, "key": "previewPanel"}],
    "children": [border_frame("Frame", PV["x0"], PV["y0"], PV["x1"], PV["y1"]),
                 # in the corner of the box it names
                 label("goal", 32, DIM, False, rect(PV["x0"] + 95, PV["y0"] + 32, 170, 44), "Caption", align="MiddleLeft")]}

GRID_Y0, GRID_Y1 = 430, 1025
hint = {"name": "Hint", "rect": rect(540, 1105, 960, 80), "components": [{"type": "CanvasGroup"}],
        "children": [label("level_goal", 44, DIM, False, FILL)]}
free = {"name": "FreeLabel", "rect": rect(540, 1105, 960, 80), "children": [label("free_paint_hint", 44, DIM, False, FILL)]}

SHADE_Y, SHADE_S = 1290, 200
shade_x = [150, 410, 670, 930]
def shade(n, k, x, mat, color, mode, key_label, step):
    # SelectColorButton attaches its own SelectColor to the click when it starts
    onclick = [conn("Logic", "SetColor", "ActiveBorder", {"object": "Canvas/Shades/%sButton/Mark" % n}), TAP]
    if step is not None: onclick.append(conn("Tutorial", "TutorialMain", "InitStep%d" % step))
    children = [
        {"name": "Mark", "active": n == "Top", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [28, 28]},
         "children": [
            {"name": "T", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "position": [0, 0], "size": [0, 10]}, "components": [img(ACCENT)]},
            {"name": "B", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "position": [0, 0], "size": [0, 10]}, "components": [img(ACCENT)]},
            {"name": "L", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "position": [0, 0], "size": [10, 0]}, "components": [img(ACCENT)]},
            {"name": "R", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5], "position": [0, 0], "size": [10, 0]}, "components": [img(ACCENT)]}]},
        {"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-8, -8]}, "components": [img(color)]},
        number(str(k), 30, {"Top": DARK, "Left": DARK, "Right": TEXT}.get(n, DIM), {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "position": [-12, -8], "size": [36, 40]}),
    ]
    if key_label: children.append(label(key_label, 38, TEXT, True, {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-30, -60]}))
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

def cube_icon(name, x, y, s=36):
    # the menu's isometric cube (tools/icons): a small mark that bobs beside a panel's title
    return {"name": name, "rect": rect(x, y, 2 * s, 2 * s), "components": [
        {"type": "Image", "color": "#FFFFFF", "sprite": "Image/cube", "preserveAspect": True, "raycastTarget": False}]}

def end_panel(name, key, title, text, primary):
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
        {"type": "AnimManager", "elem_0": {"object": "Canvas/%s/Box/Deco0" % name}, "elem_1": {"object": "Canvas/%s/Box/Deco1" % name}}],
        # The solved figure stays in view above the panel: a clear cover takes the input everywhere and
        # only the lower part, where the panel stands, is dimmed.
        "children": [{"name": "Cover", "rect": FILL, "components": [img('#00000000', True)]},
                     {"name": "Dim", "rect": rect(540, 1500, 1080, 840), "components": [img('#0B0F14C8')]}, box]}

def glow_button(name, x, y, key, onclick):
    # tall enough for a label that wraps to two lines at full size ("Следующий уровень")
    b = button(name, x, y, 460, 170, key, onclick, primary=True)
    glow = {"name": "Glow", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [36, 36]},
            "components": [img('#E9B44C66'), {"type": "EffectButton"}]}
    return [dict(glow, name=name + "Glow", rect=rect(x, y, 496, 206)), b]

win = end_panel("WinPanel", "win", "level_complete", None,
                glow_button("NextButton", 410, 360, "next_level", [TAP, conn("Logic", "Loading", "LoadNextLevel")]) +
                [button("MenuButton", 410, 556, 360, 130, "menu", [TAP, conn("Logic", "Loading", "LoadMenu")])])
complete = end_panel("CompletePanel", "complete", "all_complete_title", "all_complete",
                     glow_button("MenuButton", 410, 480, "menu", [TAP, conn("Logic", "Loading", "LoadMenu")]))

# ---- tutorial layer ------------------------------------------------------------------------
HAND = "\u261d"  # a pointing hand, drawn as a glyph (a picture, not a word)
def glyph(name, x, y, size=150, color=TEXT):
    return {"name": name, "rect": rect(x, y, size, size), "components": [
        {"type": "Text", "text": HAND, "fontSize": size - 20, "alignment": "MiddleCenter", "color": color, "raycastTarget": False}]}

def mask(name, x0, y0, x1, y1, prompts):
    sh = lambda n, a, b, c, d: {"name": n, "rect": rect((a + c) / 2, (b + d) / 2, c - a, d - b), "components": [img(SHADE)]}
    return {"name": name, "active": False, "rect": FILL, "components": [{"type": "CanvasGroup", "blocksRaycasts": False}], "children": [
        sh("Above", 0, 0, 1080, y0), sh("Below", 0, y1, 1080, 1920), sh("LeftOf", 0, y0, x0, y1), sh("RightOf", x1, y0, 1080, y1),
        border_frame("Frame", x0, y0, x1, y1, 6, ACCENT)] + prompts}

PROMPT_R = rect(540, 1100, 1000, 110)
def prompt(key, name="Prompt", r=None):
    # on a strip of background, so the level's hint below does not show through
    return {"name": name + "Strip", "rect": rect(540, 1100, 1080, 130), "components": [img(BG)],
            "children": [label(key, 52, TEXT, True, rect(540, 65, 1000, 110), name)]}
CUBE = (500, 610, 790, 900)
# Each painting lesson opens just the face it asks for (x0, y0, x1, y1 around the level-1 cube's
# cells as the grid first lays them out), and the hand points into it.
FACES = {1: (522, 630, 748, 768), 2: (530, 690, 648, 878), 3: (634, 690, 752, 878)}
masks = {"name": "Masks", "rect": FILL, "components": [], "children": [
    mask("MaskButton1", shade_x[0] - 115, SHADE_Y - 115, shade_x[0] + 115, SHADE_Y + 115, [prompt("tut_pick_color")]),
    mask("MaskButton2", shade_x[1] - 115, SHADE_Y - 115, shade_x[1] + 115, SHADE_Y + 115, [prompt("tut_pick_color")]),
    mask("MaskButton3", shade_x[2] - 115, SHADE_Y - 115, shade_x[2] + 115, SHADE_Y + 115, [prompt("tut_pick_color")]),
    mask("MaskGridTop", *FACES[1], [prompt("tut_paint_top")]),
    mask("MaskGridLeft", *FACES[2], [prompt("tut_paint_left")]),
    mask("MaskGridRight", *FACES[3], [prompt("tut_paint_right")]),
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

# Pointing hand: below a shade button, or beside the cube; it bobs up and down in two states.
HX = {1: shade_x[0], 2: shade_x[1], 3: shade_x[2]}
hand_y = SHADE_Y + 175
hstates = {"Hidden": {"tracks": [{"path": "Glyph", "property": "active", "to": False, "at": "start"}]}}
htrans = []
def face_spot(k):
    # just below the opening, the fingertip (the glyph's top) bobbing up to its lower edge
    x0, y0, x1, y1 = FACES[k]
    cx, cy = (x0 + x1) / 2, y1 + 75
    return [cx, -(cy + 25)], [cx, -(cy - 15)]
spots = {"B": lambda k: ([HX[k], -(hand_y + 10)], [HX[k], -(hand_y - 30)]), "G": face_spot}
seq = [("B1", {"button_1_move": True}), ("G1", {"button_1_move": False}), ("B2", {"button_2_move": True}),
       ("G2", {"button_2_move": False}), ("B3", {"button_3_move": True}), ("G3", {"button_3_move": False})]
for g, _ in seq:
    lo, hi = spots[g[0]](int(g[1]))
    hstates[g + "a"] = {"duration": 0.45, "ease": "InOutQuad", "tracks": [{"path": "Glyph", "property": "active", "to": True, "at": "start"},
                        {"path": "Glyph", "property": "position", "from": lo, "to": hi}]}
    hstates[g + "b"] = {"duration": 0.45, "ease": "InOutQuad", "tracks": [{"path": "Glyph", "property": "position", "from": hi, "to": lo}]}
hstates["Done"] = {"tracks": [{"path": "Glyph", "property": "active", "to": False, "at": "start"}]}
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
    "children": [dict(glyph("Glyph", HX[1], hand_y), active=False)]}

def gesture_hand(name, key, fingers, moves):
    # `moves`: (state A tracks, state B tracks) of the fingers, looping while "active" is on
    return {"name": name, "active": False, "rect": FILL, "components": [{"type": "Animator", "controller": {
        "parameters": {"active": False}, "default": "Idle",
        "states": {"Idle": {}, "A": {"duration": 0.7, "ease": "InOutQuad", "tracks": moves[0]},
                   "B": {"duration": 0.7, "ease": "InOutQuad", "tracks": moves[1]}},
        "transitions": [{"from": "Idle", "to": "A", "when": {"active": True}}, {"from": "A", "to": "B", "exitTime": True},
                        {"from": "B", "to": "A", "exitTime": True}]}}],
        "children": [{"name": "Shade", "rect": rect(540, 1100, 1080, 130), "components": [img(BG)]},
                     prompt(key), {"name": "Fingers", "rect": rect(540, 760, 600, 200), "children": fingers}]}
move_hand = gesture_hand("MoveHand", "tut_move", [glyph("F0", 240, 100), glyph("F1", 360, 100)],
                         ([{"path": "Fingers", "property": "position", "from": [410, -760], "to": [670, -760]}],
                          [{"path": "Fingers", "property": "position", "from": [670, -760], "to": [410, -760]}]))
zoom_hand = gesture_hand("ZoomHand", "tut_zoom", [glyph("F0", 240, 100), glyph("F1", 360, 100)],
                         ([{"path": "Fingers/F0", "property": "position", "from": [240, -100], "to": [90, -100]},
                           {"path": "Fingers/F1", "property": "position", "from": [360, -100], "to": [510, -100]}],
                          [{"path": "Fingers/F0", "property": "position", "from": [90, -100], "to": [240, -100]},
                           {"path": "Fingers/F1", "property": "position", "from": [510, -100], "to": [360, -100]}]))
tutorial_layer = {"name": "TutorialLayer", "rect": FILL, "children": [masks, hand, move_hand, zoom_hand]}

tutorial = {"name": "Tutorial", "components": [
    {"type": "TutorialMain", "winState": {"object": "Logic"}, "touchState": {"object": "Logic"},
     "colorButton_1": {"object": "Canvas/Shades/TopButton"}, "colorButton_2": {"object": "Canvas/Shades/LeftButton"},
     "colorButton_3": {"object": "Canvas/Shades/RightButton"},
     "tutorialAnimator": {"object": "Tutorial"}, "tutorialControllerUI": {"object": "Tutorial"},
     # level 1 is one cube at lines 4-6, columns 5-6: the cells with its own orientation
     "topTriangles": [[4, 5], [4, 6]],
     "leftTriangles": [[5, 5], [6, 5]],
     "rightTriangles": [[5, 6], [6, 6]],
     "endTutorial": [conn("Tutorial", "TutorialCompleteState", "Complete"), conn("Logic", "SaveProgress", "Save"),
                     conn("Canvas", "PanelMain", "Active", "winPanel"), conn("Sounds/Win", "OneShot", "PlaySound")]},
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
    band("TopLeft", 0, 0, 270, 400), band("TopRight", 810, 0, 1080, 400),
    band("AbovePreview", 270, 0, 810, 57), band("BelowPreview", 270, 384, 810, 400),
    band("Bottom", 0, 1050, 1080, 1920)]}

canvas = {"name": "Canvas", "rect": {}, "components": [
    {"type": "Canvas"},
    {"type": "Animator", "controller": canvas_ctrl,
     "stateStarted": [conn("Canvas", "CanvasAnimator", "RunAnimation")], "stateEnded": [conn("Canvas", "CanvasAnimator", "EndAnimation")]},
    {"type": "CanvasAnimator", "runAnimation": [conn("Logic", "InteractableState", "Deactive"), conn("Tutorial", "TutorialStart", "Run")],
     "endAnimation": [conn("Logic", "InteractableState", "Active"), conn("Tutorial", "TutorialStart", "Run")]},
    {"type": "PanelMain", "list": [{"object": "Canvas/PreviewPanel"}, {"object": "Canvas/WinPanel"}, {"object": "Canvas/CompletePanel"}]}],
    "children": [bands, topbar, preview_panel, hint, free, shades, tools, tutorial_layer, win, complete]}

del templates["SoundPlayer"]
# With the colour-blind choice on, the shades and their buttons take the safe palette.
palette = {"name": "Palette", "components": [{"type": "ShadePalette", "top": {"material": "top"},
           "left": {"material": "left"}, "right": {"material": "right"},
           "fills": [{"object": "Canvas/Shades/%sButton/Fill" % n} for n in ("Top", "Left", "Right")]}]}
scene = {"materials": materials, "templates": templates,
         "objects": [grid_cam, lattice_cam, preview, grid, logic, tutorial, sounds, pool, music, canvas, palette]}
json.dump(scene, open(OUT, "w"), indent=1, ensure_ascii=False)
open(OUT, "a").write("\n")
print("wrote", OUT)
