"""The service layer's windows, in the game's look, shared by the menu and the level scene.

no_internet_window()   the message that an action needs a connection (InternetCheckerMessageManager
                       shows it, its OK button's CloseMessageBut closes it); the object also carries
                       the scene's InternetChecker
interstitial_window()  the window offered before an interstitial, with its scheduler

Each builder returns one object for the end of a scene's Canvas (drawn above everything else).
`patch_canvas(scene, objects)` puts them there, replacing an older copy by name; the menu
(make_flow_scenes.py) and the level scene (make_level_scene.py, through level_scene_windows) take them.
"""


PANEL, BORDER, ACCENT, DARK_TEXT, TEXT = "#2A3340", "#3A4656", "#E9B44C", "#1E2530", "#F4EFE6"
SECONDARY = "#33404F"
DIM_SCREEN = "#12171ECC"


def _rect(pos=(0, 0), size=(0, 0), amin=(0.5, 0.5), amax=None):
    return {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": [0.5, 0.5],
            "position": list(pos), "size": list(size)}


def _stretch(inset=0):
    return _rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def _image(color, raycast=False):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def _label(name, key, size, color, r, bold=False):
    """A best-fit label; with a key it shows that word, without one its text is set by code."""
    components = [
        {"type": "Text", "text": "", "fontSize": size, "bold": bold, "alignment": "MiddleCenter",
         "color": color, "bestFit": True, "minFontSize": 18, "wrap": True, "raycastTarget": False},
        {"type": "FontSelector", "useInLatinAndCyrillic": True}]
    if key:
        components.append({"type": "LabelWordSelector", "key": key})
    return {"name": name, "rect": r, "components": components}


def _button(name, r, key, on_click, extra=(), primary=True):
    frame, face, ink = ("#F2C86A", ACCENT, DARK_TEXT) if primary else (BORDER, SECONDARY, TEXT)
    button = {"type": "Button"}
    if on_click:
        button["onClick"] = on_click
    return {"name": name, "rect": r, "components": [_image(frame, True), button] + list(extra),
            "children": [{"name": "Face", "rect": _stretch(4), "components": [_image(face)]},
                         _label("Label", key, 56, ink, _stretch(16), bold=primary)]}


def no_internet_window(canvas="Canvas"):
    path = f"{canvas}/NoInternet"
    ok = f"{path}/Window/Box/Ok"
    return {"name": "NoInternet", "rect": _stretch(), "components": [
        {"type": "InternetChecker"},
        {"type": "InternetCheckerMessageManager", "messageObj": {"object": f"{path}/Window"}}],
        "children": [{"name": "Window", "active": False, "rect": _stretch(), "children": [
            # The dimmed screen takes every press: nothing under the message can be touched.
            {"name": "Dim", "rect": _stretch(), "components": [_image(DIM_SCREEN, True)]},
            {"name": "Box", "rect": _rect((0, 0), (900, 560)), "components": [_image(BORDER, True)], "children": [
                {"name": "Face", "rect": _stretch(4), "components": [_image(PANEL)]},
                {"name": "Mark", "rect": _rect((0, 170), (120, 120)), "components": [
                    {"type": "Image", "color": "#FFFFFF", "sprite": "Image/cube", "preserveAspect": True,
                     "raycastTarget": False}]},
                _label("Message", "no_internet", 64, TEXT, _rect((0, 10), (800, 160)), bold=True),
                _button("Ok", _rect((0, -170), (420, 150)), "ok",
                        [{"target": ok, "component": "CloseMessageBut", "call": "ShowMessage"}],
                        [{"type": "CloseMessageBut"}, {"type": "Escape", "priority": 20, "button": {"object": ok}}]),
            ]},
        ]}]}


def interstitial_window(canvas="Canvas", pro_address="https://isopaint.example/pro"):
    """The window offered before an interstitial (ShowInterstitialManager): the question, Get Pro
    (the paid edition's page, through the address opener) and Cancel (the interstitial); the
    object also carries the readiness countdown and the focus watcher."""
    path = f"{canvas}/Interstitial"
    box = f"{path}/Window/Box"
    return {"name": "Interstitial", "rect": _stretch(), "components": [
        {"type": "ShowInterstitialManager", "window": {"object": f"{path}/Window"}, "initTimer": 90,
         "urlProVersionIOS": pro_address},
        {"type": "InterstitialContainer_Timer", "time": 60},
        {"type": "InterstitialContainer_FocusManager"}],
        "children": [{"name": "Window", "active": False, "rect": _stretch(), "components": [
            {"type": "InterstitialContainerLocalization", "textText": {"object": f"{box}/Question"},
             "getProText": {"object": f"{box}/GetPro/Label"}, "cancelText": {"object": f"{box}/Cancel/Label"}}],
            "children": [
                {"name": "Dim", "rect": _stretch(), "components": [_image(DIM_SCREEN, True)]},
                {"name": "Box", "rect": _rect((0, 0), (940, 820)), "components": [_image(BORDER, True)], "children": [
                    {"name": "Face", "rect": _stretch(4), "components": [_image(PANEL)]},
                    {"name": "Mark", "rect": _rect((0, 270), (130, 130)), "components": [
                        {"type": "Image", "color": "#FFFFFF", "sprite": "Image/cube", "preserveAspect": True,
                         "raycastTarget": False}]},
                    _label("Question", None, 58, TEXT, _rect((0, 70), (840, 230)), bold=True),
                    # Get Pro breathes a little to draw the eye.
                    _button("GetPro", _rect((0, -140), (560, 150)), None, None, [
                        {"type": "InterstitialContainer_GetPro"},
                        {"type": "InterstitialContainer_ScaleBut", "minScale": [1, 1, 1], "maxScale": [1.05, 1.05, 1],
                         "toMinScaleTime": 0.6, "toMaxScaleTime": 0.6}]),
                    _button("Cancel", _rect((0, -310), (560, 130)), None, None, [
                        {"type": "InterstitialContainer_Close"},
                        {"type": "Escape", "priority": 20, "button": {"object": f"{box}/Cancel"}}], primary=False),
                ]},
            ]}]}


def patch_canvas(scene, objects, canvas="Canvas"):
    """Puts `objects` last among the canvas's children (an older copy of each, by name, is replaced)."""
    root = next(o for o in scene["objects"] if o["name"] == canvas)
    names = {o["name"] for o in objects}
    root["children"] = [c for c in root.get("children", []) if c["name"] not in names] + list(objects)
    return scene


def add_blockers(scene, blockers, types=("KeyboardMenu", "DesktopControls")):
    """Keyboard menus and desktop shortcuts stand still while one of `blockers` (windows) is shown."""
    def walk(o):
        for c in o.get("components", []):
            if c.get("type") in types and "blockers" in c:
                have = [b["object"] for b in c["blockers"]]
                c["blockers"] += [{"object": b} for b in blockers if b not in have]
        for child in o.get("children", []):
            walk(child)
    for o in scene["objects"]:
        walk(o)
    return scene


TAP = {"target": "Sounds/Tap", "component": "OneShot", "call": "PlaySound"}


def with_tap(o):
    """The level scene's buttons click audibly through its Sounds/Tap, as the menu's do."""
    for c in o.get("components", []):
        if c.get("type") == "Button" and TAP not in c.get("onClick", []):
            c["onClick"] = list(c.get("onClick", [])) + [TAP]
    for child in o.get("children", []):
        with_tap(child)
    return o


WINDOWS = ["Canvas/NoInternet/Window", "Canvas/Interstitial/Window"]


def level_scene_windows(scene):
    patch_canvas(scene, [with_tap(interstitial_window()), with_tap(no_internet_window())])
    return add_blockers(scene, WINDOWS)
