#!/usr/bin/env python3
"""Writes the bonus pack's scene (tools/contentpack/scenes/BonusMenu.json, packed by
isopaint_contentpack) and the game's loading screen for it (assets/scenes/ContentLoading.json), in
the look of the flow scenes whose helpers it borrows. Run from anywhere; the files are committed.

    python3 tools/contentpack/make_bonus_scenes.py [ROOT]

ROOT (default: the repository) is where the two files go, at the same paths under it."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scenes"))
import landscape as land  # noqa: E402
import make_flow_scenes as flow  # noqa: E402
from make_flow_scenes import (ACCENT, BG, BORDER, DIM, PANEL, TEXT, button, cube, image, label, number,  # noqa: E402
                              obj, rect, stretch)

BONUS_LEVELS = 6
FIRST_NUMBER = 201


def bonus_menu():
    items = [flow.item(0, s, n) for s, n in enumerate(range(1, BONUS_LEVELS + 1))]
    page = obj("Page0", rect((0, 0), (1080, 560), (0, 1), (0, 1), (0, 1)),
               [{"type": "GridLayout", "columns": 3, "cellSize": [300, 240], "spacing": [36, 30],
                 "padding": [0, 0, 20, 0], "childAlignment": "UpperCenter"}], items)
    canvas = obj("Canvas", {}, [{"type": "Canvas"}, {"type": "EscapeMain"}], [
        obj("Background", stretch(), [image(BG)]),
        obj("Header", rect((0, -170), (1080, 300), (0.5, 1)), None, [
            cube("CubeA", (-380, 10), (96, 96)),
            cube("CubeB", (380, 10), (96, 96)),
            obj("Title", rect((0, 10), (620, 150)), label("bonus_levels", 96, TEXT, bold=True)),
            obj("Subtitle", rect((0, -105), (700, 70)), label("game_title", 48, DIM)),
        ]),
        obj("Pages", rect((0, -420), (1080, 560), (0.5, 1), (0.5, 1), (0.5, 1)), None, [
            obj("Content", rect((0, 0), (1080, 560), (0, 1), (0, 1), (0, 1)), None, [page]),
        ]),
        # The bonus figures' shapes as a row of cubes: the page's own mark.
        obj("Marks", rect((0, -1090), (600, 120), (0.5, 1)), None, [
            cube(f"Mark{k}", (-200 + 100 * k, 0), (70, 70)) for k in range(5)]),
        button("BackButton", rect((0, 170), (560, 150), (0.5, 0)), "menu", False, glyph="back",
               on_click=[{"target": "Canvas/BackButton", "component": "Loading", "call": "LoadLevel", "arg": "Menu"}],
               extra=[{"type": "Loading"},
                      {"type": "Escape", "priority": 0, "button": {"object": "Canvas/BackButton"}}]),
    ])
    return {"objects": [
        obj("LevelSelector", None, [{"type": "LevelSelector"}]),
        obj("BonusMenu", None, [
            {"type": "Levels", "sceneName": "scene", "firstNumber": FIRST_NUMBER,
             "grids": [{"object": "Canvas/Pages/Content/Page0"}],
             "openEvent": [{"target": "Sounds/Tap", "component": "OneShot", "call": "PlaySound"}],
             "lockedEvent": [{"target": "Sounds/Locked", "component": "OneShot", "call": "PlaySound"}]}]),
        obj("Music", None, [
            {"type": "AudioSource", "clip": "Sounds/music", "loop": True, "playOnAwake": True,
             "outputAudioMixerGroup": {"mixer": "Sounds/Mixer", "group": "Music"}},
            {"type": "MusicPlayer"}]),
        *flow.sound_objects(),
        canvas,
    ]}


def bonus_menu_landscape(scene):
    """On a wide screen the header, the page of six and the back button stand one above the other
    in the middle; the row of marks, a decoration, has no room below them and stays out."""
    land.place(scene, {
        "Canvas/Pages": land.top_left(960, 590, 1080, 560),
        "Canvas/Marks": land.hidden(),
        "Canvas/BackButton": land.top_left(960, 970, 560, 150),
    })
    return land.mark_canvas(scene)


def loading_landscape(scene):
    """The loading screen's column, closer together, fits the landscape canvas's height."""
    land.place(scene, {
        "Canvas/Logo": land.centred(0, 380, 200, 200),
        "Canvas/Title": land.centred(0, 200),
        "Canvas/Loading": land.centred(0, 60),
        "Canvas/ProgressBar": land.centred(0, -40),
        "Canvas/ProgressText": land.centred(0, -130),
        "Canvas/Speed": land.centred(0, -250),
        "Canvas/Time": land.centred(0, -350),
    })
    return land.mark_canvas(scene)


def content_loading(next_scene="Menu"):
    """The loading screen: what the download has done, how fast and how long it has to go. Started
    with its own downloader, which opens `next_scene` when the package is in."""
    screen = {"type": "AssetBundlesLoadingScreen",
              "progressBar": {"object": "Canvas/ProgressBar/Fill"},
              "percentText": {"object": "Canvas/ProgressText"},
              "speedText": {"object": "Canvas/Speed/Value"},
              "timeText": {"object": "Canvas/Time/Value"}}

    def stat(name, key, y, value):
        return obj(name, rect((0, y), (860, 90)), None, [
            obj("Caption", rect((-210, 0), (420, 90)), label(key, 48, DIM, align="MiddleLeft")),
            obj("Value", rect((210, 0), (420, 90)), number(value, 52)),
        ])

    return {"objects": [
        obj("AssetBundles", None, [{"type": "CustomResourcesManagerAssetBundles", "nextSceneName": next_scene}]),
        obj("Canvas", {}, [{"type": "Canvas"}, screen], [
            obj("Background", stretch(), [image(BG)]),
            cube("Logo", (0, 480), (240, 240)),
            obj("Title", rect((0, 250), (960, 150)), label("bonus_levels", 100, TEXT, bold=True)),
            obj("Loading", rect((0, 40), (960, 90)), label("content_loading", 56, DIM)),
            obj("ProgressBar", rect((0, -80), (860, 48)), [image(BORDER)], [
                obj("Track", stretch(4), [image(PANEL)]),
                obj("Fill", stretch(4), [{"type": "Image", "color": ACCENT, "raycastTarget": False,
                                          "fillMethod": "Horizontal", "fillAmount": 0}]),
            ]),
            obj("ProgressText", rect((0, -170), (600, 80)), number("0%", 52)),
            stat("Speed", "content_speed", -300, "0 KB/s"),
            stat("Time", "content_time_left", -400, "--:--"),
        ]),
    ]}


def write(path, scene):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..")
    for rel, scene in [("tools/contentpack/scenes/BonusMenu.json", bonus_menu_landscape(flow.with_tap(bonus_menu()))),
                       ("assets/scenes/ContentLoading.json", loading_landscape(content_loading()))]:
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write(path, scene)
