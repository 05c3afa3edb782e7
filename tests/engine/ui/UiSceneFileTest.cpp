// UI types loaded from a scene file: fields, enumerations, padding and event wiring.
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

namespace uitest {
namespace {

// Loads whole scenes from JSON text and checks the live objects that come out. The fixture first
// clears away the canvas built by the base scene, so the text supplies its own. One test then
// follows a click from the button's wiring to the toggle, and the other feeds in a bad field and
// reads the log. Objects are found by path, since the inherited root and canvas pointers are no
// longer usable.
class UiSceneFile : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    RegisterUiTypes();
    engine.Destroy(root);  // the scene brings its own canvas
    Frames(1);
  }
};

// Ok's onClick names Canvas/Check before that object appears in the text, so wiring has to work
// for a target declared later.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Canvas", "rect": {}, "components": [ {"type": "Canvas", "sortOrder": 2} ], "children": [
      { "name": "Grid", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "size": [400, 300]},
        "components": [ {"type": "GridLayout", "columns": 2, "cellSize": [100, 100], "padding": [10, 0, 20, 0],
                         "childAlignment": "UpperLeft"} ],
        "children": [ { "name": "A", "rect": {} }, { "name": "B", "rect": {} } ] },
      { "name": "Ok", "rect": {"size": [300, 100]},
        "components": [ {"type": "Image", "color": "#404040"},
                        {"type": "Button", "onClick": [ {"target": "Canvas/Check", "component": "Toggle", "call": "SetIsOn", "arg": true} ]},
                        {"type": "Text", "text": "OK", "alignment": "MiddleCenter", "bestFit": true} ] },
      { "name": "Check", "rect": {"position": [0, 300]}, "components": [ {"type": "Image"}, {"type": "Toggle"} ] }
    ] }
  ]
})";

TEST_F(UiSceneFile, LoadsWidgetsWithTheirFieldsAndWiresClicks) {
  ASSERT_TRUE(LoadSceneText(engine, "ui.json", kScene));
  // Layout needs a frame before CanvasBox can measure the cells.
  Frames(1);
  GameObject* canvasObject = engine.FindPath("Canvas");
  ASSERT_TRUE(canvasObject);
  EXPECT_EQ(canvasObject->GetComponent<Canvas>()->sortOrder, 2);
  EXPECT_EQ(engine.FindPath("Canvas/Ok")->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
  const Rect b = CanvasBox(*engine.FindPath("Canvas/Grid/B"));
  // B is the second of two columns: x = 10 padding + 100 for A's cell = 110, y = 20 padding.
  EXPECT_EQ(b, (Rect{110, 20, 100, 100}));
  auto* toggle = engine.FindPath("Canvas/Check")->GetComponent<Toggle>();
  ASSERT_FALSE(toggle->isOn);
  // The middle of the 1080x1920 canvas lies on Ok; Check is centred 300 units away, so the toggle
  // can change only through onClick.
  Tap({540, 960});
  EXPECT_TRUE(toggle->isOn);
}

TEST_F(UiSceneFile, AMalformedPaddingIsALoadErrorNamingTheField) {
  enginetest::LogCapture log;
  EXPECT_FALSE(LoadSceneText(engine, "bad.json", R"({"objects": [ {"name": "G", "rect": {},
      "components": [ {"type": "GridLayout", "padding": [1, 2, 3]} ]} ]})"));
  bool named = false;
  for (const auto& line : log.Lines()) named |= line.text.find("GridLayout.padding") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace uitest
