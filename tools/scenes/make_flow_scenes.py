#!/usr/bin/env python3
"""Writes the scene-flow scene files: assets/scenes/SceneCustomCode.json, boot/SceneCustomCode.json,
Start.json and Menu.json (python3 tools/scenes/make_flow_scenes.py [OUT_FOLDER]).

The menu repeats one item layout 121 times (120 levels on ten pages of 12, and the "TRAIN" item
beside the settings and exit buttons), which is easier to keep consistent here than by hand. Run from anywhere; the files are committed.
"""
import json
import os
import sys

import landscape as land
from service_windows import WINDOWS, add_blockers, interstitial_window, no_internet_window

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = os.path.join(ROOT, "assets", "scenes")

# The shared look (menu and level use the same colours).
BG = "#1E2530"
PANEL = "#2A3340"
BORDER = "#3A4656"
ACCENT = "#E9B44C"
DARK_TEXT = "#1E2530"
SECONDARY = "#33404F"
TEXT = "#F4EFE6"
DIM = "#9AA6B2"
DONE = "#6FAE7C"
# Locked items: a darker face than the open ones, the number and the lock dimmed, yet both still at
# more than 4.5:1 against it.
LOCKED = "#262C35"
LOCK_ICON = "#A3ACB8"

LEVELS = 120
PER_PAGE = 12
LANGUAGES = ["EN", "DE", "IT", "ES", "PT", "PL", "FR", "ZH", "JA", "RU", "KO", "TR", "DA", "NB"]


def rect(pos=(0, 0), size=(0, 0), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot),
            "position": list(pos), "size": list(size)}


def stretch(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def obj(name, r=None, components=None, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if r is not None:
        o["rect"] = r
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def icon(name, tint="#FFFFFF"):
    """One of the icons drawn by tools/icons (white ones take `tint`), kept to its own proportions."""
    return {"type": "Image", "color": tint, "sprite": f"Image/{name}", "preserveAspect": True,
            "raycastTarget": False}


def label(key, size, color=TEXT, bold=False, align="MiddleCenter", arg=None, text=""):
    """A text label that shows a word-table key, with best fit so it never overflows its box."""
    c = [{"type": "Text", "text": text, "fontSize": size, "bold": bold, "alignment": align, "color": color,
          "bestFit": True, "minFontSize": 18, "raycastTarget": False},
         {"type": "FontSelector", "useInLatinAndCyrillic": True}]
    if key:
        sel = {"type": "LabelWordSelector", "key": key}
        if arg is not None:
            sel["arg"] = arg
        c.append(sel)
    return c


def number(text, size, color=TEXT):
    return [{"type": "Text", "text": text, "fontSize": size, "bold": True, "alignment": "MiddleCenter",
             "color": color, "bestFit": True, "minFontSize": 18, "raycastTarget": False}]


def button(name, r, key, primary, on_click=None, extra=None, text_size=56, glow=False, glyph=None):
    """A thumb-sized button: a border frame, the face, and a best-fit label; a `glyph` icon sits
    left of the label, tinted like it."""
    face = ACCENT if primary else SECONDARY
    comps = [image(BORDER if not primary else "#F2C86A", True), {"type": "Button", "targetGraphic": None}]
    if on_click:
        comps[1]["onClick"] = on_click
    comps += extra or []
    children = [obj("Face", stretch(4), [image(face)])]
    if glow:
        children.insert(0, obj("Glow", stretch(-10), [image("#E9B44C55"), {"type": "EffectButton"}]))
    ink = DARK_TEXT if primary else TEXT
    if glyph:
        w, h = r["size"]
        side = min(h * 0.46, 72)
        children.append(obj("Glyph", rect((-w / 2 + 40 + side / 2, 0), (side, side)), [icon(glyph, ink)]))
        children.append(obj("Label", rect((side / 2 + 12, 0), (w - side - 88, h - 32)),
                            label(key, text_size, ink, bold=primary)))
    else:
        children.append(obj("Label", stretch(16), label(key, text_size, ink, bold=primary)))
    del comps[1]["targetGraphic"]
    return obj(name, r, comps, children)


def focus_frame(name="Focus"):
    """The keyboard focus: a light frame laid over the focused control by KeyboardMenu."""
    bar = lambda n, amin, amax, pivot, size: obj(n, rect((0, 0), size, amin, amax, pivot), [image(TEXT)])
    return obj(name, rect(size=(100, 100)), None, [
        bar("Top", (0, 1), (1, 1), (0.5, 1), (0, 8)), bar("Bottom", (0, 0), (1, 0), (0.5, 0), (0, 8)),
        bar("Left", (0, 0), (0, 1), (0, 0.5), (8, 0)), bar("Right", (1, 0), (1, 1), (1, 0.5), (8, 0))], active=False)


def cube(name, pos, size):
    """The isometric cube in the three face shades (the game's mark)."""
    return obj(name, rect(pos, size), [icon("cube")])


# ---- boot scene ---------------------------------------------------------------------------------

def boot_scene(start_scene_on=False):
    return {"objects": [
        # The start-up loader: the configuration parser first, then the plug-ins.
        # An interstitial on screen holds the game's time and sound (the pause controller).
        obj("CustomCode", None, [{"type": "CustomResourcesManager", "shouldLoadNextScene": False,
                                  "qvEventsAutoPause": True}]),
        # The language comes from the device (or --language) among those both configuration files
        # list. The boot scene is left in the first frame, and the parser may answer later (a file
        # over the network): both the parser and the chooser it reports to outlive the scene.
        obj("Language", None, [{"type": "WordsSelectLanguage"}, {"type": "DontDestroyObject"}]),
        # The parser's debug log stays off (its faults are still logged) and it stays for the game.
        obj("Config", None, [{"type": "StartParser", "automaticlyLoadNextScene": False},
                             {"type": "ParserTweeker", "shallUseDebug": False, "shallDestroy": False,
                              "timeToDestroy": 1.0},
                             {"type": "DontDestroyObject"}]),
        # The start scene stays out until its components exist.
        # The start scene (its countdown and interstitial) waits for a native ad library: off in the
        # shipped boot scene, on in the variant assets/scenes/boot/SceneCustomCode.json (--boot-scene).
        obj("Boot", None, [{"type": "InitSceneLoader", "isTest": False, "isActiveStartScene": start_scene_on}]),
        # The desktop window helper, kept for the whole run. Its resolution and fullscreen checks stay
        # off: the window's size and fullscreen follow the player's --size and fullscreen choice.
        obj("Desktop", None, [{"type": "MacHealerScript"}]),
    ]}


# ---- start scene ------------------------------------------------------------------------------------

# The intro's pieces stand in a frame of its own units: 1 unit is 100 canvas pixels.
INTRO_UNIT = 100


def intro():
    """StartAnimManager's car and its two rolls, gates on two roads: the cube drives out along the
    upper road as its gate turns open ahead of it, then comes back along the lower one through the
    second gate."""
    u = INTRO_UNIT
    road = lambda name, y: obj(name, rect((0, y), (11.6, 0.12)), [image(BORDER)])
    roll = lambda name, x, y: obj(name, rect((x, y), (1.3, 1.3)), [image(ACCENT), {"type": "YawFold"}],
                                  [obj("Face", stretch(0.08), [image(SECONDARY)]),
                                   cube("Mark", (0, 0), (0.8, 0.8))])
    frame = obj("Intro", rect((0, -200), (10.8, 8)), [{"type": "StartAnimManager",
        "car": {"object": "Canvas/Intro/Car"}, "roll_0": {"object": "Canvas/Intro/Roll0"},
        "roll_1": {"object": "Canvas/Intro/Roll1"}}], [
        road("Road0", 5.6 - 0.7), road("Road1", 2.8 - 0.7),
        roll("Roll0", -3.8, 5.6), roll("Roll1", 0, 2.8),
        cube("Car", (2, 5.6), (1.1, 1.1)),
    ])
    frame["transform"] = {"scale": [u, u, 1]}
    return frame


def start_scene():
    canvas = obj("Canvas", {}, [{"type": "Canvas"}], [
        obj("Background", stretch(), [image(BG)]),
        obj("Title", rect((0, 760), (900, 170)), label("game_title", 120, TEXT, bold=True)),
        intro(),
        obj("ProgressBar", rect((0, -480), (860, 48)), [image(BORDER)], [
            obj("Track", stretch(4), [image(PANEL)]),
            obj("Fill", stretch(4), [{"type": "Image", "color": ACCENT, "raycastTarget": False,
                                      "fillMethod": "Horizontal", "fillAmount": 0}]),
        ]),
        obj("ProgressText", rect((0, -580), (700, 80)), label("start_loading", 52, TEXT, bold=True, arg="0")),
        obj("Countdown", rect((0, -690), (960, 100)), label("start_launch", 48, ACCENT, arg="20")),
    ])
    return {"objects": [
        obj("Start", None, [{"type": "StartSceneManager",
                             "progressSlider": {"object": "Canvas/ProgressBar/Fill"},
                             "progressText": {"object": "Canvas/ProgressText"},
                             "progressTimer": {"object": "Canvas/Countdown"},
                             "isShowProgressSlider": True, "isShowProgressText": True, "isShowProgressTimer": True}]),
        canvas,
    ]}


# ---- main menu ------------------------------------------------------------------------------------

def item(page, slot, number_level, size=(300, 240)):
    path = f"Canvas/Train/Item0" if number_level == 0 else f"Canvas/Pages/Content/Page{page}/Item{number_level}"
    train = number_level == 0
    first = number_level == 1
    locked = not train and not first
    ref = lambda child: {"object": f"{path}/{child}"}
    comps = [image("#00000000", True), {"type": "Button"},
             {"type": "LevelState", "numberLevel": number_level, "isLock": locked, "isLevel": not train,
              "numberLevelText": ref("Label"), "bgImage": ref("Bg"), "bgLockImage": ref("BgLock"),
              "readyImage": ref("Ready"), "currentImage": ref("Current"), "lockImage": ref("Lock"),
              "lockedTextColor": LOCK_ICON}]
    children = [
        obj("Bg", stretch(), [image(BORDER)], [obj("Face", stretch(4), [image(SECONDARY)])], active=not locked),
        obj("BgLock", stretch(), [image(LOCKED)], active=locked),
        obj("Ready", stretch(), [image(DONE)], [
            obj("Tick", rect((-44, 42), (64, 64), (1, 0)), [icon("tick", TEXT)])], active=False),
        obj("Current", stretch(), [image(ACCENT), {"type": "EffectButton"}],
            [obj("Inner", stretch(10), [image(SECONDARY)])], active=first),
        obj("Lock", rect((0, -70), (60, 60)), [icon("lock", LOCK_ICON)], active=locked),
    ]
    if train:
        # A button of the bottom row: the cube as its glyph, the label beside it.
        w, h = size
        children.append(cube("Mark", (-w / 2 + 24 + 28, 0), (56, 56)))
        children.append(obj("Label", rect((36, 0), (w - 112, h - 40)),
                            label("train", 48, TEXT, bold=True, text="TRAIN")))
    else:
        children.append(obj("Label", rect((0, 22), (240, 120)), number(str(number_level), 84)))
    return obj(f"Item{number_level}", rect(size=size), comps, children)


def bonus_button():
    """Opens the bonus pack's menu; hidden while the pack is not loaded (ContentSceneLink)."""
    # Left of "Levels", as the progress count is right of it.
    return button("BonusButton", rect((-336, -280), (260, 84), (0.5, 1)), "bonus", True, text_size=40, on_click=[
        {"target": "Canvas/BonusButton", "component": "ContentSceneLink", "call": "Open"}],
        extra=[{"type": "ContentSceneLink", "sceneName": "BonusMenu"}])


def menu_scene():
    pages = (LEVELS + PER_PAGE - 1) // PER_PAGE
    page_w, page_h = 1080, 1110
    page_objs = []
    for p in range(pages):
        items = [item(p, s, n) for s, n in enumerate(range(p * PER_PAGE + 1, min(LEVELS, (p + 1) * PER_PAGE) + 1))]
        page_objs.append(obj(f"Page{p}", rect((p * page_w, 0), (page_w, page_h), (0, 1), (0, 1), (0, 1)),
                             [{"type": "GridLayout", "columns": 3, "cellSize": [300, 240], "spacing": [36, 30],
                               "padding": [0, 0, 20, 0], "childAlignment": "UpperCenter"}], items))

    # The page dots: each a button (a target larger than its mark) that turns to its page.
    dots = []
    spacing = 56
    for p in range(pages):
        x = (p - (pages - 1) / 2) * spacing
        dots.append(obj(f"Slot{p}", rect((x, 0), (52, 52)), [
            image("#00000000", True), {"type": "Button", "onClick": [
                {"target": "Canvas/Pages", "component": "ScrollRect", "call": "SetPage", "arg": p}]}],
            [obj("Mark", rect((0, 0), (22, 22)), [image(BORDER)]),
             obj("Dot", rect((0, 0), (34, 34)), [image(ACCENT)], active=p == 0)]))

    def slider_row(name, key, group, y):
        base = f"Canvas/Settings/Box/{name}"
        return obj(name, rect((0, y), (860, 230)), None, [
            obj("Caption", rect((-130, 72), (600, 80)), label(key, 50, TEXT, align="MiddleLeft")),
            obj("Mute", rect((-355, -40), (150, 140)), [image(BORDER, True), {"type": "Button", "onClick": [
                {"target": f"{base}/Mute", "component": "SettingsStateBut", "call": "Press"}]},
                {"type": "SettingsStateBut", "slider": {"object": f"{base}/Slider"},
                 "activeImage": {"object": f"{base}/Mute/On"}, "deactiveImage": {"object": f"{base}/Mute/Off"}}], [
                obj("Face", stretch(4), [image(SECONDARY)]),
                # Sound on: a speaker with two waves; off: the speaker dimmed and crossed out.
                obj("On", rect(size=(96, 96)), [icon("sound_on")]),
                obj("Off", rect(size=(96, 96)), [icon("sound_off")], active=False),
            ]),
            obj("Slider", rect((90, -40), (640, 40)), [
                image(LOCKED, True),
                {"type": "Slider", "minValue": -40, "maxValue": 0, "value": 0,
                 "fillRect": {"object": f"{base}/Slider/Fill"}, "handleRect": {"object": f"{base}/Slider/Handle"}},
                {"type": "AudioVolumeManager", "mixer": "Sounds/Mixer", "nameGroup": group,
                 "buttons": [{"object": f"{base}/Mute"}]}], [
                obj("Fill", rect((0, 0), (0, 0), (0, 0), (1, 1)), [image(ACCENT)]),
                obj("Handle", rect((0, 0), (70, 70)), [image(TEXT, True)]),
            ]),
        ])

    lang_buttons = []
    for code in LANGUAGES:
        path = f"Canvas/Settings/Box/Languages/Lang{code}"
        b = button(f"Lang{code}", rect(size=(250, 120)), f"lang_{code}", False, on_click=[
            {"target": "Canvas/Settings/Box/Languages", "component": "WordsSelectLanguage", "call": "SetLanguage",
             "arg": code}], text_size=44,
            extra=[{"type": "LanguageMark", "code": code, "mark": {"object": f"{path}/Mark"}}])
        # the chosen language's button wears an accent frame
        b["children"].insert(0, obj("Mark", stretch(-6), [image(ACCENT)], active=False))
        lang_buttons.append(b)

    settings = obj("Settings", stretch(), [
        {"type": "CanvasGroup", "alpha": 1},
        {"type": "KeyboardMenu", "focusFrame": {"object": "Canvas/Settings/Focus"},
         "items": [{"object": "Canvas/Settings/Box/Music/Mute"}, {"object": "Canvas/Settings/Box/Music/Slider"},
                   {"object": "Canvas/Settings/Box/Effects/Mute"}, {"object": "Canvas/Settings/Box/Effects/Slider"}] +
                  [{"object": f"Canvas/Settings/Box/Languages/Lang{c}"} for c in LANGUAGES] +
                  [{"object": "Canvas/Settings/Box/ColorBlind"}, {"object": "Canvas/Settings/Box/Buttons/Policy"},
                   {"object": "Canvas/Settings/Box/Buttons/Close"}]},
        {"type": "Panel", "activeName": "settingsOn", "deactiveName": "settingsOn"},
        {"type": "PanelItem", "panel": {"object": "Canvas/Settings"}, "key": "settings"},
        # Back closes the panel before it could reach the menu's exit.
        {"type": "Escape", "priority": 10, "button": {"object": "Canvas/Settings/Box/Buttons/Close"}},
    ], [
        obj("Dim", stretch(), [image("#12171ECC", True)]),
        obj("Box", rect((0, 0), (980, 1780)), [image(BORDER, True)], [
            obj("Face", stretch(4), [image(PANEL)]),
            obj("Title", rect((0, 800), (800, 120)), label("settings", 80, TEXT, bold=True)),
            slider_row("Music", "music", "MusicVolume", 590),
            slider_row("Effects", "effects", "EffectsVolume", 340),
            obj("LanguageCaption", rect((0, 165), (860, 80)), label("language", 48, DIM)),
            obj("Languages", rect((0, -211), (860, 672)), [
                {"type": "WordsSelectLanguage"},
                {"type": "GridLayout", "columns": 3, "cellSize": [270, 120], "spacing": [25, 18],
                 "childAlignment": "UpperCenter"}], lang_buttons),
            # The colour-blind-safe shades, kept in the prefs and used by the level scene.
            obj("ColorBlind", rect((0, -618), (860, 110)), [
                image(BORDER, True),
                {"type": "Toggle", "checkmark": {"object": "Canvas/Settings/Box/ColorBlind/Box/Check"}},
                {"type": "ColorBlindOption"}], [
                obj("Face", stretch(4), [image(SECONDARY)]),
                obj("Box", rect((-370, 0), (64, 64)), [image(BORDER)], [
                    obj("Inner", stretch(5), [image(PANEL)]),
                    obj("Check", stretch(4), [icon("tick", ACCENT)], active=False)]),
                obj("Label", rect((50, 0), (700, 80)), label("colorblind", 44, TEXT, align="MiddleLeft")),
            ]),
            # Back, and beside it the privacy policy, which hides itself where the native library
            # gives no address (the row then centres Back).
            obj("Buttons", rect((0, -790), (860, 150)), [
                {"type": "GridLayout", "columns": 2, "cellSize": [420, 150], "spacing": [20, 0],
                 "childAlignment": "MiddleCenter"}], [
                button("Policy", rect(size=(420, 150)), "privacy_policy", False, text_size=44, on_click=[
                    {"target": "Canvas/Settings/Box/Buttons/Policy", "component": "PolicyButton", "call": "OnPolicy"}],
                    extra=[{"type": "PolicyButton"}]),
                button("Close", rect(size=(420, 150)), "back", True, glyph="back",
                       extra=[{"type": "PanelCloseButton", "keyPanel": "settings"}]),
            ]),
        ]),
        focus_frame(),
    ], active=False)

    # Leaving asks first: the exit button (and the back key on the menu) open this question.
    quit_panel = obj("Quit", stretch(), [
        {"type": "CanvasGroup", "alpha": 1},
        {"type": "Panel", "activeName": "quitOn", "deactiveName": "quitOn"},
        {"type": "PanelItem", "panel": {"object": "Canvas/Quit"}, "key": "quit"},
        {"type": "Escape", "priority": 10, "button": {"object": "Canvas/Quit/Box/Stay"}},
        {"type": "KeyboardMenu", "focusFrame": {"object": "Canvas/Quit/Focus"},
         "items": [{"object": "Canvas/Quit/Box/Stay"}, {"object": "Canvas/Quit/Box/Leave"}]},
    ], [
        obj("Dim", stretch(), [image("#12171ECC", True)]),
        obj("Box", rect((0, 0), (900, 560)), [image(BORDER, True)], [
            obj("Face", stretch(4), [image(PANEL)]),
            obj("Question", rect((0, 130), (800, 170)), label("exit_confirm", 64, TEXT, bold=True)),
            button("Stay", rect((-215, -130), (380, 150)), "cancel", True,
                   extra=[{"type": "PanelCloseButton", "keyPanel": "quit"}]),
            button("Leave", rect((215, -130), (380, 150)), "exit", False, on_click=[
                {"target": "Canvas/Quit/Box/Leave", "component": "Exit", "call": "ApplicationQuit"}],
                extra=[{"type": "Exit"}]),
        ]),
        focus_frame(),
    ], active=False)

    settings_track = lambda p: f"Settings{p}"
    controller = {
        "parameters": {"settingsOn": False, "quitOn": False},
        "default": "Idle",
        "states": {
            "Idle": {"tracks": [{"path": "Settings", "property": "active", "to": False, "at": "start"},
                                {"path": "Quit", "property": "active", "to": False, "at": "start"}]},
            "QuitOpening": {"duration": 0.16, "ease": "OutQuad", "tracks": [
                {"path": "Quit", "property": "active", "to": True},
                {"path": "Quit", "property": "opacity", "from": 0, "to": 1},
                {"path": "Quit/Box", "property": "scale", "from": 0.94, "to": 1}]},
            "QuitOpen": {},
            "QuitClosing": {"duration": 0.12, "ease": "InQuad", "tracks": [
                {"path": "Quit", "property": "opacity", "from": 1, "to": 0},
                {"path": "Quit", "property": "active", "to": False, "at": "end"}]},
            "SettingsOpening": {"duration": 0.22, "ease": "OutQuad", "tracks": [
                {"path": "Settings", "property": "active", "to": True},
                {"path": "Settings", "property": "opacity", "from": 0, "to": 1},
                {"path": "Settings/Box", "property": "scale", "from": 0.94, "to": 1}]},
            "SettingsOpen": {},
            "SettingsClosing": {"duration": 0.16, "ease": "InQuad", "tracks": [
                {"path": "Settings", "property": "opacity", "from": 1, "to": 0},
                {"path": "Settings/Box", "property": "scale", "from": 1, "to": 0.96},
                {"path": "Settings", "property": "active", "to": False, "at": "end"}]},
        },
        "transitions": [
            {"from": "Idle", "to": "SettingsOpening", "when": {"settingsOn": True}},
            {"from": "SettingsClosing", "to": "SettingsOpening", "when": {"settingsOn": True}},
            {"from": "SettingsOpening", "to": "SettingsOpen", "exitTime": True},
            {"from": "SettingsOpening", "to": "SettingsClosing", "when": {"settingsOn": False}},
            {"from": "SettingsOpen", "to": "SettingsClosing", "when": {"settingsOn": False}},
            {"from": "SettingsClosing", "to": "Idle", "exitTime": True},
            {"from": "Idle", "to": "QuitOpening", "when": {"quitOn": True}},
            {"from": "QuitOpening", "to": "QuitOpen", "exitTime": True},
            {"from": "QuitOpening", "to": "QuitClosing", "when": {"quitOn": False}},
            {"from": "QuitOpen", "to": "QuitClosing", "when": {"quitOn": False}},
            {"from": "QuitClosing", "to": "Idle", "exitTime": True},
        ],
    }
    del settings_track

    level1 = "Canvas/Pages/Content/Page0/Item1"
    canvas = obj("Canvas", {}, [
        {"type": "Canvas"},
        {"type": "Animator", "controller": controller},
        {"type": "CanvasAnimator"},
        {"type": "PanelMain", "list": [{"object": "Canvas/Settings"}, {"object": "Canvas/Quit"}]},
        {"type": "EscapeMain"},
        {"type": "KeyboardMenu", "pages": {"object": "Canvas/Pages"}, "columns": 3,
         "focusFrame": {"object": "Canvas/Focus"},
         "items": [{"object": "Canvas/Train/Item0"}, {"object": "Canvas/SettingsButton"}, {"object": "Canvas/ExitButton"},
                   {"object": "Canvas/BonusButton"}],
         "blockers": [{"object": "Canvas/Settings"}, {"object": "Canvas/Quit"}]},
    ], [
        obj("Background", stretch(), [image(BG)]),
        obj("Header", rect((0, -170), (1080, 300), (0.5, 1)), None, [
            cube("CubeA", (-340, 10), (96, 96)),
            cube("CubeB", (340, 10), (96, 96)),
            obj("Title", rect((0, 10), (560, 150)), label("game_title", 110, TEXT, bold=True)),
            obj("Subtitle", rect((0, -105), (360, 70)), label("levels", 48, DIM)),
            # the levels completed of all: a tick and "n / total"
            obj("Progress", rect((405, -105), (230, 70)), None, [
                obj("Tick", rect((-85, 0), (44, 44)), [icon("tick", DONE)]),
                obj("Count", rect((25, 0), (170, 70)), [
                    {"type": "Text", "text": "", "fontSize": 40, "bold": True, "alignment": "MiddleLeft", "color": DIM,
                     "bestFit": True, "minFontSize": 18, "raycastTarget": False},
                    {"type": "LevelProgressText", "text": {"object": "Canvas/Header/Progress/Count"},
                     "levels": {"object": "Menu"}}]),
            ]),
            {"name": "Bob", "components": [{"type": "AnimManager", "elem_0": {"object": "Canvas/Header/CubeA"},
                                            "elem_1": {"object": "Canvas/Header/CubeB"}}]},
        ]),
        obj("Pages", rect((0, -370), (page_w, page_h), (0.5, 1), (0.5, 1), (0.5, 1)), [
            image("#00000000", True),
            {"type": "ScrollRect", "content": {"object": "Canvas/Pages/Content"}, "horizontal": True,
             "vertical": False, "snapToPages": True, "pageWidth": page_w, "pageCount": pages,
             "onPageChanged": [{"target": "Canvas/Points", "component": "PointsSelector", "call": "Select"}],
             "onPageTurned": [{"target": "Sounds/Page", "component": "OneShot", "call": "PlaySound"}]}], [
            obj("Content", rect((0, 0), (page_w * pages, page_h), (0, 1), (0, 1), (0, 1)), None, page_objs),
        ]),
        obj("Points", rect((0, 370), (pages * spacing + 40, 56), (0.5, 0)), [
            {"type": "PointsSelector", "points": [{"object": f"Canvas/Points/Slot{p}/Dot"} for p in range(pages)]},
            {"type": "PointsVisible"}], dots),
        obj("Train", rect((-355, 170), (330, 150), (0.5, 0)), None, [item(None, 0, 0, size=(330, 150))]),
        button("SettingsButton", rect((0, 170), (330, 150), (0.5, 0)), "settings", False, glyph="gear",
               text_size=48, extra=[{"type": "PanelOpenButton", "keyPanel": "settings"}]),
        button("ExitButton", rect((355, 170), (330, 150), (0.5, 0)), "exit", False, text_size=48,
               extra=[{"type": "PanelOpenButton", "keyPanel": "quit"},
                      {"type": "Escape", "priority": 0, "button": {"object": "Canvas/ExitButton"}}]),
        bonus_button(),
        focus_frame(),
        settings,
        quit_panel,
        store_notice(),
        interstitial_window(),
        no_internet_window(),
    ])

    return {"objects": [
        obj("LevelSelector", None, [{"type": "LevelSelector"}]),
        obj("Menu", None, [
            # A level item sounds through its list: the tap when it opens, a dull knock when locked.
            # TRAIN is the list's first item (position 0), then the pages' levels 1, 2, ...
            {"type": "Levels", "sceneName": "scene",
             "grids": [{"object": "Canvas/Train"}] + [{"object": f"Canvas/Pages/Content/Page{p}"} for p in range(pages)],
             "openEvent": [{"target": "Sounds/Tap", "component": "OneShot", "call": "PlaySound"}],
             "lockedEvent": [{"target": "Sounds/Locked", "component": "OneShot", "call": "PlaySound"}]},
            {"type": "TutorialCompleteState"},
            {"type": "TutorialLoadLevel", "tutorialCompleteState": {"object": "Menu"},
             "levelState": {"object": level1}, "levels": {"object": "Menu"}},
            {"type": "CurrentPage", "levels": {"object": "Menu"}, "pages": {"object": "Canvas/Pages"}}]),
        obj("Music", None, [
            {"type": "AudioSource", "clip": "Sounds/music", "loop": True, "playOnAwake": True,
             "outputAudioMixerGroup": {"mixer": "Sounds/Mixer", "group": "Music"}},
            {"type": "MusicPlayer"}]),
        # The settings panel starts inactive, so its volume managers do not wake with the scene:
        # this applies the stored volumes through them at start.
        *sound_objects(),
        obj("SettingsInit", None, [{"type": "SettingsInitManager", "audioVolumeManagers": [
            {"object": "Canvas/Settings/Box/Music/Slider"}, {"object": "Canvas/Settings/Box/Effects/Slider"}]}]),
        canvas,
    ]}


def menu_landscape(scene):
    """The menu on a wide screen: the title and the buttons in a column on the left, the level page
    (four columns of three) and its dots on the right; the settings panel in two columns (volumes,
    colour-blind option and buttons on the left, the languages on the right)."""
    pages = (LEVELS + PER_PAGE - 1) // PER_PAGE
    left_x, page_x = 400, 1340
    table = {
        "Canvas/Header": land.top_left(left_x, 190, 800, 300),
        "Canvas/Header/CubeA": land.centred(-300, 10),
        "Canvas/Header/CubeB": land.centred(300, 10),
        "Canvas/Header/Title": land.centred(0, 10, 480, 150),
        "Canvas/Header/Subtitle": land.centred(-120, -105, 380, 70),
        "Canvas/Header/Progress": land.centred(200, -105),
        "Canvas/Pages": land.top_left(page_x, 500, 1080, 760),
        "Canvas/Pages/Content": land.size(1080 * pages, 760),
        "Canvas/Points": land.top_left(page_x, 950, pages * 56 + 40, 56),
        "Canvas/Train": land.top_left(left_x, 470, 330, 150),
        "Canvas/SettingsButton": land.top_left(left_x, 640, 330, 150),
        "Canvas/ExitButton": land.top_left(left_x, 810, 330, 150),
        "Canvas/BonusButton": land.top_left(left_x, 960, 260, 84),
        "Canvas/Settings/Box": land.centred(0, 0, 1860, 1000),
        "Canvas/Settings/Box/Title": land.centred(0, 430),
        "Canvas/Settings/Box/Music": land.centred(-465, 250),
        "Canvas/Settings/Box/Effects": land.centred(-465, 20),
        "Canvas/Settings/Box/ColorBlind": land.centred(-465, -185),
        "Canvas/Settings/Box/Buttons": land.centred(-465, -360),
        "Canvas/Settings/Box/LanguageCaption": land.centred(465, 330),
        "Canvas/Settings/Box/Languages": land.centred(465, -50),
    }
    for p in range(pages):
        table[f"Canvas/Pages/Content/Page{p}"] = dict(land.size(1080, 760), **land.grid(
            columns=4, cellSize=[240, 230], spacing=[40, 25]))
    land.place(scene, table)
    return land.mark_canvas(scene)


def start_landscape(scene):
    """The start scene on a wide screen: the title, the intro and the progress closer together."""
    land.place(scene, {
        "Canvas/Title": land.centred(0, 430),
        "Canvas/Intro": land.centred(0, -330),
        "Canvas/ProgressBar": land.centred(0, -300),
        "Canvas/ProgressText": land.centred(0, -380),
        "Canvas/Countdown": land.centred(0, -470),
    })
    return land.mark_canvas(scene)


def store_notice():
    """The one-time line that tells the player their progress cannot be saved (StoreNotice)."""
    return {"name": "StoreNotice", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
            "components": [{"type": "StoreNotice", "panel": {"object": "Canvas/StoreNotice/Panel"},
                            "label": {"object": "Canvas/StoreNotice/Panel/Label"}}],
            "children": [{"name": "Panel", "active": False,
                          "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                   "position": [0, -230], "size": [-80, 150]},
                          "components": [{"type": "Image", "color": "#2B2F36", "raycastTarget": False}],
                          "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                  "size": [-60, -30]},
                                        "components": [
                                            {"type": "Text", "text": "", "fontSize": 44, "alignment": "MiddleCenter",
                                             "color": "#F4EFE6", "raycastTarget": False, "bestFit": True,
                                             "minFontSize": 18, "wrap": True},
                                            {"type": "LabelWordSelector", "key": "progress_read_only"}]}]}]}


def with_tap(scene):
    """Every button of `scene` clicks audibly through the scene's Sounds/Tap, except the level items,
    whose list chooses their sound (open or locked)."""
    tap = {"target": "Sounds/Tap", "component": "OneShot", "call": "PlaySound"}
    def walk(o):
        if isinstance(o, dict):
            if any(c.get("type") == "LevelState" for c in o.get("components", [])):
                for v in o.get("children", []): walk(v)
                return
            if o.get("type") == "Button" and not any(c.get("component") == "ScrollRect" for c in o.get("onClick", [])):
                o["onClick"] = list(o.get("onClick", [])) + [tap]
            for v in o.values(): walk(v)
        elif isinstance(o, list):
            for v in o: walk(v)
    walk(scene)
    return scene


def sound_objects():
    """The pool of sound players (its player template is its own child, so it lives as long as the
    pool, which outlives the scene) and the tap, page-turn and locked-item one-shots."""
    player = {"name": "SoundPlayer", "active": False, "components": [
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "SoundPlayer", "followToTarget": {"object": "SoundPool/SoundPlayer"},
         "autoDestroy": {"object": "SoundPool/SoundPlayer"}},
        {"type": "FollowToTarget"}, {"type": "AutoDestroy"}]}
    pool = {"name": "SoundPool", "components": [
        {"type": "SoundPool", "listTemplates": [{"template": {"object": "SoundPool/SoundPlayer"}, "initCount": 4}]},
        {"type": "ApplicationPause"}], "children": [player]}
    def one_shot(name, clip):
        return {"name": name, "components": [{"type": "OneShot", "clip": "Sounds/" + clip,
                "soundPlayerTemplate": {"object": "SoundPool/SoundPlayer"},
                "audioMixerGroup": {"mixer": "Sounds/Mixer", "group": "Effects"}}]}
    return [pool, {"name": "Sounds", "children": [one_shot("Tap", "tap"), one_shot("Page", "page"),
                                                  one_shot("Locked", "locked")]}]


def write(folder, name, scene):
    path = os.path.join(folder, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else SCENES
    write(out, "SceneCustomCode", boot_scene())
    write(out, os.path.join("boot", "SceneCustomCode"), boot_scene(start_scene_on=True))
    write(out, "Start", start_landscape(start_scene()))
    write(out, "Menu", menu_landscape(with_tap(add_blockers(menu_scene(), WINDOWS))))
