# Writes assets/scenes/Demo.json (or the file named by its argument): every widget, a 10 x 10
# triangle lattice and text in three scripts.
import json, os, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "Demo.json")
mats = {"top": {"color": "#EEE3CB"}, "left": {"color": "#C0714F"}, "right": {"color": "#4E3B57"},
        "clear": {"color": "#FFFFFF14"}, "panel": {"color": "#26303BFF"}}
h = 0.8660254
cells = []
pattern = ["top", "left", "right", "clear"]
for i in range(10):
    for j in range(10):
        m = pattern[(i + 2 * j) % 4]
        cells.append({"name": f"Cell_{i}_{j}", "transform": {"rotation": [0, 0, 0 if (i + j) % 2 == 0 else 180]},
                      "components": [{"type": "MeshRenderer", "mesh": "triangle", "material": {"material": m}}]})
def rect(pos, size, amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax or amin), "pivot": list(pivot), "position": list(pos), "size": list(size)}
def label(name, text, pos, size, fs=44, color="#F4EFE6", bold=False, anchor="MiddleCenter"):
    return {"name": name, "rect": rect(pos, size), "components": [
        {"type": "Text", "text": text, "fontSize": fs, "color": color, "bold": bold, "alignment": anchor, "bestFit": True}]}
def image(name, pos, size, color, children=None, extra=None, amin=(0.5,0.5), amax=None, pivot=(0.5,0.5)):
    o = {"name": name, "rect": rect(pos, size, amin, amax, pivot), "components": [{"type": "Image", "color": color}] + (extra or [])}
    if children: o["children"] = children
    return o
swatches = [image(f"Swatch{k}", (0, 0), (10, 10), c) for k, c in enumerate(
    ["#EEE3CB", "#C0714F", "#4E3B57", "#8FB8A8", "#E9B44C", "#5D8AA8", "#D4A5A5", "#A3C4BC"])]
pages = [image(f"Page{k}", (0, 0), (760, 200), c, [label(f"PageLabel{k}", f"Page {k + 1}", (0, 0), (700, 120), 56)])
         for k, c in enumerate(["#5D8AA8", "#8FB8A8", "#E9B44C"])]
canvas_children = [
    image("Backdrop", (0, 0), (0, 0), "#1B222BFF", amin=(0, 0), amax=(1, 0.6)),
    {"name": "Greetings", "rect": rect((0, -40), (1000, 260), (0.5, 0.6), (0.5, 0.6), (0.5, 1)),
     "components": [{"type": "VerticalLayout", "spacing": 10, "childAlignment": "UpperCenter", "childControlWidth": True}],
     "children": [label("English", "Hello, painter", (0, 0), (1000, 80), 56, bold=True),
                  label("Russian", "Привет, художник", (0, 0), (1000, 80), 56),
                  label("Chinese", "你好，画家", (0, 0), (1000, 80), 56)]},
    image("PanelButton", (-270, 760), (440, 120), "#E9B44C",
          [label("PanelButtonLabel", "Toggle panel", (0, 0), (400, 100), 48, "#1B222B", True)],
          [{"type": "Button", "pressedColor": "#B0B0B0",
            "onClick": [{"target": "Canvas/Panel", "component": "Animator", "call": "SetTrigger", "arg": "Toggle"}]}],
          amin=(0.5, 0)),
    image("Toggle", (230, 760), (440, 120), "#2E3A47",
          [image("Box", (-170, 0), (70, 70), "#F4EFE6", [image("Checkmark", (0, 0), (44, 44), "#4E9F6A")]),
           label("ToggleLabel", "Sound", (40, 0), (300, 100), 48, anchor="MiddleLeft")],
          [{"type": "Toggle", "isOn": True, "checkmark": {"object": "Canvas/Toggle/Box/Checkmark"}}], amin=(0.5, 0)),
    image("Slider", (0, 620), (900, 40), "#3A4756",
          [image("Fill", (0, 0), (0, 0), "#E9B44C", amin=(0, 0), amax=(0.5, 1)),
           image("Handle", (0, 0), (70, 70), "#F4EFE6")],
          [{"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5,
            "fillRect": {"object": "Canvas/Slider/Fill"}, "handleRect": {"object": "Canvas/Slider/Handle"}}], amin=(0.5, 0)),
    image("Scroll", (0, 440), (760, 200), "#00000000",
          [{"name": "Content", "rect": rect((0, 0), (2280, 200), (0, 1), (0, 1), (0, 1)),
            "components": [{"type": "GridLayout", "columns": 3, "cellSize": [760, 200], "spacing": [0, 0]}],
            "children": pages}],
          [{"type": "ScrollRect", "content": {"object": "Canvas/Scroll/Content"}, "horizontal": True, "vertical": False,
            "snapToPages": True}], amin=(0.5, 0)),
    image("Input", (0, 290), (760, 100), "#F4EFE6",
          [label("InputText", "", (0, 0), (720, 90), 44, "#1B222B", anchor="MiddleLeft"),
           label("Placeholder", "Type your name…", (0, 0), (720, 90), 44, "#8A8A8A", anchor="MiddleLeft")],
          [{"type": "InputField", "textComponent": {"object": "Canvas/Input/InputText"},
            "placeholder": {"object": "Canvas/Input/Placeholder"}}], amin=(0.5, 0)),
    image("Progress", (-250, 160), (400, 60), "#E9B44C", extra=None, amin=(0.5, 0)),
    {"name": "Swatches", "rect": rect((250, 160), (400, 110), (0.5, 0), (0.5, 0)),
     "components": [{"type": "GridLayout", "columns": 4, "cellSize": [90, 45], "spacing": [12, 12]}],
     "children": swatches},
    {"name": "Panel", "active": True, "rect": rect((0, 0), (800, 420), (0.5, 0.5), (0.5, 0.5)),
     "components": [{"type": "Image", "color": "#26303BFF"}, {"type": "CanvasGroup", "alpha": 0},
                    {"type": "Animator", "controller": {
                        "parameters": {"Toggle": "trigger"}, "default": "Hidden",
                        "states": {"Hidden": {"tracks": [{"property": "opacity", "to": 0}]},
                                   "Opening": {"duration": 0.25, "ease": "OutCubic", "tracks": [
                                       {"property": "opacity", "from": 0, "to": 1},
                                       {"property": "scale", "from": 0.85, "to": 1}]},
                                   "Shown": {"tracks": [{"property": "opacity", "to": 1}]},
                                   "Closing": {"duration": 0.2, "tracks": [{"property": "opacity", "from": 1, "to": 0}]}},
                        "transitions": [{"from": "Hidden", "to": "Opening", "trigger": "Toggle"},
                                        {"from": "Opening", "to": "Shown", "exitTime": True},
                                        {"from": "Shown", "to": "Closing", "trigger": "Toggle"},
                                        {"from": "Closing", "to": "Hidden", "exitTime": True}]}}],
     "children": [label("PanelTitle", "A panel, opened by the animator", (0, 0), (740, 200), 52, bold=True)]},
]
canvas_children[7]["components"][0].update({"fillMethod": "Horizontal", "fillAmount": 0.6})
scene = {"materials": mats, "objects": [
    {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 8, "clear": "SolidColor", "background": "#1B222B"}]},
    {"name": "Grid", "rect": {"position": [0, 4.25], "size": [10 * h, 5]},
     "components": [{"type": "GridLayout", "columns": 10, "cellSize": [h, 0.5], "spacing": [0, 0]}], "children": cells},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": canvas_children}]}
json.dump(scene, open(OUT, "w"), ensure_ascii=False, indent=1)
